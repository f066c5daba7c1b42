#include "screens/main_menu.h"

#include "clocks/energy_clock.h"
#include "layout/layout.h"
#include "screens/field_guide.h"
#include "screens/info_popups.h"
#include "shell/dialog.h"
#include "shell/game_root.h"
#include "shell/save_notice.h"
#include "shell/settings_board.h"
#include "shell/sound_switch_buttons.h"

namespace screens {

main_menu::main_menu(shell::game_root& d) : shell::screen(d, "main_menu") {
    layout::populate(*this, "main_menu");
    doc.device.dev.keep_awake();
    shell::bind(*this, "play_btn", [this] { play_click(); });
    shell::bind(*this, "delete_btn", [this] { ask_to_delete(); });
    shell::bind(*this, "rate_btn", [this] { rate_click(); });
    shell::bind(*this, "fb_btn", [this] { fb_click(); });
    shell::bind(*this, "guide_btn", [this] { guide_click(); });
    shell::bind_sound_switches(*this, doc);
    shell::bind(*this, "settings_btn", [this] { shell::settings_board::open_over(*this, *this, doc, true); });
}

void main_menu::added_to_stage() {
    doc.profile.cur_level = 0;
    listen_for_keys();
    if (doc.profile.first_play_ever) {
        doc.profile.first_play_ever = false;
        add_child(std::make_shared<sponsor_mc>(doc, *this));
    }
}

void main_menu::play_click() {
    if (!doc.save_file.ready()) {
        wait_for_save();
        return;
    }
    doc.play(profile::sound::cash);
    doc.save_file.load();
    clocks::check_to_refill_energy(doc);
    doc.play(profile::sound::click);
    if (rated) doc.profile.gems += 500;
    doc.screens.add_level_select(this);
}

// Play must not load a blank profile over a save it could not read yet: the menu says it waits,
// tries again on every display tick, and plays as soon as the save is read.
void main_menu::wait_for_save() {
    if (waiting_) return;
    waiting_ = true;
    doc.play(profile::sound::click);
    auto why = [this] { return doc.save_file.still_reading() ? shell::reading_words : shell::waiting_words; };
    auto notice = std::make_shared<shell::save_notice>(doc, why());
    add_child(notice);
    auto tick = std::make_shared<engine::scheduler::id>(0);
    *tick = doc.clock.on_tick(
        [this, tick, notice, why] {
            // A big save read at last may turn out held by another program: the words follow.
            if (!doc.save_file.ready()) {
                notice->say(why());
                return;
            }
            doc.clock.cancel(*tick);
            notice->remove_from_parent();
            waiting_ = false;
            play_click();
        },
        weak_from_this());
}

void main_menu::ask_to_delete() {
    doc.play(profile::sound::click);
    // A second copy of the game reads a save another copy holds: there is nothing of its own to
    // delete, and the holder's save is not its to wipe. A copy that could not lock its folder
    // cannot tell whether one does, so it wipes nothing either.
    if (!doc.save_file.writable()) {
        if (auto shown = optional_child("save_notice")) shown->remove_from_parent();
        const char* words = doc.save_file.lock_refused() ? shell::nothing_deleted_unlocked_words
                                                         : shell::nothing_deleted_words;
        add_child(std::make_shared<shell::save_notice>(doc, words, 150));
        return;
    }
    if (optional_child("delete_confirm")) return;
    add_child(std::make_shared<delete_confirm>(doc, [this] { delete_click(); }));
}

void main_menu::delete_click() {
    doc.play(profile::sound::click);
    doc.save_file.erase();
    // Deleted, or (the file held by another program) still to be deleted at the next start.
    child("delete_btn")->goto_variant(doc.device.save.cleared() ? 2 : 3);
    if (!doc.device.save.cleared()) {
        if (auto shown = optional_child("save_notice")) shown->remove_from_parent();
        add_child(std::make_shared<shell::save_notice>(doc, shell::delete_later_words));
    }
    if (counting_) return;  // a second press must not make the exit come sooner
    counting_ = true;
    doc.clock.on_tick(
        [this] {
            if (++ticks_since_delete == 60) doc.exit_game();
        },
        weak_from_this());
}

void main_menu::rate_click() {
    doc.play(profile::sound::cash);
    if (!doc.save_file.record_rating()) return;
    rated = true;
    doc.device.dev.open_web_page(doc.config.rating_url);
}

void main_menu::fb_click() {
    add_child(std::make_shared<facebook_popup>(doc));
}

bool main_menu::key_down(engine::key k) {
    if (close_field_guide(*this)) return true;  // the guide takes the key and closes
    // Over the settings the back key closes them; any other key still ends the game.
    if (k == engine::key::back && shell::settings_board::close_over(*this)) return true;
    // While the menu asks whether to delete, a key means no: it closes the question, nothing more.
    if (auto asking = optional_child("delete_confirm")) {
        asking->remove_from_parent();
        return true;
    }
    doc.end_game();
    return true;
}

delete_confirm::delete_confirm(shell::game_root& d, std::function<void()> confirmed)
    : shell::dialog(d, "delete_confirm") {
    shell::bind(*this, "mc/keep_btn", [this] {
        doc.play(profile::sound::click);
        close();
    });
    shell::bind(*this, "mc/delete_btn", [this, confirmed = std::move(confirmed)] {
        auto go_on = confirmed;  // the dialog and this handler are gone once it closes
        close();
        go_on();
    });
}

void main_menu::guide_click() {
    doc.play(profile::sound::click);
    if (!optional_child("field_guide")) add_child(std::make_shared<field_guide>(doc));
}

}  // namespace screens
