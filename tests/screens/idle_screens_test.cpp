// A screen where nothing moves costs nothing: no display tick is due, and the loop, sleeping until
// next_due(), wakes only for the timers that show something.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "support/harness_extras.h"

namespace {

// Sleeps from due time to due time, as the window's loop does, over `ms`; returns the wake-ups.
int wake_ups_over(game_harness& h, std::int64_t ms) {
    const std::int64_t end = h.clock.now() + ms;
    int wakes = 0;
    for (;;) {
        const std::int64_t due = h.clock.next_due();
        if (due > end) break;
        h.advance(due - h.clock.now());
        ++wakes;
    }
    h.advance(end - h.clock.now());
    return wakes;
}

struct still_screen {
    const char* name;
    std::function<void(game_harness&)> open;
    int most_wakes_in_10_s;
};

class still_screens : public ::testing::TestWithParam<still_screen> {};

TEST_P(still_screens, schedule_no_frame_once_settled) {
    game_harness h;
    GetParam().open(h);
    h.advance(10000);  // panels slid in, the hints held and faded away
    EXPECT_TRUE(h.clock.idle()) << h.screen_class();
    EXPECT_LE(wake_ups_over(h, 10000), GetParam().most_wakes_in_10_s);
}

INSTANTIATE_TEST_SUITE_P(
    menus, still_screens,
    ::testing::Values(still_screen{"sponsor_pages", [](game_harness& h) { h.start(); }, 0},
                      still_screen{"main_menu", [](game_harness& h) { extras::to_main_menu(h); }, 0},
                      still_screen{"field_guide",
                                   [](game_harness& h) {
                                       extras::to_main_menu(h);
                                       h.tap("guide_btn");
                                   },
                                   0},
                      // Its energy countdown, once a second.
                      still_screen{"level_select", [](game_harness& h) { extras::to_level_select(h); }, 10},
                      still_screen{"army_screen",
                                   [](game_harness& h) {
                                       h.doc->profile.tutorial_03_shown = true;
                                       extras::to_level_select(h);
                                       h.tap("army_btn");
                                   },
                                   0},
                      still_screen{"quests_screen",
                                   [](game_harness& h) {
                                       extras::to_level_select(h);
                                       h.tap("quests_btn");
                                   },
                                   0}),
    [](const auto& info) { return std::string(info.param.name); });

// What counts display ticks keeps counting them exactly, however long the screen was still before.
TEST(idle_time, a_count_of_ticks_begun_after_a_long_rest_runs_from_then_on) {
    game_harness h;
    extras::to_main_menu(h);
    h.advance(5000);
    EXPECT_TRUE(h.clock.idle());
    EXPECT_EQ(h.clock.ticks(), h.clock.now() * 30 / 1000) << "the ticks passed meanwhile are all counted";
    h.tap("delete_btn");
    h.advance(1000);  // the question slid in and standing still
    EXPECT_TRUE(h.clock.idle());
    const std::int64_t asked = h.clock.ticks();
    h.tap("delete_confirm/mc/delete_btn");  // the game ends on the 60th display tick from here
    EXPECT_FALSE(h.clock.idle());
    // Tick by tick, and never past a clock gone idle, which would have nothing due.
    for (int i = 0; i < 59 && !h.clock.idle(); ++i) h.advance(h.clock.next_tick_due() - h.clock.now());
    EXPECT_EQ(h.fake.dev.exits, 0);
    ASSERT_FALSE(h.clock.idle());
    h.advance(h.clock.next_due() - h.clock.now());
    EXPECT_EQ(h.fake.dev.exits, 1);
    EXPECT_EQ(h.clock.ticks(), asked + 60);
}

}  // namespace
