#pragma once
#include "engine/stage.h"
#include "shell/dialog.h"
#include "shell/screen.h"

namespace screens {

// The campaign hub: balances, the energy countdown, ten level icons.
class level_select : public shell::screen {
public:
    explicit level_select(shell::game_root& doc);

    void update_screen();
    void show_sends(engine::item& strip, int n);
    void update_energy_info();
    void icon_click(int n);
    void back_click();
    void army_click();
    void quests_click();
    void gems_click();
    void guide_click();

protected:
    void added_to_stage() override;
    bool key_down(engine::key k) override;
    bool saves_when_game_ends() const override { return true; }
};

// The level select's welcome panel; a tap anywhere removes it.
class tutorial_05 : public shell::dialog {
public:
    explicit tutorial_05(shell::game_root& doc);

protected:
    void added_to_stage() override { slide_in(15); }
};

// Why a level cannot be started: picture 1, the player level is too low; 2, not enough energy.
class level_locked : public shell::dialog {
public:
    level_locked(shell::game_root& doc, int picture, level_select& holder);
    void activate_buy_func();

protected:
    void added_to_stage() override { slide_in(15); }

private:
    level_select& holder_;
};

}  // namespace screens
