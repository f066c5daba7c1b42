#pragma once
#include <memory>

#include "shell/dialog.h"

namespace shell {

// The settings in one place: music, sound effects, relaxed mode and, on a desktop, full screen,
// each a switch beside its name; OK or the back key closes it. Opened from the main menu and the
// pause board, whose own sound switches it sets right again as it closes. Over the main menu, on a
// device with more languages than English, it has a language line too: the language spoken, in
// its own name, and an arrow on to the next. A battle's words are set as it goes, so the board
// over the pause board leaves the line out.
class settings_board : public dialog {  // settings_mc
public:
    explicit settings_board(shell::game_root& doc, bool offers_languages = false);

    // Opens the board over `holder`; `switches`, which holds the holder's own music and effects
    // buttons, shows them again once the board closes.
    static void open_over(engine::item& holder, engine::item& switches, shell::game_root& doc,
                          bool offers_languages = false);
    // Closes the board open over `holder`, if there is one: the back key's first use there.
    static bool close_over(engine::item& holder);

protected:
    void added_to_stage() override;

private:
    void show_switches();
    void tell();  // its words, in the language spoken
    void next_language();
};

}  // namespace shell
