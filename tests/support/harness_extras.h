#pragma once
#include <cmath>
#include <string>
#include <vector>

#include "support/game_harness.h"

// Small steps shared by the game tests, on top of game_harness.
namespace extras {

// Starts the game and closes the sponsor pages of the first main menu.
inline void to_main_menu(game_harness& h) {
    h.start();
    h.dismiss_sponsor();
}

// Closes the level select's welcome panel if it is up.
inline void close_tutorial(game_harness& h) {
    if (h.screen().optional_child("tutorial_05")) h.tap("tutorial_05");
}

// From a fresh start through Play to the level select, its welcome panel closed.
inline void to_level_select(game_harness& h) {
    to_main_menu(h);
    h.tap("play_btn");
    close_tutorial(h);
}

inline void press_key(game_harness& h, engine::key k) {
    h.stage->key_down(k);
}

// The sound assets played from position `from` of the fake's list on.
inline std::vector<std::string> sounds_since(const game_harness& h, std::size_t from) {
    std::vector<std::string> out;
    for (std::size_t i = from; i < h.fake.sound.plays.size(); ++i) out.push_back(h.fake.sound.plays[i].asset);
    return out;
}

// Volume of the main theme playback the game holds now.
inline double theme_volume(const game_harness& h) {
    return h.fake.sound.volumes.at(h.doc->profile.main_theme_channel);
}

inline bool theme_stopped(const game_harness& h) {
    for (int p : h.fake.sound.stopped)
        if (p == h.doc->profile.main_theme_channel) return true;
    return false;
}

// A stored value as it would be committed to the device.
inline platform::stored_value on_disk(const game_harness& h, const std::string& key) {
    auto it = h.fake.save.disk.find(key);
    return it == h.fake.save.disk.end() ? platform::stored_value{} : it->second;
}

// The text of a named item of the shown screen.
inline std::string text_of(const game_harness& h, const std::string& path) {
    return h.find(path)->text;
}

inline int variant_of(const game_harness& h, const std::string& path) {
    return h.find(path)->pic.variant;
}

// Moves the fake wall clock by whole seconds within the same weekday.
inline void wall_clock_forward(game_harness& h, int seconds) {
    auto& t = h.fake.time.t;
    int s = t.hour * 3600 + t.minute * 60 + t.second + seconds;
    t.hour = s / 3600;
    t.minute = s / 60 % 60;
    t.second = s % 60;
}

}  // namespace extras
