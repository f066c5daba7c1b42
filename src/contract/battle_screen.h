#pragma once
#include <memory>
#include <vector>

#include "contract/unit_api.h"
#include "engine/stage.h"
#include "shell/screen.h"

namespace battle {

// The battle contract: what units, deployment controls and dialogs use of the battle they stand on.
// One class serves every campaign level and the quest battle, configured by a level definition.
class battle_screen : public shell::screen {
public:
    using shell::screen::screen;

    bool game_running = true;
    double money = 0;
    double lives = 3;
    double sel_soldier = 0;
    double zombies_amount = 0;
    std::vector<double> zombies_in_level;
    double next_zombie = 0;
    double zombie_timer = 0;
    bool able_to_spawn = false;
    double able_timer = 0;
    // Never pruned: a unit counts as present while it is still on the battle screen.
    std::vector<std::shared_ptr<units::zombie>> zombies_array;
    std::vector<std::shared_ptr<units::soldier>> soldiers_array;
    std::vector<std::shared_ptr<engine::item>> money_array;
    bool reward_shown = false;
    double quest_num = 0;

    virtual void add_experience(double amount) = 0;
    virtual void decrease_life() = 0;
    virtual void set_character_depths() = 0;
    virtual void add_level_done() = 0;
    // The slot bar (some_mc).
    virtual engine::item* some_mc() = 0;

    documentClass& document() { return doc; }
};

}  // namespace battle
