#include "engine/scheduler.h"

#include <algorithm>

#include "engine/item.h"

namespace engine {

scheduler::id scheduler::every(int period_ms, callback fn, std::weak_ptr<const item> owner) {
    bool owned = !owner.expired();
    auto e = std::make_shared<entry>(entry{next_id_++, std::max(1, period_ms), now_ + std::max(1, period_ms),
                                           std::move(fn), owner, owned});
    timers_.push_back(e);
    return e->key;
}

scheduler::id scheduler::on_tick(callback fn, std::weak_ptr<const item> owner) {
    bool owned = !owner.expired();
    auto e = std::make_shared<entry>(entry{next_id_++, 0, 0, std::move(fn), owner, owned});
    tickers_.push_back(e);
    return e->key;
}

scheduler::entry* scheduler::find(id which) {
    for (auto* list : {&timers_, &tickers_})
        for (auto& e : *list)
            if (e->key == which && !e->cancelled) return e.get();
    return nullptr;
}

void scheduler::cancel(id which) {
    if (auto* e = find(which)) e->cancelled = true;
    if (!dispatching_) sweep();
}

bool scheduler::active(id which) const {
    return const_cast<scheduler*>(this)->find(which) != nullptr;
}

void scheduler::sweep() {
    for (auto* list : {&timers_, &tickers_})
        std::erase_if(*list, [](const std::shared_ptr<entry>& e) { return e->cancelled; });
}

// Returns false when the entry's owner has gone, which cancels the entry.
// The owner is held for the whole call, so a callback may take it off the stage and drop it.
bool scheduler::run(entry& e) {
    std::shared_ptr<const item> owner;
    if (e.owned) {
        owner = e.owner.lock();
        if (!owner || !owner->on_stage()) {
            e.cancelled = true;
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

void scheduler::advance(std::int64_t ms) {
    const std::int64_t target = now_ + std::max<std::int64_t>(0, ms);
    for (;;) {
        std::shared_ptr<entry> first;
        for (auto& e : timers_)
            if (!e->cancelled && (!first || e->due < first->due)) first = e;  // earliest, oldest on ties
        std::int64_t tick_due = next_tick_due();
        bool timer_first = first && first->due <= tick_due;
        std::int64_t due = timer_first ? first->due : tick_due;
        if (due > target) break;
        now_ = due;
        ++dispatching_;
        if (timer_first) {
            first->due += first->period;
            run(*first);
        } else {
            ++ticks_;
            auto snapshot = tickers_;
            for (auto& e : snapshot)
                if (!e->cancelled) run(*e);
        }
        --dispatching_;
        if (!dispatching_) sweep();
    }
    now_ = target;
}

}  // namespace engine
