#pragma once
#include <string>

#include "layout/layout.h"
#include "shell/dialog.h"
#include "shell/shop_dialog.h"

namespace battle {

class level_screen;

// A dialog over the battle. Its panel slides up to its resting place once the dialog is shown.
class battle_dialog : public shell::dialog {
public:
    battle_dialog(shell::game_root& doc, std::string cls, level_screen& battle, const std::string& title,
                  const std::string& info, double rest_y = layout::panel_rest_y);

protected:
    void added_to_stage() override;
    void removed_from_stage() override;
    // Runs once, the first time the dialog comes on screen.
    virtual void shown() {}
    // A tap anywhere records the level as won and brings on level_done_mc.
    void tap_leads_to_level_done();
    // The result boards' lines: which battle this was and what it earned.
    void show_result();
    // The boards that end a battle save as they show: a game closed on one keeps what was won.
    void save_outcome();

    level_screen& battle;

private:
    double rest_y_;
};

// Opened by the back key over a halted battle: continue, leave for the level select, or buy money.
class pause_screen : public battle_dialog {
public:
    pause_screen(shell::game_root& doc, level_screen& battle);

protected:
    void shown() override;
};

// After the last life: a Replay (campaign levels), a tip, once the offer of relaxed mode, and a
// tap anywhere else leads back to the level select.
class game_over_screen : public battle_dialog {
public:
    game_over_screen(shell::game_root& doc, level_screen& battle);

protected:
    void shown() override;

private:
    void start_again(int level);
    bool started_again_ = false;
};

// After a win: the stars earned (the lives left) and the ways out.
class level_done_mc : public battle_dialog {
public:
    level_done_mc(shell::game_root& doc, level_screen& battle);

protected:
    void shown() override;

private:
    void restart_click();
    void next_click();
};

// A first win that brings a new soldier type; a tap records the level and shows level_done_mc.
class unlocked_mc : public battle_dialog {
public:
    unlocked_mc(shell::game_root& doc, level_screen& battle, int item_number);
    const int item_number;

protected:
    void shown() override;
};

// The gem rewards of levels 3 (reward_mc), 5 (reward_mc2) and 7, 9, 10 (reward_mc3).
class reward_mc : public battle_dialog {
public:
    reward_mc(shell::game_root& doc, level_screen& battle, const char* cls, int picture, double gems);

protected:
    void shown() override { save_outcome(); }
};

// Battle money for premium cash, over a halted battle; closing it lets the battle go on.
class buy_screen_coins : public shell::shop_dialog {
public:
    buy_screen_coins(shell::game_root& doc, level_screen& battle);
    void refil_click();

protected:
    void shown() override;

private:
    level_screen& battle;
};

}  // namespace battle
