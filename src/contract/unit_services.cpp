#include "contract/unit_services.h"

#include "shell/game_root.h"

namespace units {

unit_services::unit_services(shell::game_root& root)
    : clock(root.clock), profile(root.profile), audio_(root.device.sound), rng_(root.device.rng) {}

}  // namespace units
