#include "engine/scheduler.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/item.h"
#include "engine/stage.h"

namespace {

using engine::scheduler;

struct scheduler_fixture : ::testing::Test {
    scheduler clock;
    std::vector<std::string> log;
    // The time is read when the callback runs, not when it is made, so a log entry such as
    // "fast@500" shows the millisecond at which the timer fired.
    auto note(std::string what) {
        return [this, what] { log.push_back(what + "@" + std::to_string(clock.now())); };
    }
};

// Tick k is due at k * 1000 / 30 ms, rounded down: 33, 66, 100. Adding a fixed 33 ms each time
// would put tick 30 at 990, and the 999 ms row would then count 30 instead of 29.
TEST_F(scheduler_fixture, ticks_fill_each_second_with_thirty_frames) {
    clock.on_tick([] {});
    struct point {
        std::int64_t ms, ticks;
    };
    for (auto [ms, ticks] :
         {point{33, 1}, point{34, 1}, point{66, 2}, point{999, 29}, point{1000, 30}, point{30000, 900}}) {
        // This clock has no tick callback and still counts its ticks: the count follows the time,
        // not the callbacks.
        scheduler fresh;
        fresh.advance(ms);
        EXPECT_EQ(fresh.ticks(), ticks) << "after " << ms << " ms";
        EXPECT_EQ(fresh.now(), ms);
    }
    // Split advances land on the same frames as one long one.
    for (int i = 0; i < 1000; ++i) clock.advance(1);
    EXPECT_EQ(clock.ticks(), 30);
}

TEST_F(scheduler_fixture, timers_repeat_on_their_period_and_come_before_the_tick_of_the_same_ms) {
    clock.on_tick([this] {
        // Ticks 21 and 30 fall exactly on 700 and 1000 ms, where timers are due too. Other ticks
        // are left out to keep the log short.
        if (clock.now() == 1000 || clock.now() == 700) log.push_back("tick@" + std::to_string(clock.now()));
    });
    // The order of these calls matters: slow is older than fast, so it goes first when both are
    // due at 1000 and at 2000.
    clock.every(1000, note("slow"));
    clock.every(500, note("fast"));
    clock.every(700, note("shooter"));
    clock.advance(2000);
    EXPECT_EQ(log,
              (std::vector<std::string>{"fast@500", "shooter@700", "tick@700", "slow@1000", "fast@1000",
                                        "tick@1000", "shooter@1400", "fast@1500", "slow@2000", "fast@2000"}));
}

// The main loop sleeps for next_due() - now() and wakes for nothing else: every wake-up lands on
// something due, and the run is the same as one long advance.
TEST_F(scheduler_fixture, the_next_due_time_is_the_earliest_live_timer_or_the_next_wanted_tick) {
    auto early = clock.every(10, note("early"));
    clock.every(50, note("late"));
    EXPECT_EQ(clock.next_due(), 10);
    clock.cancel(early);
    // Idle speaks of ticks alone: the 50 ms timer is still live here.
    EXPECT_TRUE(clock.idle());
    EXPECT_EQ(clock.next_due(), 50) << "no tick callback: the ticks are not due";
    auto ticker = clock.on_tick([] {});
    EXPECT_EQ(clock.next_due(), 33);  // the first display tick
    clock.advance(33);
    // The second tick is due at 66, so the timer at 50 comes first.
    EXPECT_EQ(clock.next_due(), 50);
    clock.cancel(ticker);
    bool playing = false;
    // The condition reads playing through a reference, so setting the flag later makes ticks due
    // without registering anything again.
    clock.on_tick_while([] {}, [&playing] { return playing; });
    EXPECT_EQ(clock.next_due(), 50) << "a callback that wants no ticks leaves the time idle";
    clock.advance(17);
    EXPECT_EQ(clock.next_due(), 100) << "the timer's next time";
    playing = true;
    EXPECT_FALSE(clock.idle());
    // The time is 50 now: tick 2 at 66 comes before the timer's next turn at 100.
    EXPECT_EQ(clock.next_due(), 66);

    scheduler slept, straight;
    int fired = 0, idle_wakes = 0;
    // Both clocks add to the same counter, so the first total is put aside and the counter set to
    // zero before the second clock runs.
    for (auto* c : {&slept, &straight}) {
        c->every(700, [&fired] { ++fired; });
        c->every(1000, [&fired] { ++fired; });
    }
    while (slept.now() < 5000) {
        int before = fired;
        std::int64_t ticks = slept.ticks();
        // The next due time must lie after now, or this step would be zero and the loop would not
        // end.
        slept.advance(slept.next_due() - slept.now());
        // A wake-up is idle when it ran no timer and passed no tick.
        if (fired == before && slept.ticks() == ticks) ++idle_wakes;
    }
    int fired_slept = fired;
    fired = 0;
    straight.advance(slept.now());
    EXPECT_EQ(idle_wakes, 0);
    EXPECT_EQ(fired_slept, fired);
    EXPECT_EQ(slept.ticks(), straight.ticks());
}

// Many timers of odd periods, some cancelled on the way, fire in the order of a plain reading of
// the rule: earliest due first, the older timer first at the same millisecond.
// A clock fed by another sees the same events in the same order at any rate and however the time
// comes; the feeding clock wakes for it at the matching real time and counts it in its idleness.
TEST_F(scheduler_fixture, a_fed_clock_runs_the_same_events_at_any_rate) {
    auto run = [](int rate, std::vector<std::int64_t> steps) {
        scheduler host, fed;
        std::vector<std::string> seen;
        host.feed(fed, rate);
        fed.every(700, [&] { seen.push_back("shot@" + std::to_string(fed.now())); });
        fed.every(1000, [&] { seen.push_back("second@" + std::to_string(fed.now())); });
        fed.on_tick([&] {
            if (fed.ticks() % 10 == 0)
                seen.push_back("tick" + std::to_string(fed.ticks()) + "@" + std::to_string(fed.now()));
        });
        std::int64_t real = 0;
        for (auto s : steps) {
            host.advance(s);
            real += s;
        }
        EXPECT_EQ(fed.now(), real * rate);
        return seen;
    };
    auto at_x1 = run(1, {3000});
    EXPECT_EQ(run(2, {1500}), at_x1);
    EXPECT_EQ(run(2, std::vector<std::int64_t>(1500, 1)), at_x1);
    EXPECT_EQ(run(2, {17, 983, 1, 499}), at_x1);
    EXPECT_NE(std::find(at_x1.begin(), at_x1.end(), "shot@2800"), at_x1.end());

    scheduler host, fed;
    host.feed(fed, 2);
    host.every(1000, [] {});
    fed.every(700, [] {});
    EXPECT_EQ(host.next_due(), 350);  // 700 ms of battle after 350 ms at double speed
    EXPECT_TRUE(host.idle());
    auto tick = fed.on_tick([] {});
    EXPECT_FALSE(host.idle());
    EXPECT_EQ(host.next_due(), 33);  // the fed clock's ticks come with the host's: two a frame
    fed.cancel(tick);
    host.advance(100);
    host.set_feed_rate(1);  // back to real time: what passed at double speed stays
    EXPECT_EQ(fed.now(), 200);
    host.advance(100);
    EXPECT_EQ(fed.now(), 300);
    EXPECT_EQ(host.next_due(), 600);  // the fed timer at 700, now 400 ms away at x1
}

// Many timers of odd periods, some cancelled on the way, fire in the order of a plain reading of
// the rule: earliest due first, the older timer first at the same millisecond.
TEST_F(scheduler_fixture, many_timers_keep_due_then_age_order) {
    struct expected_timer {
        int period;
        std::int64_t due;
        bool cancelled = false;
    };
    std::vector<expected_timer> model;
    std::vector<scheduler::id> ids;
    std::vector<int> fired, expected;
    for (int i = 0; i < 40; ++i) {
        // The remainders differ for all 40 values of i, so no two periods are equal: 37, 90, 143,
        // 196, 38 and so on. Due times still meet: timers 0 and 4, with periods 37 and 38, are
        // both due at 1406, and timer 0 must go first.
        int period = 37 + (i * 53) % 211;
        model.push_back({period, period});
        ids.push_back(clock.every(period, [&fired, i] { fired.push_back(i); }));
    }
    for (int i : {3, 17, 29}) {
        clock.cancel(ids[i]);
        model[i].cancelled = true;
    }
    clock.advance(3000);
    for (;;) {
        int next = -1;
        for (int i = 0; i < 40; ++i)
            if (!model[i].cancelled && (next < 0 || model[i].due < model[next].due)) next = i;
        // A timer due at exactly 3000 still counts, because advance(3000) includes its last
        // millisecond. Since 37 timers stay live, next is a valid index here.
        if (model[next].due > 3000) break;
        expected.push_back(next);
        model[next].due += model[next].period;
    }
    EXPECT_EQ(fired, expected);
}

TEST_F(scheduler_fixture, nothing_runs_for_a_zero_or_negative_advance) {
    int runs = 0;
    clock.every(1, [&] { ++runs; });
    clock.advance(0);
    clock.advance(-50);
    EXPECT_EQ(runs, 0);
    EXPECT_EQ(clock.now(), 0);
    // One advance of 3 ms runs the 1 ms timer at 1, 2 and 3: missed periods are made up, not
    // merged into one call.
    clock.advance(3);
    EXPECT_EQ(runs, 3);
}

TEST_F(scheduler_fixture, callbacks_may_cancel_themselves_and_others_mid_dispatch) {
    scheduler::id self = 0, victim = 0, later = 0;
    int self_runs = 0, victim_runs = 0, later_runs = 0;
    // The ids are captured by reference because every() returns them only after the callback has
    // been built.
    self = clock.every(100, [&] {
        ++self_runs;
        clock.cancel(self);
        clock.cancel(victim);  // due at the same ms, after us
    });
    victim = clock.every(100, [&] { ++victim_runs; });
    later = clock.every(150, [&] { ++later_runs; });
    clock.advance(1000);
    EXPECT_EQ(self_runs, 1);
    // The victim was already due when it was cancelled, so being due is not enough: an entry must
    // still be live when its turn comes.
    EXPECT_EQ(victim_runs, 0);
    // Due at 150, 300, 450, 600, 750 and 900; the seventh time, 1050, is past the end.
    EXPECT_EQ(later_runs, 6);
    EXPECT_FALSE(clock.active(self));
    EXPECT_FALSE(clock.active(victim));
    EXPECT_TRUE(clock.active(later));
}

TEST_F(scheduler_fixture, tick_callbacks_cancelled_by_an_earlier_one_of_the_same_tick_do_not_run) {
    scheduler::id second = 0;
    int second_runs = 0;
    clock.on_tick([&] { clock.cancel(second); });
    second = clock.on_tick([&] { ++second_runs; });
    clock.advance(100);
    EXPECT_EQ(second_runs, 0);
}

TEST_F(scheduler_fixture, entries_added_mid_dispatch_wait_for_their_own_due_time) {
    std::vector<std::int64_t> tick_times, timer_times;
    bool added = false;
    clock.on_tick([&] {
        // Without the flag each tick would add another pair of entries.
        if (added) return;
        added = true;
        // Added during tick 1: first runs on tick 2.
        clock.on_tick([&] { tick_times.push_back(clock.ticks()); });
        // The period counts from the running callback's own time, 33 ms, not from the end of the
        // advance: 33 + 250 = 283.
        clock.every(250, [&] { timer_times.push_back(clock.now()); });
    });
    clock.advance(1000);
    ASSERT_FALSE(tick_times.empty());
    EXPECT_EQ(tick_times.front(), 2);
    // Ticks 2 to 30 of the second.
    EXPECT_EQ(tick_times.size(), 29u);
    EXPECT_EQ(timer_times, (std::vector<std::int64_t>{283, 533, 783}));
}

TEST_F(scheduler_fixture, a_callback_may_replace_every_entry_with_new_ones) {
    std::vector<scheduler::id> ids;
    int old_runs = 0, new_runs = 0;
    for (int i = 0; i < 5; ++i) ids.push_back(clock.every(10, [&] { ++old_runs; }));
    clock.every(10, [&] {
        // On the second round ids holds the five new timers. The replacer is older than they are,
        // so at 20 it cancels them before their first run.
        for (auto id : ids) clock.cancel(id);
        ids.clear();
        for (int i = 0; i < 5; ++i) ids.push_back(clock.every(10, [&] { ++new_runs; }));
    });
    clock.advance(10);
    EXPECT_EQ(old_runs, 5);  // they were due first
    clock.advance(10);
    EXPECT_EQ(old_runs, 5);
    EXPECT_EQ(new_runs, 0);  // created at 10, they fall due at 20 after the replacer ran again
}

// Timers and tick callbacks tied to an item run only while it is on the stage.
struct owned_fixture : scheduler_fixture {
    std::shared_ptr<engine::stage> stage = engine::stage::create();
    std::shared_ptr<engine::item> owner = std::make_shared<engine::item>();
};

TEST_F(owned_fixture, owned_entries_stop_for_good_once_the_owner_leaves_the_stage) {
    stage->add_child(owner);
    int timer_runs = 0, tick_runs = 0;
    auto t = clock.every(
        100, [&] { ++timer_runs; }, owner);
    auto k = clock.on_tick([&] { ++tick_runs; }, owner);
    clock.advance(200);
    EXPECT_EQ(timer_runs, 2);
    // Ticks at 33, 66, 100, 133, 166 and 200 ms.
    EXPECT_EQ(tick_runs, 6);

    owner->remove_from_parent();
    clock.advance(200);
    EXPECT_FALSE(clock.active(t));
    EXPECT_FALSE(clock.active(k));

    stage->add_child(owner);  // coming back does not revive them
    clock.advance(200);
    EXPECT_EQ(timer_runs, 2);
    EXPECT_EQ(tick_runs, 6);
}

TEST_F(owned_fixture, an_owner_that_is_destroyed_stops_its_entries) {
    stage->add_child(owner);
    int runs = 0;
    auto t = clock.every(
        100, [&] { ++runs; }, owner);
    owner->remove_from_parent();
    // With the item gone there is nothing left to find on the stage, and that must stop the entry
    // just as leaving the stage does.
    owner.reset();
    clock.advance(500);
    EXPECT_EQ(runs, 0);
    EXPECT_FALSE(clock.active(t));
}

// An item whose timer takes it off the stage, as a dialog closing itself or a screen being
// replaced does, and then still touches its own fields.
struct closes_itself : engine::item {
    int steps_after_close = 0;
    void step() {
        remove_from_parent();  // the stage held the last reference
        // Writes to the item after its removal, which would touch freed memory if nothing held the
        // item during the callback.
        ++steps_after_close;
    }
};

TEST_F(owned_fixture, an_owned_callback_may_take_its_owner_off_the_stage_and_drop_it) {
    auto popup = std::make_shared<closes_itself>();
    stage->add_child(popup);
    std::weak_ptr<engine::item> watch = popup;
    int runs = 0;
    // The callback gets a plain pointer because a shared one would keep the popup alive by itself,
    // and the test would then prove nothing about the scheduler.
    auto* raw = popup.get();
    clock.every(
        100,
        [&runs, raw, &watch] {
            ++runs;
            raw->step();
            EXPECT_EQ(raw->steps_after_close, 1);
            EXPECT_FALSE(watch.expired()) << "the owner must outlive its own callback";
        },
        popup);
    popup.reset();
    clock.advance(500);
    EXPECT_EQ(runs, 1);
    EXPECT_TRUE(watch.expired());
}

// The owner is alive throughout, so this shows that being alive is not enough for a timer to run.
TEST_F(owned_fixture, an_owner_off_the_stage_holds_its_entries_from_the_first_due_time) {
    int runs = 0;
    clock.every(
        100, [&] { ++runs; }, owner);  // owner never put on the stage
    clock.advance(300);
    EXPECT_EQ(runs, 0);
}

}  // namespace
