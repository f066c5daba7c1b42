#pragma once
#include <charconv>
#include <cstdint>
#include <string>

namespace script {

// What the command line asks for.
struct options {
    std::string store_dir;
    std::string script;
    std::string data_dir;
    std::string rating_url;
    std::string language;  // --lang: empty for the settings' or the system's choice
    std::uint64_t seed = 0;
    bool seeded = false;
    int win_w = 1280, win_h = 768;
    bool fullscreen = false;
    bool exit_after_first_frame = false;
    bool live = false;  // the script plays in the real window, on real time
    bool help = false, version = false;
};

extern const char* const usage;
// What --help prints after the usage line.
extern const char* const option_help;

// Reads the command line into `o`, which starts with its defaults. On anything it cannot use it
// returns false with a one-line `error`; every value is checked here, so that a bad one stops the
// game before its window opens instead of when the value is first used.
bool parse_options(int argc, const char* const* argv, options& o, std::string& error);

// At most a short prefix of `text`, for quoting outside input in an error line. Bytes that are not
// UTF-8, control characters and backslashes are written as escapes (\xff, \\).
std::string quote_prefix(const std::string& text);
// All of `text`, escaped the same way: for a path the game names.
std::string quoted(const std::string& text);

// The largest window side the options and a script's `window` line accept.
constexpr int max_window_side = 16384;

// Reads all of `s` as a number of that type with std::from_chars; false on anything else.
template <typename Number>
bool read_whole(const std::string& s, Number& out) {
    auto r = std::from_chars(s.data(), s.data() + s.size(), out);
    return r.ec == std::errc() && r.ptr == s.data() + s.size();
}

}  // namespace script
