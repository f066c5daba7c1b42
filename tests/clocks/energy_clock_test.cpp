/*
 * Checks how energy comes back as time passes and what the countdown text says meanwhile. Each
 * test writes a stamp into the profile, a weekday and a time of day as separate numbers, and
 * compares it with a chosen moment. The refill reads that moment from the harness's fake clock and
 * changes energy and stamp; the countdown gets it as an argument and returns a text. One test goes
 * through the menus instead, to see the refill run on the way to the level select.
 */
#include "clocks/energy_clock.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "support/harness_extras.h"

namespace {

using platform::local_time;

constexpr int sun = 0, mon = 1, tue = 2;

// Weekday, hour, minute and second; doubles, so that NaN can stand for a part that was never set.
struct stamp {
    double d, h, m, s;
};

struct refill_case {
    const char* what;
    stamp before;
    double energy;
    local_time now;
    double energy_after;
    // False means all four parts must stay as they were, so the seconds already waited still count
    // later.
    bool stamp_moves;  // to `now`
    // One for each step that raised the energy: 4 goes to 6, 8 and 10, then stops. A new day's
    // fill is silent.
    int start_sounds;
};

// A step is 500 s and adds 2, cut at 10. The stamp then jumps to now, so 999 s give one step and
// lose the other 499 s. A different weekday sets the energy to 10, even down from 100; no date is
// kept, so the same weekday a week later passes for the same day.
TEST(energy_refill, two_points_for_each_full_500_seconds_up_to_10_and_a_new_day_fills_the_bar) {
    const double none = NAN;
    const refill_case cases[] = {
        {"41 min 40 s: five steps, three of them fill", {mon, 10, 0, 0}, 4, {mon, 10, 41, 40}, 10, true, 3},
        {"499 s: nothing", {mon, 10, 0, 0}, 4, {mon, 10, 8, 19}, 4, false, 0},
        {"500 s: one step", {mon, 10, 0, 0}, 4, {mon, 10, 8, 20}, 6, true, 1},
        {"999 s: one step, the rest dropped", {mon, 10, 0, 0}, 4, {mon, 10, 16, 39}, 6, true, 1},
        {"a step never goes past 10", {mon, 10, 0, 0}, 9, {mon, 10, 8, 20}, 10, true, 1},
        {"from 0, a full day's worth", {mon, 0, 0, 0}, 0, {mon, 23, 59, 59}, 10, true, 5},
        {"one minute across midnight", {mon, 23, 59, 0}, 0, {tue, 0, 0, 30}, 10, true, 0},
        {"the same weekday a week later, earlier in the day",
         {mon, 12, 0, 0},
         3,
         {mon, 9, 0, 0},
         3,
         false,
         0},
        {"full energy: the stamp stays", {mon, 10, 0, 0}, 10, {mon, 10, 50, 0}, 10, false, 0},
        {"above full on the same day: untouched", {mon, 10, 0, 0}, 100, {mon, 10, 50, 0}, 100, false, 0},
        {"above full on a new day: back to 10", {mon, 10, 0, 0}, 100, {tue, 10, 0, 0}, 10, true, 0},
        {"Sunday is a weekday like any other", {sun, 10, 0, 0}, 2, {sun, 10, 8, 20}, 4, true, 1},
        {"no stamp yet", {none, none, none, none}, 123, {mon, 10, 0, 0}, 10, true, 0},
        {"a weekday out of range counts as another day", {9, 10, 0, 0}, 4, {mon, 10, 0, 0}, 10, true, 0},
        {"a damaged time of day refills nothing", {mon, none, 0, 0}, 4, {mon, 23, 0, 0}, 4, false, 0},
        {"an absurd time of day is still a bounded loop",
         {mon, -1e300, 0, 0},
         4,
         {mon, 10, 0, 0},
         10,
         true,
         3},
    };
    for (const auto& c : cases) {
        game_harness h;
        auto& doc = *h.doc;
        doc.profile.energy_added_d = c.before.d;
        doc.profile.energy_added_h = c.before.h;
        doc.profile.energy_added_m = c.before.m;
        doc.profile.energy_added_s = c.before.s;
        doc.profile.energy = c.energy;
        h.fake.time.t = c.now;
        clocks::check_to_refill_energy(doc);

        EXPECT_EQ(doc.profile.energy, c.energy_after) << c.what;
        EXPECT_EQ(h.fake.sound.count("LevelStartSound"), c.start_sounds) << c.what;
        EXPECT_EQ(h.fake.sound.plays.size(), static_cast<std::size_t>(c.start_sounds)) << c.what;
        stamp after = c.stamp_moves ? stamp{double(c.now.weekday), double(c.now.hour), double(c.now.minute),
                                            double(c.now.second)}
                                    : c.before;
        // NaN is unequal to itself, so a plain comparison would fail the row whose hour is NaN and
        // stays so.
        auto same = [](double a, double b) { return a == b || (std::isnan(a) && std::isnan(b)); };
        EXPECT_TRUE(same(doc.profile.energy_added_d, after.d) && same(doc.profile.energy_added_h, after.h) &&
                    same(doc.profile.energy_added_m, after.m) && same(doc.profile.energy_added_s, after.s))
            << c.what << ": stamp " << doc.profile.energy_added_d << " " << doc.profile.energy_added_h << ":"
            << doc.profile.energy_added_m << ":" << doc.profile.energy_added_s;
    }
}

// The stamp stands still while the bar is full, so the 3000 s from 10:00 to 10:50 are still due
// when level 1 takes the energy to 8. Six steps would fit in them; one is enough to reach 10,
// hence one sound.
TEST(energy_refill, time_spent_at_full_energy_counts_once_energy_is_spent) {
    game_harness h;
    h.fake.time.set(mon, 10, 50, 0);
    h.doc->profile.energy = 10;
    h.doc->profile.energy_added_d = mon;
    h.doc->profile.energy_added_h = 10;
    h.doc->profile.energy_added_m = 0;
    h.doc->profile.energy_added_s = 0;
    h.doc->save_file.save();  // a save with full energy and a stamp 3000 s old

    extras::to_level_select(h);
    EXPECT_EQ(h.doc->profile.energy, 10);
    EXPECT_EQ(h.doc->profile.energy_added_m, 0);
    h.tap("icon_1");  // costs 2
    extras::press_key(h,
                      engine::key::back);  // back to the level select through the pause dialog: saved with 8
    h.tap("pause_screen/mc/menu_btn");
    h.tap("back_btn");  // to the main menu
    auto before = h.fake.sound.count("LevelStartSound");
    h.tap("play_btn");
    EXPECT_EQ(h.doc->profile.energy, 10);
    EXPECT_EQ(h.doc->profile.energy_added_m, 50);
    EXPECT_EQ(h.fake.sound.count("LevelStartSound"), before + 1);
}

struct countdown_case {
    int elapsed;  // seconds since the stamp, on the wall clock
    const char* text;
};

// The countdown starts from 600 s, though a refill step is 500 s. Past 600 s it stands at 500 s,
// 08:20. A stamp ahead of the clock lengthens the wait, up to 1200 s: -125 gives 725 s.
TEST(energy_countdown, shows_the_wait_left_of_600_seconds_in_minutes_and_seconds) {
    const countdown_case cases[] = {
        {0, "10:0s"},
        {1, "09:59s"},
        {535, "01:05s"},
        {540, "01:00s"},
        {590, "00:10s"},
        {591, "00:09s"},
        {600, "00:00s"},
        {601, "08:20s"},
        {3000, "08:20s"},
        // A clock set back: up to 20 minutes, without a leading zero from 10 minutes on.
        {-125, "12:5s"},
        {-119, "11:59s"},
        {-599, "19:59s"},
        {-600, "20:0s"},
        {-40000, "20:0s"},
    };
    game_harness h;
    auto& doc = *h.doc;
    doc.profile.energy = 4;
    doc.profile.energy_added_d = mon;
    doc.profile.energy_added_h = 12;
    doc.profile.energy_added_m = 0;
    doc.profile.energy_added_s = 0;
    for (const auto& c : cases) {
        // 535 gives 43735 s, which is 12:08:55. Elapsed times must stay between -43200 and 43199,
        // or the hour leaves 0 to 23.
        int at = 12 * 3600 + c.elapsed;
        local_time now{tue, at / 3600, at / 60 % 60, at % 60};  // the weekday plays no part
        EXPECT_EQ(clocks::energy_info_text(doc, now), c.text) << c.elapsed << " s after the stamp";
    }
}

// The limit is 20, not the 10 at which the refill stops, so a bar of 10 still shows a wait.
TEST(energy_countdown, is_shown_below_20_energy_and_full_from_20_up) {
    game_harness h;
    auto& doc = *h.doc;
    doc.profile.energy_added_d = mon;
    doc.profile.energy_added_h = 12;
    doc.profile.energy_added_m = 0;
    doc.profile.energy_added_s = 0;
    local_time now{mon, 12, 0, 1};
    for (double e : {0.0, 10.0, 19.0}) {
        doc.profile.energy = e;
        EXPECT_EQ(clocks::energy_info_text(doc, now), "09:59s") << e;
    }
    for (double e : {20.0, 98.0, 100.0, 123.0}) {
        doc.profile.energy = e;
        EXPECT_EQ(clocks::energy_info_text(doc, now), "Energy full.") << e;
    }
}

// The result is the same 1200 s cap that a clock set far back meets.
TEST(energy_countdown, a_stamp_without_a_time_of_day_shows_the_longest_wait) {
    game_harness h;
    h.doc->profile.energy = 4;
    h.doc->profile.energy_added_d = mon;  // the rest left unset by a damaged save
    EXPECT_EQ(clocks::energy_info_text(*h.doc, {mon, 12, 0, 0}), "20:0s");
}

}  // namespace
