#pragma once
#include <array>
#include <string>
#include <vector>

namespace profile {
class player_profile;
}

namespace shell {

// What the screens beside the battles show of the units and the levels. The composition root
// reads it from the very tables the battle plays by, so a menu shows what a battle does without
// knowing the battle's rooms.

// One line of numbers on a field guide page: "Hit points" and "20".
struct guide_number {
    std::string label, value;
};

// A page of the field guide: a soldier type or a zombie kind.
struct guide_page {
    std::string unit;  // the unit's class as the battle names it (soldier_01, enemy_02)
    std::string art;   // its battle picture, shown in the variant its battle cycle plays
    int variant = 1;
    std::string name, deed;
    bool known = false;  // unlocked (a soldier) or met (a zombie); otherwise only an outline and "?"
    std::vector<guide_number> numbers;
};

// Which zombie kinds a level sends (index 1 and 2) and on which lanes (index 0..4, top first).
struct level_sends {
    std::array<bool, 3> kinds{};
    std::array<bool, 5> lanes{};
};

struct field_facts {
    std::vector<guide_page> (*guide_pages)(const profile::player_profile&) = nullptr;
    level_sends (*sends)(int level) = nullptr;
};

}  // namespace shell
