#pragma once
#include <memory>

#include "engine/item.h"
#include "profile/quest_table.h"
#include "shell/screen.h"
#include "shell/screen_makers.h"

namespace shell {
class game_root;
}

namespace shell {

// The screen switches: exactly one full-screen screen is shown at a time, and only these replace
// it. Each asks the screen being left (`old`, or null) to remove itself and shows the new one,
// which the makers table builds.
class screen_switches {
public:
    screen_switches(game_root& root, const screen_makers& makers);
    ~screen_switches();

    void add_main_menu(screen* old);
    void add_level_select(screen* old);
    void add_level(int n, screen* old);  // add_level_1 .. add_level_10
    void add_army_screen(screen* old);
    void add_quests_screen(screen* old);
    // Starts the quest battle of a card; the screen holding the card (if any) then removes itself.
    void add_level_quest(const profile::quest_battle& card, screen* holder);
    // Shows why a quest card may not start (1: not enough energy, 2: the previous quest is not
    // won) on top of the screen that holds the card.
    void add_quest_deny(screen& holder, int num);
    void obj_to_remove(screen* old);

    screen* shown_screen() const { return shown_.get(); }
    const field_facts& facts() const { return make_.facts; }
    // The threshold clock (the written code_holder), made once for the whole run.
    std::shared_ptr<engine::item> make_threshold_clock() const;

private:
    void show(std::shared_ptr<screen> s);

    game_root& root_;
    const screen_makers make_;
    std::shared_ptr<screen> shown_;
};

}  // namespace shell
