/*
 * Turns script text into a list of checked lines. parse_script cuts the text into lines and words,
 * and well_formed matches each verb with the number and form of its arguments through the small
 * is_ tests. The first line that fails ends the reading, so a script is either read to its end or
 * refused with an error.
 */
#include "sdl/script.h"

#include <cctype>
#include <cerrno>
#include <charconv>
#include <cstdlib>
#include <sstream>

namespace sdl {

bool read_number(const std::string& s, double& v) {
    // strtod also takes leading blanks, a plus sign and hexadecimal, which from_chars does not.
    if (s.empty() || std::isspace(static_cast<unsigned char>(s[0])) || s[0] == '+' ||
        s.find_first_of("xX") != std::string::npos)
        return false;
    char* end = nullptr;
    // strtod sets errno on failure but never clears it, so an ERANGE left by an earlier call would
    // refuse a good number.
    errno = 0;
    v = std::strtod(s.c_str(), &end);
    // The whole string must be used up: "12px" stops at the p and fails, and "1e999" fails as out
    // of range. v is overwritten even then.
    return end == s.c_str() + s.size() && errno != ERANGE;
}

namespace {

bool is_number(const std::string& s) {
    double v;
    return read_number(s, v);
}

bool is_count(const std::string& s) {
    long long v;
    auto r = std::from_chars(s.data(), s.data() + s.size(), v);
    // The error code is tested first, since v is not set when nothing could be read. "12ms" fails
    // on the leftover letters, "-1" on its sign.
    return r.ec == std::errc() && r.ptr == s.data() + s.size() && v >= 0;
}

bool is_time(const std::string& s) {
    int h, m, sec;
    char c1, c2;
    std::istringstream in(s);
    // "9:05:00" is refused for its seven characters, "24:00:00" for its hour.
    return s.size() == 8 && (in >> h >> c1 >> m >> c2 >> sec) && c1 == ':' && c2 == ':' && h >= 0 && h < 24 &&
           m >= 0 && m < 60 && sec >= 0 && sec < 60;
}

bool is_path(const std::string& s) {
    if (s.empty() || s.front() == '/' || s.back() == '/' || s.find("//") != std::string::npos) return false;
    for (unsigned char c : s)
        if (!(std::isalnum(c) || c == '_' || c == '/')) return false;
    return true;
}

// Checks one line's arguments against its verb.
bool well_formed(const script_line& l) {
    const auto& a = l.args;
    const auto& v = l.verb;
    if (v == "wait") return a.size() == 1 && is_count(a[0]);
    // A single argument is taken as a path, and digits are valid there: "tap 7" passes as a path,
    // not as half a position.
    if (v == "tap")
        return (a.size() == 2 && is_number(a[0]) && is_number(a[1])) || (a.size() == 1 && is_path(a[0]));
    if (v == "slide")
        return a.size() == 4 && is_number(a[0]) && is_number(a[1]) && is_number(a[2]) && is_number(a[3]);
    if (v == "key") return a.size() == 1 && (a[0] == "back" || a[0] == "other");
    if (v == "focus") return a.size() == 1 && (a[0] == "lost" || a[0] == "gained");
    if (v == "clock")
        return a.size() == 2 && a[0].size() == 1 && a[0][0] >= '0' && a[0][0] <= '6' && is_time(a[1]);
    if (v == "shot" || v == "dump") return a.size() == 1;
    if (v == "set") return a.size() == 2 && is_path(a[0]);
    if (v == "quest") return a.size() == 1 && is_count(a[0]);
    if (v == "quit") return a.empty();
    if (v == "window") return a.size() == 2 && is_count(a[0]) && is_count(a[1]);
    return false;
}

}  // namespace

bool parse_script(const std::string& text, std::vector<script_line>& out, std::string& error) {
    std::istringstream in(text);
    std::string raw;
    int number = 0;
    while (std::getline(in, raw)) {
        // Blank and comment lines count too, so the number matches the line in the text.
        ++number;
        if (!raw.empty() && raw.back() == '\r') raw.pop_back();
        auto hash = raw.find('#');
        if (hash != std::string::npos) raw.erase(hash);
        std::istringstream words(raw);
        script_line line;
        line.number = number;
        if (!(words >> line.verb)) continue;
        for (std::string w; words >> w;) line.args.push_back(w);
        if (!well_formed(line)) {
            error = "script line " + std::to_string(number) + ": cannot read \"" + raw + "\"";
            return false;
        }
        // Lines are added to what out already holds, and those before a malformed line stay there.
        out.push_back(std::move(line));
    }
    return true;
}

}  // namespace sdl
