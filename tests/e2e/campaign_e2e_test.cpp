// The campaign around the battles, played through in the real game by scripts; the dumps and the
// save store tell what it did.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "support/run_game.h"
#include "support/script_checks.h"

using namespace script_checks;

namespace {

// Ends with a newline, as each piece of script must: the pieces are joined as plain text, and
// without it two lines would run into one. The last tap is on tutorial_05, after which a test can
// go on with a button of the level select.
const std::string to_level_select =
    "tap 400 240\ntap 400 240\ntap 400 240\ntap play_btn\nwait 500\ntap tutorial_05\n";

// Two riflemen on each of lanes 2 to 4, paid by the money a script line hands the battle.
const std::string hold_lanes_2_to_4 =
    "set money 1000\n"
    "tap some_mc/slot_01\ntap 105 190\ntap some_mc/slot_01\ntap 175 190\n"
    "tap some_mc/slot_01\ntap 105 270\ntap some_mc/slot_01\ntap 175 270\n"
    "tap some_mc/slot_01\ntap 105 350\ntap some_mc/slot_01\ntap 175 350\n";

}  // namespace

// With 89 experience and 99 gems the profile is just short of both the next level and the price of
// an upgrade, so winning level 1 must supply the rest. The upgrade is bought in the army screen,
// and level 1 is then entered again to look at a newly placed rifleman.
TEST(campaign_e2e, a_level_up_pays_the_gem_that_buys_an_upgrade_and_the_next_rifleman_is_stronger) {
    temp_dir dir;
    auto home = dir.path / "home.json", armed = dir.path / "armed.json", battle = dir.path / "battle.json";
    auto r =
        run_script(dir.path,
                   into_level_1 + "set experience 89\nset gems 99\n" + hold_lane_3 +
                       "tap unlocked_mc/dim\nwait 500\ntap level_done_mc/mc/menu_btn\n" + dump_line(home) +
                       "tap army_btn\nwait 100\ntap mc/plus_1\n" + dump_line(armed) + "tap back_btn\n" +
                       "tap icon_1\nwait 3100\ntap tutorial_04/mc/next_btn\ntap tutorial_04/mc/next_btn\n"
                       "tap tutorial_04/mc/next_btn\ntap tutorial_04/mc/next_btn\n"
                       "set money 200\ntap some_mc/slot_01\ntap 175 270\n" +
                       dump_line(battle),
                   "--seed 7");
    // The exit status comes first: after a failed run the dumps and the store would prove nothing.
    ASSERT_EQ(r.status, 0) << r.log;
    auto a = read_text(armed);
    EXPECT_TRUE(has(a, "\"screen\":\"army_screen\""));
    EXPECT_TRUE(has(a, "\"cur_sol\":1"));
    EXPECT_TRUE(has(a, "\"name\":\"bar_1\",\"class\":\"item\",\"variant\":2"));
    // The battle's level-up gem (and the gems picked up) made the 100 that leaving the army
    // screen saved as spent.
    EXPECT_EQ(stored(dir.path, "player_level").number, 2);
    EXPECT_EQ(stored(dir.path, "soldier_01_health").number, 2);
    // Picked-up gems leave the exact sum open, so the store is checked against the dump taken
    // before the purchase: 101 there must leave 1.
    const double gems_won = number_of(read_text(home), "gems");
    EXPECT_GE(gems_won, 100);
    EXPECT_EQ(stored(dir.path, "gems").number, gems_won - 100);
    auto b = read_text(battle);
    EXPECT_TRUE(has(b, "\"screen\":\"level_1_screen\""));
    // Matched as one unbroken piece, so that class, place, variant and health belong to the same
    // soldier; this leans on the order in which the dump writes its fields.
    EXPECT_TRUE(
        has(list_of(b, "soldiers"),
            "\"class\":\"soldier_01\",\"x\":175,\"y\":310,\"on_screen\":true,\"variant\":1,\"health\":30"))
        << list_of(b, "soldiers");
}

TEST(campaign_e2e, winning_quest_1_opens_quest_2) {
    temp_dir dir;
    auto won = dir.path / "won.json", list = dir.path / "list.json", second = dir.path / "second.json";
    auto r = run_script(dir.path,
                        to_level_select + "tap quests_btn\nwait 300\ntap mc/quest_01\nwait 100\n" +
                            hold_lanes_2_to_4 + "wait 150000\n" + dump_line(won) +
                            "tap level_done_mc/mc/menu_btn\ntap quests_btn\nwait 300\n" + dump_line(list) +
                            "tap mc/quest_02\n" + dump_line(second),
                        "--seed 5");
    ASSERT_EQ(r.status, 0) << r.log;
    auto w = read_text(won);
    EXPECT_TRUE(has(w, "\"screen\":\"level_quest_screen\""));
    EXPECT_TRUE(has(w, "\"class\":\"level_done_mc\""));
    EXPECT_TRUE(has(r.log, "Quest completed!"));
    EXPECT_TRUE(stored(dir.path, "quest_1_beaten").is_true());
    EXPECT_EQ(stored(dir.path, "energy").number, 8);  // quest 2's energy is saved as it starts

    auto l = read_text(list);
    // Variant 2 is the beaten quest, variant 1 the newly opened one.
    EXPECT_TRUE(has(l, "\"name\":\"quest_01\",\"class\":\"quest_01\",\"variant\":2"));
    EXPECT_TRUE(has(l, "\"name\":\"quest_02\",\"class\":\"quest_02\",\"variant\":1"));
    // Dumped before quest_02 is tapped, so the number has already moved on without that tap.
    EXPECT_TRUE(has(l, "\"quest_num\":2"));
    auto s = read_text(second);
    EXPECT_TRUE(has(s, "\"screen\":\"level_quest_screen\""));
    EXPECT_TRUE(has(s, "\"quest_num\":2"));
}

// Energy is set to 2, exactly what level 1 costs, so entering and leaving it drains the bar and
// the second tap on icon_1 meets level_locked. The refill costs 35: 40 becomes 5, while energy
// goes from 0 to 10.
TEST(campaign_e2e, drained_energy_is_refilled_with_cash_set_by_a_script_line) {
    temp_dir dir;
    auto refill = dir.path / "refill.json";
    auto r = run_script(
        dir.path,
        to_level_select +
            "set energy 2\ntap icon_1\nkey back\ntap pause_screen/mc/menu_btn\n"
            "set kestle_money 40\ntap icon_1\nwait 300\ntap level_locked/mc/refil_btn\nwait 300\n" +
            dump_line(refill) + "tap buy_screen_refill/mc/refil_btn\nwait 100\n",
        "--seed 2");
    ASSERT_EQ(r.status, 0) << r.log;
    auto d = read_text(refill);
    EXPECT_TRUE(has(d, "\"class\":\"buy_screen_refill\""));
    EXPECT_TRUE(has(d, "\"name\":\"money_txt\",\"class\":\"text\",\"x\":244,\"y\":232"));
    EXPECT_TRUE(has(d, "\"text\":\"40\""));
    EXPECT_EQ(stored(dir.path, "energy").number, 10);
    EXPECT_EQ(stored(dir.path, "kestle_money").number, 5);
}

// With no cash, the gem, refill and coin offers are each accepted once. Energy 0 makes quest 1
// turn the player away, which leads to the refill offer; energy 10 then lets level 1 start, whose
// pause dialog leads to the coins.
TEST(campaign_e2e, a_fresh_profile_s_trades_all_open_the_cash_notice) {
    temp_dir dir;
    auto gems = dir.path / "gems.json", refill = dir.path / "refill.json", coins = dir.path / "coins.json";
    auto r = run_script(
        dir.path,
        to_level_select + "tap gems_btn\nwait 300\ntap buy_screen_gems/mc/refil_btn\nwait 300\n" +
            dump_line(gems) +
            "tap cash_menu/mc/ok_btn\n"
            "tap quests_btn\nwait 300\nset energy 0\ntap mc/quest_01\nwait 300\n"
            "tap quest_deny/mc/refil_btn\nwait 300\ntap buy_screen_refill/mc/refil_btn\nwait 300\n" +
            dump_line(refill) +
            "tap cash_menu/mc/ok_btn\ntap mc/back_btn\nset energy 10\n"
            "set exp_tutorial_shown true\ntap icon_1\nwait 3100\n"
            "tap tutorial_04/mc/next_btn\ntap tutorial_04/mc/next_btn\ntap tutorial_04/mc/next_btn\n"
            "tap tutorial_04/mc/next_btn\nkey back\ntap pause_screen/mc/gold_btn\nwait 300\n"
            "tap buy_screen_coins/mc/refil_btn\nwait 300\n" +
            dump_line(coins),
        "--seed 4");
    ASSERT_EQ(r.status, 0) << r.log;
    for (const auto& file : {gems, refill, coins}) {
        auto d = read_text(file);
        // Exactly one: the notice is up, and the one from the trade before was closed by its OK.
        EXPECT_EQ(count(d, "\"class\":\"cash_menu\""), 1) << file;
        EXPECT_TRUE(has(d, "\"kestle_money\":0")) << file;
    }
    // The gem and refill offers are gone by the time the notice shows, unlike the coin offer.
    EXPECT_FALSE(has(read_text(gems), "\"class\":\"buy_screen_gems\""));
    EXPECT_FALSE(has(read_text(refill), "\"class\":\"buy_screen_refill\""));
    EXPECT_TRUE(has(read_text(coins), "\"class\":\"buy_screen_coins\""));  // waits beneath the notice
    // The battle under the pause dialog must not run on behind the two boards.
    EXPECT_TRUE(has(read_text(coins), "\"game_running\":false"));
}
