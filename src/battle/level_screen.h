#pragma once
#include <memory>
#include <string>

#include "battle/level_table.h"
#include "contract/battle_screen.h"
#include "contract/unit_source.h"
#include "engine/scheduler.h"
#include "profile/quest_table.h"
#include "shell/screen.h"

namespace battle {

class slot_bar;

// The battle screen of one campaign level or of the quest battle (level_1_screen ..
// level_10_screen, level_quest_screen), configured by its level definition.
class level_screen : public shell::screen, public battle_screen {
public:
    level_screen(shell::game_root& doc, const level_def& def, unit_source units);

    // Quest battle only, before the screen is shown: the quest's number, countdown and zombie list.
    void setup(const profile::quest_battle& card);

    const level_def& def() const { return def_; }
    // For the result boards: "Level 3" or "Quest 12", and what this battle has earned so far
    // (experience added, gems gained however they came).
    std::string title() const;
    double earned_experience() const { return earned_experience_; }
    double earned_gems() const;
    // True from the win or the loss on: the battle stays halted for good.
    bool ended() const { return ended_; }
    bool end_watch_running() const;
    bool clock_running() const;

    // Sets the battle running again after whatever halted it, unless the battle is over.
    void resume_unless_ended();

    engine::item& screen_item() override { return *this; }

    void add_experience(double amount) override;
    void decrease_life() override;         // decreaseLife
    void set_character_depths() override;  // setCharacterDepths
    void add_level_done() override;
    engine::item* slot_bar_item() override;
    void remove_me() override;
    void dump_extra(engine::json_writer& j) override;
    bool set_field(const std::string& name, double value) override;

    // The battle clock, once a second.
    void on_second();  // onTickTimer
    void check_spawn();
    void spawn_zombie();
    // The end watch, every display tick once the schedule is spent.
    void last_enemy_on_stage();  // lastEnemyOnStage
    void game_over();
    void update_screen();      // updateScreen
    void update_hud_depths();  // updateHudDepths
    void experience_anim();
    bool key_down(engine::key k) override;
    void window_hidden() override;
    // Halts the battle under the pause dialog, as the back key and the HUD's pause button do.
    void pause();
    void add_btn_click();

protected:
    void added_to_stage() override;

private:
    void build_field();
    void run_end_branch();
    void finish_level(double stars);
    void reward(double gems, const char* dialog_class, int picture);
    void quest_won();
    bool any_zombie_on_screen() const;
    void start_end_watch();
    void raise(engine::item* it);
    int lane_for_spawn();
    int kind_for_spawn();
    template <class T>
    bool showing() const;

    const level_def& def_;
    unit_source units_;
    // What the units made here see of the game, taken from the root's parts.
    units::unit_services unit_services_;
    std::shared_ptr<slot_bar> bar_;
    std::shared_ptr<engine::item> gem_;
    bool ended_ = false;
    bool started_ = false;
    engine::scheduler::id clock_ = 0;
    engine::scheduler::id watch_ = 0;
    double earned_experience_ = 0;
    double gems_at_start_;
};

}  // namespace battle
