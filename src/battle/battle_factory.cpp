/*
 * Builds battle screens and returns them as shell::screen, so callers need not include
 * level_screen. The units are moved into the new screen.
 */
#include "battle/battle_factory.h"

#include "battle/level_screen.h"
#include "shell/game_root.h"

namespace battle {

std::shared_ptr<shell::screen> make_level_screen(shell::game_root& doc, int n, unit_source units) {
    return std::make_shared<level_screen>(doc, campaign_level(n), std::move(units));
}

std::shared_ptr<shell::screen> make_quest_screen(shell::game_root& doc, const profile::quest_battle& card,
                                                 unit_source units) {
    auto s = std::make_shared<level_screen>(doc, quest_level(), std::move(units));
    // The card is applied before the screen is returned, so no caller holds a quest battle without
    // one.
    s->setup(card);
    return s;
}

}  // namespace battle
