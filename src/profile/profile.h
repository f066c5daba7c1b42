#pragma once
#include <array>
#include <cmath>
#include <limits>
#include <string>
#include <variant>
#include <vector>

#include "profile/told_number.h"

namespace profile {

constexpr double unset = std::numeric_limits<double>::quiet_NaN();
constexpr int level_count = 10;
constexpr int quest_count = 20;
constexpr int soldier_types = 6;  // types with upgrade levels; type 7 only has a price

// One entry of an upgrade price list: a number of gems, or one of the two marker texts.
struct upgrade_price {
    enum class kind { gems, not_available, max } k = kind::gems;
    double gems = 0;
    std::string text() const;
};
using price_list = std::array<upgrade_price, 7>;
enum class attribute { health, range, damage };

// Fixed data, indexed by family number (index 0 unused so that level 3 is [3]).
struct fixed_tables {
    static constexpr std::array<double, level_count + 1> level_lvl = {0, 0, 3, 5, 6, 7, 9, 11, 12, 13, 15};
    static constexpr std::array<double, quest_count + 1> quest_energy = {0, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1,
                                                                         1, 1, 1, 1, 1, 1, 1, 1, 1, 1};
    static constexpr std::array<double, quest_count + 1> quest_reward = {
        0,    50,   100,  140,  200,  300,  350,  500,  500,  1000, 1000,
        1200, 1500, 2000, 2100, 2300, 2700, 3000, 3500, 5000, 10000};
    static constexpr std::array<double, 8> soldier_price = {0, 100, 200, 150, 50, 130, 200, 50};
    // The price list of one soldier type (1..6) and attribute.
    static const price_list& prices(int type, attribute a);
};

// Everything the game remembers about the player, as plain public fields.
struct player_profile : fixed_tables {
    double player_level = 1;
    told_number experience = 0;  // the battle's top bar watches these two
    double gem_exp_needed = 90;
    told_number gems = 0;
    double premium_cash = 0;  // kestle_money
    double energy = 123;
    double unlocked_soldiers = 1;
    double unlocked_zombies = 1;
    double cur_level = 0;

    double energy_added_d = unset, energy_added_h = unset, energy_added_m = unset, energy_added_s = unset;
    double training_added_d = unset, training_added_h = unset;
    bool training_allowed = false;
    std::array<bool, 24> training_received{};
    bool first_refill = false;  // firstRefill

    bool game_rated = false;
    bool new_soldier = true;
    bool new_zombie = true;
    bool tutorial_01_shown = false;
    bool exp_tutorial_shown = false;
    bool tutorial_03_shown = false;
    bool tutorial_05_shown = false;
    bool zombie_02_shown = false;
    bool reward_shown_lvl5 = false;
    bool reward_shown_lvl7 = false;
    bool level1_item_unlocked = false;
    bool game_started_first_time_ever = true;
    double total_times_game_started = unset;  // totalTimesGameStarted

    // Run-only.
    bool first_play = true;           // firstPlay
    bool first_play_ever = true;      // firstPlayEver
    bool main_theme_stopped = false;  // mainThemeStopped
    int main_theme_channel = 0;       // mainThemeChannel

    std::array<bool, level_count + 1> level_beaten{};
    std::array<double, level_count + 1> level_stars{};
    std::array<bool, quest_count + 1> quest_beaten{};
    std::array<double, soldier_types + 1> soldier_health = {0, 1, 0, 1, 1, 0, 1};
    std::array<double, soldier_types + 1> soldier_range = {0, 1, 3, 4, 4, 3, 3};
    std::array<double, soldier_types + 1> soldier_damage = {0, 2, 0, 3, 2, 0, 3};

    // The balances as every screen's HUD writes them: "40/90" and "7/10".
    std::string experience_text() const;
    std::string energy_text() const;

    // Level-up rule; returns true when a level-up happened.
    enum class battle_kind { campaign, quest };
    bool level_up_check(battle_kind where);

    // The saved fields, each by its save key, in the order the save writes them (thereIsSave,
    // firstRefill and the always-false game_started_first_time_ever included).
    using field_ptr = std::variant<double*, bool*>;
    enum class save_as { value, always_true, always_false };
    struct field {
        std::string key;
        field_ptr ptr;  // null for thereIsSave, which is only a marker in the store
        save_as how = save_as::value;
        bool loaded = true;  // copied back by a load
    };
    std::vector<field> saved_fields();
    // Every settable field by name: the saved ones plus cur_level and the run-only flags.
    std::vector<field> all_fields();
};

// Field-family names: level_name(3, "stars") = "level_3_stars", soldier_name(4, "range") =
// "soldier_04_range".
std::string level_name(int n, const char* what);
std::string quest_name(int n, const char* what);
std::string soldier_name(int t, const char* what);

// A number as the game writes it in texts: whole numbers without a fraction, no grouping.
std::string num(double v);

// A profile number used as a table index, kept inside [lo, hi] (a damaged save may hold anything).
int clamped_index(double v, int lo, int hi);

// Whether a balance pays a price, as every shop and upgrade decides it (a balance within one of
// the price pays it).
inline bool pays(double balance, double price) {
    return balance + 1 > price;
}

}  // namespace profile
