/*
 * Tutorials that halt a battle from the moment they are built until their last page is finished.
 * The shared base class does the holding and releasing; each tutorial adds only its layout class
 * and its page texts.
 */
#include "battle/tutorials.h"

#include "battle/level_screen.h"
#include "shell/game_root.h"
#include "language/texts.h"

namespace battle {

using language::tr;

namespace {
constexpr double tutorial_rest_y = 50;
}

battle_tutorial::battle_tutorial(shell::game_root& d, std::string cls, level_screen& b,
                                 std::vector<std::string> pages)
    : shell::paged_tutorial(d, std::move(cls), std::move(pages), tutorial_rest_y), battle(b) {
    // The battle is held under this object's address, and finished must release it with the same
    // one. The battle is kept by reference, so it has to outlive the tutorial.
    battle.hold(this);
}

void battle_tutorial::finished() {
    battle.let_go(this);
}

// The prices 50 and 100 are written into the texts and do not follow a change in the profile's
// soldier prices.
tutorial_04::tutorial_04(shell::game_root& d, level_screen& b)
    : battle_tutorial(
          d, "tutorial_04", b,
          {tr("Zombies take the middle lane,\nthe third from the top.\n\nFirst earn coins: tap the\nmoney maker's "
           "card (50) at the top."),
           tr("Now tap a free patch of grass\nto put the money maker there.\n\nIt drops coins: slide your "
           "finger\nover them to collect them."),
           tr("Once you have 100 coins, tap\nthe rifleman card, then a free\npatch on the middle lane."),
           tr("Soldiers shoot at the zombies\nin their own lane; each zombie\nthat gets past costs a "
           "life.\n\nSlide over the gems they leave!")}) {}

tutorial_02::tutorial_02(shell::game_root& d, level_screen& b)
    : battle_tutorial(
          d, "tutorial_02", b,
          {tr("Every hit on a zombie earns you XP."),
           tr("When your XP fills the bar\nat the top, you reach a new\nplayer level and earn one gem."),
           tr("Spend gems on the army screen\nto make your soldiers stronger.")}) {}

}  // namespace battle
