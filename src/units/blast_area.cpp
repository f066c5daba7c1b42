/*
 * Fades in fixed steps, clamped at zero, then stops its own job: from full opacity 1 that takes 34
 * ticks.
 */
#include "units/blast_area.h"

#include <algorithm>

namespace units {

namespace {

constexpr double fade_step = 0.03;

}  // namespace

void blast_area::on_add() {
    ticking_ = each_tick(when_halted::goes_on, [this] { fade(); });
}

void blast_area::fade() {
    if (opacity > 0) opacity = std::max(0.0, opacity - fade_step);
    if (opacity <= 0) stop(ticking_);
}

}  // namespace units
