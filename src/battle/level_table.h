#pragma once
#include <array>
#include <span>
#include <string_view>
#include <vector>

namespace battle {

// The y a unit stands on in each lane, lane 1 at the top.
constexpr std::array<double, 5> lane_y = {150, 230, 310, 390, 470};
// The lane (0..4) of a y, or -1 for a y that is no lane.
constexpr int lane_of(double y) {
    for (int i = 0; i < 5; ++i)
        if (lane_y[i] == y) return i;
    return -1;
}

constexpr double zombie_start_x = 900;

enum class lane_range { middle_only, middle_three, all_five };
enum class band_order { zombies_first, soldiers_first };
enum class end_branch { unlock, reward_every_win, reward_once_lvl5, reward_once_lvl7, quest };

// What makes one battle different from another.
struct level_def {
    int number;  // 1..10; the quest battle has none of its own (cur_level 100)
    std::string_view screen_class;
    double money;
    double zombies_amount;
    std::span<const double> zombies_in_level;  // index 0 is never read
    bool only_enemy_01;                        // level 1 sends enemy_01 and reads no list
    lane_range lanes;
    double gate_second;
    double spawn_threshold;
    band_order bands;
    end_branch branch;
    int unlocks;         // the soldier type an unlock branch hands out
    double reward_gems;  // what a reward branch pays
    bool tutorials;      // level 1 teaches: tutorial_04 on the third second, tutorial_02 at 15 experience
    int last_zombies;    // how many of its zombies the progress bar flags and the banner announces
};

// The campaign levels 1..10 (index 0 unused).
const level_def& campaign_level(int n);
const level_def& quest_level();
constexpr int quest_start_money = 150;

}  // namespace battle
