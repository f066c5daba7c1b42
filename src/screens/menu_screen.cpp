/*
 * Lays the screen out when built but listens for keys only once staged, so an overriding
 * added_to_stage() must call this one.
 */
#include "screens/menu_screen.h"

#include "layout/layout.h"
#include "shell/game_root.h"

namespace screens {

menu_screen::menu_screen(shell::game_root& d, std::string cls) : shell::screen(d, cls) {
    layout::populate(*this, cls);
}

void menu_screen::added_to_stage() {
    listen_for_keys();
}

bool menu_screen::key_down(engine::key) {
    doc.end_game();
    return true;
}

}  // namespace screens
