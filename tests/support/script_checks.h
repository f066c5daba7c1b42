#pragma once
// Reading what a scripted run left: its dumps and its save store.
#include <filesystem>
#include <string>

#include "store/sqlite_store.h"

namespace script_checks {

// Through the sponsor pages and Play to the level select.
inline const std::string through_play = "tap 400 240\ntap 400 240\ntap 400 240\ntap play_btn\nwait 500\n";

// Through the sponsor pages, Play and the welcome panel into level 1, past its placing tutorial.
inline const std::string into_level_1 =
    "tap 400 240\ntap 400 240\ntap 400 240\ntap play_btn\nwait 500\ntap tutorial_05\n"
    "set exp_tutorial_shown true\ntap icon_1\nwait 3100\n"
    "tap tutorial_04/mc/next_btn\ntap tutorial_04/mc/next_btn\ntap tutorial_04/mc/next_btn\n"
    "tap tutorial_04/mc/next_btn\n";

// Two money makers on lane 1 pay for three riflemen on lane 3; the drops are collected by touch.
inline const std::string hold_lane_3 =
    "tap some_mc/slot_07\ntap 105 110\nwait 17500\n"
    "tap 130 135\ntap some_mc/slot_07\ntap 175 110\nwait 17200\n"
    "tap 130 135\ntap 200 135\ntap some_mc/slot_01\ntap 175 270\nwait 17000\n"
    "tap 130 135\ntap 200 135\nwait 17000\n"
    "tap 130 135\ntap 200 135\ntap some_mc/slot_01\ntap 105 270\nwait 17000\n"
    "tap 130 135\ntap 200 135\ntap some_mc/slot_01\ntap 245 270\nwait 60000\n";

inline platform::stored_value stored(const std::filesystem::path& dir, const std::string& key) {
    store::sqlite_store store(dir / "store", [](const std::string&) {});
    return store.get(key);
}

inline std::string dump_line(const std::filesystem::path& file) {
    return "dump " + file.string() + "\n";
}

// The text of one list of the battle dump, such as "zombies".
inline std::string list_of(const std::string& dump, const std::string& key) {
    auto at = dump.find("\"" + key + "\":[");
    if (at == std::string::npos) return {};
    return dump.substr(at, dump.find(']', at) - at);
}

inline int count(const std::string& text, const std::string& needle) {
    int n = 0;
    for (auto at = text.find(needle); at != std::string::npos; at = text.find(needle, at + 1)) ++n;
    return n;
}

// The first number a dump gives under this key, such as the profile's "gems".
inline double number_of(const std::string& dump, const std::string& key) {
    auto at = dump.find("\"" + key + "\":");
    return at == std::string::npos ? -1 : std::stod(dump.substr(at + key.size() + 3));
}

inline bool has(const std::string& text, const std::string& needle) {
    return text.find(needle) != std::string::npos;
}

}  // namespace script_checks
