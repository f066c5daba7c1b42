#pragma once
#include "engine/stage.h"
#include "shell/screen.h"

namespace screens {

// A menu screen reached from the level select, built from its class's layout; while it is shown
// any key saves the profile and ends the game.
class menu_screen : public shell::screen {
public:
    menu_screen(shell::game_root& doc, std::string cls);

protected:
    void added_to_stage() override;
    bool key_down(engine::key k) override;
    bool saves_when_game_ends() const override { return true; }
};

}  // namespace screens
