/*
 * Shows where the selected card could go, without changing the battle's money or soldiers. A
 * change of selection adds or removes a mark on each field cell, and a pointer over a free cell
 * brings up a ghost of the soldier there. The ghost is kept between cells and rebuilt only for
 * another type; clearing the selection drops it.
 */
#include "battle/field_preview.h"

#include <string>

#include "battle/field_cell.h"
#include "battle/level_screen.h"
#include "layout/layout.h"

namespace battle {

namespace {
constexpr const char* free_mark = "cell_free_mc";
constexpr double ghost_opacity = 0.6;
// The blast area's centre above a bomb's feet, as the bomb's layout draws it.
constexpr double blast_centre_y = -35;

bool is_bomb(int type) {
    return type == 2 || type == 5;
}
}  // namespace

field_preview::field_preview(level_screen& battle, reach_function reach)
    : engine::item("field_preview"), battle_(battle), reach_(std::move(reach)) {
    takes_taps = false;
    children_take_taps = false;
}

int field_preview::selected() const {
    return profile::clamped_index(battle_.sel_soldier, 0, 7);
}

// Compares what each cell should have with what it has, so repeated calls never stack marks. Only
// the cells' own children change, which leaves the list being walked intact.
void field_preview::selection_changed() {
    const int type = selected();
    for (const auto& kid : battle_.children()) {
        auto* cell = dynamic_cast<field_cell*>(kid.get());
        if (!cell) continue;
        auto mark = cell->optional_child(free_mark);
        const bool wanted = type != 0 && cell->check_if_field_is_empty();
        if (wanted && !mark) {
            auto m = std::make_shared<engine::item>(free_mark);
            layout::populate(*m, free_mark);
            m->name = free_mark;
            m->takes_taps = false;
            // Index 0 puts the mark beneath the cell's other children.
            cell->add_child_at(m, 0);
        } else if (!wanted && mark) {
            cell->remove_child(mark.get());
        }
    }
    if (type == 0 && ghost_) {
        remove_child(ghost_.get());
        ghost_.reset();
    }
}

void field_preview::pointer_on(field_cell& cell) {
    const int type = selected();
    if (type == 0 || !cell.check_if_field_is_empty()) {
        // Hidden rather than dropped, so the next free cell can reuse it.
        if (ghost_) ghost_->visible = false;
        return;
    }
    show_ghost(type, cell);
}

void field_preview::show_ghost(int type, field_cell& cell) {
    if (!ghost_ || ghost_type_ != type) {
        if (ghost_) remove_child(ghost_.get());
        // Type 3 gives "soldier_03"; the fixed zero suits the single digits 1 to 7 that selected()
        // lets through.
        const std::string cls = "soldier_0" + std::to_string(type);
        ghost_ = layout::build(*layout::of_class(cls));
        ghost_->cls = cls;
        ghost_->name = "ghost";
        ghost_type_ = type;
        ghost_->opacity = ghost_opacity;
        ghost_->takes_taps = false;
        ghost_->children_take_taps = false;
        const double reach = reach_ ? reach_(type) : 0;
        auto range = ghost_->optional_child("range");
        if (range && is_bomb(type)) {
            // For a bomb the reach is the blast's full width. A reach of 100 gives x = -50 and y =
            // -35 - 50 = -85, so the centre stays at (0, -35).
            range->w = range->h = reach;
            range->x = -reach / 2;
            range->y = blast_centre_y - reach / 2;
        } else if (range && reach > 0) {
            // For other soldiers the band starts where the layout puts `range` and runs as wide as
            // the reach, under the ghost's picture. A reach of 0 adds no band.
            auto band = std::make_shared<engine::item>("reach_band_mc");
            layout::populate(*band, "reach_band_mc");
            band->x = range->x;
            band->y = range->y;
            band->w = reach;
            ghost_->add_child_at(band, 0);
        }
        add_child(ghost_);
    }
    // The point is in battle coordinates but the ghost is a child of this item, so the two agree
    // only while this item sits at the battle's origin.
    const auto at = cell.placement_point();
    ghost_->x = at.x;
    ghost_->y = at.y;
    ghost_->visible = true;
}

}  // namespace battle
