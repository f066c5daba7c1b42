#include "screens/main_menu.h"

#include "clocks/energy_clock.h"
#include "layout/layout.h"
#include "screens/info_popups.h"
#include "shell/dialog.h"
#include "shell/document_class.h"

namespace screens {

main_menu::main_menu(documentClass& d) : shell::screen(d, "main_menu") {
    layout::populate(*this, "main_menu");
    doc.device.dev.keep_awake();
    shell::bind(*this, "play_btn", [this] { play_click(); });
    shell::bind(*this, "delete_btn", [this] { delete_click(); });
    shell::bind(*this, "rate_btn", [this] { rate_click(); });
    shell::bind(*this, "fb_btn", [this] { fb_click(); });
}

void main_menu::added_to_stage() {
    doc.cur_level = 0;
    listen_for_keys();
    if (doc.first_play_ever) {
        doc.first_play_ever = false;
        add_child(std::make_shared<sponsor_mc>(doc, *this));
    }
}

void main_menu::play_click() {
    doc.play(shell::sound::cash);
    doc.save_file.load();
    clocks::check_to_refill_energy(doc);
    doc.play(shell::sound::click);
    if (rated) doc.gems += 500;
    doc.screens.add_level_select(this);
}

void main_menu::delete_click() {
    doc.play(shell::sound::click);
    doc.save_file.erase();
    child("delete_btn")->goto_variant(2);
    if (counting_) return;  // a second press must not make the exit come sooner
    counting_ = true;
    doc.clock.on_tick(
        [this] {
            if (++tajmer == 60) doc.exit_game();
        },
        weak_from_this());
}

void main_menu::rate_click() {
    doc.play(shell::sound::cash);
    if (doc.device.save.get("game_rated").is_true()) return;
    doc.device.save.set("game_rated", platform::stored_value::of_flag(true));
    doc.game_rated = true;
    doc.device.save.commit();
    rated = true;
    doc.device.dev.open_web_page(doc.config.rating_url);
}

void main_menu::fb_click() {
    add_child(std::make_shared<facebook_popup>(doc));
}

bool main_menu::key_down(engine::key) {
    doc.exit_game();
    return true;
}

}  // namespace screens
