#include "wiring/field_facts.h"

#include <cmath>
#include <cstdio>
#include <string>

#include "battle/card_veil.h"
#include "battle/level_table.h"
#include "battle/relaxed_mode.h"
#include "engine/scheduler.h"
#include "layout/pictures.h"
#include "language/current.h"
#include "language/texts.h"
#include "layout/unit_names.h"
#include "profile/profile.h"
#include "units/unit_tables.h"

namespace wiring {

namespace {

using shell::guide_number;
using shell::guide_page;
using language::N_;
using language::tr;
using language::trf;

// Up to two decimals, without trailing zeros: 1.43, 0.36, 18 (with the language's decimal mark).
std::string decimal(double v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.2f", v);
    std::string s = buf;
    while (s.back() == '0') s.pop_back();
    if (s.back() == '.') s.pop_back();
    for (char& c : s)
        if (c == '.') c = language::number_rules().decimal_mark;
    return s;
}

// A time in seconds, "2 s".
std::string seconds(const std::string& amount) {
    // TRANSLATORS: a time in seconds on the field guide: "2 s".
    return trf("%1$s s", amount);
}

std::size_t level_index(double stored) {
    return static_cast<std::size_t>(profile::clamped_index(stored, 1, units::upgrade_levels) - 1);
}

// What the next upgrade of one kind gives, or "top" at the last level.
std::string next_of(const units::by_level& values, double stored) {
    auto at = level_index(stored);
    return at + 1 < values.size() ? decimal(values[at + 1]) : tr("top");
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
    return s > 0 ? seconds(decimal(s)) : tr("none");
}

// What each does, in the words the battle's own boards use; the names are the game's one list.
constexpr const char* soldier_deeds[] = {
    "",
    N_("Quick to fire down its lane, with a short reach."),
    N_("Goes off two seconds after it is placed, hurting every zombie in its circle."),
    N_("Frail, but hits hard from far down its lane."),
    N_("Its icy pellets slow zombies to half their pace."),
    N_("Goes off two seconds after it is placed, slowing every zombie in its circle."),
    N_("Slow to reload, but its rockets hit hard."),
    N_("A money tree: its coins pay for more soldiers."),
};
constexpr const char* zombie_deeds[] = {
    "",
    N_("Shambles down its lane, biting every soldier standing in its way."),
    N_("Helmet and armour plates: it takes many more hits to bring down."),
};

guide_page page_of(std::string_view unit, std::string_view art, int variant, std::string_view name,
                   const char* deed) {
    return {std::string(unit), std::string(art), variant, tr(name), tr(deed), false, {}};
}

double ticks_per_second() {
    return engine::scheduler::ticks_per_second;
}

// How long `hits` slowing hits keep a zombie at half its pace.
std::string slowed_seconds(double hits) {
    return seconds(decimal(hits * units::zombie_slowed_ticks_per_hit / ticks_per_second()));
}

guide_page shooter_page(const profile::player_profile& p, int type) {
    const auto& t = units::shooter_types[static_cast<std::size_t>(type)];
    // Variant 3: firing, the cycle it plays in battle.
    guide_page g = page_of(t.cls, t.cls, 3, layout::soldier_names[type], soldier_deeds[type]);
    double h = p.soldier_health[type], r = p.soldier_range[type], d = p.soldier_damage[type];
    double shots = 1000.0 / units::shooter_period_ms / (t.time_to_shoot + 1);
    // A frost pellet does no harm: it slows the zombie it hits for a while.
    bool slows = units::bullet_kinds[static_cast<std::size_t>(t.bullet)].effect == units::hit_effect::slow;
    g.numbers = {
        {tr("Hit points"), decimal(t.health[level_index(h)])},
        slows ? guide_number{tr("Slows per shot"), slowed_seconds(1)}
              : guide_number{tr("Damage per shot"), decimal(t.dmg[level_index(d)])},
        {tr("Shots per second"), decimal(shots)},
        {tr("Reach"), decimal(t.range_width[level_index(r)])},
        {tr("Price"), decimal(profile::player_profile::soldier_price[type])},
        {tr("Card's wait"), wait_text(type)},
        {tr("Upgrades (hp/reach/dmg)"), owned(p, type)},
        {tr("Next upgrade gives"),
         next_of(t.health, h) + " / " + next_of(t.range_width, r) + " / " + next_of(t.dmg, d)},
    };
    return g;
}

guide_page bomb_page(const profile::player_profile& p, int type) {
    const auto& t = units::bomb_types[static_cast<std::size_t>(type)];
    guide_page g =
        page_of(t.cls, type == 2 ? "bomb_02" : "bomb_05", 1, layout::soldier_names[type], soldier_deeds[type]);
    const auto* area = layout::find_picture("blast_area");
    auto growth = [](double stored) {
        return units::blast_growth[static_cast<std::size_t>(
            profile::clamped_index(stored, 1, units::upgrade_levels))];
    };
    double r = p.soldier_range[type];
    auto level = static_cast<double>(profile::clamped_index(r, 1, units::upgrade_levels));
    std::string next =
        level < units::upgrade_levels ? decimal((area ? area->w : 0) + growth(level + 1)) : tr("top");
    bool damage = t.effect == units::hit_effect::damage;
    g.numbers = {
        damage ? guide_number{tr("Damage per blast"), decimal(t.strength)}
               : guide_number{tr("Slows per blast"), slowed_seconds(t.strength)},
        {tr("Goes off after"), seconds(decimal(units::bomb_fuse_ticks / ticks_per_second()))},
        {tr("Blast width"), decimal((area ? area->w : 0) + growth(r))},
        {tr("Price"), decimal(profile::player_profile::soldier_price[type])},
        {tr("Card's wait"), wait_text(type)},
        {tr("Reach upgrade owned"), decimal(level)},
        {tr("Next upgrade gives"), next},
    };
    return g;
}

guide_page money_maker_page() {
    guide_page g = page_of("soldier_07", "money_maker", 1, layout::soldier_names[7], soldier_deeds[7]);
    g.numbers = {
        {tr("Coins per drop"), decimal(units::money_maker_drop)},
        {tr("Drops every"), seconds(decimal(units::money_maker_drop_after + 1))},
        {tr("Price"), decimal(profile::player_profile::soldier_price[7])},
        {tr("Card's wait"), wait_text(7)},
    };
    return g;
}

// In relaxed mode a battle eases its zombies' hit points; the page shows them as it does, and says so.
guide_page zombie_page(int kind, bool relaxed) {
    const auto& ease = relaxed ? battle::relaxed_battle : battle::normal_battle;
    const auto& z = units::zombie_kinds[static_cast<std::size_t>(kind)];
    guide_page g = page_of(z.cls, kind == 1 ? "zombie_01" : "zombie_02", 1, layout::zombie_names[kind],
                           zombie_deeds[kind]);
    const auto* walk = layout::find_picture(g.art);
    double cycle = walk ? walk->frames : 1;  // one bite each time the walk cycle comes round
    g.numbers = {
        {relaxed ? tr("Hit points (relaxed)") : tr("Hit points"), decimal(z.health * ease.zombie_health)},
        {tr("Damage per bite"), decimal(units::zombie_strike_damage)},
        {tr("Bites per second"), decimal(ticks_per_second() / cycle)},
        {tr("Reach"), tr("touch")},
        {tr("Walking speed"), // TRANSLATORS: a walking speed: %1$s stage units a second.
         trf("%1$s per s", decimal(units::zombie_step_tenths / 10.0 * ticks_per_second()))},
        {tr("Gem it leaves"), decimal(z.gem_quantity)},
    };
    return g;
}

// Soldier types in the order they are unlocked: the first card's, then one more per unlock.
constexpr int soldier_order[] = {1, 7, 2, 3, 4, 5, 6};

std::vector<guide_page> guide_pages(const profile::player_profile& p, bool relaxed) {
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
        auto g = zombie_page(kind, relaxed);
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
