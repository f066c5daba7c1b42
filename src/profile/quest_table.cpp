/*
 * Holds the spawn lists of the quests and turns a quest number into the record a battle starts
 * from. quest_battle_of copies its row out of the constant table, so a caller may change the list
 * it gets, and zombies_sent counts the turns of such a record that bring a zombie.
 */
#include "profile/quest_table.h"

#include <span>

#include "profile/profile.h"

namespace profile {

namespace {

// Zombie kinds per spawn turn, from index 0 (never read); 1 is enemy_01, 2 enemy_02. Some lists
// are shorter than their quest's turns: those turns send nobody.
constexpr double q_ones[] = {1, 1, 1, 1, 1, 1, 1, 1, 1, 1};
constexpr double q_twos[] = {2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2};
constexpr double q_3[] = {1, 1, 2, 2, 1, 1, 2, 1, 1, 1, 1, 1, 1};
constexpr double q_4_6[] = {1, 2, 1, 2, 1, 2, 1, 1, 1, 1};
constexpr double q_5[] = {2, 2, 2, 2, 2, 2, 1, 1, 1, 1};
constexpr double q_13[] = {1, 1, 1, 1, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2};
constexpr double q_14[] = {1, 1, 1, 2, 2, 2, 2, 1, 2, 2, 2, 1, 2, 2, 1, 2, 2, 2, 2, 2, 2, 2, 2};
constexpr double q_15[] = {2, 2, 2, 1, 2, 2, 1, 2, 2, 2, 1, 2, 2, 2};
constexpr double q_16[] = {2, 1, 2, 2, 1, 2, 2, 2, 1, 2, 2, 2, 2, 2};
constexpr double q_18[] = {1, 1, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2};
constexpr double q_20[] = {2, 1, 2, 1, 2, 2, 2, 1, 2, 2, 2, 2, 2, 2};

struct quest_data {
    // An exclusive bound on the turns: 5 means turns 1 to 4.
    double zombies_amount;
    std::span<const double> zombies_in_level;
};

constexpr quest_data quests[quest_count + 1] = {
    {},          {5, q_ones}, {7, q_ones},  {10, q_3},    {8, q_4_6},   {6, q_5},     {10, q_4_6},
    {5, q_twos}, {5, q_twos}, {12, q_twos}, {15, q_twos}, {20, q_twos}, {5, q_twos},  {8, q_13},
    {15, q_14},  {10, q_15},  {15, q_16},   {15, q_twos}, {15, q_18},   {15, q_twos}, {15, q_20},
};

}  // namespace

quest_battle quest_battle_of(int n) {
    // A number outside the table takes the nearest quest, and quest_num then carries that one: 25
    // gives 20.
    int q = clamped_index(n, 1, quest_count);
    const auto& d = quests[q];
    return {static_cast<double>(q), d.zombies_amount, {d.zombies_in_level.begin(), d.zombies_in_level.end()}};
}

int zombies_sent(const quest_battle& q) {
    int sent = 0;
    // The shorter of list and countdown ends the count: quest 11 has 20 but a list of 14, so turns
    // 1 to 13 send 13.
    for (std::size_t i = 1; i < q.zombies_in_level.size() && static_cast<double>(i) < q.zombies_amount; ++i)
        sent += q.zombies_in_level[i] == 1 || q.zombies_in_level[i] == 2;
    return sent;
}

}  // namespace profile
