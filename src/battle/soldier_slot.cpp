/*
 * One card on the slot bar: it shows its price, hides while its type is locked and, when tapped,
 * writes its type into the battle's sel_soldier. It reaches the battle through its parent bar, so
 * a card that is off the bar finds none and ignores the tap.
 */
#include "battle/soldier_slot.h"

#include <cstdint>

#include "battle/slot_bar.h"
#include "contract/battle_screen.h"
#include "layout/layout.h"
#include "shell/game_root.h"
#include "language/texts.h"

namespace battle {

namespace {
constexpr std::uint32_t price_paid_color = 0xffffffff;
using layout::price_short_color;

std::string card_class(int type) {
    return "soldier_" + std::to_string(type) + "_slot";
}
}  // namespace

// The base class is built before type is set, so the number is clamped separately for the class
// name.
soldier_slot::soldier_slot(shell::game_root& d, int t)
    : engine::item(card_class(profile::clamped_index(t, 1, 7))),
      type(profile::clamped_index(t, 1, 7)),
      doc(d) {
    layout::populate(*this, cls);
    child("price_txt")->text = language::number(price());
    on_tap = [this] { check_if_able_to_select(); };
}

double soldier_slot::price() const {
    return doc.profile.soldier_price[type];
}

slot_bar* soldier_slot::bar() const {
    return dynamic_cast<slot_bar*>(parent());
}

battle_screen* soldier_slot::battle() const {
    return bar() ? bar()->battle() : nullptr;
}

// With 3 soldiers unlocked, cards 1, 2, 3 and 7 show: card 4 fails because 3 is not above 3.
void soldier_slot::update_visibility() {
    // A damaged save may hold any number here: read it clamped, leave it as stored.
    bool shown =
        type == 1 || type == 7 || profile::clamped_index(doc.profile.unlocked_soldiers, 1, 6) > type - 1;
    opacity = shown ? 1 : 0;
    takes_taps = shown;
}

void soldier_slot::show_affordable(double money) {
    child("price_txt")->style.color = affordable(money) ? price_paid_color : price_short_color;
}

void soldier_slot::check_if_able_to_select() {
    auto* b = battle();
    if (!b) return;
    if (affordable(b->money)) {
        // Set before update_slots, which reads it to decide which card to highlight.
        b->sel_soldier = type;
        bar()->update_slots();
    } else {
        b->sel_soldier = 0;
        doc.play(profile::sound::error);
    }
}

}  // namespace battle
