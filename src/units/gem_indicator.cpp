#include "units/gem_indicator.h"

#include <algorithm>

namespace units {

namespace {

constexpr int shown_ticks = 150;
constexpr double fade_step = 0.015;

}  // namespace

void gem_indicator::on_add() {
    // It counts and fades on every tick, but once faded out it wants none until it is shown again.
    ticking_ = game.clock.on_tick_while([this] { on_tick(); }, [this] { return !fading_ || opacity > 0; },
                                        weak_from_this());
}

void gem_indicator::on_tick() {
    if (!battle_or_stop(ticking_)) return;
    if (!fading_) {
        timer += 1;
        if (timer > shown_ticks) {
            timer = 0;
            fading_ = true;
        }
        return;
    }
    // The job keeps running at 0, so the fade resumes when the opacity is raised again.
    if (opacity > 0) opacity = std::max(0.0, opacity - fade_step);
}

}  // namespace units
