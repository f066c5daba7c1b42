// Whole battles in the real game, driven by scripts; the dump and the save store tell the outcome.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "support/run_game.h"
#include "support/script_checks.h"

using namespace script_checks;

// The first dump is taken with the unlock notice up, before anything is dismissed. That notice
// covers the level-done dialog, so it is tapped away before the menu button. The fixed seed makes
// the random choices repeat from run to run.
TEST(battle_e2e, level_1_held_by_riflemen_is_won_and_the_level_select_saves_it_with_3_stars) {
    temp_dir dir;
    auto won = dir.path / "won.json", after = dir.path / "after.json";
    auto r = run_script(dir.path,
                        into_level_1 + hold_lane_3 + dump_line(won) + "tap unlocked_mc/dim\nwait 500\n" +
                            "tap level_done_mc/mc/menu_btn\n" + dump_line(after),
                        "--seed 7");
    // Stops here when the run failed, since the dumps may then be absent or incomplete; the log
    // tells why.
    ASSERT_EQ(r.status, 0) << r.log;

    auto d = read_text(won);
    EXPECT_TRUE(has(d, "\"screen\":\"level_1_screen\"")) << d.substr(0, 200);
    EXPECT_TRUE(has(d, "\"ended\":true"));
    EXPECT_TRUE(has(d, "\"lives\":3"));
    EXPECT_TRUE(has(d, "\"class\":\"unlocked_mc\""));
    auto zombies = list_of(d, "zombies");
    // Beaten zombies stay in the list: all five are counted, none is on screen, and all have the y
    // of lane 3, the lane being held.
    EXPECT_EQ(count(zombies, "\"class\":\"enemy_01\""), 5);
    EXPECT_EQ(count(zombies, "\"on_screen\":true"), 0);
    EXPECT_EQ(count(zombies, "\"y\":310"), 5);
    auto soldiers = list_of(d, "soldiers");
    EXPECT_EQ(count(soldiers, "\"class\":\"soldier_07\""), 2);
    EXPECT_EQ(count(soldiers, "\"class\":\"soldier_01\""), 3);
    EXPECT_GE(count(list_of(d, "pickups"), "\"class\":\"money_anim\""), 4);

    EXPECT_TRUE(has(read_text(after), "\"screen\":\"level_select\""));
    EXPECT_TRUE(stored(dir.path, "level_1_beaten").is_true());
    EXPECT_EQ(stored(dir.path, "level_1_stars").number, 3);
    // The battle began with one soldier type fewer than this: the unlock announced by the notice
    // has to reach the save too.
    EXPECT_EQ(stored(dir.path, "unlocked_soldiers").number, 2);
    EXPECT_FALSE(stored(dir.path, "level_2_beaten").is_true());
}

// Nothing stops the zombies, so the first three to cross cost the three lives and end the battle.
// The other two of the five are still on the field, which shows that the loss does not wait for
// the whole wave.
TEST(battle_e2e, level_1_without_soldiers_is_lost_after_three_leaks_and_saves_no_win) {
    temp_dir dir;
    auto lost = dir.path / "lost.json", after = dir.path / "after.json";
    auto r = run_script(dir.path,
                        into_level_1 + "wait 110000\n" + dump_line(lost) +
                            "wait 1000\ntap game_over_screen/dim\n" + dump_line(after),
                        "--seed 3");
    ASSERT_EQ(r.status, 0) << r.log;
    auto d = read_text(lost);
    EXPECT_TRUE(has(d, "\"class\":\"game_over_screen\""));
    EXPECT_TRUE(has(d, "\"lives\":0"));
    EXPECT_TRUE(has(d, "\"game_running\":false"));
    EXPECT_FALSE(has(d, "\"class\":\"level_done_mc\""));
    auto zombies = list_of(d, "zombies");
    EXPECT_EQ(count(zombies, "\"class\":\"enemy_01\""), 5);
    EXPECT_EQ(count(zombies, "\"on_screen\":true"), 2);  // the two that never reached the edge

    EXPECT_TRUE(has(read_text(after), "\"screen\":\"level_select\""));
    // Shows that a save was written at all; without it, the missing win below would prove nothing.
    EXPECT_TRUE(stored(dir.path, "thereIsSave").is_true());
    EXPECT_FALSE(stored(dir.path, "level_1_beaten").is_true());
}

// The run is dumped three times: with the money dialog open, paused after two back presses, and 40
// seconds after Continue. Each dump shows whether the battle was halted at that point.
TEST(battle_e2e, a_quest_battle_halts_for_its_money_dialog_and_for_one_pause_at_a_time) {
    temp_dir dir;
    auto shop = dir.path / "shop.json", paused = dir.path / "paused.json",
         running = dir.path / "running.json";
    auto r =
        run_script(dir.path,
                   "tap 400 240\ntap 400 240\ntap 400 240\ntap play_btn\nwait 500\nquest 3\nwait 2000\n"
                   "tap add_btn\n" +
                       dump_line(shop) +
                       "tap buy_screen_coins/mc/ok_btn\nwait 1000\n"
                       "tap some_mc/slot_01\ntap 385 350\nkey back\nkey back\nwait 3000\n" +
                       dump_line(paused) + "tap pause_screen/mc/cont_btn\nwait 40000\n" + dump_line(running),
                   "--seed 11");
    ASSERT_EQ(r.status, 0) << r.log;
    auto s = read_text(shop);
    EXPECT_TRUE(has(s, "\"screen\":\"level_quest_screen\""));
    EXPECT_TRUE(has(s, "\"quest_num\":3"));
    EXPECT_TRUE(has(s, "\"cur_level\":100"));
    EXPECT_TRUE(has(s, "\"game_running\":false"));
    EXPECT_TRUE(has(s, "\"class\":\"buy_screen_coins\""));

    auto p = read_text(paused);
    // Two back presses came before this dump, so a second pause would show up in the count.
    EXPECT_EQ(count(p, "\"class\":\"pause_screen\""), 1);
    EXPECT_TRUE(has(p, "\"money\":50"));
    // The tap was at y 350 but the soldier stands at 390: a tap anywhere in a cell places him at
    // the cell's own point.
    EXPECT_EQ(count(list_of(p, "soldiers"), "\"x\":385,\"y\":390"), 1);

    auto run = read_text(running);
    EXPECT_FALSE(has(run, "\"class\":\"pause_screen\""));
    EXPECT_TRUE(has(run, "\"game_running\":true"));
    // The class name is left open at the end on purpose, so zombies of different types count
    // together.
    EXPECT_GE(count(list_of(run, "zombies"), "\"class\":\"enemy_0"), 2);
}

// A window turned upright halts the game behind its notice: time stands, taps and keys go
// nowhere, focus may come and go, and once the window is wide again the battle goes on from
// exactly where it stood, nothing lost and nothing tapped.
TEST(battle_e2e, an_upright_window_halts_the_battle_until_it_is_wide_again) {
    temp_dir dir;
    auto before = dir.path / "before.json", turned = dir.path / "turned.json", back = dir.path / "back.json";
    auto r = run_script(dir.path,
                        into_level_1 + "tap some_mc/slot_07\ntap 105 110\nwait 45000\n" + dump_line(before) +
                            "window 480 800\nwait 30000\ntap some_mc/slot_07\ntap 175 110\nkey back\n"
                            "focus lost\nfocus gained\nwait 5000\n" +
                            dump_line(turned) + "window 800 480\nwait 1000\n" + dump_line(back),
                        "--seed 7");
    ASSERT_EQ(r.status, 0) << r.log;
    auto a = read_text(before), b = read_text(turned), c = read_text(back);
    // With an empty field the comparisons below would hold even if time had gone on.
    ASSERT_TRUE(has(a, "\"class\":\"enemy_01\"")) << "the test needs zombies on the field";
    // The lists are compared as text, so every dumped value of the units must be unchanged after
    // 35 seconds of waiting with the window upright.
    EXPECT_EQ(list_of(a, "zombies"), list_of(b, "zombies"));
    EXPECT_EQ(list_of(a, "soldiers"), list_of(b, "soldiers"));
    // One soldier was placed before the turn; a second tap pair aimed at the next cell while the
    // notice was up, and must have had no effect.
    EXPECT_EQ(count(list_of(b, "soldiers"), "\"class\":\"soldier_07\""), 1)
        << "the tap on the notice placed nothing";
    EXPECT_FALSE(has(b, "pause_screen")) << "nor did the back key pause";
    EXPECT_NE(list_of(b, "zombies"), list_of(c, "zombies")) << "wide again, the zombies walk on";
}

// A minimised window hides through SDL's own event: the battle comes back under the pause,
// with its clock stood still for as long as it was away.
TEST(battle_e2e, a_battle_whose_window_was_hidden_comes_back_paused_and_halted) {
    temp_dir dir;
    auto away = dir.path / "away.json", back = dir.path / "back.json";
    auto r = run_script(dir.path,
                        into_level_1 + "wait 2000\nwindow hidden\nwait 30000\n" + dump_line(away) +
                            "window shown\nwait 500\n" + dump_line(back),
                        "--seed 7");
    ASSERT_EQ(r.status, 0) << r.log;
    // Both dumps must agree: the pause is already there while the window is hidden, and showing
    // the window again neither closes it nor starts the battle.
    for (const auto& file : {away, back}) {
        auto d = read_text(file);
        EXPECT_TRUE(has(d, "\"class\":\"pause_screen\"")) << file;
        EXPECT_TRUE(has(d, "\"game_running\":false")) << file;
        EXPECT_EQ(count(list_of(d, "zombies"), "\"class\":\"enemy_01\""), 0) << "no zombie came meanwhile";
    }
}
