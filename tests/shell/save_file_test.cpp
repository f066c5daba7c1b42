/*
 * Checks how the player's profile is written to a key-value store, read back, repaired and wiped.
 * A test sets profile fields, saves through doc.save_file, alters the store's staged values where
 * damage is wanted, loads, and then compares the profile and the device log. The fake store shows
 * its state in parts: staged is what a load reads, disk is what a commit has put down, and order
 * and commits record the writes. The save has to come before the tampering, because a load does
 * nothing unless the thereIsSave marker is present and holds the flag true. The last test swaps
 * the fake for a real sqlite store opened on a file kept with the tests.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <limits>
#include <map>
#include <string>
#include <vector>

#include "script/dump.h"
#include "store/sqlite_store.h"
#include "support/harness_extras.h"
#include "support/run_game.h"

namespace {

using platform::stored_value;
using strings = std::vector<std::string>;

// NaN never compares equal to itself, so a plain == would fail wherever an unset number is the
// expected result. Here NaN matches NaN, while NaN against 100 is still a mismatch.
bool same(double a, double b) {
    return a == b || (std::isnan(a) && std::isnan(b));
}

// gtest builds this fixture anew for each TEST_F, so no profile or store state passes from one
// test to the next. The two references are shortcuts into the harness, which is why h is declared
// first: members are initialised in declaration order, and doc and store bind to objects reached
// through h.
struct save_file : ::testing::Test {
    game_harness h;
    shell::game_root& doc = *h.doc;
    fakes::store& store = h.fake.save;

    // A store holding what a save of a fresh profile writes, with the log and counters cleared.
    void write_fresh_save() {
        // Saves whatever the profile holds at the moment of the call, so fields a test has set
        // beforehand are stored too. Only the write order, the commit count and the log lines are
        // reset afterwards. The stored values stay, and a later check sees just what the following
        // load or erase did.
        doc.save_file.save();
        store.order.clear();
        store.commits = 0;
        h.fake.dev.lines.clear();
    }
};

// The keys every save writes, in the order it writes them: the contract with every save a
// player already has, written out so that no change of the code can move it.
const std::vector<std::string> save_keys = {"thereIsSave",
                                            "firstRefill",
                                            "kestle_money",
                                            "game_rated",
                                            "totalTimesGameStarted",
                                            "energy_added_d",
                                            "energy_added_h",
                                            "energy_added_m",
                                            "energy_added_s",
                                            "training_received_0",
                                            "training_received_1",
                                            "training_received_2",
                                            "training_received_3",
                                            "training_received_4",
                                            "training_received_5",
                                            "training_received_6",
                                            "training_received_7",
                                            "training_received_8",
                                            "training_received_9",
                                            "training_received_10",
                                            "training_received_11",
                                            "training_received_12",
                                            "training_received_13",
                                            "training_received_14",
                                            "training_received_15",
                                            "training_received_16",
                                            "training_received_17",
                                            "training_received_18",
                                            "training_received_19",
                                            "training_received_20",
                                            "training_received_21",
                                            "training_received_22",
                                            "training_received_23",
                                            "training_added_d",
                                            "training_added_h",
                                            "training_allowed",
                                            "energy",
                                            "game_started_first_time_ever",
                                            "player_level",
                                            "reward_shown_lvl5",
                                            "reward_shown_lvl7",
                                            "new_soldier",
                                            "new_zombie",
                                            "gems",
                                            "gem_exp_needed",
                                            "experience",
                                            "exp_tutorial_shown",
                                            "unlocked_zombies",
                                            "zombie_02_shown",
                                            "tutorial_01_shown",
                                            "tutorial_03_shown",
                                            "tutorial_05_shown",
                                            "quest_1_beaten",
                                            "quest_2_beaten",
                                            "quest_3_beaten",
                                            "quest_4_beaten",
                                            "quest_5_beaten",
                                            "quest_6_beaten",
                                            "quest_7_beaten",
                                            "quest_8_beaten",
                                            "quest_9_beaten",
                                            "quest_10_beaten",
                                            "quest_11_beaten",
                                            "quest_12_beaten",
                                            "quest_13_beaten",
                                            "quest_14_beaten",
                                            "quest_15_beaten",
                                            "quest_16_beaten",
                                            "quest_17_beaten",
                                            "quest_18_beaten",
                                            "quest_19_beaten",
                                            "quest_20_beaten",
                                            "level_1_beaten",
                                            "level_2_beaten",
                                            "level_3_beaten",
                                            "level_4_beaten",
                                            "level_5_beaten",
                                            "level_6_beaten",
                                            "level_7_beaten",
                                            "level_8_beaten",
                                            "level_9_beaten",
                                            "level_10_beaten",
                                            "level_1_stars",
                                            "level_2_stars",
                                            "level_3_stars",
                                            "level_4_stars",
                                            "level_5_stars",
                                            "level_6_stars",
                                            "level_7_stars",
                                            "level_8_stars",
                                            "level_9_stars",
                                            "level_10_stars",
                                            "unlocked_soldiers",
                                            "level1_item_unlocked",
                                            "soldier_01_health",
                                            "soldier_01_range",
                                            "soldier_01_damage",
                                            "soldier_02_health",
                                            "soldier_02_range",
                                            "soldier_02_damage",
                                            "soldier_03_health",
                                            "soldier_03_range",
                                            "soldier_03_damage",
                                            "soldier_04_health",
                                            "soldier_04_range",
                                            "soldier_04_damage",
                                            "soldier_05_health",
                                            "soldier_05_range",
                                            "soldier_05_damage",
                                            "soldier_06_health",
                                            "soldier_06_range",
                                            "soldier_06_damage"};

// The comparison is on the order of writes, so a moved, renamed, missing or doubled key fails it.
// The 112 keys add up as 4 energy stamp parts, 24 training flags, 20 quests, 10 beaten levels, 10
// star counts, 18 soldier upgrades and 26 single keys. A new saved field means changing the list
// and this number together.
TEST(save_keys, a_save_writes_the_112_keys_in_their_fixed_order_then_commits_once) {
    game_harness h;
    h.doc->save_file.save();
    // Guards the list itself: if a key were dropped from both the list and the code, the
    // comparison below would still pass, but this count would not.
    ASSERT_EQ(save_keys.size(), 112u);
    EXPECT_EQ(h.fake.save.order, save_keys);
    EXPECT_EQ(h.fake.save.commits, 1);
    // A map holds a key once, so 112 entries on disk also show that the keys are all different and
    // that the commit carried all of them over.
    EXPECT_EQ(h.fake.save.disk.size(), 112u);
}

// With writes off the commit fails, so the log must stay silent and the disk empty. The second
// save runs on the same store with writes on again, which shows that a failed save does not block
// the next one: the 12 gems set before the failure arrive on disk.
TEST_F(save_file, game_saved_is_said_only_once_the_commit_has_put_the_save_on_the_device) {
    store.writes = false;
    doc.profile.gems = 12;
    doc.save_file.save();
    EXPECT_EQ(h.fake.dev.lines, strings{}) << "a commit that fails is no save";
    EXPECT_TRUE(store.disk.empty());
    store.writes = true;
    doc.save_file.save();
    EXPECT_EQ(h.fake.dev.lines, strings{"Game saved."});
    EXPECT_EQ(store.disk.at("gems").number, 12);
}

// Values are chosen to differ from each other and from their neighbours, so a field stored under
// the wrong key shows up. Level, quest and soldier arrays are indexed by the number in the key,
// level_beaten[3] going to level_3_beaten, while the training flags run from 0 to 23. The field
// premium_cash is stored as kestle_money.
TEST_F(save_file, a_save_writes_each_field_under_its_own_name_and_kind) {
    doc.profile.gems = 77;
    doc.profile.premium_cash = 12;
    doc.profile.energy = 6;
    doc.profile.player_level = 4;
    doc.profile.gem_exp_needed = 112.5;
    doc.profile.energy_added_d = 0;
    doc.profile.energy_added_h = 23;
    doc.profile.level_beaten[3] = true;
    doc.profile.level_stars[3] = 2;
    doc.profile.quest_beaten[12] = true;
    doc.profile.training_received[23] = true;
    doc.profile.soldier_range[4] = 5;
    doc.profile.soldier_damage[6] = 1;
    doc.profile.total_times_game_started = 41;
    doc.profile.first_refill = true;  // never written as it stands
    doc.profile.game_started_first_time_ever = true;
    doc.save_file.save();

    EXPECT_EQ(h.fake.dev.lines, strings{"Game saved."});
    // Checks the kind before handing out the number, because a flag stored where a number belongs
    // would otherwise just read as some number. The failed check is an EXPECT, so the test carries
    // on and reports the remaining keys too.
    auto num = [&](const char* key) {
        auto v = extras::on_disk(h, key);
        EXPECT_TRUE(v.is_number()) << key;
        return v.number;
    };
    // The same check for flags: the stored kind must be a flag, so a 1 written in place of true
    // fails here even though it would look true.
    auto flag = [&](const char* key) {
        auto v = extras::on_disk(h, key);
        EXPECT_TRUE(v.is_flag()) << key;
        return v.flag;
    };
    EXPECT_TRUE(flag("thereIsSave"));
    // The profile holds true for both this field and game_started_first_time_ever, yet a save
    // writes false for the two of them. Copying them straight from the profile would break this.
    EXPECT_FALSE(flag("firstRefill"));
    EXPECT_FALSE(flag("game_started_first_time_ever"));
    EXPECT_EQ(num("gems"), 77);
    EXPECT_EQ(num("kestle_money"), 12);
    EXPECT_EQ(num("energy"), 6);
    EXPECT_EQ(num("player_level"), 4);
    EXPECT_EQ(num("gem_exp_needed"), 112.5);
    EXPECT_EQ(num("energy_added_d"), 0);
    EXPECT_EQ(num("energy_added_h"), 23);
    EXPECT_TRUE(std::isnan(num("energy_added_m")));  // an unset part is written as it is
    EXPECT_TRUE(flag("level_3_beaten"));
    // The neighbours of level 3 and quest 12 must stay false, which catches an index shifted by
    // one.
    EXPECT_FALSE(flag("level_4_beaten"));
    EXPECT_EQ(num("level_3_stars"), 2);
    EXPECT_TRUE(flag("quest_12_beaten"));
    EXPECT_FALSE(flag("quest_11_beaten"));
    EXPECT_TRUE(flag("training_received_23"));
    EXPECT_EQ(num("soldier_04_range"), 5);
    EXPECT_EQ(num("soldier_06_damage"), 1);
    // The last few checks that were not set above read a fresh profile's defaults: damage 2 for
    // the first soldier, the new_soldier flag on, and one unlocked soldier. They show that
    // untouched fields are saved as well.
    EXPECT_EQ(num("soldier_01_damage"), 2);
    EXPECT_EQ(num("totalTimesGameStarted"), 41);
    EXPECT_TRUE(flag("new_soldier"));
    EXPECT_EQ(num("unlocked_soldiers"), 1);
}

// Works in three steps: set fields and save, overwrite them in memory with other values, then
// load. Without the middle step a load that did nothing would pass, since the profile would still
// hold the saved values.
TEST_F(save_file, a_load_brings_back_every_saved_field_and_leaves_the_store_as_it_was) {
    doc.profile.gems = 77;
    doc.profile.experience = 40;
    doc.profile.gem_exp_needed = 140;
    doc.profile.player_level = 6;
    doc.profile.energy = 3;
    doc.profile.premium_cash = 999;
    doc.profile.game_rated = true;
    doc.profile.new_zombie = false;
    doc.profile.tutorial_05_shown = true;
    doc.profile.energy_added_d = 2;
    doc.profile.energy_added_h = 8;
    doc.profile.energy_added_m = 30;
    doc.profile.energy_added_s = 15;
    doc.profile.training_added_d = 4;
    doc.profile.training_added_h = 9;
    doc.profile.level_beaten[10] = true;
    doc.profile.level_stars[10] = 3;
    doc.profile.quest_beaten[20] = true;
    doc.profile.soldier_health[2] = 4;
    doc.profile.unlocked_soldiers = 5;
    doc.profile.training_received[0] = true;
    doc.profile.total_times_game_started = 7;
    // The save happens here, after the assignments, so the values above are what the store holds.
    // Clearing the log leaves nothing but the load's own lines for the check further down.
    write_fresh_save();
    auto before_load = store.disk;

    // Everything changed after the save is replaced by the stored value.
    doc.profile.gems = 1;
    doc.profile.experience = 2;
    doc.profile.gem_exp_needed = 3;
    doc.profile.player_level = 4;
    doc.profile.energy = 5;
    doc.profile.premium_cash = 6;
    doc.profile.game_rated = false;
    doc.profile.new_zombie = true;
    doc.profile.tutorial_05_shown = false;
    doc.profile.energy_added_d = 6;
    doc.profile.training_added_d = 6;
    doc.profile.level_beaten[10] = false;
    doc.profile.level_stars[10] = 0;
    doc.profile.quest_beaten[20] = false;
    doc.profile.soldier_health[2] = 0;
    doc.profile.unlocked_soldiers = 1;
    doc.profile.training_received[0] = false;
    doc.profile.total_times_game_started = 8;  // read only at start-up
    doc.profile.first_refill = true;           // always false after a load
    doc.profile.cur_level = 3;                 // never saved
    doc.save_file.load();

    EXPECT_EQ(doc.profile.gems, 77);
    EXPECT_EQ(doc.profile.experience, 40);
    EXPECT_EQ(doc.profile.gem_exp_needed, 140);
    EXPECT_EQ(doc.profile.player_level, 6);
    EXPECT_EQ(doc.profile.energy, 3);
    EXPECT_EQ(doc.profile.premium_cash, 999);
    EXPECT_TRUE(doc.profile.game_rated);
    EXPECT_FALSE(doc.profile.new_zombie);
    EXPECT_TRUE(doc.profile.tutorial_05_shown);
    EXPECT_EQ(doc.profile.energy_added_d, 2);
    EXPECT_EQ(doc.profile.energy_added_h, 8);
    EXPECT_EQ(doc.profile.energy_added_m, 30);
    EXPECT_EQ(doc.profile.energy_added_s, 15);
    EXPECT_EQ(doc.profile.training_added_d, 4);
    EXPECT_EQ(doc.profile.training_added_h, 9);
    EXPECT_TRUE(doc.profile.level_beaten[10]);
    EXPECT_EQ(doc.profile.level_stars[10], 3);
    EXPECT_TRUE(doc.profile.quest_beaten[20]);
    EXPECT_EQ(doc.profile.soldier_health[2], 4);
    EXPECT_EQ(doc.profile.unlocked_soldiers, 5);
    EXPECT_TRUE(doc.profile.training_received[0]);
    EXPECT_FALSE(doc.profile.game_started_first_time_ever);  // every save writes false
    // The profile had 7 when it was saved and 8 when it was loaded. Keeping 8 shows that a load
    // passes over the start count, so loading cannot undo the count made for the present run.
    EXPECT_EQ(doc.profile.total_times_game_started, 8);
    EXPECT_FALSE(doc.profile.first_refill);
    EXPECT_EQ(doc.profile.cur_level, 3);

    // The two recognised dates are the weekdays of the energy stamp, 2, and of the training stamp,
    // 4, in that order. Both lines follow the one that reports the load.
    EXPECT_EQ(h.fake.dev.lines,
              (strings{"Game loaded.", "Data recognized! It's 2", "Data recognized! It's 4"}));
    // A load must only read. An empty write order and zero commits mean that even its repairs stay
    // in the profile and are not written back by the load.
    EXPECT_TRUE(store.order.empty());
    EXPECT_EQ(store.commits, 0);
    EXPECT_EQ(store.disk.size(), before_load.size());
}

// The marker counts only as the flag true: absent, false, the number 1 and a damaged value all
// block the load. The store holds 500 gems and the profile 3, so a load that slipped through would
// show 500, and the empty log shows that it did not announce itself either.
TEST_F(save_file, nothing_is_loaded_unless_the_store_says_a_save_exists) {
    struct gate_case {
        const char* what;
        // A captureless lambda converts to this plain function pointer, so the table needs no
        // std::function.
        void (*mark)(fakes::store&);
    };
    const gate_case cases[] = {
        {"no marker", [](fakes::store& s) { s.staged.erase("thereIsSave"); }},
        {"marker false", [](fakes::store& s) { s.put("thereIsSave", false); }},
        {"marker a number", [](fakes::store& s) { s.put("thereIsSave", 1.0); }},
        {"marker damaged", [](fakes::store& s) { s.put_other("thereIsSave"); }},
    };
    for (const auto& c : cases) {
        game_harness fresh;
        fresh.doc->profile.gems = 500;
        fresh.doc->save_file.save();
        fresh.fake.dev.lines.clear();
        // The marker is spoilt after a full save, so everything else in the store is intact and
        // the marker alone decides the outcome.
        c.mark(fresh.fake.save);
        fresh.doc->profile.gems = 3;
        fresh.doc->save_file.load();
        EXPECT_EQ(fresh.doc->profile.gems, 3) << c.what;
        EXPECT_TRUE(fresh.fake.dev.lines.empty()) << c.what;
    }
}

// One stored value and what the profile field reads after the load and its repairs.
struct repair_case {
    // Must be the key of a number field: the loop reads the field through a double pointer, and
    // std::get throws if the field turns out to be a flag.
    const char* key;
    stored_value stored;
    double loaded;
};

// These short builders keep the tables below readable. They cover the forms a stored value takes
// here: a number, a flag, a value of another kind, and none at all.
stored_value n(double v) {
    return stored_value::of_number(v);
}
stored_value f(bool b) {
    return stored_value::of_flag(b);
}
stored_value damaged() {
    return stored_value{stored_value::kind::other};
}
// A default-made value has the kind absent. The loops test for that kind and erase the key instead
// of storing anything, so the load meets a key that is really not there.
stored_value missing() {
    return {};
}
constexpr double inf = std::numeric_limits<double>::infinity();

// Energy stands at 0, 7 and 10 but turns to 100 at 11, 2.5, -1 or a value of the wrong kind.
// Premium cash stands at 0 and 999 and turns to 0 at 1000, 12.5 or -3. A player level that is
// unset, missing or of the wrong kind becomes 1. Other numbers get no such care: gems of -4 come
// back as -4, and a missing count comes back as NaN.
TEST_F(save_file, damaged_numbers_are_repaired_field_by_field) {
    const repair_case cases[] = {
        {"energy", n(7), 7},
        {"energy", n(0), 0},
        {"energy", n(10), 10},
        {"energy", n(11), 100},
        {"energy", n(2.5), 100},
        {"energy", n(-1), 100},
        {"energy", n(100), 100},
        {"energy", n(NAN), 100},
        {"energy", n(inf), 100},
        {"energy", missing(), 100},
        {"energy", f(true), 100},
        {"energy", damaged(), 100},
        {"kestle_money", n(999), 999},
        {"kestle_money", n(0), 0},
        {"kestle_money", n(1000), 0},
        {"kestle_money", n(12.5), 0},
        {"kestle_money", n(-3), 0},
        {"kestle_money", missing(), 0},
        {"kestle_money", damaged(), 0},
        {"player_level", n(8), 8},
        {"player_level", n(NAN), 1},
        {"player_level", missing(), 1},
        {"player_level", f(true), 1},
        {"player_level", damaged(), 1},
        // Numbers without a repair of their own come back unset.
        {"gems", missing(), NAN},
        {"gems", f(true), NAN},
        {"gems", n(-4), -4},
        {"level_2_stars", damaged(), NAN},
    };
    // A new harness per row keeps one row's damage out of the next. The full save supplies the
    // marker and sound neighbours, then a single key is replaced, so the result can be put down to
    // that key.
    for (const auto& c : cases) {
        game_harness fresh;
        fresh.doc->save_file.save();
        if (c.stored.k == stored_value::kind::absent)
            fresh.fake.save.staged.erase(c.key);
        else
            fresh.fake.save.staged[c.key] = c.stored;
        fresh.doc->save_file.load();
        double got = 0;
        // Finds the profile member through its store key, using the profile's own list of saved
        // fields, so the table can name keys and needs no code per field.
        for (auto& fld : fresh.doc->profile.saved_fields())
            if (fld.key == c.key) got = *std::get<double*>(fld.ptr);
        EXPECT_TRUE(same(got, c.loaded)) << c.key << " stored as kind " << static_cast<int>(c.stored.k) << " "
                                         << c.stored.number << " loads as " << got;
    }
}

// No other kind is converted: the number 1 reads as false, just like a missing or damaged value.
// The keys cover single flags and numbered ones. The new_soldier key matters in particular, since
// that flag is true in a fresh profile and so a false result shows that the load really replaced
// it.
TEST_F(save_file, a_flag_reads_true_only_when_the_store_holds_the_flag_true) {
    struct flag_case {
        stored_value stored;
        bool loaded;
    };
    const flag_case cases[] = {
        {f(true), true}, {f(false), false}, {n(1), false}, {missing(), false}, {damaged(), false}};
    for (const char* key : {"game_rated", "level_1_beaten", "new_soldier", "training_received_5"}) {
        for (const auto& c : cases) {
            game_harness fresh;
            fresh.doc->save_file.save();
            if (c.stored.k == stored_value::kind::absent)
                fresh.fake.save.staged.erase(key);
            else
                fresh.fake.save.staged[key] = c.stored;
            fresh.doc->save_file.load();
            // Starts as the opposite of the expected value, so a key that matches no saved field
            // fails the test instead of passing by luck.
            bool got = !c.loaded;
            for (auto& fld : fresh.doc->profile.saved_fields())
                if (fld.key == key) got = *std::get<bool*>(fld.ptr);
            EXPECT_EQ(got, c.loaded) << key << " stored as kind " << static_cast<int>(c.stored.k);
        }
    }
}

// The clock is set to weekday 3, 14:25:36. Both weekdays are stored as NaN because a fresh profile
// has no stamps, and the training hour is removed on top. The load fills both stamps from the
// clock: the energy stamp gets all four parts, the training stamp just its weekday and hour.
TEST_F(save_file, a_save_without_stamps_gets_the_present_time_and_logs_it) {
    h.fake.time.set(3, 14, 25, 36);
    write_fresh_save();  // a fresh profile writes its unset stamps
    store.staged.erase("training_added_h");
    doc.save_file.load();
    EXPECT_EQ(h.fake.dev.lines,
              (strings{"Game loaded.", "No recognizable date", "No recognizable training date"}));
    EXPECT_EQ(doc.profile.energy_added_d, 3);
    EXPECT_EQ(doc.profile.energy_added_h, 14);
    EXPECT_EQ(doc.profile.energy_added_m, 25);
    EXPECT_EQ(doc.profile.energy_added_s, 36);
    EXPECT_EQ(doc.profile.training_added_d, 3);
    EXPECT_EQ(doc.profile.training_added_h, 14);
}

// A number as weekday keeps the whole stamp, whatever the hour looks like: weekday 5 with a
// missing hour loads as 5 and NaN, not as the present hour. A weekday that is no number discards
// the hour as well, so a stored hour of 9 gives way to 14 from the clock. Weekday 0 must pass, so
// a test for truth instead of for a number would be wrong.
TEST_F(save_file, a_stamp_is_judged_by_its_weekday_alone) {
    h.fake.time.set(3, 14, 25, 36);
    struct stamp_case {
        const char* what;
        stored_value d, h;
        const char* line;
        double d_after, h_after;
    };
    const stamp_case cases[] = {
        {"Sunday is a weekday like any other", n(0), n(23), "Data recognized! It's 0", 0, 23},
        {"a stored weekday stands even if its hour is missing", n(5), missing(), "Data recognized! It's 5", 5,
         NAN},
        {"a weekday that is a flag is no date", f(true), n(9), "No recognizable date", 3, 14},
        {"a damaged weekday is no date", damaged(), n(9), "No recognizable date", 3, 14},
        {"an unset weekday is no date", n(NAN), n(9), "No recognizable date", 3, 14},
    };
    for (const auto& c : cases) {
        game_harness fresh;
        // Each row has its own harness and so its own fake clock, which has to be set before the
        // load for the replaced stamps to read 3 and 14.
        fresh.fake.time.set(3, 14, 25, 36);
        fresh.doc->save_file.save();
        auto& s = fresh.fake.save.staged;
        for (auto [key, v] : {std::pair{"energy_added_d", c.d}, std::pair{"energy_added_h", c.h}}) {
            if (v.k == stored_value::kind::absent)
                s.erase(key);
            else
                s[key] = v;
        }
        // The training stamp is given a sound weekday in each row, so its log line is the same
        // throughout and only the energy line varies.
        s["training_added_d"] = n(1);
        s["training_added_h"] = n(2);
        fresh.fake.dev.lines.clear();
        fresh.doc->save_file.load();
        EXPECT_EQ(fresh.fake.dev.lines, (strings{"Game loaded.", c.line, "Data recognized! It's 1"}))
            << c.what;
        EXPECT_TRUE(same(fresh.doc->profile.energy_added_d, c.d_after)) << c.what;
        EXPECT_TRUE(same(fresh.doc->profile.energy_added_h, c.h_after)) << c.what;
    }
}

// Erasing clears both the staged values and the disk, but of the profile it resets energy alone,
// here from 4 to 100. Gems and beaten levels stay in memory, so a save made afterwards would write
// them again.
TEST_F(save_file, delete_wipes_every_key_and_leaves_the_profile_but_its_energy) {
    doc.profile.gems = 250;
    doc.profile.energy = 4;
    doc.profile.level_beaten[1] = true;
    write_fresh_save();
    doc.save_file.erase();

    EXPECT_EQ(h.fake.dev.lines, strings{"Game deleted."});
    EXPECT_TRUE(store.staged.empty());
    EXPECT_TRUE(store.disk.empty());
    EXPECT_EQ(doc.profile.energy, 100);
    EXPECT_EQ(doc.profile.gems, 250);
    EXPECT_TRUE(doc.profile.level_beaten[1]);

    // After it the next load finds nothing and the next start counts from 0.
    doc.profile.gems = 1;
    // The marker went with the other keys, so the load is refused and the gems stay at 1 instead
    // of going back to 250.
    doc.save_file.load();
    EXPECT_EQ(doc.profile.gems, 1);
    game_harness next;
    // Hands the wiped store to a second harness before start(), which is when the start count is
    // read. With its key gone the count begins at 0.
    next.fake.save = store;
    next.start();
    EXPECT_EQ(next.doc->profile.total_times_game_started, 0);
}

// Spoils everything but the marker, since without it nothing would be loaded and the test would
// merely see a fresh profile. It then goes through the real screens, so the code that shows the
// values has to cope with NaN as well as the load.
TEST_F(save_file, a_store_damaged_throughout_loads_into_a_playable_profile) {
    h.fake.time.set(2, 9, 0, 0);
    doc.save_file.save();
    for (auto& [key, v] : store.staged)
        if (key != "thereIsSave") v = damaged();
    // Level 2 is now beaten while its star count loads as NaN, a mix that a normal game does not
    // save. The level select still has to pick a picture for it, as checked at the end.
    store.staged["level_2_beaten"] = f(true);  // a won level whose stars are damaged

    extras::to_main_menu(h);
    h.tap("play_btn");
    EXPECT_EQ(doc.profile.energy, 100);
    EXPECT_EQ(doc.profile.premium_cash, 0);
    EXPECT_EQ(doc.profile.player_level, 1);
    EXPECT_FALSE(doc.profile.game_rated);
    EXPECT_EQ(doc.profile.energy_added_d, 2);
    EXPECT_EQ(doc.profile.training_added_d, 2);
    EXPECT_FALSE(doc.profile.level_beaten[1]);
    // This number has no repair of its own, so it stays NaN even in a profile that is otherwise
    // fit to play.
    EXPECT_TRUE(std::isnan(doc.profile.unlocked_soldiers));

    // The hub opens on it and refreshes without harm.
    ASSERT_EQ(h.screen_class(), "level_select");
    // Lets three seconds pass, so that work done on a timer also runs on the damaged profile
    // before the texts are read.
    h.advance(3000);
    EXPECT_EQ(extras::text_of(h, "lvl_txt"), "Lv.1");
    EXPECT_EQ(extras::text_of(h, "energy_txt"), "100/10");
    EXPECT_EQ(extras::variant_of(h, "icon_2"), 1);
    EXPECT_EQ(extras::variant_of(h, "icon_3"), 4);
}

// The value a dump gives a profile field, as the dump writes it; empty when it has none.
std::string dumped(const std::string& dump, const std::string& key) {
    const auto profile = dump.find("\"profile\"");
    auto at = dump.find("\"" + key + "\":", profile);
    if (profile == std::string::npos || at == std::string::npos) return "";
    // Steps over the key, its two quotes and the colon: for gems that is 4 + 3 = 7 characters.
    // This comes after the check for npos, since adding to npos would wrap round to a small, wrong
    // position.
    at += key.size() + 3;
    while (dump[at] == ' ') ++at;
    // The value ends at the first comma, closing brace or line break. If none follows, the length
    // is huge and substr cuts it off at the end of the text.
    return dump.substr(at, dump.find_first_of(",}\n", at) - at);
}

// A save as the game's first release wrote it (tests/fixtures/save_1.0: written by its
// write.sh through a script run): the store loads to the profile that build had saved.
TEST(save_keys, a_store_written_by_an_earlier_build_loads_to_the_profile_it_saved) {
    const auto fixture = std::filesystem::path(LANE_SOURCE_DIR) / "tests/fixtures/save_1.0";
    temp_dir dir;
    // The store opens a copy in a temporary directory, so whatever sqlite does to its file leaves
    // the fixture as it is for the next run.
    std::filesystem::copy_file(fixture / "aca.sqlite", dir.path / "aca.sqlite");
    std::vector<std::string> log;
    store::sqlite_store saved(dir.path, [&](const std::string& line) { log.push_back(line); });
    // Only saving is real here; sound, device, clock and random numbers stay fakes. The objects
    // are built by hand because the harness brings its own fake store. Locals are destroyed in
    // reverse order, so doc goes before the services and the clock it was given.
    fakes::platform_set fake;
    platform::services services{fake.sound, saved, fake.dev, fake.time, fake.rng};
    engine::scheduler clock;
    shell::game_root doc(services, clock, engine::stage::create(), wiring::switchboard(), {});
    doc.save_file.load();

    const std::string expected = read_text(fixture / "profile.json"), loaded = script::dump_game(doc);
    // Makes sure the fixture and the search both work before the loop relies on them.
    EXPECT_EQ(dumped(expected, "gems"), "1234");  // what the fixture's script set
    // Every saved field comes back as that build had it, but the two a load does not read: the
    // first-ever flag, which every save writes false, and the count of starts, read only at start-up.
    EXPECT_EQ(dumped(loaded, "game_started_first_time_ever"), "false");
    for (const auto& key : save_keys) {
        if (key == "thereIsSave" || key == "game_started_first_time_ever" || key == "totalTimesGameStarted")
            continue;
        // Needed beside the equality check: a key found in neither dump gives two empty strings,
        // which would compare equal and hide the gap.
        EXPECT_NE(dumped(expected, key), "") << key;
        EXPECT_EQ(dumped(loaded, key), dumped(expected, key)) << key;
    }
    // The sqlite store reports through the callback that fills this log, so an empty log means
    // that it had nothing to say about the older file.
    EXPECT_TRUE(log.empty());
}

}  // namespace
