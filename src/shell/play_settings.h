#pragma once
#include <array>

#include "platform/sound_switches.h"
#include "profile/profile.h"

namespace shell {

// What the player chose about how the game plays, and what the game counted to offer it: kept
// beside the sound switches in the settings file, never among the save keys, so deleting the save
// leaves them as they are.
struct play_settings {
    bool relaxed = false;          // "relaxed on": the battles' eased numbers (battle/relaxed_mode.h)
    bool relaxed_offered = false;  // "relaxed-offered on": the game-over board has offered it once
    std::array<int, profile::level_count + 1> losses{};  // "losses-N 2": battles of level N lost, [0] unused
    bool operator==(const play_settings&) const = default;
};

// Read from the settings file's named lines: a line missing or damaged reads as never set.
play_settings read_play_settings(const platform::settings& file);
// Writes them into the file's lines, leaving every other line as it is.
void write_play_settings(const play_settings& s, platform::settings& file);

}  // namespace shell
