#pragma once
#include <memory>

#include "contract/unit_api.h"
#include "contract/unit_source.h"

namespace units {

// Factories the battle and the field cells use; null for a kind or type outside those listed.
std::shared_ptr<zombie> make_zombie(const unit_services& game, int kind);     // 1: enemy_01, 2: enemy_02
std::shared_ptr<soldier> make_soldier(const unit_services& game, int type);   // 1..7: soldier_01..soldier_07
std::shared_ptr<engine::item> make_gem_indicator(const unit_services& game);  // gem_mc, shown as gemMC

// A soldier type's reach as its unit will have it: a shooter's sight, a bomb's blast width.
double reach_of(int type, const profile::player_profile& p);

// The real units, for a battle to be made with.
battle::unit_source every_unit();

}  // namespace units
