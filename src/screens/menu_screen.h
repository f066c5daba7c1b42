#pragma once
#include "engine/stage.h"
#include "shell/screen.h"

namespace screens {

// A menu screen reached from the level select: a title, a text and a back button; any key saves
// and ends the game.
class menu_screen : public shell::screen {
public:
    menu_screen(documentClass& doc, std::string cls, std::string title, std::string info);

protected:
    void added_to_stage() override;
    bool key_down(engine::key k) override;
};

}  // namespace screens
