/*
 * Lets a tapped cell sell and place the soldier selected in its parent battle. onClick runs the
 * steps in order: selection, free cell, payment, placement, and for type 7 a cover on the menu
 * bar. The steps look the battle up through the parent, so a cell outside a battle ignores taps.
 */
#include "battle/field_mc.h"

#include <cmath>

#include "battle/error_marker.h"
#include "battle/some_menu.h"
#include "contract/battle_screen.h"
#include "layout/layout.h"
#include "shell/document_class.h"

namespace battle {

namespace {
constexpr int money_maker = 7;
}

field_mc::field_mc(documentClass& d, soldier_maker make)
    : engine::item("field_mc"), doc(d), make_(std::move(make)) {
    layout::populate(*this, cls);
    on_tap = [this] { onClick(); };
}

battle_screen* field_mc::battle() const {
    return dynamic_cast<battle_screen*>(parent());
}

field_mc::point field_mc::getPointXY() const {
    auto anchor = child("point_mc");
    return {x + (anchor ? anchor->x : 0), y + (anchor ? anchor->y : 0)};
}

field_mc::point field_mc::placement_point() const {
    auto p = getPointXY();
    // Whole coordinates make the exact comparison in checkIfFieldIsEmpty work: an anchor at (40.9,
    // 120.2) always gives (40, 121).
    return {std::trunc(p.x), std::trunc(p.y) + 1};
}

int field_mc::getSelectedSoldier() const {
    auto* b = battle();
    return b ? shell::clamped_index(b->sel_soldier, 0, 7) : 0;
}

bool field_mc::checkIfFieldIsEmpty() const {
    auto* b = battle();
    if (!b) return false;
    auto p = placement_point();
    for (const auto& s : b->soldiers_array)
        if (s->parent() == b && s->x == p.x && s->y == p.y) return false;
    return true;
}

void field_mc::onClick() {
    int type = getSelectedSoldier();
    // Both refusals come before checkEnoughMoney, which takes the money as part of its check.
    if (!checkIfFieldIsEmpty() || type == 0) return;
    if (!checkEnoughMoney(type)) return;
    placeSoldier(type);
    if (type != money_maker || !battle()) return;
    if (auto* bar = dynamic_cast<some_menu*>(battle()->some_mc())) bar->add_cover();
}

bool field_mc::checkEnoughMoney(int type) {
    auto* b = battle();
    if (!b) return false;
    double price = doc.soldier_price[shell::clamped_index(type, 1, 7)];
    if (b->money + 1 > price) {
        b->money -= price;
        return true;
    }
    // On refusal the marker goes to the cell's own origin, not to the placement point, and the
    // selection is dropped.
    auto marker = std::make_shared<error_01>(doc);
    b->add_child(marker);
    marker->x = x;
    marker->y = y;
    doc.play_error_sound();
    b->sel_soldier = 0;
    return false;
}

void field_mc::placeSoldier(int type) {
    auto* b = battle();
    auto s = b && make_ ? make_(type) : nullptr;
    if (!s) return;
    b->add_child(s);
    auto p = placement_point();
    s->x = p.x;
    s->y = p.y;
    // Listing the soldier makes the cell count as taken, and lets setCharacterDepths below include
    // it.
    b->soldiers_array.push_back(s);
    if (type == money_maker)
        doc.play_shovel_sound();
    else
        doc.play_soldier_deploy();
    b->sel_soldier = 0;
    if (auto* bar = dynamic_cast<some_menu*>(b->some_mc())) bar->updateSlots();
    b->setCharacterDepths();
}

}  // namespace battle
