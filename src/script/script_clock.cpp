/*
 * Keeps a scripted weekday and time running on virtual time, counted from the last set.
 */
#include "script/script_clock.h"

namespace script {

void script_clock::set(int weekday, int h, int m, int s) {
    base_seconds_ = static_cast<std::int64_t>(weekday) * 86400 + h * 3600 + m * 60 + s;
    set_at_ms_ = ms_();
}

platform::local_time script_clock::now() const {
    std::int64_t t = base_seconds_ + (ms_() - set_at_ms_) / 1000;
    // Day 6 at 23:59:59 plus one second is 604800, which wraps to day 0 at 00:00:00.
    t %= 7 * 86400;
    return {static_cast<int>(t / 86400), static_cast<int>(t % 86400 / 3600), static_cast<int>(t % 3600 / 60),
            static_cast<int>(t % 60)};
}

}  // namespace script
