#pragma once
#include <memory>
#include <vector>

#include "contract/unit_api.h"
#include "engine/item.h"
#include "profile/told_number.h"

namespace battle {

// The battle contract: what units, deployment controls and dialogs use of the battle they stand on.
// An interface of its own: it names no screen and no root, so a unit that holds one reaches only
// what is declared here. The battle screen of the game (battle::level_screen) is both this and a
// screen.
class battle_screen {
public:
    virtual ~battle_screen() = default;

    // The battle's own display item: units stand on it and put there what they leave on the field
    // (a shot, a blast, a dropped gem or coin).
    virtual engine::item& screen_item() = 0;

    // ---- the halt ----
    // Whether the battle runs: the one question units, the slot bar and the card cover ask. The
    // battle halts when something is shown over it (the pause, a tutorial, the money shop, an
    // end dialog) and runs again when that closes; the last writer wins. The battle's clock is
    // not stopped meanwhile: every timer keeps its phase and skips the periods it finds the
    // battle halted, so the first running second after a resume comes within 1000 ms of it.
    //
    // While halted, these stand still (their jobs are units::when_halted::stands_still):
    //   zombies walking, deciding and striking (their pictures play on); soldiers looking and
    //   firing; a bomb's fuse and swelling; the money maker's seconds; the explosion's picture;
    //   the card-7 cover; the battle's own seconds (warm-up, spawn pace, HUD).
    // And these go on (when_halted::goes_on):
    //   bullets in flight and their hits; a dying zombie finishing its fall and leaving its gem;
    //   a shot in progress and its bullet; a soldier's death; the money maker's shine; the blast
    //   area fading; hit flashes and sparks; the gem indicator; the end watch; the zombie counter;
    //   the slot bar, which moves behind everything.
    // A money or gem pickup credits itself and goes on the first of its seconds that finds the
    // battle halted.
    bool running() const { return running_; }
    // Whoever shows something over the battle halts it, and sets it running again when that closes.
    void halt() { running_ = false; }
    void resume() { running_ = true; }

    // The battle money; the top bar watches it.
    profile::told_number money = 0;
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
    // The slot bar, as an item: the contract does not know the bar's class.
    virtual engine::item* slot_bar_item() = 0;  // some_mc

private:
    bool running_ = true;  // game_running, the name dumps print
};

}  // namespace battle
