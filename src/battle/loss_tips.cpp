/*
 * Turns a lost battle into one tip for the player. why_lost makes a pass over the battle's
 * soldiers, zombies and coins, gathers a few flags and sets of lane positions, then tests them in
 * a fixed order and returns the first reason that holds. The profile is looked at last, for an
 * upgrade the gems could pay. loss_tip maps the reason to a text marked with N_, so it hands back
 * the untranslated string.
 */
#include "battle/loss_tips.h"

#include <set>

#include "battle/level_screen.h"
#include "shell/game_root.h"
#include "language/texts.h"

namespace battle {

using language::N_;

namespace {

// A soldier this far from the house has few shots left before a zombie reaches it.
constexpr double far_from_house_x = 350;
constexpr int top_upgrade_level = 5;

// Soldiers of a class not listed here neither guard a lane nor count as placed too far from the
// house in why_lost.
bool shoots(const engine::item& s) {
    return s.cls == "soldier_01" || s.cls == "soldier_03" || s.cls == "soldier_04" || s.cls == "soldier_06";
}

// Whether the gems on hand pay the next step of any upgrade of a soldier the player has.
bool gems_pay_an_upgrade(const shell::game_root& doc) {
    using profile::attribute;
    // The clamp keeps type a valid index into the profile's arrays and makes sure at least type 1
    // is looked at.
    const int have = profile::clamped_index(doc.profile.unlocked_soldiers, 1, profile::soldier_types);
    for (int type = 1; type <= have; ++type) {
        const double levels[] = {doc.profile.soldier_health[type], doc.profile.soldier_range[type], doc.profile.soldier_damage[type]};
        const attribute attributes[] = {attribute::health, attribute::range, attribute::damage};
        for (int i = 0; i < 3; ++i) {
            if (levels[i] >= top_upgrade_level) continue;
            // The table entry one above the present level prices the next step: at level 2 entry 3
            // is read. Soldiers already at the top level were skipped above, as they have no next
            // step.
            const auto& next =
                profile::fixed_tables::prices(type, attributes[i])[profile::clamped_index(levels[i], 0, top_upgrade_level) + 1];
            if (next.k == profile::upgrade_price::kind::gems && profile::pays(doc.profile.gems, next.gems)) return true;
        }
    }
    return false;
}

}  // namespace

loss_reason why_lost(const level_screen& b, const shell::game_root& doc) {
    bool money_maker = false, far = false;
    // Lanes are compared by exact y, so a lane counts as guarded only if a shooter stood at the
    // very same y as the zombie.
    std::set<double> guarded, walked;
    for (const auto& s : b.soldiers_array) {
        money_maker = money_maker || s->cls == "soldier_07";
        if (!shoots(*s)) continue;
        guarded.insert(s->y);
        far = far || s->x > far_from_house_x;
    }
    for (const auto& z : b.zombies_array) walked.insert(z->y);
    bool coins_lying = false;
    // The array keeps coins that have left the field, so the parent test picks out those still
    // lying on the battle.
    for (const auto& p : b.money_array) coins_lying = coins_lying || (p->parent() == &b && p->cls == "money_anim");
    bool open = false;
    for (double lane : walked) open = open || !guarded.count(lane);

    using enum loss_reason;
    // The order is the priority: a battle without a money maker gets that tip even if coins were
    // left and a lane stood open.
    if (!money_maker) return no_money_maker;
    if (coins_lying) return coins_left;
    if (open) return lane_open;
    if (far) return far_from_house;
    if (gems_pay_an_upgrade(doc)) return upgrades_waiting;
    return other;
}

const char* loss_tip(loss_reason why) {
    switch (why) {
        case loss_reason::no_money_maker:
            return N_("Start with a money\nmaker: its coins pay\nfor your soldiers.");
        case loss_reason::coins_left:
            return N_("Slide over the coins\nas they drop: each\npays for soldiers.");
        case loss_reason::lane_open:
            return N_("Put a soldier on every\nlane the zombies walk.");
        case loss_reason::far_from_house:
            return N_("Put soldiers near the\nhouse: they get more\nshots at each zombie.");
        case loss_reason::upgrades_waiting:
            return N_("Your gems pay for an\nupgrade on the army\nscreen: later levels\nexpect upgrades.");
        case loss_reason::other:
            break;
    }
    return N_("More soldiers near the\nhouse, and every coin\ncollected, win it.");
}

}  // namespace battle
