#pragma once
#include "engine/stage.h"
#include "shell/screen.h"

namespace screens {

// A menu screen reached from the level select: a title, a text and a back button; any key saves
// and ends the game.
class menu_screen : public shell::screen {
public:
    menu_screen(documentClass& doc, std::string cls, std::string title, std::string info);
    bool key_down(engine::key k);
    void remove_me() override;

protected:
    void added_to_stage() override;

private:
    engine::stage::handler_id keys_ = 0;
};

}  // namespace screens
