/*
 * Finds a unit's battle by a checked cast of its parent, so a parent of another type also gives
 * null.
 */
#include "units/unit_api.h"

#include "battle/battle_screen.h"

namespace units {

battle::battle_screen* unit::battle() const { return dynamic_cast<battle::battle_screen*>(parent()); }

}  // namespace units
