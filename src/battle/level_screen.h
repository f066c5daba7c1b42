#pragma once
#include <memory>
#include <string>
#include <vector>

#include "battle/level_table.h"
#include "battle/relaxed_mode.h"
#include "contract/battle_screen.h"
#include "contract/unit_source.h"
#include "engine/scheduler.h"
#include "profile/quest_table.h"
#include "shell/screen.h"

namespace battle {

class slot_bar;
class field_cell;
class field_preview;
class level_progress;

// The battle screen of one campaign level or of the quest battle (level_1_screen ..
// level_10_screen, level_quest_screen), configured by its level definition.
class level_screen : public shell::screen, public battle_screen {
public:
    level_screen(shell::game_root& doc, const level_def& def, unit_source units);

    // Quest battle only, before the screen is shown: the quest's number, countdown and zombie list.
    void setup(const profile::quest_battle& card);

    const level_def& def() const { return def_; }
    // Relaxed mode, read once as the battle is built: a battle keeps the mode it began in.
    bool relaxed() const { return relaxed_; }
    const battle_ease& ease() const { return relaxed_ ? relaxed_battle : normal_battle; }
    // For the result boards: "Level 3" or "Quest 12", and what this battle has earned so far
    // (experience added, gems gained however they came).
    std::string title() const;
    double earned_experience() const { return earned_experience_; }
    double earned_gems() const;
    // True from the win or the loss on: the battle stays halted for good.
    bool ended() const { return ended_; }
    bool end_watch_running() const;
    bool clock_running() const;

    // What is shown over the battle holds it: a tutorial, the pause, the money shop. Each holder
    // lets go of its own hold when it closes, and the battle runs again once no hold is left (and
    // it is not over), so a Continue over a tutorial page finds the battle still held by the page.
    void hold(const void* holder);
    void let_go(const void* holder);
    bool held_by(const void* holder) const;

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
    void show_balances();      // the top bar's coins, XP and gems
    void update_hud_depths();  // updateHudDepths
    void experience_anim();
    bool key_down(engine::key k) override;
    // Over its end boards, whatever the battle still credited (gems lying on the field) is saved
    // when the game ends.
    bool saves_when_game_ends() const override { return ended_; }
    void window_hidden() override;
    // Halts the battle under the pause dialog, as the back key and the HUD's pause button do.
    void pause();
    void add_btn_click();
    // The field's preview of the selected card (battle/field_preview.h).
    void selection_changed();
    void pointer_on_cell(field_cell& cell);
    // The HUD's x2 button: battles at twice the time or back at their own pace, for every battle after.
    void toggle_speed();
    level_progress* progress() const { return progress_.get(); }

protected:
    void added_to_stage() override;
    void removed_from_stage() override;

private:
    void build_field();
    void run_end_branch();
    void record_win(double stars);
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
    bool relaxed_;
    unit_source units_;
    // What the units made here see of the game, taken from the root's parts.
    units::unit_services unit_services_;
    // The battle's pictures play on the battle clock, at its speed; the dialogs over it do not.
    engine::animation_list pictures_;
    std::shared_ptr<slot_bar> bar_;
    std::shared_ptr<field_preview> preview_;
    std::shared_ptr<level_progress> progress_;
    std::shared_ptr<engine::item> gem_;
    bool ended_ = false;
    bool started_ = false;
    engine::scheduler::id clock_ = 0;
    engine::scheduler::id watch_ = 0;
    double earned_experience_ = 0;
    double gems_at_start_;
    std::vector<const void*> holds_;
};

}  // namespace battle
