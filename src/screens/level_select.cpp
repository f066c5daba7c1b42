#include "screens/level_select.h"

#include "clocks/energy_clock.h"
#include "layout/layout.h"
#include "screens/field_guide.h"
#include "screens/shop_dialogs.h"
#include "shell/game_root.h"
#include "language/texts.h"
#include "shell/shown_numbers.h"

namespace screens {

using language::tr;
using language::trf;

using profile::num;

level_select::level_select(shell::game_root& d) : shell::screen(d, "level_select") {
    layout::populate(*this, "level_select");
    shell::bind(*this, "back_btn", [this] { back_click(); });
    shell::bind(*this, "army_btn", [this] { army_click(); });
    shell::bind(*this, "quests_btn", [this] { quests_click(); });
    shell::bind(*this, "gems_btn", [this] { gems_click(); });
    shell::bind(*this, "get_gems_btn", [this] { gems_click(); });
    shell::bind(*this, "guide_btn", [this] { guide_click(); });
    for (int n = 1; n <= profile::level_count; ++n)
        shell::bind(*this, "icon_" + std::to_string(n), [this, n] { icon_click(n); });
    // The markers are drawn over the corner of the army button and must not swallow its taps.
    child("new_soldier_mc")->takes_taps = false;
    child("new_zombie_mc")->takes_taps = false;
    // The stars under a level are the lives its best win kept: said once there are stars to see.
    bool any_won = false;
    for (int n = 1; n <= profile::level_count; ++n) any_won = any_won || doc.profile.level_beaten[n];
    child("stars_txt")->text = any_won ? tr("A level's stars: the lives you kept winning it") : "";
}

void level_select::added_to_stage() {
    doc.clock.every(
        1000, [this] { update_screen(); }, weak_from_this());
    if (!doc.profile.tutorial_05_shown) {
        doc.profile.tutorial_05_shown = true;
        add_child(std::make_shared<tutorial_05>(doc));
    }
    doc.profile.cur_level = 0;
    update_screen();
    listen_for_keys();
}

void level_select::update_energy_info() {
    child("info_txt")->text = clocks::energy_info_text(doc, doc.device.clock.now());
}

void level_select::update_screen() {
    update_energy_info();
    child("money_txt")->text = language::number(doc.profile.gems);
    child("exp_txt")->text = shell::experience_shown(doc.profile);
    child("energy_txt")->text = shell::energy_shown(doc.profile);
    // TRANSLATORS: the player's level on the top bar; a tight box: about 5 characters.
    child("lvl_txt")->text = trf("Lv.%1$d", doc.profile.player_level);
    child("new_soldier_mc")->opacity = doc.profile.new_soldier ? 1 : 0;
    child("new_zombie_mc")->opacity = doc.profile.new_zombie ? 1 : 0;
    for (int n = 1; n <= profile::level_count; ++n) {
        auto icon = child("icon_" + std::to_string(n));
        int picture;
        if (doc.profile.level_beaten[n])
            picture = profile::clamped_index(doc.profile.level_stars[n], 1, 3);
        else if (n == 1 || doc.profile.level_beaten[n - 1])
            picture = 4;
        else
            picture = 5;
        icon->goto_variant(picture);
        icon->child("info_txt")->text = std::to_string(n);
        auto lvl = icon->child("lvl_txt");
        // TRANSLATORS: the player level a level asks for, on its icon; a tight box: about 6 characters.
        if (picture == 4) lvl->text = trf("Lv. %1$d", doc.profile.level_lvl[n]);
        lvl->visible = picture == 4;  // the requirement plate is drawn only on open icons
        show_sends(*icon->child("sends_mc"), n);
    }
}

// Which zombie kinds the level sends and on which lanes, from the level's own table.
void level_select::show_sends(engine::item& strip, int n) {
    auto sends = doc.screens.facts().sends;
    strip.visible = sends != nullptr;
    if (!sends) return;
    auto s = sends(n);
    int kinds = s.kinds[1] && s.kinds[2] ? 3 : s.kinds[2] ? 2 : 1;
    int lanes = s.lanes[0] ? 3 : s.lanes[1] ? 2 : 1;
    strip.goto_variant((kinds - 1) * 3 + lanes);
}

void level_select::icon_click(int n) {
    doc.play(profile::sound::click);
    if (child("icon_" + std::to_string(n))->pic.variant == 5) return;
    if (doc.profile.player_level < doc.profile.level_lvl[n]) {
        add_child(std::make_shared<level_locked>(doc, 1, *this));
    } else if (doc.profile.energy < 2) {
        auto popup = std::make_shared<level_locked>(doc, 2, *this);
        popup->activate_buy_func();
        add_child(popup);
    } else {
        doc.profile.energy -= 2;
        doc.save_file.save();  // paid is paid, even if the battle is never finished
        doc.screens.add_level(n, this);
    }
}

void level_select::back_click() {
    doc.play(profile::sound::click);
    doc.screens.add_main_menu(this);
}

void level_select::army_click() {
    doc.play(profile::sound::click);
    doc.screens.add_army_screen(this);
}

void level_select::quests_click() {
    doc.play(profile::sound::click);
    doc.screens.add_quests_screen(this);
}

void level_select::gems_click() {
    doc.play(profile::sound::click);
    add_child(std::make_shared<buy_screen_gems>(doc));
}

bool level_select::key_down(engine::key) {
    if (close_field_guide(*this)) return true;  // the guide takes the key and closes
    doc.end_game();
    return true;
}

tutorial_05::tutorial_05(shell::game_root& d) : shell::dialog(d, "tutorial_05") {
    on_tap = [this] { close(); };
}

level_locked::level_locked(shell::game_root& d, int picture, level_select& holder)
    : shell::dialog(d, "level_locked"), holder_(holder) {
    mc().goto_variant(picture);
    shell::bind(*this, "mc/ok_btn", [this] {
        doc.play(profile::sound::click);
        close();
    });
    offer_refill(false);  // until the refill is offered there is nothing to buy
}

void level_locked::activate_buy_func() {
    offer_refill(true);
    // The refill goes on the holder because this dialog is about to leave; close() comes last,
    // since the handler still needs holder_ and doc.
    shell::bind(*this, "mc/refil_btn", [this] {
        holder_.add_child(std::make_shared<buy_screen_refill>(doc));
        close();
    });
}

void level_select::guide_click() {
    doc.play(profile::sound::click);
    if (!optional_child("field_guide")) add_child(std::make_shared<field_guide>(doc));
}

}  // namespace screens
