#include "clocks/energy_clock.h"

#include <cmath>

#include "shell/game_root.h"
#include "language/texts.h"

namespace clocks {

using language::tr;
using language::trf;

namespace {

double seconds_of_day(double h, double m, double s) {
    return h * 3600 + m * 60 + s;
}

void stamp_now(shell::game_root& doc, const platform::local_time& now) {
    doc.profile.energy_added_d = now.weekday;
    doc.profile.energy_added_h = now.hour;
    doc.profile.energy_added_m = now.minute;
    doc.profile.energy_added_s = now.second;
}

double elapsed(const shell::game_root& doc, const platform::local_time& now) {
    return seconds_of_day(now.hour, now.minute, now.second) -
           seconds_of_day(doc.profile.energy_added_h, doc.profile.energy_added_m, doc.profile.energy_added_s);
}

std::string two_digits(int v) {
    return (v < 10 ? "0" : "") + std::to_string(v);
}

}  // namespace

void check_to_refill_energy(shell::game_root& doc) {
    auto now = doc.device.clock.now();
    if (!(doc.profile.energy_added_d == now.weekday)) {  // an unset stamp never matches
        stamp_now(doc, now);
        doc.profile.energy = 10;
        return;
    }
    double n = std::trunc(elapsed(doc, now) / 500);
    // A day holds at most 172 steps; only a damaged stamp could ask for more.
    if (!(n > 0)) return;
    n = std::min(n, 200.0);
    for (int i = 0; i < n; ++i) {
        if (!(doc.profile.energy < 10)) continue;
        stamp_now(doc, now);
        doc.play(profile::sound::level_start);
        doc.profile.energy += 2;
        if (doc.profile.energy > 10) doc.profile.energy = 10;
    }
}

std::string energy_info_text(const shell::game_root& doc, const platform::local_time& now) {
    if (!(doc.profile.energy < 20)) return tr("Energy full.");
    double r = 600 - elapsed(doc, now);
    if (r < 0) r = 500;
    int m, s;
    if (!(r < 1200)) {  // an unset stamp lands here too
        m = 20;
        s = 0;
    } else {
        m = static_cast<int>(r) / 60;
        s = static_cast<int>(r) % 60;
    }
    // TRANSLATORS: the time until the next energy: minutes, then seconds ("05:09s"); the s stands for seconds.
    if (m < 10) return trf("%1$s:%2$ss", "0" + std::to_string(m), two_digits(s));
    return trf("%1$s:%2$ss", std::to_string(m), std::to_string(s));
}

}  // namespace clocks
