#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace engine {

class item;

// Owns virtual time in milliseconds. Fires repeating timers and the display tick.
//
// Order when several things fall due at the same millisecond: timers first, in the order they
// were created, then the display tick, whose callbacks run in the order they were added.
// Display ticks fall at fixed times and advance() runs every one of them, but while no tick
// callback wants them (the time is idle) they are not due: next_due() names only the timers, so a
// still screen costs no frames, and the ticks skipped meanwhile pass, counted, at the next advance.
// Anything may be added or cancelled from inside a callback: dispatch runs over a snapshot,
// cancelled entries are skipped and swept afterwards, and entries added during a dispatch
// first fire at their own due time (a tick callback added during a tick waits for the next).
class scheduler {
public:
    static constexpr int ticks_per_second = 30;
    using id = std::uint64_t;
    using callback = std::function<void()>;

    // A repeating timer, first due period_ms from now. With an owner, the timer runs only while
    // the owner is alive and on the stage, and cancels itself the first time it is due without.
    id every(int period_ms, callback fn, std::weak_ptr<const item> owner = {});
    // A timer that shows nothing, which no one need wake for: it fires at its exact times all the
    // same whenever time is advanced, but next_due() leaves it out.
    id every_in_background(int period_ms, callback fn, std::weak_ptr<const item> owner = {});
    // A timer that shows something only while `wanted` says so (a battle's clock, which does
    // nothing while the battle is halted): it fires at its exact times all the same, but is left
    // out of next_due() while unwanted.
    id every_while(int period_ms, callback fn, std::function<bool()> wanted, std::weak_ptr<const item> owner = {});
    // A display-tick callback, with the same owner rule.
    id on_tick(callback fn, std::weak_ptr<const item> owner = {});
    // A display-tick callback that wants the ticks only while `wanted` says so (a picture playing):
    // it runs on every tick all the same, but the time is idle while it alone is registered.
    id on_tick_while(callback fn, std::function<bool()> wanted, std::weak_ptr<const item> owner = {});
    void cancel(id which);
    bool active(id which) const;

    // Runs everything due up to now + ms, in order.
    void advance(std::int64_t ms);
    std::int64_t now() const { return now_; }
    std::int64_t ticks() const { return ticks_; }
    std::int64_t next_tick_due() const;
    // True while no tick callback wants the display ticks.
    bool idle() const;
    // When anything next falls due: the earliest live timer that is wanted, or the next display
    // tick unless the time is idle; never_due when nothing is.
    std::int64_t next_due();
    static constexpr std::int64_t never_due = INT64_MAX;

    // Another clock that this one feeds: every millisecond of this clock is `rate` of the other's,
    // so a battle at double speed gets twice the time while menus and dialogs keep real time. The
    // other clock fires everything at its own times and in its own order, however the time reaches
    // it; this clock wakes for its timers and counts its ticks in idle(), so that they come with
    // this clock's own (at double speed four to a frame, a frame every other tick while only the
    // other clock wants them). At equal times the other clock goes
    // first, as a battle's ticks went before the ticks of the dialogs put over it.
    void feed(scheduler& other, int rate);
    void stop_feeding() { fed_ = nullptr; }
    // A new rate for the clock fed from now on; what has passed stays as it was.
    void set_feed_rate(int rate);
    int feed_rate() const { return feed_rate_; }
    // When the next timer or display tick falls, wanted or not: what advance() would run next.
    std::int64_t next_event_due();

private:
    struct entry {
        id key;
        int period;  // 0 for a tick callback
        std::int64_t due;
        callback fn;
        std::weak_ptr<const item> owner;
        bool owned;
        bool cancelled = false;
        std::function<bool()> wanted = {};  // unset: always wanted
        bool wanted_now() const;
        bool background = false;
    };
    bool run(entry& e);
    void sweep();
    entry* find(id which);
    // A timer's place in the heap, its order kept beside it so sifting touches no entry.
    struct queued {
        std::int64_t due;
        id key;
        std::shared_ptr<entry> e;
    };
    static bool later(const queued& a, const queued& b);
    void drop(entry& e);
    entry* earliest_timer();
    void queue(std::shared_ptr<entry> e);

    // True while none of this clock's own tick callbacks wants the display ticks.
    bool own_ticks_idle() const;
    // When the next timer that shows something falls due, never_due when none does.
    std::int64_t next_timer_due();
    // The fed clock's time at this clock's time t: fed_base_ + rate * (t - base_).
    std::int64_t fed_time_at(std::int64_t t) const;
    // This clock's first time at which the fed clock has reached its time t.
    std::int64_t time_for_fed(std::int64_t t) const;

    scheduler* fed_ = nullptr;
    int feed_rate_ = 1;
    std::int64_t base_ = 0, fed_base_ = 0;

    std::int64_t now_ = 0;
    std::int64_t ticks_ = 0;
    id next_id_ = 1;
    // Timers wait in a heap ordered by due time, then age; a cancelled one stays in it, marked,
    // until it reaches the top.
    std::vector<queued> timers_;
    std::vector<std::shared_ptr<entry>> tickers_;
    entry* running_ = nullptr;  // the timer whose callback runs, off the heap meanwhile
    bool tickers_cancelled_ = false;
    int dispatching_ = 0;
};

}  // namespace engine
