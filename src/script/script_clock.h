#pragma once
#include <cstdint>
#include <functional>

#include "platform/clock.h"

namespace script {

// A clock set by a script that then runs on with virtual time.
class script_clock : public platform::local_clock {
public:
    explicit script_clock(std::function<std::int64_t()> virtual_ms) : ms_(std::move(virtual_ms)) {}
    void set(int weekday, int h, int m, int s);
    platform::local_time now() const override;

private:
    std::function<std::int64_t()> ms_;
    std::int64_t base_seconds_ = 1 * 86400 + 10 * 3600;  // Monday 10:00:00 until a script says otherwise
    std::int64_t set_at_ms_ = 0;
};

}  // namespace script
