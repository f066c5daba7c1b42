#pragma once
#include <functional>
#include <utility>
#include <vector>

namespace profile {

// A number that tells its watchers the moment it changes, so whatever shows it (the battle's top
// bar) is right the frame it changes and never has to look again on a clock. It reads and adds
// like the double it holds; a copy carries the number only, never the watchers.
class told_number {
public:
    told_number(double v = 0) : value_(v) {}
    told_number(const told_number& o) : value_(o.value_) {}
    told_number& operator=(const told_number& o) { return *this = o.value_; }
    told_number& operator=(double v) {
        if (v == value_) return *this;
        value_ = v;
        tell();
        return *this;
    }
    told_number& operator+=(double d) { return *this = value_ + d; }
    told_number& operator-=(double d) { return *this = value_ - d; }
    operator double() const { return value_; }
    double value() const { return value_; }
    // Where the number is kept, for tables that read and write numbers by address (the save
    // keys); such a write tells no one, so it is for loading, before anything watches.
    double* storage() { return &value_; }

    // One watcher per holder; a holder that watches again replaces its earlier watcher.
    void watch(const void* holder, std::function<void()> told) {
        forget(holder);
        watchers_.emplace_back(holder, std::move(told));
    }
    void forget(const void* holder) {
        std::erase_if(watchers_, [holder](const auto& w) { return w.first == holder; });
    }

private:
    void tell() {
        auto now = watchers_;  // a watcher may forget itself or another while told
        for (auto& w : now) w.second();
    }

    double value_;
    std::vector<std::pair<const void*, std::function<void()>>> watchers_;
};

}  // namespace profile
