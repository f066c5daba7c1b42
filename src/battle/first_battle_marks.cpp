/*
 * Guides a player through the first battle with a mark on the money maker's card, then marks on
 * two cells, and a hint line that changes with them. The card mark goes once a money maker stands
 * on the field; the cell marks appear when a rifleman can be paid for, and each goes when its cell
 * is taken. A money watcher and a conditional tick drive this, and both are stopped once no cell
 * mark is left.
 */
#include "battle/first_battle_marks.h"

#include "battle/level_screen.h"
#include "layout/layout.h"
#include "shell/game_root.h"
#include "language/texts.h"

namespace battle {

using language::tr;
using language::N_;

namespace {
constexpr int rifleman = 1, money_maker = 7, columns = 9;
constexpr const char* card_line = N_("First a money maker: its coins\npay for your soldiers.");
constexpr const char* cells_line = N_("Soldiers near the house get more\nshots before the zombies reach them.");

std::shared_ptr<engine::item> mark(const char* cls) {
    auto m = std::make_shared<engine::item>(cls);
    layout::populate(*m, cls);
    return m;
}
}  // namespace

first_battle_marks::first_battle_marks(shell::game_root& d, level_screen& b)
    : engine::item("first_battle_marks"), doc(d), battle_(b) {
    layout::populate(*this, cls);
    takes_taps = false;
    children_take_taps = false;
}

bool first_battle_marks::wanted(const shell::game_root& doc, const level_screen& battle) {
    return battle.def().tutorials && !doc.profile.level_beaten[1];
}

void first_battle_marks::added_to_stage() {
    // A tick already registered means the marks and the watcher were set up before; a second pass
    // would add another card mark.
    if (tick_) return;
    if (auto* bar = battle_.slot_bar_item()) {
        card_mark_ = mark("hint_card_mc");
        bar->find("slot_07")->add_child(card_mark_);
    }
    child("hint_bg")->child("hint_txt")->text = tr(card_line);
    // The cells are marked the moment a rifleman is affordable; a followed mark goes on the
    // display tick after.
    battle_.money.watch(this, [this] { show_cells(); });
    // Looked at on every tick, but wanting one only when a tick would change a mark: a halted
    // battle, or a player who has not yet placed the marked soldiers, costs no frames for them.
    tick_ = doc.clock.on_tick_while([this] { on_tick(); }, [this] { return has_work(); }, weak_from_this());
}

// Mirrors on_tick: true only when a tick would change something. Any new effect added there needs
// its condition here too, or the tick will not run for it.
bool first_battle_marks::has_work() const {
    if (card_mark_ && money_maker_placed()) return true;
    if (!cells_shown_) return battle_.money + 1 > doc.profile.soldier_price[rifleman];
    bool any_left = false;
    for (const auto& m : cell_marks_) {
        if (m && cell_taken(*m->parent())) return true;
        any_left = any_left || m;
    }
    return !any_left;  // the last marks went: the tick after takes the hint away
}

void first_battle_marks::removed_from_stage() {
    // The watcher's callback holds a bare pointer to this item, so it must be dropped when the
    // item leaves the stage.
    battle_.money.forget(this);
}

bool first_battle_marks::money_maker_placed() const {
    for (const auto& s : battle_.soldiers_array)
        if (s->parent() == &battle_ && s->cls == "soldier_07") return true;
    return false;
}

// The vertical range is shifted down because placement_point stands a soldier one unit below the
// anchor. For a cell at y 100 with height 60, a soldier at 161 counts and one at 100 does not.
bool first_battle_marks::cell_taken(const engine::item& cell) const {
    for (const auto& s : battle_.soldiers_array)
        if (s->parent() == &battle_ && s->x >= cell.x && s->x < cell.x + cell.w && s->y > cell.y &&
            s->y <= cell.y + cell.h + 1)
            return true;
    return false;
}

void first_battle_marks::on_tick() {
    if (card_mark_ && money_maker_placed()) {
        card_mark_->remove_from_parent();
        card_mark_.reset();
        // Once the cells are shown the same box carries their line, so it must stay visible.
        if (!cells_shown_) child("hint_bg")->visible = false;
    }
    show_cells();
    if (!cells_shown_) return;
    bool any_left = false;
    for (auto& m : cell_marks_) {
        // Each mark is a child of its cell, so the mark's parent is the cell to test.
        if (m && cell_taken(*m->parent())) {
            m->remove_from_parent();
            m.reset();
        }
        any_left = any_left || m;
    }
    if (any_left) return;
    child("hint_bg")->visible = false;
    battle_.money.forget(this);
    doc.clock.cancel(tick_);
}

void first_battle_marks::show_cells() {
    // Same price test as field_cell::check_enough_money, so the hint comes when a purchase would
    // succeed. Both the money watcher and on_tick call this; the flag lets the body run once.
    if (!cells_shown_ && battle_.money + 1 > doc.profile.soldier_price[rifleman]) {
        cells_shown_ = true;
        std::vector<engine::item*> cells;
        for (const auto& kid : battle_.children())
            if (kid->cls == "field_mc") cells.push_back(kid.get());
        for (int i = 0; i < 2; ++i) {
            // Lanes and columns count from 1, so lane 2, column 3 gives 1 * 9 + 2 = 11. This
            // relies on the cells being children of the battle lane by lane, nine to a lane.
            std::size_t at = (marked_lane - 1) * columns + (marked_columns[i] - 1);
            // A cell already taken gets no mark. If both are skipped, none is left and on_tick
            // ends the hint.
            if (at >= cells.size() || cell_taken(*cells[at])) continue;
            cell_marks_[i] = mark("hint_cell_mc");
            cells[at]->add_child(cell_marks_[i]);
        }
        child("hint_bg")->child("hint_txt")->text = tr(cells_line);
        child("hint_bg")->visible = true;
    }
}

}  // namespace battle
