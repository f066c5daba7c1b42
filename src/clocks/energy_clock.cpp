/*
 * Refills energy according to the time passed since a stored stamp, and formats a countdown text
 * from the same stamp. Nothing here runs by itself: the work happens when a caller asks for it.
 * The stamp is a weekday plus a time of day, so elapsed seconds are worked out only within one
 * day.
 */
#include "clocks/energy_clock.h"

#include <cmath>

#include "shell/document_class.h"

namespace clocks {

namespace {

double seconds_of_day(double h, double m, double s) {
    return h * 3600 + m * 60 + s;
}

void stamp_now(documentClass& doc, const platform::local_time& now) {
    doc.energy_added_d = now.weekday;
    doc.energy_added_h = now.hour;
    doc.energy_added_m = now.minute;
    doc.energy_added_s = now.second;
}

double elapsed(const documentClass& doc, const platform::local_time& now) {
    return seconds_of_day(now.hour, now.minute, now.second) -
           seconds_of_day(doc.energy_added_h, doc.energy_added_m, doc.energy_added_s);
}

std::string two_digits(int v) {
    return (v < 10 ? "0" : "") + std::to_string(v);
}

}  // namespace

// A different weekday sets energy straight to 10, without sound or steps.
void check_to_refill_energy(documentClass& doc) {
    auto now = doc.device.clock.now();
    if (!(doc.energy_added_d == now.weekday)) {  // an unset stamp never matches
        stamp_now(doc, now);
        doc.energy = 10;
        return;
    }
    // After 1100 seconds this gives 2 steps, taking energy from 3 to 7. The test below also stops
    // on NaN and on a clock set back, which makes the result negative.
    double n = std::trunc(elapsed(doc, now) / 500);
    // A day holds at most 172 steps; only a damaged stamp could ask for more.
    if (!(n > 0)) return;
    n = std::min(n, 200.0);
    for (int i = 0; i < n; ++i) {
        if (!(doc.energy < 10)) continue;
        // The step count is already fixed, so moving the stamp here does not shorten the loop.
        stamp_now(doc, now);
        doc.play(shell::sound::level_start);
        doc.energy += 2;
        // Steps of 2 can overshoot from an odd value: 9 becomes 11 and is cut to 10.
        if (doc.energy > 10) doc.energy = 10;
    }
}

std::string energy_info_text(const documentClass& doc, const platform::local_time& now) {
    if (!(doc.energy < 20)) return "Energy full.";
    double r = 600 - elapsed(doc, now);
    if (r < 0) r = 500;
    int m, s;
    if (!(r < 1200)) {  // an unset stamp lands here too
        m = 20;
        s = 0;
    } else {
        // With 200 seconds elapsed r is 400, shown as "06:40s".
        m = static_cast<int>(r) / 60;
        s = static_cast<int>(r) % 60;
    }
    if (m < 10) return "0" + std::to_string(m) + ":" + two_digits(s) + "s";
    return std::to_string(m) + ":" + std::to_string(s) + "s";
}

}  // namespace clocks
