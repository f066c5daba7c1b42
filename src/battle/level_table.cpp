/*
 * Holds the fixed settings of the campaign levels and the quest battle as constant data, which
 * level_screen reads for its money, spawning, drawing order and ending. The battle keeps a
 * reference to its row, and the rows point into the wave lists, so both live as long as the
 * program.
 */
#include "battle/level_table.h"

#include "profile/profile.h"

namespace battle {

namespace {

// Zombie kinds per spawn, from index 0 (never read); 1 is enemy_01, 2 enemy_02.
constexpr double waves_2[] = {0, 1, 1, 2, 1, 2, 2, 1, 1, 2, 2, 2, 1, 2, 2, 1, 2, 2, 2};
constexpr double waves_3[] = {0, 1, 1, 1, 2, 1, 1, 2, 1, 1, 1, 2, 1, 1, 2, 1, 1, 1, 2, 1, 1, 2, 1};
// A list needs at least zombies_amount - 1 kinds after index 0, because a turn past its end sends
// nothing. Here 20 - 1 = 19 turns read from 25 kinds.
constexpr double waves_4[] = {0, 1, 1, 2, 1, 2, 2, 1, 1, 2, 2, 2, 1, 2, 2, 1, 2, 2, 1, 2, 1, 2, 2, 1, 1, 1};
constexpr double waves_5[] = {0, 1, 1, 1, 2, 1, 1, 2, 1, 1, 1, 2, 1, 1, 2, 1};
constexpr double waves_8[] = {0, 1, 2, 1, 2, 1, 1, 2, 1, 2, 1, 2, 1, 1, 2, 1, 2, 1, 1, 2, 1, 2, 1, 1, 2, 1};

using enum lane_range;
using enum band_order;
using enum end_branch;

// A row's position must equal its number, which also indexes the saved wins, stars and losses.
// Levels 7, 9 and 10 share one reward flag, so only the first of them won pays its 500 gems. The
// spawn timer restarts at -1 and must exceed the threshold: unscaled, 5 means a turn every 7
// seconds.
constexpr level_def levels[profile::level_count + 1] = {
    {},
    {1, "level_1_screen", 90, 6, {}, true, middle_only, 35, 3, zombies_first, unlock, 2, 0, true, 2},
    {2, "level_2_screen", 150, 15, waves_2, false, middle_three, 30, 5, zombies_first, unlock, 3, 0, false,
     4},
    {3, "level_3_screen", 150, 20, waves_3, false, all_five, 30, 5, zombies_first, reward_every_win, 0, 350,
     false, 5},
    {4, "level_4_screen", 150, 20, waves_4, false, middle_three, 30, 5, zombies_first, unlock, 4, 0, false,
     5},
    {5, "level_5_screen", 150, 15, waves_5, false, all_five, 30, 5, zombies_first, reward_once_lvl5, 0, 500,
     false, 4},
    {6, "level_6_screen", 150, 15, waves_2, false, middle_three, 30, 5, zombies_first, unlock, 5, 0, false,
     4},
    {7, "level_7_screen", 150, 15, waves_2, false, middle_three, 30, 5, soldiers_first, reward_once_lvl7, 0,
     500, false, 4},
    {8, "level_8_screen", 150, 20, waves_8, false, all_five, 30, 5, zombies_first, unlock, 6, 0, false, 5},
    {9, "level_9_screen", 150, 15, waves_2, false, middle_three, 30, 5, zombies_first, reward_once_lvl7, 0,
     500, false, 4},
    {10, "level_10_screen", 100, 15, waves_2, false, middle_three, 30, 5, zombies_first, reward_once_lvl7, 0,
     500, false, 4},
};

// The quest battle's own items; the card brings the countdown and the list.
constexpr level_def quest_battle = {0,
                                    "level_quest_screen",
                                    quest_start_money,
                                    0,
                                    {},
                                    false,
                                    middle_three,
                                    30,
                                    5,
                                    zombies_first,
                                    end_branch::quest,
                                    0,
                                    0,
                                    false,
                                    3};

}  // namespace

// Clamping keeps the empty row 0 from being handed out.
const level_def& campaign_level(int n) {
    return levels[profile::clamped_index(n, 1, profile::level_count)];
}

// Its zombie count is 0 and its list empty until setup() fills them in from the card.
const level_def& quest_level() {
    return quest_battle;
}

}  // namespace battle
