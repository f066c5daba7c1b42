#pragma once
#include "engine/item.h"

namespace units {

// The box around a unit and all its parts, in the coordinates of the battle it stands on (its
// parent). A unit that has left the battle keeps the box of where it last stood.
engine::rect bounds(const engine::item& unit);
// The box around one part (a direct child) of a unit, in the same coordinates.
engine::rect bounds(const engine::item& unit, const engine::item& part);
// Whether two boxes share some area; an empty box touches nothing.
bool touches(const engine::rect& a, const engine::rect& b);

}  // namespace units
