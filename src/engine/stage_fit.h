#pragma once

namespace engine {

// Where the 800 x 480 stage lies in a window: scaled to fit whole, centred, black bars on the
// sides left over (letterboxed). Works in any unit: window points for taps, drawable pixels for
// drawing, since both measure the same window.
struct stage_fit {
    double x = 0, y = 0, scale = 1;

    static stage_fit of(double window_w, double window_h);
    // Pixels per stage unit for pictures drawn to fit a window of that many pixels.
    static double density(double window_w, double window_h);
    // A window position (in the same unit) to stage units.
    void to_stage(double wx, double wy, double& sx, double& sy) const {
        sx = (wx - x) / scale;
        sy = (wy - y) / scale;
    }
};

// A window taller than wide: a phone held upright, on which the landscape stage is too small to
// play. The game shows a notice to turn it, and stands still until the window is wide again.
inline bool upright(int window_w, int window_h) {
    return window_h > window_w;
}

}  // namespace engine
