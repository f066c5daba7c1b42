#include "wiring/field_facts.h"

#include <cmath>
#include <cstdio>
#include <string>

#include "battle/card_veil.h"
#include "battle/level_table.h"
#include "engine/scheduler.h"
#include "layout/pictures.h"
#include "profile/profile.h"
#include "units/unit_tables.h"

namespace wiring {

namespace {

using shell::guide_number;
using shell::guide_page;

// Up to two decimals, without trailing zeros: 1.43, 0.36, 18.
std::string decimal(double v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.2f", v);
    std::string s = buf;
    while (s.back() == '0') s.pop_back();
    if (s.back() == '.') s.pop_back();
    return s;
}

std::size_t level_index(double stored) {
    return static_cast<std::size_t>(profile::clamped_index(stored, 1, units::upgrade_levels) - 1);
}

// What the next upgrade of one kind gives, or "top" at the last level.
std::string next_of(const units::by_level& values, double stored) {
    auto at = level_index(stored);
    return at + 1 < values.size() ? decimal(values[at + 1]) : "top";
}

std::string owned(const profile::player_profile& p, int type) {
    return decimal(profile::clamped_index(p.soldier_health[type], 1, units::upgrade_levels)) + " / " +
           decimal(profile::clamped_index(p.soldier_range[type], 1, units::upgrade_levels)) + " / " +
           decimal(profile::clamped_index(p.soldier_damage[type], 1, units::upgrade_levels));
}

// The card's wait: only the money maker's card is veiled after use, refilling a step a second.
double card_wait_seconds(int type) {
    if (type != 7) return 0;
    using v = battle::card_veil;
    return std::floor((v::gauge_full - v::gauge_start) / v::gauge_step) + 1;
}

std::string wait_text(int type) {
    double s = card_wait_seconds(type);
    return s > 0 ? decimal(s) + " s" : "none";
}

// Names and deeds in the words the battle's own boards use.
struct soldier_words {
    const char* name;
    const char* deed;
};
constexpr soldier_words soldier_text[] = {
    {},
    {"Rifleman", "Quick to fire down its lane, with a short reach."},
    {"Bomb", "Goes off two seconds after it is placed, hurting every zombie in its circle."},
    {"Sniper", "Frail, but hits hard from far down its lane."},
    {"Frost gunner", "Its icy pellets slow zombies to half their pace."},
    {"Frost bomb", "Goes off two seconds after it is placed, slowing every zombie in its circle."},
    {"Heavy gunner", "Slow to reload, but its rockets hit hard."},
    {"Money maker", "A money tree: its coins pay for more soldiers."},
};
constexpr soldier_words zombie_text[] = {
    {},
    {"Zombie", "Shambles down its lane, biting every soldier standing in its way."},
    {"Armoured zombie", "Helmet and armour plates: it takes many more hits to bring down."},
};

double ticks_per_second() {
    return engine::scheduler::ticks_per_second;
}

// How long `hits` slowing hits keep a zombie at half its pace.
std::string slowed_seconds(double hits) {
    return decimal(hits * units::zombie_slowed_ticks_per_hit / ticks_per_second()) + " s";
}

guide_page shooter_page(const profile::player_profile& p, int type) {
    const auto& t = units::shooter_types[static_cast<std::size_t>(type)];
    // Variant 3: firing, the cycle it plays in battle.
    guide_page g{std::string(t.cls), std::string(t.cls), 3, soldier_text[type].name, soldier_text[type].deed};
    double h = p.soldier_health[type], r = p.soldier_range[type], d = p.soldier_damage[type];
    double shots = 1000.0 / units::shooter_period_ms / (t.time_to_shoot + 1);
    // A frost pellet does no harm: it slows the zombie it hits for a while.
    bool slows = units::bullet_kinds[static_cast<std::size_t>(t.bullet)].effect == units::hit_effect::slow;
    g.numbers = {
        {"Hit points", decimal(t.health[level_index(h)])},
        slows ? guide_number{"Slows per shot", slowed_seconds(1)}
              : guide_number{"Damage per shot", decimal(t.dmg[level_index(d)])},
        {"Shots per second", decimal(shots)},
        {"Reach", decimal(t.range_width[level_index(r)])},
        {"Price", decimal(profile::player_profile::soldier_price[type])},
        {"Card's wait", wait_text(type)},
        {"Upgrades (hp/reach/dmg)", owned(p, type)},
        {"Next upgrade gives",
         next_of(t.health, h) + " / " + next_of(t.range_width, r) + " / " + next_of(t.dmg, d)},
    };
    return g;
}

guide_page bomb_page(const profile::player_profile& p, int type) {
    const auto& t = units::bomb_types[static_cast<std::size_t>(type)];
    guide_page g{std::string(t.cls), type == 2 ? "bomb_02" : "bomb_05", 1, soldier_text[type].name,
                 soldier_text[type].deed};
    const auto* area = layout::find_picture("blast_area");
    auto growth = [](double stored) {
        return units::blast_growth[static_cast<std::size_t>(
            profile::clamped_index(stored, 1, units::upgrade_levels))];
    };
    double r = p.soldier_range[type];
    auto level = static_cast<double>(profile::clamped_index(r, 1, units::upgrade_levels));
    std::string next =
        level < units::upgrade_levels ? decimal((area ? area->w : 0) + growth(level + 1)) : "top";
    bool damage = t.effect == units::hit_effect::damage;
    g.numbers = {
        damage ? guide_number{"Damage per blast", decimal(t.strength)}
               : guide_number{"Slows per blast", slowed_seconds(t.strength)},
        {"Goes off after", decimal(units::bomb_fuse_ticks / ticks_per_second()) + " s"},
        {"Blast width", decimal((area ? area->w : 0) + growth(r))},
        {"Price", decimal(profile::player_profile::soldier_price[type])},
        {"Card's wait", wait_text(type)},
        {"Reach upgrade owned", decimal(level)},
        {"Next upgrade gives", next},
    };
    return g;
}

guide_page money_maker_page() {
    guide_page g{"soldier_07", "money_maker", 1, soldier_text[7].name, soldier_text[7].deed};
    g.numbers = {
        {"Coins per drop", decimal(units::money_maker_drop)},
        {"Drops every", decimal(units::money_maker_drop_after + 1) + " s"},
        {"Price", decimal(profile::player_profile::soldier_price[7])},
        {"Card's wait", wait_text(7)},
    };
    return g;
}

guide_page zombie_page(int kind) {
    const auto& z = units::zombie_kinds[static_cast<std::size_t>(kind)];
    guide_page g{std::string(z.cls), kind == 1 ? "zombie_01" : "zombie_02", 1, zombie_text[kind].name,
                 zombie_text[kind].deed};
    const auto* walk = layout::find_picture(g.art);
    double cycle = walk ? walk->frames : 1;  // one bite each time the walk cycle comes round
    g.numbers = {
        {"Hit points", decimal(z.health)},
        {"Damage per bite", decimal(units::zombie_strike_damage)},
        {"Bites per second", decimal(ticks_per_second() / cycle)},
        {"Reach", "touch"},
        {"Walking speed", decimal(units::zombie_step_tenths / 10.0 * ticks_per_second()) + " per s"},
        {"Gem it leaves", decimal(z.gem_quantity)},
    };
    return g;
}

// Soldier types in the order they are unlocked: the first card's, then one more per unlock.
constexpr int soldier_order[] = {1, 7, 2, 3, 4, 5, 6};

std::vector<guide_page> guide_pages(const profile::player_profile& p) {
    std::vector<guide_page> pages;
    double unlocked = p.unlocked_soldiers;
    for (int type : soldier_order) {
        guide_page g = type == 7                ? money_maker_page()
                       : type == 2 || type == 5 ? bomb_page(p, type)
                                                : shooter_page(p, type);
        // The money maker comes with the first card; type n with the n-th unlock.
        g.known =
            type == 1 || type == 7 || profile::clamped_index(unlocked, 1, profile::soldier_types) > type - 1;
        pages.push_back(std::move(g));
    }
    for (int kind = 1; kind < static_cast<int>(units::zombie_kinds.size()); ++kind) {
        auto g = zombie_page(kind);
        // The walker is met in the first battle; others once their first one has come.
        g.known = kind == 1 || profile::clamped_index(p.unlocked_zombies, 1, 2) >= kind;
        pages.push_back(std::move(g));
    }
    return pages;
}

shell::level_sends sends(int level) {
    const auto& def = battle::campaign_level(level);
    shell::level_sends s;
    if (def.only_enemy_01) {
        s.kinds[1] = true;
    } else {
        // The spawn turns read the list from index 1, one entry a zombie sent.
        auto sent = static_cast<std::size_t>(std::max(0.0, def.zombies_amount - 1));
        for (std::size_t i = 1; i <= sent && i < def.zombies_in_level.size(); ++i) {
            double kind = def.zombies_in_level[i];
            if (kind == 1 || kind == 2) s.kinds[static_cast<std::size_t>(kind)] = true;
        }
    }
    for (int lane = 0; lane < 5; ++lane)
        s.lanes[static_cast<std::size_t>(lane)] =
            def.lanes == battle::lane_range::all_five ||
            (def.lanes == battle::lane_range::middle_three && lane >= 1 && lane <= 3) || lane == 2;
    return s;
}

}  // namespace

const shell::field_facts& field_facts() {
    static const shell::field_facts facts{guide_pages, sends};
    return facts;
}

}  // namespace wiring
