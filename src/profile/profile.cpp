/*
 * Works out what the player's progress means: the cost of an upgrade step, the moment experience
 * turns into a new level, and the key under which each value is saved. Prices come from one
 * constant table through a clamped type. Nothing is written to a store here: saved_fields pairs
 * keys with addresses inside the profile, and all_fields takes that list and adds values the save
 * leaves out. Numbers in prices and balances are put into text by num.
 */
#include "profile/profile.h"

#include <cstdio>
#include <cstdlib>

namespace profile {

std::string upgrade_price::text() const {
    switch (k) {
        case kind::not_available:
            return "N/A";
        case kind::max:
            return "MAX";
        default:
            return num(gems);
    }
}

namespace {
constexpr upgrade_price g(double n) {
    return {upgrade_price::kind::gems, n};
}
// The 0 in both markers is no price, so k has to be looked at before gems.
constexpr upgrade_price na{upgrade_price::kind::not_available, 0};
constexpr upgrade_price mx{upgrade_price::kind::max, 0};

// [type][attribute], types 1..6.
const price_list price_table[soldier_types + 1][3] = {
    {},
    {{g(0), g(0), g(100), g(300), g(500), g(800), mx},
     {g(0), g(0), g(200), g(300), g(400), g(500), mx},
     {g(0), g(0), g(200), g(350), g(600), g(1000), mx}},
    {{g(0), na, g(200), g(300), g(400), g(500), mx},
     {g(0), g(300), g(500), g(800), g(400), g(500), mx},
     {g(0), na, g(200), g(300), g(400), g(500), mx}},
    {{g(0), g(0), g(100), g(200), g(300), g(400), mx},
     {g(0), g(0), g(200), g(500), g(600), g(500), mx},
     {g(0), g(0), g(300), g(400), g(300), g(300), mx}},
    {{g(0), g(0), g(100), g(200), g(300), g(400), mx},
     {g(0), g(0), g(200), g(300), g(400), g(500), mx},
     {g(0), g(0), g(300), g(400), g(300), g(300), mx}},
    {{g(0), na, g(200), g(300), g(400), g(500), mx},
     {g(0), g(300), g(500), g(800), g(400), g(500), mx},
     {g(0), na, g(200), g(300), g(400), g(500), mx}},
    {{g(0), g(0), g(100), g(200), g(300), g(400), mx},
     {g(0), g(0), g(200), g(300), g(400), g(500), mx},
     {g(0), g(0), g(300), g(400), g(500), g(600), mx}},
};
}  // namespace

// A type outside 1..6 gets the nearest type's list, so the empty row 0 is never handed out.
// Entries are indexed by the level a step leads to: type 1's health at level 1 looks at entry 2,
// 100 gems, and at level 5 it looks at entry 6, MAX.
const price_list& fixed_tables::prices(int type, attribute a) {
    return price_table[clamped_index(type, 1, soldier_types)][static_cast<int>(a)];
}

std::string player_profile::experience_text() const {
    return num(experience) + "/" + num(gem_exp_needed);
}

std::string player_profile::energy_text() const {
    return num(energy) + "/10";
}

bool player_profile::level_up_check(battle_kind where) {
    // Reaching the need is not enough, it must be passed: 90 of 90 stays, 91 of 90 levels up. A
    // NaN on either side also means no level.
    if (!(experience > gem_exp_needed)) return false;
    player_level += 1;
    gems += 1;
    if (where == battle_kind::campaign) {
        // A campaign win drops the surplus: 100 of 90 becomes 0 of 112.5.
        gem_exp_needed *= 1.25;
        experience = 0;
    } else {
        // A quest keeps the surplus, and the old need must be taken off before it grows: 100 of 90
        // leaves 10 of 135. One call gives one level, even if the rest would still pass the new
        // need.
        experience -= gem_exp_needed;
        gem_exp_needed *= 1.5;
    }
    new_soldier = true;
    return true;
}

std::string level_name(int n, const char* what) {
    return "level_" + std::to_string(n) + "_" + what;
}
std::string quest_name(int n, const char* what) {
    return "quest_" + std::to_string(n) + "_" + what;
}
// Only the soldier keys pad their number to two digits; level and quest keys write it plain, as in
// "level_3_stars". A name over 31 characters would be cut.
std::string soldier_name(int t, const char* what) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "soldier_%02d_%s", t, what);
    return buf;
}

// The pointers lead into this very profile, so the list must not outlive it, and a copied profile
// needs a list of its own.
std::vector<player_profile::field> player_profile::saved_fields() {
    std::vector<field> f;
    // The cast picks the bool side of the variant, since a bare nullptr would fit both pointer
    // types. This entry must stay first, because all_fields erases the first one.
    f.push_back({"thereIsSave", static_cast<bool*>(nullptr), save_as::always_true, false});
    f.push_back({"firstRefill", &first_refill, save_as::always_false, false});
    f.push_back({"kestle_money", &premium_cash});
    f.push_back({"game_rated", &game_rated});
    f.push_back({"totalTimesGameStarted", &total_times_game_started, save_as::value, false});
    f.push_back({"energy_added_d", &energy_added_d});
    f.push_back({"energy_added_h", &energy_added_h});
    f.push_back({"energy_added_m", &energy_added_m});
    f.push_back({"energy_added_s", &energy_added_s});
    for (int h = 0; h < 24; ++h)
        f.push_back({"training_received_" + std::to_string(h), &training_received[h]});
    f.push_back({"training_added_d", &training_added_d});
    f.push_back({"training_added_h", &training_added_h});
    f.push_back({"training_allowed", &training_allowed});
    f.push_back({"energy", &energy});
    f.push_back({"game_started_first_time_ever", &game_started_first_time_ever, save_as::always_false});
    f.push_back({"player_level", &player_level});
    f.push_back({"reward_shown_lvl5", &reward_shown_lvl5});
    f.push_back({"reward_shown_lvl7", &reward_shown_lvl7});
    f.push_back({"new_soldier", &new_soldier});
    f.push_back({"new_zombie", &new_zombie});
    f.push_back({"gems", gems.storage()});
    f.push_back({"gem_exp_needed", &gem_exp_needed});
    f.push_back({"experience", experience.storage()});
    f.push_back({"exp_tutorial_shown", &exp_tutorial_shown});
    f.push_back({"unlocked_zombies", &unlocked_zombies});
    f.push_back({"zombie_02_shown", &zombie_02_shown});
    f.push_back({"tutorial_01_shown", &tutorial_01_shown});
    f.push_back({"tutorial_03_shown", &tutorial_03_shown});
    f.push_back({"tutorial_05_shown", &tutorial_05_shown});
    // Quests, levels and soldier types count from 1, so slot 0 of their arrays gets no key, while
    // the training hours above start at 0.
    for (int q = 1; q <= quest_count; ++q) f.push_back({quest_name(q, "beaten"), &quest_beaten[q]});
    for (int n = 1; n <= level_count; ++n) f.push_back({level_name(n, "beaten"), &level_beaten[n]});
    for (int n = 1; n <= level_count; ++n) f.push_back({level_name(n, "stars"), &level_stars[n]});
    f.push_back({"unlocked_soldiers", &unlocked_soldiers});
    f.push_back({"level1_item_unlocked", &level1_item_unlocked});
    for (int t = 1; t <= soldier_types; ++t) {
        f.push_back({soldier_name(t, "health"), &soldier_health[t]});
        f.push_back({soldier_name(t, "range"), &soldier_range[t]});
        f.push_back({soldier_name(t, "damage"), &soldier_damage[t]});
    }
    return f;
}

std::vector<player_profile::field> player_profile::all_fields() {
    auto f = saved_fields();
    f.erase(f.begin());  // thereIsSave lives only in the store
    // main_theme_channel has no entry here: it is an int, and field_ptr holds only double or bool
    // addresses.
    f.push_back({"cur_level", &cur_level});
    f.push_back({"firstPlay", &first_play});
    f.push_back({"firstPlayEver", &first_play_ever});
    f.push_back({"mainThemeStopped", &main_theme_stopped});
    return f;
}

std::string num(double v) {
    if (std::isnan(v)) return "NaN";
    if (std::isinf(v)) return v > 0 ? "Infinity" : "-Infinity";
    // Catches negative zero too, which would otherwise print as "-0".
    if (v == 0) return "0";
    char buf[64];
    // The limit keeps the text to 21 digits and a sign, well inside the buffer; larger whole
    // numbers take the loop below and come out with an exponent, 1e21 as "1e+21".
    if (v == std::trunc(v) && std::fabs(v) < 1e21) {
        std::snprintf(buf, sizeof buf, "%.0f", v);
        return buf;
    }
    // The fewest significant digits that read back as the same number.
    for (int digits = 1; digits <= 17; ++digits) {
        // For 112.5, three digits or fewer read back as another number and four give "112.5".
        // Seventeen digits are enough for any double, so the loop ends with an exact text.
        std::snprintf(buf, sizeof buf, "%.*g", digits, v);
        if (std::strtod(buf, nullptr) == v) break;
    }
    return buf;
}

int clamped_index(double v, int lo, int hi) {
    // Both bounds are tested before the cast, because converting a NaN or a double too large for
    // int is undefined. Fractions are cut off: 3.7 gives 3.
    if (!(v >= lo)) return lo;  // NaN lands here too
    if (v > hi) return hi;
    return static_cast<int>(v);
}

}  // namespace profile
