#pragma once
#include "engine/stage.h"
#include "shell/screen.h"

namespace screens {

// The first screen of every run: Play, delete the save, rate the game, the Facebook popup.
class main_menu : public shell::screen {
public:
    explicit main_menu(documentClass& doc);

    bool rated = false;
    double tajmer = 0;
    bool tut_on_screen = true;

    void play_click();
    void delete_click();
    void rate_click();
    void fb_click();

protected:
    void added_to_stage() override;
    bool key_down(engine::key k) override;

private:
    bool counting_ = false;
};

}  // namespace screens
