/*
 * Supplies the local weekday and time of day, without a date; a default local_time reads as Sunday
 * 00:00:00.
 */
#pragma once

namespace platform {

struct local_time {
    int weekday = 0;  // 0 = Sunday .. 6 = Saturday
    int hour = 0;
    int minute = 0;
    int second = 0;
};

class local_clock {
public:
    virtual ~local_clock() = default;
    virtual local_time now() const = 0;
};

}  // namespace platform
