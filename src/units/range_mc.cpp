/*
 * Lowers the opacity by 0.03 a tick down to exactly 0, at which point the job stops itself.
 */
#include "units/range_mc.h"

#include <algorithm>

namespace units {

namespace {

constexpr double fade_step = 0.03;

}  // namespace

void range_mc::onAdd() {
    ticking_ = each_tick([this] { fade(); });
}

void range_mc::fade() {
    if (opacity > 0) opacity = std::max(0.0, opacity - fade_step);
    if (opacity <= 0) stop(ticking_);
}

}  // namespace units
