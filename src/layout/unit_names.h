#pragma once
#include <string_view>

namespace layout {

// The one name each unit goes by wherever a player reads it: the unlock board, the army page, the
// field guide. Soldier types 1 to 7 and zombie kinds 1 and 2, by their battle number.
inline constexpr std::string_view soldier_names[] = {
    "", "Rifleman", "Bomb", "Sniper", "Frost gunner", "Frost bomb", "Heavy gunner", "Money maker",
};
inline constexpr std::string_view zombie_names[] = {"", "Zombie", "Armoured zombie"};

}  // namespace layout
