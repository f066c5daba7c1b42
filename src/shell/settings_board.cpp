/*
 * Lays out the settings dialog, wires its buttons and keeps its pictures and words in step with
 * the game. A tap on relaxed mode or full screen changes the setting first and then redraws from
 * the value read back, so the picture shows what really holds. The words are written at
 * construction and again on a language change. Opening and closing over a holder find the board by
 * its name among the holder's children.
 */
#include "shell/settings_board.h"

#include <algorithm>

#include "language/current.h"
#include "layout/layout.h"
#include "shell/game_root.h"
#include "shell/sound_switch_buttons.h"
#include "language/texts.h"

namespace shell {

using language::tr;

namespace {
constexpr const char* board_class = "settings_mc";
// The board with a language line, for a device that has more languages than English.
constexpr const char* board_with_languages_class = "settings_languages_mc";

// Variant 1 is on and 2 is off; a button already showing the right one is left alone.
void show_switch(engine::item& button, bool on) {
    const int v = on ? 1 : 2;
    if (button.pic.variant != v) button.goto_variant(v);
}
}  // namespace

// The language line needs both the caller's wish and a second language: a device listing just one
// gets the plain board even when offers_languages is true.
settings_board::settings_board(shell::game_root& d, bool offers_languages)
    : dialog(d, offers_languages && d.device.dev.languages().size() > 1 ? board_with_languages_class : board_class) {
    name = board_class;  // one name, with a language line or without
    tell();
    bind_sound_switches(mc(), doc);
    if (mc().optional_child("lang_btn")) {
        shell::bind(*this, "mc/lang_btn", [this] { next_language(); });
        // The name beside the arrow is a button too.
        mc().child("lang_txt")->takes_taps = true;
        shell::bind(*this, "mc/lang_txt", [this] { next_language(); });
    }
    shell::bind(*this, "mc/relaxed_btn", [this] {
        doc.play_settings.relaxed = !doc.play_settings.relaxed;
        doc.save_play_settings();
        show_switches();
        doc.play(profile::sound::click);
    });
    // Full screen is a desktop window's: elsewhere its row is left out.
    const bool desktop = doc.device.dev.can_go_full_screen();
    for (const char* part : {"mc/full_screen_btn", "mc/full_screen_txt"}) descendant(part)->visible = desktop;
    if (desktop)
        shell::bind(*this, "mc/full_screen_btn", [this] {
            doc.device.dev.set_full_screen(!doc.device.dev.full_screen());
            show_switches();
            doc.play(profile::sound::click);
        });
    else
        descendant("mc/full_screen_btn")->takes_taps = false;
    shell::bind(*this, "mc/ok_btn", [this] {
        doc.play(profile::sound::click);
        close();
    });
    show_switches();
}

void settings_board::added_to_stage() {
    // Coming back to the stage must not slide the panel in again or add a second language
    // listener.
    if (!first_showing()) return;
    slide_in(layout::panel_rest_y);
    doc.on_language_change([this] { tell(); }, weak_from_this());
}

void settings_board::tell() {
    mc().child("title_txt")->text = tr("Settings");
    mc().child("music_txt")->text = tr("Music");
    mc().child("effects_txt")->text = tr("Sound effects");
    mc().child("relaxed_txt")->text = tr("Relaxed mode: more coins to\nstart, weaker zombies, and\nmore time between them");
    mc().child("full_screen_txt")->text = tr("Full screen");
    if (auto line = mc().optional_child("lang_txt")) {
        const auto* spoken = language::find_known(doc.device.dev.language());
        line->text = spoken ? std::string(spoken->own_name) : "English";
    }
}

// The next of the device's languages after the one spoken, round to the first.
void settings_board::next_language() {
    const auto all = doc.device.dev.languages();
    auto at = std::find(all.begin(), all.end(), doc.device.dev.language());
    // With languages a, b, c: b leads to c, c wraps to a, and a spoken language missing from the
    // list also leads to a. The list must not be empty, since its front is taken.
    const std::string next = at == all.end() || at + 1 == all.end() ? all.front() : *(at + 1);
    doc.play(profile::sound::click);
    doc.switch_language(next);
}

// Music and effects are left out because bind_sound_switches redraws those buttons in its own tap
// handlers.
void settings_board::show_switches() {
    show_switch(*mc().child("relaxed_btn"), doc.play_settings.relaxed);
    show_switch(*mc().child("full_screen_btn"), doc.device.dev.full_screen());
}

void settings_board::open_over(engine::item& holder, engine::item& switches, shell::game_root& doc,
                               bool offers_languages) {
    // A holder has one board at most; a second opening is dropped before the click sounds.
    if (holder.optional_child(board_class)) return;
    doc.play(profile::sound::click);
    auto board = std::make_shared<settings_board>(doc, offers_languages);
    // The board's own music and effects buttons may have changed the sound, so the holder's are
    // drawn again. Both references are captured, so `switches` and `doc` must still exist when the
    // board closes.
    board->on_closed = [&switches, &doc] { bind_sound_switches(switches, doc); };
    holder.add_child(board);
}

bool settings_board::close_over(engine::item& holder) {
    auto board = std::dynamic_pointer_cast<settings_board>(holder.optional_child(board_class));
    if (!board) return false;
    board->close();
    return true;
}

}  // namespace shell
