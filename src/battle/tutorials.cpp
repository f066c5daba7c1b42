#include "battle/tutorials.h"

#include "battle/level_screen.h"
#include "shell/document_class.h"

namespace battle {

namespace {
constexpr double tutorial_rest_y = 50;
}

battle_tutorial::battle_tutorial(documentClass& d, std::string cls, level_screen& b,
                                 std::vector<std::string> pages)
    : shell::paged_tutorial(d, std::move(cls), std::move(pages), tutorial_rest_y), battle(b) {}

void battle_tutorial::finished() {
    battle.resume();
}

tutorial_04::tutorial_04(documentClass& d, level_screen& b)
    : battle_tutorial(
          d, "tutorial_04", b,
          {"Zombies are coming down the middle lane!\n\nTap a soldier card at the top\nto choose a "
           "soldier.",
           "Then tap a free patch of grass on the lane\nto put your soldier there.\n\nEvery soldier "
           "costs battle money.",
           "Soldiers shoot at the zombies in their own lane.\n\nEach zombie that reaches the left "
           "edge\ncosts you one of your three lives.",
           "Fallen zombies leave gems behind:\nslide your finger over them to collect them.\n\nGood "
           "luck, commander!"}) {}

tutorial_02::tutorial_02(documentClass& d, level_screen& b)
    : battle_tutorial(
          d, "tutorial_02", b,
          {"Every hit on a zombie earns you experience.",
           "When your experience passes the bar at the top\nyou reach a new level and earn a gem.",
           "Spend gems on the army screen\nto make your soldiers stronger."}) {}

}  // namespace battle
