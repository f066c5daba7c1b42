#include "engine/scheduler.h"

#include <algorithm>

#include "engine/item.h"

namespace engine {

// The heap's order: the top is the earliest due, the oldest among equals.
bool scheduler::later(const queued& a, const queued& b) {
    return a.due != b.due ? a.due > b.due : a.key > b.key;
}

void scheduler::queue(std::shared_ptr<entry> e) {
    timers_.push_back({e->due, e->key, std::move(e)});
    std::push_heap(timers_.begin(), timers_.end(), later);
}

scheduler::id scheduler::every(int period_ms, callback fn, std::weak_ptr<const item> owner) {
    bool owned = !owner.expired();
    auto e = std::make_shared<entry>(entry{next_id_++, std::max(1, period_ms), now_ + std::max(1, period_ms),
                                           std::move(fn), owner, owned});
    id key = e->key;
    queue(std::move(e));
    return key;
}

scheduler::id scheduler::every_in_background(int period_ms, callback fn, std::weak_ptr<const item> owner) {
    id key = every(period_ms, std::move(fn), std::move(owner));
    find(key)->background = true;
    return key;
}

scheduler::id scheduler::every_while(int period_ms, callback fn, std::function<bool()> wanted,
                                     std::weak_ptr<const item> owner) {
    id key = every(period_ms, std::move(fn), std::move(owner));
    find(key)->wanted = std::move(wanted);
    return key;
}

bool scheduler::entry::wanted_now() const {
    if (background) return false;
    // One whose owner has gone would only cancel itself, and its test may be about the owner.
    if (owned) {
        auto o = owner.lock();
        if (!o || !o->on_stage()) return false;
    }
    return !wanted || wanted();
}

scheduler::id scheduler::on_tick(callback fn, std::weak_ptr<const item> owner) {
    bool owned = !owner.expired();
    auto e = std::make_shared<entry>(entry{next_id_++, 0, 0, std::move(fn), owner, owned});
    tickers_.push_back(e);
    return e->key;
}

scheduler::id scheduler::on_tick_while(callback fn, std::function<bool()> wanted,
                                       std::weak_ptr<const item> owner) {
    id key = on_tick(std::move(fn), std::move(owner));
    tickers_.back()->wanted = std::move(wanted);
    return key;
}

void scheduler::feed(scheduler& other, int rate) {
    fed_ = &other;
    feed_rate_ = std::max(1, rate);
    base_ = now_;
    fed_base_ = other.now();
}

void scheduler::set_feed_rate(int rate) {
    if (!fed_) return;
    fed_->advance(fed_time_at(now_) - fed_->now());
    feed(*fed_, rate);
}

std::int64_t scheduler::fed_time_at(std::int64_t t) const {
    return fed_base_ + feed_rate_ * (t - base_);
}

std::int64_t scheduler::time_for_fed(std::int64_t t) const {
    if (t == never_due) return never_due;
    std::int64_t after = std::max<std::int64_t>(0, t - fed_base_);
    return base_ + (after + feed_rate_ - 1) / feed_rate_;
}

bool scheduler::idle() const {
    return (!fed_ || fed_->idle()) && own_ticks_idle();
}

bool scheduler::own_ticks_idle() const {
    for (const auto& e : tickers_)
        if (!e->cancelled && e->wanted_now()) return false;
    return true;
}

scheduler::entry* scheduler::find(id which) {
    if (running_ && running_->key == which && !running_->cancelled) return running_;
    for (auto& q : timers_)
        if (q.key == which && !q.e->cancelled) return q.e.get();
    for (auto& e : tickers_)
        if (e->key == which && !e->cancelled) return e.get();
    return nullptr;
}

void scheduler::cancel(id which) {
    if (auto* e = find(which)) drop(*e);
    if (!dispatching_) sweep();
}

// Marks an entry cancelled. A timer lets go of its callback at once (what it holds must not wait
// for the timer to reach the top of the heap), unless that callback is the one running.
void scheduler::drop(entry& e) {
    e.cancelled = true;
    if (e.period == 0)
        tickers_cancelled_ = true;
    else if (&e != running_)
        e.fn = nullptr;
}

bool scheduler::active(id which) const {
    return const_cast<scheduler*>(this)->find(which) != nullptr;
}

void scheduler::sweep() {
    if (!tickers_cancelled_) return;
    std::erase_if(tickers_, [](const std::shared_ptr<entry>& e) { return e->cancelled; });
    tickers_cancelled_ = false;
}

scheduler::entry* scheduler::earliest_timer() {
    while (!timers_.empty() && timers_.front().e->cancelled) {
        std::pop_heap(timers_.begin(), timers_.end(), later);
        timers_.pop_back();
    }
    return timers_.empty() ? nullptr : timers_.front().e.get();
}

// Returns false when the entry's owner has gone, which cancels the entry.
// The owner is held for the whole call, so a callback may take it off the stage and drop it.
bool scheduler::run(entry& e) {
    std::shared_ptr<const item> owner;
    if (e.owned) {
        owner = e.owner.lock();
        if (!owner || !owner->on_stage()) {
            drop(e);
            return false;
        }
    }
    e.fn();
    return true;
}

std::int64_t scheduler::next_tick_due() const {
    // Tick k falls at k * 1000 / 30 ms, rounded down, so 30 ticks fill every second exactly.
    return ((ticks_ + 1) * 1000) / ticks_per_second;
}

std::int64_t scheduler::next_due() {
    // The fed clock's ticks come with this clock's own, which idle() counts them in: a battle at
    // double speed takes several of its ticks a frame, not twice the frames. While the ticks come,
    // its timers due before the next frame wait for it (advance() still runs them at their own
    // times, in order); only a still clock wakes for them.
    std::int64_t due = never_due;
    if (!own_ticks_idle()) {
        due = next_tick_due();
    } else if (fed_ && !fed_->idle()) {
        // Only the fed clock wants ticks: a frame every `rate` of this clock's ticks. A battle's
        // pictures hold each drawing two of its ticks, so at x1 it shows about 15 pictures a
        // second; a frame every other tick at x2 shows as many, each after the four ticks between,
        // and costs what x1 costs, where a frame every tick would draw twice as many.
        std::int64_t tick = (ticks_ / feed_rate_ + 1) * feed_rate_;
        due = tick * 1000 / ticks_per_second;
    } else if (fed_) {
        due = time_for_fed(fed_->next_timer_due());
    }
    return std::min(due, next_timer_due());
}

std::int64_t scheduler::next_timer_due() {
    const entry* first = earliest_timer();
    if (first && !first->background && !first->owned && !first->wanted) return first->due;
    std::int64_t due = never_due;
    for (const auto& q : timers_)
        if (!q.e->cancelled && q.e->wanted_now()) due = std::min(due, q.e->due);
    return due;
}

std::int64_t scheduler::next_event_due() {
    const entry* first = earliest_timer();
    return std::min(first ? first->due : never_due, next_tick_due());
}

void scheduler::advance(std::int64_t ms) {
    const std::int64_t target = now_ + std::max<std::int64_t>(0, ms);
    for (;;) {
        entry* first = earliest_timer();
        std::int64_t tick_due = next_tick_due();
        bool timer_first = first && first->due <= tick_due;
        std::int64_t due = timer_first ? first->due : tick_due;
        std::int64_t fed_due = fed_ ? time_for_fed(fed_->next_event_due()) : never_due;
        if (std::min(due, fed_due) > target) break;
        if (fed_due <= due) {
            now_ = fed_due;
            fed_->advance(fed_time_at(now_) - fed_->now());
            continue;
        }
        now_ = due;
        ++dispatching_;
        if (timer_first) {
            // Off the heap while it runs, back on with its next due time unless cancelled.
            std::pop_heap(timers_.begin(), timers_.end(), later);
            std::shared_ptr<entry> e = std::move(timers_.back().e);
            timers_.pop_back();
            e->due += e->period;
            entry* outer = running_;
            running_ = e.get();
            run(*e);
            running_ = outer;
            if (!e->cancelled) queue(std::move(e));
        } else {
            ++ticks_;
            // Callbacks added during the tick are appended and wait for the next one; none is
            // removed before the sweep, so the first n stay where they are.
            for (std::size_t i = 0, n = tickers_.size(); i < n; ++i) {
                entry* e = tickers_[i].get();
                if (!e->cancelled) run(*e);
            }
        }
        --dispatching_;
        if (!dispatching_) sweep();
    }
    now_ = target;
    if (fed_) fed_->advance(fed_time_at(now_) - fed_->now());
}

}  // namespace engine
