#pragma once
#include "engine/stage.h"
#include "shell/dialog.h"
#include "shell/screen.h"

namespace screens {

// The first screen of every run: Play, delete the save, rate the game, the Facebook popup.
class main_menu : public shell::screen {
public:
    explicit main_menu(shell::game_root& doc);

    bool rated = false;
    double ticks_since_delete = 0;  // tajmer: display ticks from the save's deletion to the exit
    bool tut_on_screen = true;

    void play_click();
    void delete_click();
    void rate_click();
    void fb_click();
    void guide_click();

protected:
    void added_to_stage() override;
    bool key_down(engine::key k) override;

private:
    // The delete button asks first; delete_click() runs once the player confirms.
    void ask_to_delete();
    // Play on a save another program still holds: Play runs once it can be read.
    void wait_for_save();

    bool counting_ = false;
    bool waiting_ = false;
};

// Asks before the delete button wipes the save: Delete goes on, Keep (or any key) changes nothing.
class delete_confirm : public shell::dialog {
public:
    delete_confirm(shell::game_root& doc, std::function<void()> confirmed);

protected:
    void added_to_stage() override { slide_in(15); }
};

}  // namespace screens
