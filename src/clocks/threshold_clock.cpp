#include "clocks/threshold_clock.h"

#include <cmath>

#include "shell/game_root.h"

namespace clocks {

void threshold_clock::added_to_stage() {
    // It changes nothing on screen: a still screen need not wake for it.
    doc_.clock.every_in_background(
        1000, [this] { on_tick(); }, weak_from_this());
}

void threshold_clock::on_tick() {
    doc_.profile.gem_exp_needed = std::trunc(doc_.profile.gem_exp_needed);
}

}  // namespace clocks
