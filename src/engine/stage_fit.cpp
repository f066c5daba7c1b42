/*
 * Scales the stage by the tighter of the two window ratios and halves the leftover space for the
 * offsets.
 */
#include "engine/stage_fit.h"

#include <algorithm>

namespace engine {

namespace {
constexpr double stage_w = 800, stage_h = 480;
}

stage_fit stage_fit::of(double window_w, double window_h) {
    stage_fit f;
    // The floor keeps to_stage from dividing by zero when the window has no size.
    f.scale = std::max(1e-6, std::min(window_w / stage_w, window_h / stage_h));
    f.x = (window_w - stage_w * f.scale) / 2;
    f.y = (window_h - stage_h * f.scale) / 2;
    return f;
}

double stage_fit::density(double window_w, double window_h) {
    return std::clamp(of(window_w, window_h).scale, 1.0, 3.0);
}

}  // namespace engine
