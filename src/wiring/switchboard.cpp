/*
 * Fills one table with functions that create screens, battles and the clock from a game root
 * passed in at call time, so a caller holding the table needs none of the concrete headers
 * included here.
 */
#include "wiring/switchboard.h"

#include "battle/battle_factory.h"
#include "clocks/threshold_clock.h"
#include "screens/army_screen.h"
#include "screens/level_select.h"
#include "screens/main_menu.h"
#include "screens/quests_screen.h"
#include "units/factory.h"
#include "wiring/field_facts.h"

namespace wiring {

namespace {

// Screen must be constructible from the root and convert to shell::screen; each call gives a new,
// separately owned object.
template <class Screen>
std::shared_ptr<shell::screen> make(shell::game_root& doc) {
    return std::make_shared<Screen>(doc);
}

}  // namespace

const shell::screen_makers& switchboard() {
    // Built on the first call and shared by later ones, so field_facts() is read here just once,
    // whereas every_unit() is asked again for each battle. Designated initializers must keep the
    // struct's declaration order.
    static const shell::screen_makers makers{
        .main_menu = make<screens::main_menu>,
        .level_select = make<screens::level_select>,
        .army_screen = make<screens::army_screen>,
        .quests_screen = make<screens::quests_screen>,
        .level = [](shell::game_root& doc,
                    int n) { return battle::make_level_screen(doc, n, units::every_unit()); },
        .quest =
            [](shell::game_root& doc, const profile::quest_battle& card) {
                return battle::make_quest_screen(doc, card, units::every_unit());
            },
        .quest_deny = [](shell::game_root& doc, int num) -> std::shared_ptr<engine::item> {
            return std::make_shared<screens::quest_deny>(doc, num);
        },
        .threshold_clock = [](shell::game_root& doc) -> std::shared_ptr<engine::item> {
            return std::make_shared<clocks::threshold_clock>(doc);
        },
        .facts = field_facts(),
    };
    return makers;
}

}  // namespace wiring
