#pragma once
#include <memory>

#include "contract/unit_source.h"
#include "profile/quest_table.h"
#include "shell/screen.h"

namespace battle {

// The battle screen of campaign level n, fought with the given units.
std::shared_ptr<shell::screen> make_level_screen(shell::game_root& doc, int n, unit_source units);

// The quest battle of a card, set up and ready to be shown.
std::shared_ptr<shell::screen> make_quest_screen(shell::game_root& doc, const profile::quest_battle& card,
                                                 unit_source units);

}  // namespace battle
