#include "screens/menu_screen.h"

#include "layout/layout.h"
#include "shell/dialog.h"
#include "shell/document_class.h"

namespace screens {

menu_screen::menu_screen(documentClass& d, std::string cls, std::string title, std::string info)
    : shell::screen(d, cls) {
    layout::populate(*this, cls);
    child("title_txt")->text = std::move(title);
    child("info_txt")->text = std::move(info);
    shell::bind(*this, "back_btn", [this] {
        doc.clickSound();
        doc.add_level_select(this);
    });
}

void menu_screen::added_to_stage() {
    listen_for_keys();
}

bool menu_screen::key_down(engine::key) {
    doc.save_game();
    doc.exit_game();
    return true;
}

}  // namespace screens
