#pragma once
#include <memory>

#include "engine/item.h"
#include "shell/field_facts.h"
#include "profile/quest_table.h"
#include "shell/screen.h"

namespace shell {

// How the root makes what its switches show: every screen, the quest refusal notice and the
// threshold clock. The composition root fills it in, so the switchboard names none of them.
struct screen_makers {
    std::shared_ptr<screen> (*main_menu)(game_root&);
    std::shared_ptr<screen> (*level_select)(game_root&);
    std::shared_ptr<screen> (*army_screen)(game_root&);
    std::shared_ptr<screen> (*quests_screen)(game_root&);
    // The battle screen of campaign level n.
    std::shared_ptr<screen> (*level)(game_root&, int n);
    // The quest battle of a card, set up and ready to be shown.
    std::shared_ptr<screen> (*quest)(game_root&, const profile::quest_battle& card);
    std::shared_ptr<engine::item> (*quest_deny)(game_root&, int num);
    std::shared_ptr<engine::item> (*threshold_clock)(game_root&);
    // The field guide's pages and what each level sends, for the menus.
    field_facts facts = {};
};

}  // namespace shell
