#pragma once
#include <charconv>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace platform {

// The player's two sound switches. They are kept between runs in a small file of their own beside
// the save, never in the save itself, so deleting the save leaves them as they are.
struct sound_switches {
    bool music = true;
    bool effects = true;
    bool operator==(const sound_switches&) const = default;
};

// Everything the settings file keeps: the two switches, and every other setting as a named line
// ("speed 2", "language de", "losses 3 2"), in the order the file had them. A line this game does
// not know is kept as it is, so a newer game's settings survive a run of an older one. Names are
// one word without spaces; a value is the rest of its line.
struct settings {
    bool music = true;
    bool effects = true;
    std::vector<std::pair<std::string, std::string>> named;

    sound_switches switches() const { return {music, effects}; }
    bool operator==(const settings&) const = default;

    // A name that is a word and a value on one line; anything else is never written.
    static bool valid_name(std::string_view name) {
        if (name.empty()) return false;
        for (char c : name)
            if (static_cast<unsigned char>(c) <= ' ' || c == '\x7f') return false;
        return name != "music" && name != "effects";
    }
    static bool valid_value(std::string_view value) {
        for (char c : value)
            if (c == '\n' || c == '\r' || c == '\0') return false;
        return true;
    }

    std::optional<std::string> text(std::string_view name) const {
        for (const auto& [n, v] : named)
            if (n == name) return v;
        return std::nullopt;
    }
    // Replaces the line of that name in its place, or adds it at the end. False, and nothing
    // kept, for a name or value that could not stand on one line.
    bool set_text(std::string_view name, std::string_view value) {
        if (!valid_name(name) || !valid_value(value)) return false;
        for (auto& [n, v] : named)
            if (n == name) {
                v = value;
                return true;
            }
        named.emplace_back(name, value);
        return true;
    }
    void remove(std::string_view name) {
        std::erase_if(named, [&](const auto& line) { return line.first == name; });
    }

    // "relaxed on" / "relaxed off".
    std::optional<bool> flag(std::string_view name) const {
        auto v = text(name);
        if (v == "on") return true;
        if (v == "off") return false;
        return std::nullopt;
    }
    bool set_flag(std::string_view name, bool on) { return set_text(name, on ? "on" : "off"); }

    // "speed 2"; a line that is not one whole number reads as none.
    std::optional<std::int64_t> number(std::string_view name) const {
        auto all = numbers(name);
        if (!all || all->size() != 1) return std::nullopt;
        return all->front();
    }
    bool set_number(std::string_view name, std::int64_t n) { return set_numbers(name, {n}); }

    // "losses 3 2": whole numbers with one space between; anything else reads as none.
    std::optional<std::vector<std::int64_t>> numbers(std::string_view name) const {
        auto v = text(name);
        if (!v || v->empty()) return std::nullopt;
        std::vector<std::int64_t> out;
        const char* at = v->data();
        const char* end = at + v->size();
        while (true) {
            std::int64_t n = 0;
            auto [next, ec] = std::from_chars(at, end, n);
            if (ec != std::errc{}) return std::nullopt;
            out.push_back(n);
            if (next == end) return out;
            if (*next != ' ' || next + 1 == end) return std::nullopt;
            at = next + 1;
        }
    }
    bool set_numbers(std::string_view name, const std::vector<std::int64_t>& ns) {
        std::string value;
        for (std::int64_t n : ns) value += (value.empty() ? "" : " ") + std::to_string(n);
        return set_text(name, value);
    }
};

// Where the settings are kept. A file that is missing, damaged or cannot be read gives both
// switches on and no other settings; one that cannot be written keeps them for this run only.
class switches_file {
public:
    virtual ~switches_file() = default;
    virtual settings load_settings() = 0;
    virtual void save_settings(const settings& s) = 0;

    sound_switches load() { return load_settings().switches(); }
    // The two switches; every other setting stays as it is.
    void save(const sound_switches& s) {
        settings all = load_settings();
        all.music = s.music;
        all.effects = s.effects;
        save_settings(all);
    }
};

}  // namespace platform
