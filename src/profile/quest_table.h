#pragma once
#include <vector>

namespace profile {

// What a quest card hands to the quest battle: its number, the spawn countdown and the zombie
// kinds in spawn order (index 0 is never read).
struct quest_battle {
    double quest_num = 0;
    double zombies_amount = 0;
    std::vector<double> zombies_in_level;
};

// The battle data of quest n (1..20).
quest_battle quest_battle_of(int n);
// How many zombies the quest's battle sends: turns whose entry names no zombie send nobody.
int zombies_sent(const quest_battle& q);

}  // namespace profile
