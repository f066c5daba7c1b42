#pragma once
#include <array>

#include "profile/profile.h"

namespace shell {

// What the player chose about how the game plays, and what the game counted to offer it: kept
// beside the sound switches in the settings file, never among the save keys, so deleting the save
// leaves them as they are.
struct play_settings {
    bool relaxed = false;          // `relaxed`: the battles' eased numbers (battle/relaxed_mode.h)
    bool relaxed_offered = false;  // `relaxed-offered`: the game-over board has offered it once
    std::array<int, profile::level_count + 1> losses{};  // `losses-N`: battles of campaign level N lost, [0] unused
    bool operator==(const play_settings&) const = default;
};

}  // namespace shell
