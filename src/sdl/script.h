#pragma once
#include <string>
#include <vector>

namespace sdl {

// One line of a test or demo script.
struct script_line {
    int number = 0;
    std::string verb;               // wait, tap, key, focus, clock, shot, dump, set, quit, ...
    std::vector<std::string> args;  // already checked for form
};

// Reads a whole decimal number such as "12", "-0.5" or "1e3", as std::from_chars would.
bool read_number(const std::string& s, double& v);

// Reads a script; on a malformed line returns false with `error` naming its line number.
bool parse_script(const std::string& text, std::vector<script_line>& out, std::string& error);

}  // namespace sdl
