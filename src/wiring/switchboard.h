#pragma once
#include "shell/screen_makers.h"

namespace wiring {

// The one place where the screens are wired together: what each of the root's switches shows,
// battles with the real units, and the clock that runs for the whole game.
const shell::screen_makers& switchboard();

}  // namespace wiring
