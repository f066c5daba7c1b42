/*
 * Pins the arithmetic and the fixed numbers of the player profile by comparing them with tables
 * written out here. The level-up cases set up a fresh profile and run one check on it; the rest
 * call static tables and free functions, so no test depends on another or on any order. Expected
 * values are literals, not computed from the profile's own code, so a change to a price, a
 * threshold or a key's spelling has to be made in both places.
 */
#include "profile/profile.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "support/harness_extras.h"

namespace {

using profile::attribute;
using profile::player_profile;

// One row gives the state before the check and after it. Level, gems and the soldier flag have no
// columns because they follow from levels_up alone.
struct level_up_case {
    const char* what;
    player_profile::battle_kind where;
    double experience, needed;
    bool levels_up;
    double experience_after, needed_after;
};

// The threshold must be exceeded, not just reached. A campaign battle then resets experience to 0
// and multiplies the threshold by 1.25 (90 becomes 112.5); a quest subtracts the old threshold and
// multiplies by 1.5 (130 of 90 leaves 40 of 135). One call gives at most one level, so a quest can
// leave 910 against 135.
TEST(level_up_rule, follows_the_variant_of_the_battle) {
    using enum player_profile::battle_kind;
    const level_up_case cases[] = {
        {"experience equal to the threshold is not enough", campaign, 90, 90, false, 90, 90},
        {"one point more is", campaign, 91, 90, true, 0, 112.5},
        {"a campaign level-up drops the excess", campaign, 130, 90, true, 0, 112.5},
        {"a quest level-up keeps the excess", quest, 130, 90, true, 40, 135},
        {"quest, equal", quest, 90, 90, false, 90, 90},
        {"one level-up however large the addition (quest)", quest, 1000, 90, true, 910, 135},
        {"one level-up however large the addition (campaign)", campaign, 5000, 90, true, 0, 112.5},
        {"a fractional threshold from the last level-up", campaign, 113, 112.5, true, 0, 140.625},
    };
    for (const auto& c : cases) {
        player_profile p;
        p.player_level = 4;
        p.gems = 10;
        // Cleared first, so that finding it set afterwards proves that the check set it.
        p.new_soldier = false;
        p.experience = c.experience;
        p.gem_exp_needed = c.needed;
        EXPECT_EQ(p.level_up_check(c.where), c.levels_up) << c.what;
        EXPECT_EQ(p.player_level, c.levels_up ? 5 : 4) << c.what;
        EXPECT_EQ(p.gems, c.levels_up ? 11 : 10) << c.what;
        EXPECT_EQ(p.new_soldier, c.levels_up) << c.what;
        EXPECT_DOUBLE_EQ(p.experience, c.experience_after) << c.what;
        EXPECT_DOUBLE_EQ(p.gem_exp_needed, c.needed_after) << c.what;
    }
}

// Soldier numbers are padded to two digits, level and quest numbers are not: 4 gives soldier_04, 3
// gives level_3.
TEST(save_keys, the_field_families_address_each_member_by_its_number) {
    EXPECT_EQ(profile::level_name(3, "stars"), "level_3_stars");
    EXPECT_EQ(profile::level_name(10, "beaten"), "level_10_beaten");
    EXPECT_EQ(profile::quest_name(12, "reward"), "quest_12_reward");
    EXPECT_EQ(profile::soldier_name(4, "range"), "soldier_04_range");
    EXPECT_EQ(profile::soldier_name(7, "price"), "soldier_07_price");
}

// 1e20 is beyond any 64-bit integer, so whole numbers cannot simply be converted through one.
// Negative zero loses its sign.
TEST(number_text, whole_numbers_have_no_fraction_and_no_grouping) {
    struct number_case {
        double value;
        const char* text;
    };
    const number_case cases[] = {
        {0, "0"},
        {-0.0, "0"},
        {7, "7"},
        {-3, "-3"},
        {98, "98"},
        {123456789, "123456789"},
        {1e20, "100000000000000000000"},
        {112.5, "112.5"},
        {140.625, "140.625"},
        {0.1 + 0.2, "0.30000000000000004"},  // the shortest text that reads back the same
        {-2.5, "-2.5"},
        {std::nan(""), "NaN"},
    };
    for (const auto& c : cases) EXPECT_EQ(profile::num(c.value), c.text) << c.value;
}

TEST(fixed_tables, campaign_requirements_quest_terms_and_soldier_prices) {
    const double level_lvl[] = {0, 3, 5, 6, 7, 9, 11, 12, 13, 15};
    // The game's tables are indexed by the level's own number, the list here from 0, hence n - 1;
    // entry 0 of the game's table is not checked.
    for (int n = 1; n <= 10; ++n) EXPECT_EQ(player_profile::level_lvl[n], level_lvl[n - 1]) << "level " << n;

    const double reward[] = {50,   100,  140,  200,  300,  350,  500,  500,  1000, 1000,
                             1200, 1500, 2000, 2100, 2300, 2700, 3000, 3500, 5000, 10000};
    for (int q = 1; q <= 20; ++q) {
        EXPECT_EQ(player_profile::quest_reward[q], reward[q - 1]) << "quest " << q;
        EXPECT_EQ(player_profile::quest_energy[q], 1) << "quest " << q;
    }
    const double price[] = {100, 200, 150, 50, 130, 200, 50};
    for (int t = 1; t <= 7; ++t) EXPECT_EQ(player_profile::soldier_price[t], price[t - 1]) << "type " << t;
}

TEST(fixed_tables, upgrade_price_lists_as_shown) {
    struct list_case {
        int type;
        attribute a;
        const char* entries;  // entries 0..6 as the army screen writes them
    };
    using enum attribute;
    const list_case cases[] = {
        {1, health, "0 0 100 300 500 800 MAX"},   {1, range, "0 0 200 300 400 500 MAX"},
        {1, damage, "0 0 200 350 600 1000 MAX"},  {2, health, "0 N/A 200 300 400 500 MAX"},
        {2, range, "0 300 500 800 400 500 MAX"},  {2, damage, "0 N/A 200 300 400 500 MAX"},
        {3, health, "0 0 100 200 300 400 MAX"},   {3, range, "0 0 200 500 600 500 MAX"},
        {3, damage, "0 0 300 400 300 300 MAX"},   {4, health, "0 0 100 200 300 400 MAX"},
        {4, range, "0 0 200 300 400 500 MAX"},    {4, damage, "0 0 300 400 300 300 MAX"},
        {5, health, "0 N/A 200 300 400 500 MAX"}, {5, range, "0 300 500 800 400 500 MAX"},
        {5, damage, "0 N/A 200 300 400 500 MAX"}, {6, health, "0 0 100 200 300 400 MAX"},
        {6, range, "0 0 200 300 400 500 MAX"},    {6, damage, "0 0 300 400 500 600 MAX"},
    };
    for (const auto& c : cases) {
        std::string shown;
        // The separator goes before each entry but the first. Comparing the joined text also fixes
        // the number of entries, as an eighth would lengthen it.
        for (const auto& e : player_profile::prices(c.type, c.a))
            shown += (shown.empty() ? "" : " ") + e.text();
        EXPECT_EQ(shown, c.entries) << "type " << c.type << " attribute " << static_cast<int>(c.a);
    }
}

TEST(fixed_tables, a_damaged_type_number_still_names_a_real_price_list) {
    // Upgrade levels and type numbers come back from the store; a wild one must not index past the table.
    for (int t : {-5, 0, 7, 1000000})
        EXPECT_EQ(player_profile::prices(t, attribute::range)[6].text(), "MAX") << t;
    // NaN compares false with every bound and has to end at the lower one. Converting NaN or 1e300
    // to int is undefined, so the clamping must come before the conversion.
    EXPECT_EQ(profile::clamped_index(std::nan(""), 1, 3), 1);
    EXPECT_EQ(profile::clamped_index(0, 1, 3), 1);
    EXPECT_EQ(profile::clamped_index(2, 1, 3), 2);
    EXPECT_EQ(profile::clamped_index(7, 1, 3), 3);
    EXPECT_EQ(profile::clamped_index(1e300, 1, 3), 3);
}

}  // namespace
