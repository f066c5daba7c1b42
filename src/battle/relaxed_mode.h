#pragma once

namespace battle {

// How relaxed mode eases a battle, all in one place. Every other number of a battle stays as the
// level has it; the player's wins count as any other.
struct battle_ease {
    double start_money;    // times the level's start money
    double zombie_health;  // times each zombie's hit points
    double spawn_gap;      // times the seconds between two zombies
};

inline constexpr battle_ease normal_battle = {1, 1, 1};
// Enough that a newcomer who buys one money maker first, collects every coin and puts each rifleman
// near the house on a lane the zombies walk wins levels 1 to 3 without upgrades, on any random
// numbers: the start pays a money maker and a rifleman on levels 2 and 3, a rifleman fells a
// zombie in half the shots, and the next rifleman is paid before the next zombie comes. Each
// factor alone is not enough: a third less of any of them loses level 2 or 3 on some seeds.
inline constexpr battle_ease relaxed_battle = {2, 0.5, 2};

}  // namespace battle
