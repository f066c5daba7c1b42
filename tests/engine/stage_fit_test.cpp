#include "engine/stage_fit.h"

#include <gtest/gtest.h>

namespace {

struct fit_case {
    const char* what;
    int w, h;            // the window, in points
    double scale, x, y;  // where the stage is drawn
};

const fit_case fits[] = {
    {"the stage's own size", 800, 480, 1, 0, 0},
    {"a desktop window: bars left and right", 1280, 800, 1.6, 0, 16},
    {"a wide phone: bars at the sides", 2400, 1080, 2.25, 300, 0},
    {"maximised on a 16:9 screen", 1920, 1080, 2.25, 60, 0},
    {"a phone held upright: the stage shrinks to the width", 480, 800, 0.6, 0, 256},
    {"the smallest window", 320, 192, 0.4, 0, 0},
};

// A tap lands on what is drawn under it: every drawn stage point maps back to itself, and the
// corners of the stage land on the corners of its drawn area.
TEST(window_fit, taps_land_where_the_stage_is_drawn_at_any_window_size) {
    for (const auto& c : fits) {
        SCOPED_TRACE(c.what);
        const auto f = engine::stage_fit::of(c.w, c.h);
        EXPECT_DOUBLE_EQ(f.scale, c.scale);
        EXPECT_DOUBLE_EQ(f.x, c.x);
        EXPECT_DOUBLE_EQ(f.y, c.y);
        for (auto [sx, sy] : {std::pair{0.0, 0.0}, {400.0, 240.0}, {800.0, 480.0}, {37.5, 411.0}}) {
            double bx, by;
            f.to_stage(f.x + sx * f.scale, f.y + sy * f.scale, bx, by);
            EXPECT_NEAR(bx, sx, 1e-9);
            EXPECT_NEAR(by, sy, 1e-9);
        }
        double bx, by;
        f.to_stage(c.w / 2.0, c.h / 2.0, bx, by);  // the window's centre is the stage's
        EXPECT_NEAR(bx, 400, 1e-9);
        EXPECT_NEAR(by, 240, 1e-9);
    }
}

// A high-density window measures its drawable in pixels and its taps in points: the same fit,
// scaled, so a tap in points lands where the pixels show it.
TEST(window_fit, points_and_pixels_of_a_dense_window_agree) {
    const auto points = engine::stage_fit::of(1280, 720), pixels = engine::stage_fit::of(2560, 1440);
    EXPECT_DOUBLE_EQ(pixels.scale, 2 * points.scale);
    EXPECT_DOUBLE_EQ(pixels.x, 2 * points.x);
    double ax, ay, bx, by;
    points.to_stage(700, 300, ax, ay);
    pixels.to_stage(1400, 600, bx, by);
    EXPECT_DOUBLE_EQ(ax, bx);
    EXPECT_DOUBLE_EQ(ay, by);
}

TEST(window_fit, only_a_window_taller_than_wide_is_upright) {
    EXPECT_TRUE(engine::upright(480, 800));
    EXPECT_TRUE(engine::upright(599, 600));
    EXPECT_FALSE(engine::upright(600, 600));
    EXPECT_FALSE(engine::upright(800, 480));
}

}  // namespace
