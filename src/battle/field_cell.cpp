/*
 * Turns a tap on a cell into a placed soldier. The tap reads the battle's selected type, checks
 * that the cell is free, takes the price and only then adds the soldier to both the screen and
 * soldiers_array. Placing or failing to pay clears the selection, and a placed money maker also
 * covers its card.
 */
#include "battle/field_cell.h"

#include <cmath>

#include "battle/error_marker.h"
#include "battle/level_screen.h"
#include "battle/slot_bar.h"
#include "contract/battle_screen.h"
#include "layout/layout.h"
#include "shell/game_root.h"

namespace battle {

namespace {
constexpr int money_maker = 7;
}

field_cell::field_cell(shell::game_root& d, soldier_maker make)
    : engine::item("field_mc"), doc(d), make_(std::move(make)) {
    layout::populate(*this, cls);
    on_tap = [this] { on_click(); };
    // A mouse over the cell, or a finger put on it, shows what the selected card would place.
    on_pointer_enter = [this] {
        if (auto* b = dynamic_cast<level_screen*>(battle())) b->pointer_on_cell(*this);
    };
}

battle_screen* field_cell::battle() const {
    return dynamic_cast<battle_screen*>(parent());
}

field_cell::point field_cell::anchor_point() const {
    auto anchor = optional_child("point_mc");  // without a marker, the cell's own origin
    return {x + (anchor ? anchor->x : 0), y + (anchor ? anchor->y : 0)};
}

// An anchor at (120.7, 88.4) gives (120, 89). Placement, the occupancy test and the preview's
// ghost share this result, so they must keep using the same function.
field_cell::point field_cell::placement_point() const {
    auto p = anchor_point();
    return {std::trunc(p.x), std::trunc(p.y) + 1};
}

int field_cell::get_selected_soldier() const {
    auto* b = battle();
    return b ? profile::clamped_index(b->sel_soldier, 0, 7) : 0;
}

// Exact comparison works because place_soldier stores the very values placement_point returns.
// Soldiers still listed but off the battle do not block the cell. Without a battle the cell counts
// as taken, which stops the tap.
bool field_cell::check_if_field_is_empty() const {
    auto* b = battle();
    if (!b) return false;
    auto p = placement_point();
    for (const auto& s : b->soldiers_array)
        if (s->parent() == &b->screen_item() && s->x == p.x && s->y == p.y) return false;
    return true;
}

void field_cell::on_click() {
    int type = get_selected_soldier();
    // Occupancy is tested before money, so a tap on a taken cell neither costs anything nor shows
    // the cross.
    if (!check_if_field_is_empty() || type == 0) return;
    if (!check_enough_money(type)) return;
    place_soldier(type);
    // Uses the type read at the start, because place_soldier has already set sel_soldier to 0.
    if (type != money_maker || !battle()) return;
    if (auto* bar = dynamic_cast<slot_bar*>(battle()->slot_bar_item())) bar->add_cover();
}

bool field_cell::check_enough_money(int type) {
    auto* b = battle();
    if (!b) return false;
    double price = doc.profile.soldier_price[profile::clamped_index(type, 1, 7)];
    // For whole amounts this means money >= price: at a price of 50, 50 passes and 49 fails. The
    // price is taken here, so call this once per placement.
    if (b->money + 1 > price) {
        b->money -= price;
        return true;
    }
    auto marker = std::make_shared<error_01>(doc);
    b->screen_item().add_child(marker);
    marker->x = x;
    marker->y = y;
    doc.play(profile::sound::error);
    b->sel_soldier = 0;
    return false;
}

void field_cell::place_soldier(int type) {
    auto* b = battle();
    auto s = b && make_ ? make_(type) : nullptr;
    if (!s) return;
    b->screen_item().add_child(s);
    auto p = placement_point();
    s->x = p.x;
    s->y = p.y;
    b->soldiers_array.push_back(s);
    if (type == money_maker)
        doc.play(profile::sound::shovel);
    else
        doc.play(profile::sound::soldier_deploy);
    b->sel_soldier = 0;
    if (auto* bar = dynamic_cast<slot_bar*>(b->slot_bar_item())) bar->update_slots();
    // Runs last, once the new soldier is listed and in position.
    b->set_character_depths();
}

}  // namespace battle
