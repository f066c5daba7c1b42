#pragma once
#include <string_view>

#include "language/texts.h"

namespace layout {

// The one name each unit goes by wherever a player reads it: the unlock board, the army page, the
// field guide, in English (shown through language::tr). Soldier types 1 to 7 and zombie kinds 1 and 2, by their battle number.
inline constexpr std::string_view soldier_names[] = {
    "",
    language::N_("Rifleman"),
    language::N_("Bomb"),
    language::N_("Sniper"),
    language::N_("Frost gunner"),
    language::N_("Frost bomb"),
    language::N_("Heavy gunner"),
    language::N_("Money maker"),
};
inline constexpr std::string_view zombie_names[] = {"", language::N_("Zombie"), language::N_("Armoured zombie")};

}  // namespace layout
