/*
 * Translates play_settings to and from named lines of the settings file; loading and saving the
 * file itself is left to the caller.
 */
#include "shell/play_settings.h"

#include <algorithm>
#include <string>

namespace shell {

namespace {
// Reading and writing share these names: with a changed name, lines already kept would read as
// unset.
constexpr const char* relaxed_line = "relaxed";
constexpr const char* offered_line = "relaxed-offered";
// A count past this is a damaged line, read as this many: it only has to say "two or more".
constexpr std::int64_t most_losses_kept = 1000;

std::string losses_line(int level) {
    return "losses-" + std::to_string(level);
}
}  // namespace

play_settings read_play_settings(const platform::settings& file) {
    play_settings s;
    s.relaxed = file.flag(relaxed_line).value_or(false);
    s.relaxed_offered = file.flag(offered_line).value_or(false);
    // Clamped while still 64 bits wide, so the cast to int can't overflow: -4 becomes 0 and 5000
    // becomes 1000.
    for (int level = 1; level <= profile::level_count; ++level)
        s.losses[level] = static_cast<int>(std::clamp<std::int64_t>(
            file.number(losses_line(level)).value_or(0), 0, most_losses_kept));
    return s;
}

void write_play_settings(const play_settings& s, platform::settings& file) {
    file.set_flag(relaxed_line, s.relaxed);
    file.set_flag(offered_line, s.relaxed_offered);
    // A count of zero removes its line; otherwise an old "losses-3 2" would be read back as two
    // losses after a reset.
    for (int level = 1; level <= profile::level_count; ++level)
        if (s.losses[level] > 0)
            file.set_number(losses_line(level), s.losses[level]);
        else
            file.remove(losses_line(level));
}

}  // namespace shell
