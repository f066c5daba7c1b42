#pragma once
#include <string>

namespace shell {
class game_root;
}

namespace battle {

class level_screen;

// The game-over board's one tip, chosen from how the battle was lost: no money maker, coins left
// lying, a lane the zombies walked with no soldier on it, soldiers put far from the house; or,
// when the gems on hand would pay an upgrade, the army screen.
enum class loss_reason { no_money_maker, coins_left, lane_open, far_from_house, upgrades_waiting, other };
constexpr int loss_reasons = 6;
loss_reason why_lost(const level_screen& battle, const shell::game_root& doc);
const char* loss_tip(loss_reason why);

}  // namespace battle
