/*
 * Loads a script file and converts its text into typed steps. read_script_file() reads a bounded
 * number of bytes, parse_script() cuts the text into lines and words, and convert_line() picks the
 * step type by the verb and checks the arguments. Counts and ranges are tested here, before any
 * step runs. The first line that does not fit ends the parsing, and the steps before it stay in
 * `out`.
 */
#include "script/script.h"

#include <cctype>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <sstream>
#include <string_view>

#include "language/current.h"

#include "profile/profile.h"
#include "script/options.h"

namespace script {

bool read_number(const std::string& s, double& v) {
    // strtod also takes leading blanks, a plus sign and hexadecimal, which from_chars does not.
    if (s.empty() || std::isspace(static_cast<unsigned char>(s[0])) || s[0] == '+' ||
        s.find_first_of("xX") != std::string::npos)
        return false;
    char* end = nullptr;
    // strtod sets errno on a range error but does not clear it on success, so a value left by an
    // earlier call would be misread below.
    errno = 0;
    v = std::strtod(s.c_str(), &end);
    // ERANGE also marks an underflow, whose result (a subnormal number, or zero) is still the
    // nearest double; only an overflow to infinity has no value.
    return end == s.c_str() + s.size() && !(errno == ERANGE && std::isinf(v));
}

namespace {

using words = std::vector<std::string>;

// strtod also reads words such as inf and nan; neither gets through here. The limit holds on both
// sides of zero, with -100000 and 100000 themselves accepted.
bool coordinate(const std::string& s, double& out) {
    return read_number(s, out) && std::isfinite(out) && std::abs(out) <= max_coordinate;
}

// Reads two characters unchecked, so the caller must make sure that both exist. With `below` 24,
// 23 passes; 24 is refused, though `out` has been written by then.
bool two_digits(const std::string& s, std::size_t at, int below, int& out) {
    if (s[at] < '0' || s[at] > '9' || s[at + 1] < '0' || s[at + 1] > '9') return false;
    out = (s[at] - '0') * 10 + (s[at + 1] - '0');
    return out < below;
}

// Takes a weekday digit and a time of exactly eight characters: 1 10:05:00 gives weekday 1, hour
// 10, minute 5, second 0, while 9:05:00 is refused for its missing zero. The length test must come
// first, because the positions after it are read unchecked.
bool parse_clock(const words& a, step::clock& c) {
    if (a.size() != 2 || a[0].size() != 1 || a[0][0] < '0' || a[0][0] > '6') return false;
    const std::string& t = a[1];
    c.weekday = a[0][0] - '0';
    return t.size() == 8 && t[2] == ':' && t[5] == ':' && two_digits(t, 0, 24, c.hour) &&
           two_digits(t, 3, 60, c.minute) && two_digits(t, 6, 60, c.second);
}

// Accepts names joined by single slashes, such as mc/ok_btn; a slash at either end or a doubled
// one would leave an empty part. The loop uses unsigned char because isalnum is undefined for
// negative values.
bool is_path(const std::string& s) {
    if (s.empty() || s.front() == '/' || s.back() == '/' || s.find("//") != std::string::npos) return false;
    for (unsigned char c : s)
        if (!(std::isalnum(c) || c == '_' || c == '/')) return false;
    return true;
}

bool parse_value(const std::string& s, std::variant<step::null_value, bool, double>& out) {
    double number;
    if (s == "null")
        out = step::null_value{};
    else if (s == "true" || s == "false")
        out = s == "true";
    else if (read_number(s, number))
        out = number;
    else
        return false;
    return true;
}

// Converts one line's arguments for its verb; nothing when they do not fit it.
std::optional<script_step> convert_line(const std::string& verb, const words& a) {
    // A known verb with unfitting arguments drops out of the chain to the nullopt at the end, just
    // as an unknown verb does. The count is tested first in each condition, so that a[0] is not
    // read from an empty list.
    if (verb == "wait") {
        step::wait w;
        if (a.size() == 1 && read_whole(a[0], w.ms) && w.ms >= 0 && w.ms <= max_wait_ms) return w;
    } else if (verb == "tap" && a.size() == 2) {
        // Two arguments make a point and one makes an item path: tap 640 384 against tap
        // mc/ok_btn. Bad coordinates are not tried as a path.
        step::tap_at t;
        if (coordinate(a[0], t.x) && coordinate(a[1], t.y)) return t;
    } else if (verb == "tap") {
        if (a.size() == 1 && is_path(a[0])) return step::tap_item{a[0]};
    } else if (verb == "slide") {
        step::slide s;
        if (a.size() == 4 && coordinate(a[0], s.x1) && coordinate(a[1], s.y1) && coordinate(a[2], s.x2) &&
            coordinate(a[3], s.y2))
            return s;
    } else if (verb == "key") {
        if (a.size() == 1 && (a[0] == "back" || a[0] == "other")) return step::key{a[0] == "back"};
    } else if (verb == "focus") {
        if (a.size() == 1 && (a[0] == "lost" || a[0] == "gained")) return step::focus{a[0] == "gained"};
    } else if (verb == "clock") {
        step::clock c;
        if (parse_clock(a, c)) return c;
    } else if (verb == "shot") {
        if (a.size() == 1) return step::shot{a[0]};
    } else if (verb == "dump") {
        if (a.size() == 1) return step::dump{a[0]};
    } else if (verb == "set") {
        step::set s;
        if (a.size() == 2 && is_path(a[0]) && parse_value(a[1], s.value)) {
            s.field = a[0];
            return s;
        }
    } else if (verb == "quest") {
        step::quest q;
        if (a.size() == 1 && read_whole(a[0], q.n) && q.n >= 1 && q.n <= profile::quest_count) return q;
    } else if (verb == "window") {
        if (a.size() == 1 && (a[0] == "hidden" || a[0] == "shown"))
            return step::window_shown{a[0] == "shown"};
        if (a.size() == 1 && a[0] == "closed") return step::window_closed{};
        // A script may go down to 1x1, where --window asks for at least 160x96; the upper limit is
        // the same.
        step::window w;
        if (a.size() == 2 && read_whole(a[0], w.w) && read_whole(a[1], w.h) && w.w >= 1 && w.h >= 1 &&
            w.w <= max_window_side && w.h <= max_window_side)
            return w;
    } else if (verb == "still") {
        step::still w;
        if (a.size() == 1 && read_whole(a[0], w.ms) && w.ms >= 0 && w.ms <= max_wait_ms) return w;
    } else if (verb == "speed") {
        if (a.size() == 1 && (a[0] == "1" || a[0] == "2")) return step::speed{a[0] == "2" ? 2 : 1};
    } else if (verb == "lang") {
        if (a.size() == 1 && language::find_known(a[0])) return step::language{a[0]};
    } else if (verb == "quit") {
        if (a.empty()) return step::quit{};
    }
    return std::nullopt;
}

}  // namespace

bool parse_script(const std::string& text, std::vector<script_line>& out, std::string& error) {
    // An editor may start the file with a UTF-8 byte-order mark; it is no part of the first line.
    constexpr std::string_view byte_order_mark = "\xEF\xBB\xBF";
    std::istringstream in(text.starts_with(byte_order_mark) ? text.substr(byte_order_mark.size()) : text);
    std::string raw;
    int number = 0;
    while (std::getline(in, raw)) {
        // Counted before blank lines and comments are skipped, so that the number in an error
        // matches the line in the file.
        ++number;
        if (!raw.empty() && raw.back() == '\r') raw.pop_back();
        auto hash = raw.find('#');
        // A hash starts a comment even inside a word: shot a#b.png reads as shot a.
        if (hash != std::string::npos) raw.erase(hash);
        std::istringstream split(raw);
        std::string verb;
        if (!(split >> verb)) continue;
        words args;
        for (std::string w; split >> w;) args.push_back(w);
        auto what = convert_line(verb, args);
        if (!what) {
            error = "script line " + std::to_string(number) + ": cannot read " + quote_prefix(raw);
            return false;
        }
        out.push_back({number, std::move(*what)});
    }
    return true;
}

bool read_script_file(const std::filesystem::path& file, std::string& text, std::string& error) {
    std::error_code ec;
    // With an error_code a failed lookup gives false instead of throwing, so a missing file and a
    // folder end in the same message.
    if (!std::filesystem::is_regular_file(file, ec)) {
        error = "--script needs a script file, and " + quote_prefix(file.string()) + " is not one";
        return false;
    }
    std::ifstream in(file, std::ios::binary);
    // Room for one byte more than allowed: a file of exactly 1048576 bytes leaves that byte
    // unfilled and passes, while a larger one fills it and is refused without being read to its
    // end.
    text.assign(max_script_bytes + 1, '\0');
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    // A file shorter than the buffer sets both the fail and the end-of-file state, which is the
    // normal case; only a failure without end of file is an error.
    if (in.bad() || (!in && !in.eof())) {
        error = "cannot read script " + quote_prefix(file.string());
        return false;
    }
    // Cuts off the zeros that padded the buffer; an empty file gives an empty text.
    text.resize(static_cast<std::size_t>(in.gcount()));
    if (text.size() > max_script_bytes) {
        error = "script " + quote_prefix(file.string()) + " is larger than " +
                std::to_string(max_script_bytes >> 10) + " KiB";
        return false;
    }
    return true;
}

}  // namespace script
