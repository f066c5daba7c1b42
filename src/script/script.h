#pragma once
#include <cstdint>
#include <filesystem>
#include <string>
#include <variant>
#include <vector>

namespace script {

// The lines a test or demo script may hold, each with its arguments already converted: a line
// that parses is a line that runs.
namespace step {
struct wait {
    std::int64_t ms;
};
struct tap_at {
    double x, y;
};
struct tap_item {
    std::string path;
};
struct slide {
    double x1, y1, x2, y2;
};
struct key {
    bool back;
};
struct focus {
    bool gained;
};
struct clock {
    int weekday, hour, minute, second;
};
struct shot {
    std::string file;
};
struct dump {
    std::string file;
};
struct null_value {};
struct set {
    std::string field;
    std::variant<null_value, bool, double> value;
};
struct quest {
    int n;
};
struct window {
    int w, h;
};
// The window hidden (minimised, or the page switched away) or shown again.
struct window_shown {
    bool shown;
};
// Rests as the window's loop would, waking only when something falls due, and reports the wake-ups,
// the display ticks wanted and the frames drawn meanwhile.
struct still {
    std::int64_t ms;
};
// The player closes the window: the game ends as it does then.
struct window_closed {};
// How fast battles run: 1, or 2 as the battle's x2 button sets it.
struct speed {
    int times;
};
// The language the game speaks from here on (a code of --lang's list), switched as the settings
// board switches it: every picture is drawn again at once, the board and the save notices say
// their words again, and what a screen writes next (and every screen opened after) is in it.
struct language {
    std::string code;
};
struct quit {};
}  // namespace step

using script_step = std::variant<step::wait, step::tap_at, step::tap_item, step::slide, step::key,
                                 step::focus, step::clock, step::shot, step::dump, step::set, step::quest,
                                 step::window, step::window_shown, step::window_closed, step::speed,
                                 step::language, step::still, step::quit>;

struct script_line {
    int number = 0;
    script_step what;
};

// Limits that keep a script within what a run can do: a script file is read whole into memory,
// and virtual time must not run past what the scheduler counts.
constexpr std::size_t max_script_bytes = 1 << 20;
constexpr std::int64_t max_wait_ms = 24LL * 3600 * 1000;
constexpr double max_coordinate = 100000;

// Reads a whole decimal number such as "12", "-0.5" or "1e3", as std::from_chars would. A
// value too small for a double reads as the nearest one; too large a value is not read.
bool read_number(const std::string& s, double& v);

// Reads a script; on a malformed line returns false with `error` naming its line number.
bool parse_script(const std::string& text, std::vector<script_line>& out, std::string& error);

// Reads a script file of at most max_script_bytes into `text`.
bool read_script_file(const std::filesystem::path& file, std::string& text, std::string& error);

}  // namespace script
