#pragma once
#include <algorithm>
#include <array>
#include <cstddef>
#include <string_view>

#include "profile/sounds.h"

// The fixed numbers of the units, indexed by family number (index 0, and the numbers a family
// does not use, stay empty).
namespace units {

// A family number kept inside its table, so that no number can reach past either end.
template <class T, std::size_t N>
constexpr std::size_t family_index(const std::array<T, N>&, int n) {
    return static_cast<std::size_t>(std::clamp(n, 1, static_cast<int>(N) - 1));
}

struct zombie_kind {
    std::string_view cls;
    double health;
    double gem_quantity;     // worth of the gem it leaves at death
    bool news_on_first_add;  // the level select announces it the first time it ever appears
};
inline constexpr std::array<zombie_kind, 3> zombie_kinds = {{
    {},
    {"enemy_01", 35, 5, false},
    {"enemy_02", 60, 15, true},
}};

enum class hit_effect { damage, slow };
struct bullet_kind {
    std::string_view cls;
    hit_effect effect;
};
inline constexpr std::array<bullet_kind, 4> bullet_kinds = {{
    {},
    {"bullet_01", hit_effect::damage},
    {"bullet_02", hit_effect::slow},
    {"bullet_03", hit_effect::damage},
}};

constexpr int upgrade_levels = 5;
using by_level = std::array<double, upgrade_levels>;  // level 1 at [0]
struct shooter_type {
    std::string_view cls;
    by_level health, range_width, dmg;
    double time_to_shoot;  // eligible timer ticks that pass without a shot; 0 fires on every one
    profile::sound sound;
    int bullet;  // index into bullet_kinds
};
// clang-format off
inline constexpr std::array<shooter_type, 7> shooter_types = {{
    {},
    //             health by level,      range width by level,       dmg by level
    //  then time_to_shoot, shot sound, bullet
    {"soldier_01", {20, 30, 45, 60, 80}, {150, 175, 200, 230, 260}, {2, 3, 5, 8, 10},
     0, profile::sound::shot, 1},
    {},
    {"soldier_03", {10, 15, 20, 25, 30}, {150, 175, 200, 500, 1000}, {1, 3, 10, 15, 20},
     3, profile::sound::sniper_shot, 3},
    {"soldier_04", {10, 15, 20, 25, 30}, {150, 175, 200, 500, 1000}, {1, 2, 3, 4, 5},
     3, profile::sound::sniper_shot, 2},
    {},
    {"soldier_06", {10, 15, 20, 25, 30}, {150, 175, 200, 400, 800}, {1, 3, 20, 30, 40},
     3, profile::sound::sniper_shot, 1},
}};
// clang-format on

struct bomb_type {
    std::string_view cls;
    hit_effect effect;
    double strength;  // damage dealt, or how many times each zombie is slowed
};
inline constexpr std::array<bomb_type, 6> bomb_types = {{
    {},
    {},
    {"soldier_02", hit_effect::damage, 50},
    {},
    {},
    {"soldier_05", hit_effect::slow, 5},
}};
// Units added to the blast area's width and height, by range level (the art is drawn for level 3).
inline constexpr std::array<double, upgrade_levels + 1> blast_growth = {0, 0, 0, 0, 25, 50};

constexpr int shooter_period_ms = 700;

// How zombies walk and strike: a step every display tick (in tenths of a unit, so that the walk
// is counted, not summed), half a step while slowed, and a blow each time the walk cycle's picture
// comes round to its first frame while the zombie attacks.
constexpr long zombie_step_tenths = 6, zombie_slowed_step_tenths = 3;
constexpr double zombie_strike_damage = 10;
constexpr double zombie_slowed_ticks_per_hit = 100;

// A bomb goes off this many display ticks after it is placed.
constexpr int bomb_fuse_ticks = 60;
// The money maker drops this much battle money on every running second past drop_after.
constexpr double money_maker_drop = 40;
constexpr double money_maker_drop_after = 16;

}  // namespace units
