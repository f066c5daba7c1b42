#pragma once
#include <string>

#include "platform/clock.h"

namespace shell {
class game_root;
}

namespace clocks {

// Refills energy for the real time passed since the refill stamp; run at each press of Play.
void check_to_refill_energy(shell::game_root& doc);  // checkToRefillEnergy

// The level select's countdown text for the given moment ("09:59s", or "Energy full." from 20 up).
std::string energy_info_text(const shell::game_root& doc, const platform::local_time& now);

}  // namespace clocks
