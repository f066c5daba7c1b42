#pragma once
#include <memory>
#include <string>
#include <vector>

#include "contract/unit_api.h"
#include "engine/stage.h"
#include "shell/screen.h"

namespace battle {

// The battle contract: what units, deployment controls and dialogs use of the battle they stand on.
// One class serves every campaign level and the quest battle, configured by a level definition.
class battle_screen : public shell::screen {
public:
    battle_screen(documentClass& doc, std::string cls);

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
    bool running() const { return game_running; }
    // Whoever shows something over the battle halts it.
    void halt() { game_running = false; }
    // The flag itself, under the name dumps print; read it through running().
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

protected:
    // Sets the battle's pictures playing on the battle clock, first on it, so that a display tick
    // advances them before the units look at them.
    void added_to_stage() override;

private:
    // The pictures of the battle and its units (the dialogs over it play on the stage's clock).
    engine::animation_list pictures_;
    engine::scheduler::id playing_ = 0;
};

}  // namespace battle
