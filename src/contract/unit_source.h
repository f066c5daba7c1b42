#pragma once
#include <functional>
#include <memory>

#include "contract/unit_api.h"
#include "profile/profile.h"

namespace battle {

// Where a battle gets its units from: the real units' factories in the game, stand-ins in tests.
struct unit_source {
    std::function<std::shared_ptr<units::zombie>(const units::unit_services&, int kind)> zombie;
    std::function<std::shared_ptr<units::soldier>(const units::unit_services&, int type)> soldier;
    std::function<std::shared_ptr<engine::item>(const units::unit_services&)> gem_indicator;
    // How far a soldier of this type reaches with the profile's upgrades: a shooter's sight along
    // its lane, a bomb's blast across; 0 for one that reaches nothing. Shown before it is placed.
    std::function<double(int type, const profile::player_profile&)> reach;
};

}  // namespace battle
