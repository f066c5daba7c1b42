/*
 * Builds seven soldier cards, shows one page of them at a time and keeps their prices and
 * highlight in step with the battle it stands on. The cards live in cards_ for the bar's whole
 * life; turning the page only adds them to the bar or removes them. A tick job on the battle clock
 * repaints prices and moves the bar to the front or back of the battle's children.
 */
#include "battle/slot_bar.h"

#include "battle/card_veil.h"
#include "battle/level_screen.h"
#include "battle/soldier_slot.h"
#include "contract/battle_screen.h"
#include "layout/layout.h"
#include "shell/dialog.h"
#include "shell/game_root.h"

namespace battle {

namespace {
constexpr double cover_away_x = 1500;
}

slot_bar::slot_bar(shell::game_root& d) : engine::item("some_menu"), doc(d) {
    layout::populate(*this, cls);
    // The layout marks where each card sits; the cards themselves are built here.
    for (int t = 1; t <= 7; ++t) {
        // The card takes over the marker's position and name, and the marker goes, so a look-up by
        // that name can only find the card once it is on the bar.
        auto place = optional_child("slot_0" + std::to_string(t));
        auto card = std::make_shared<soldier_slot>(doc, t);
        card->name = "slot_0" + std::to_string(t);
        if (place) {
            card->x = place->x;
            card->y = place->y;
            remove_child(place.get());
        }
        cards_[t] = card;
    }
    // Kept apart from the card because the cover is placed here and brought back here after a page
    // turn.
    card7_x_ = cards_[7]->x;
    card7_y_ = cards_[7]->y;
    shell::bind(*this, "next_btn", [this] { next_click(); });
    show_page(1);
}

battle_screen* slot_bar::battle() const {
    // The stored count starts at UINT64_MAX, so the first call does the look-up; a bar with no
    // battle as parent caches null.
    if (parent_changes() != battle_seen_at_) {
        battle_seen_at_ = parent_changes();
        battle_ = dynamic_cast<battle_screen*>(parent());
    }
    return battle_;
}

void slot_bar::added_to_stage() {
    update_slots();
    // The bar may join the stage again while its job is still active; the test keeps a second one
    // from starting.
    if (!doc.battle_clock.active(tick_))
        tick_ = doc.battle_clock.on_tick_while([this] { on_tick(); }, [this] { return has_work(); }, weak_from_this());
}

void slot_bar::show_page(int p) {
    page_ = p;
    goto_variant(p);
    child("next_btn")->goto_variant(p);
    for (int t = 1; t <= 7; ++t)
        if (page_of_card(t) != p && cards_[t]->parent() == this) remove_child(cards_[t].get());
    // Cards go in front of the bar's own picture but behind the page button and any cover.
    std::size_t at = 0;
    // The index counts only cards of the page: on page 1 cards 1, 2, 3 and 7 go to places 0 to 3.
    for (int t = 1; t <= 7; ++t)
        if (page_of_card(t) == p) add_child_at(cards_[t], at++);
}

bool slot_bar::cover_on_bar() const {
    return cover_obj && cover_obj->parent() == this;
}

void slot_bar::update_slots() {
    auto* b = battle();
    // All shown cards go back to normal before the selected one is marked, so an earlier highlight
    // does not linger. A selection of 0 means none.
    for (int t = 1; t <= 7; ++t)
        if (page_of_card(t) == page_) cards_[t]->goto_variant(1);
    if (b) show_prices(b->money);
    int sel = b ? profile::clamped_index(b->sel_soldier, 0, 7) : 0;
    if (sel != 0) cards_[sel]->goto_variant(2);
    if (auto* battle = dynamic_cast<level_screen*>(b)) battle->selection_changed();
}

// Records the money it painted for, which has_work compares with the balance. Cards of the other
// page are not repainted, so a page turn must be followed by update_slots, as in next_click.
void slot_bar::show_prices(double money) {
    priced_for_ = money;
    for (int t = 1; t <= 7; ++t)
        if (page_of_card(t) == page_) cards_[t]->show_affordable(money);
}

void slot_bar::next_click() {
    // The selection is dropped first, so that no card on the page being left stays selected out of
    // sight.
    if (auto* b = battle()) b->sel_soldier = 0;
    if (page_ == 1) {
        show_page(2);
        if (cover_on_bar()) cover_obj->x = cover_away_x;
    } else {
        show_page(1);
        if (cover_on_bar()) cover_obj->x = card7_x_;
    }
    update_slots();
}

// A running battle keeps the bar at it on every tick; a halted one only once the bar is out of
// its place at the back or its prices are behind the money.
bool slot_bar::has_work() const {
    auto* b = battle();
    if (!b) return false;
    return b->running() || b->screen_item().children().front().get() != this || b->money != priced_for_;
}

void slot_bar::on_tick() {
    auto* b = battle();
    if (!b) return;
    show_prices(b->money);
    auto& screen = b->screen_item();
    const auto& kids = screen.children();
    // The child order is touched only when the bar is not yet in its place, so most ticks leave
    // the list alone.
    if (b->running()) {
        if (kids.back().get() != this) screen.set_child_index(this, kids.size());
    } else if (kids.front().get() != this) {
        screen.set_child_index(this, 0);
    }
}

void slot_bar::add_cover() {
    auto cover = std::make_shared<card_veil>(doc);
    add_child(cover);
    cover->x = card7_x_;
    cover->y = card7_y_;
}

}  // namespace battle
