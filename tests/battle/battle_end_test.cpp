// How a battle ends: the win with its unlock, reward and plain branches, the quest win, the loss.
#include <cmath>

#include "battle/battle_dialogs.h"
#include "battle/battle_fixture.h"
#include "shell/game_root.h"

namespace {

using battle_test::battle_fixture;
using strings = std::vector<std::string>;

// One win: the profile and lives it starts from, the first dialog it must show, and what the
// profile must hold once the level-done board is up.
struct end_case {
    const char* name;
    int level;
    double unlocked_before;
    // Whether the two one-time rewards were already paid before this win.
    bool lvl5_paid, lvl7_paid;
    double lives;
    const char* dialog;  // what the win shows first
    double gems_paid;
    double stars;  // recorded once level_done_mc is up
    double unlocked_after;
    bool lvl5_after, lvl7_after;
};

class end_branches : public battle_fixture, public ::testing::WithParamInterface<end_case> {};

// Follows a win from its first board to the level-done board. The save is checked while the first
// board is still up, the profile after the tap that leads on.
TEST_P(end_branches, a_win_pays_records_and_shows_its_dialogs) {
    const auto& c = GetParam();
    doc.profile.unlocked_soldiers = c.unlocked_before;
    doc.profile.reward_shown_lvl5 = c.lvl5_paid;
    doc.profile.reward_shown_lvl7 = c.lvl7_paid;
    doc.profile.gems = 10;
    open_level(c.level);
    b->lives = c.lives;
    win();

    auto first = dialog(c.dialog);
    ASSERT_NE(first, nullptr);
    EXPECT_FALSE(b->running());
    EXPECT_EQ(doc.profile.gems, 10 + c.gems_paid);
    // The first board saved the outcome as it showed: the gems, and the win its tap records.
    auto disk = [&](const std::string& key) { return h.fake.save.disk[key]; };
    const std::string level = std::to_string(c.level);
    EXPECT_EQ(h.fake.dev.lines, strings{"Game saved."});
    EXPECT_TRUE(disk("level_" + level + "_beaten").is_true());
    EXPECT_EQ(disk("gems").number, 10 + c.gems_paid);
    EXPECT_EQ(disk("reward_shown_lvl5").is_true(), c.lvl5_after);
    EXPECT_EQ(disk("reward_shown_lvl7").is_true(), c.lvl7_after);
    if (std::string(c.dialog) != "level_done_mc") {
        // Checked before the tap: the save must already hold the stars and the unlock, or a player
        // who quits on this board would lose them.
        EXPECT_EQ(disk("level_" + level + "_stars").number, 3);
        EXPECT_EQ(disk("unlocked_soldiers").number, c.unlocked_after);
        tap_dialog(c.dialog);
        EXPECT_EQ(dialog(c.dialog), nullptr);
    }
    auto done = dialog("level_done_mc");
    ASSERT_NE(done, nullptr);
    EXPECT_TRUE(doc.profile.level_beaten[c.level]);
    // A win that shows an unlock or reward first records 3 stars whatever its lives; a plain win
    // records the lives left. Level 1 with 2 lives gives 3 stars the first time and 2 later.
    EXPECT_EQ(doc.profile.level_stars[c.level], c.stars);
    // Not the recorded stars: the first win of level 1 with 2 lives shows 2 here while the profile
    // holds 3.
    EXPECT_EQ(done->find("mc/mc")->pic.variant, c.lives);  // the stars shown are the lives left
    EXPECT_TRUE(c.unlocked_after == doc.profile.unlocked_soldiers ||
                (std::isnan(c.unlocked_after) && std::isnan(doc.profile.unlocked_soldiers)));
    EXPECT_EQ(doc.profile.reward_shown_lvl5, c.lvl5_after);
    EXPECT_EQ(doc.profile.reward_shown_lvl7, c.lvl7_after);
    EXPECT_FALSE(b->running());
}

// Stands for an unlock count that is not a number. Winning level 8 must replace it with a proper
// 6.
const double damaged = std::nan("");

// No row sets level_beaten: what makes a win a first one here is the unlock count or the reward
// flag. An unlock sets the count instead of adding to it, so level 2 turns 1 into 3, and a higher
// count stays. Level 3 pays 350 even with both flags set. Levels 9 and 10 set the lvl7 flag, and
// level 7 pays nothing once that is set.
INSTANTIATE_TEST_SUITE_P(levels, end_branches,
                         ::testing::Values(end_case{"level_1_first_win_unlocks_type_2", 1, 1, false, false, 2,
                                                    "unlocked_mc", 0, 3, 2, false, false},
                                           end_case{"level_1_later_win_records_the_lives", 1, 2, false, false,
                                                    2, "level_done_mc", 0, 2, 2, false, false},
                                           end_case{"level_2_first_win_with_one_life", 2, 1, false, false, 1,
                                                    "unlocked_mc", 0, 3, 3, false, false},
                                           end_case{"level_4_with_more_unlocked_keeps_them", 4, 5, false,
                                                    false, 3, "level_done_mc", 0, 3, 5, false, false},
                                           end_case{"level_8_with_a_damaged_count_unlocks", 8, damaged, false,
                                                    false, 2, "unlocked_mc", 0, 3, 6, false, false},
                                           end_case{"level_6_with_a_count_far_too_high_stays", 6, 99, false,
                                                    false, 1, "level_done_mc", 0, 1, 99, false, false},
                                           end_case{"level_3_pays_at_every_win", 3, 6, true, true, 1,
                                                    "reward_mc", 350, 3, 6, true, true},
                                           end_case{"level_5_first_win_pays_500", 5, 6, false, false, 2,
                                                    "reward_mc2", 500, 3, 6, true, false},
                                           end_case{"level_5_paid_before_is_plain", 5, 6, true, false, 2,
                                                    "level_done_mc", 0, 2, 6, true, false},
                                           end_case{"level_9_before_level_7_takes_the_shared_reward", 9, 6,
                                                    false, false, 3, "reward_mc3", 500, 3, 6, false, true},
                                           end_case{"level_7_after_the_shared_reward_is_plain", 7, 6, false,
                                                    true, 2, "level_done_mc", 0, 2, 6, false, true},
                                           end_case{"level_10_first_win_pays_500", 10, 6, false, false, 1,
                                                    "reward_mc3", 500, 3, 6, false, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(battle_fixture, the_unlock_dialog_announces_the_new_soldier_when_shown) {
    open_level(2);
    // Cleared after the battle has opened, so the true checked below has to come from the win and
    // its dialog.
    doc.profile.new_soldier = false;
    win();
    auto unlock = dialog<battle::unlocked_mc>("unlocked_mc");
    ASSERT_NE(unlock, nullptr);
    EXPECT_EQ(unlock->item_number, 3);
    // The picture is numbered one below the soldier type: type 3 shows variant 2.
    EXPECT_EQ(unlock->find("mc")->pic.variant, 2);
    EXPECT_EQ(doc.profile.unlocked_soldiers, 3);
    EXPECT_TRUE(doc.profile.new_soldier);
}

TEST_F(battle_fixture, the_win_waits_for_the_last_zombie_to_leave_the_field) {
    open_level(2);
    auto z = std::make_shared<battle_test::fake_zombie>(game, 1);
    // The zombie has to be both a child of the battle and in its array, as a spawned one would be.
    // The fake's remove_me just detaches it from its parent, so the battle must notice the
    // departure by itself.
    b->add_child(z);
    b->zombies_array.push_back(z);
    last_turn_next();
    seconds(1);
    // The last spawn turn has passed and the end watch runs, but with a zombie on the field the
    // battle must go on, here for 90 more ticks.
    ASSERT_TRUE(b->end_watch_running());
    ticks(90);
    EXPECT_EQ(dialog("unlocked_mc"), nullptr);
    EXPECT_TRUE(b->running());

    b->halt();  // the watch goes on while halted
    z->remove_me();
    // Remembers how many sounds have played, so the comparison below covers those of the win alone
    // and also fixes their order.
    auto from = h.fake.sound.plays.size();
    ticks(1);
    EXPECT_NE(dialog("unlocked_mc"), nullptr);
    EXPECT_FALSE(b->end_watch_running());
    auto names = h.fake.sound.names();
    EXPECT_EQ(strings(names.begin() + static_cast<std::ptrdiff_t>(from), names.end()),
              (strings{"LevelStartSound", "winSound"}));
}

TEST_F(battle_fixture, the_level_done_dialog_sounds_the_win_again_and_slides_to_rest) {
    // With all six types unlocked level 4 has nothing to unlock, so the win goes straight to the
    // level-done board.
    doc.profile.unlocked_soldiers = 6;
    open_level(4);
    win();
    auto done = dialog("level_done_mc");
    ASSERT_NE(done, nullptr);
    // Once for the win and once more for the board. A win that shows the unlock dialog first plays
    // each of the two sounds once up to that point.
    EXPECT_EQ(sounds("winSound"), 2);
    EXPECT_EQ(sounds("LevelStartSound"), 2);
    // Ten ticks are enough for the slide to end at its resting height.
    ticks(10);
    EXPECT_EQ(done->find("mc")->y, 15);
}

TEST_F(battle_fixture, the_last_life_loses_the_battle_and_hides_the_zombies_left) {
    open_level(2);
    auto walker = std::make_shared<battle_test::fake_zombie>(game, 2);
    b->add_child(walker);
    b->zombies_array.push_back(walker);
    // The battle starts with three lives: two leaks leave one and raise no board, the third ends
    // it.
    for (int leak = 1; leak <= 2; ++leak) {
        b->decrease_life();
        EXPECT_EQ(dialog("game_over_screen"), nullptr);
    }
    EXPECT_EQ(b->lives, 1);
    EXPECT_EQ(walker->opacity, 1);
    b->decrease_life();
    EXPECT_EQ(b->lives, 0);
    EXPECT_EQ(walker->opacity, 0);
    EXPECT_NE(dialog("game_over_screen"), nullptr);
    EXPECT_EQ(h.fake.dev.lines, strings{"Game saved."});  // what the lost battle earned is kept
    EXPECT_EQ(sounds("lossSound"), 1);
    EXPECT_FALSE(b->running());
    EXPECT_FALSE(b->clock_running());

    // An empty field after the loss is no win.
    walker->remove_me();
    // Sets up all that a win needs, an empty field and a due last turn. The second is called by
    // hand because the loss stopped the battle's clock, and time alone might not bring one.
    last_turn_next();
    b->resume();
    b->on_second();
    ticks(5);
    EXPECT_EQ(dialog("level_done_mc"), nullptr);
    EXPECT_EQ(dialog("unlocked_mc"), nullptr);
    EXPECT_FALSE(doc.profile.level_beaten[2]);

    // A tap on the notice leads to the level select, which saves.
    b->halt();
    // The loss has already saved, so the leaving is measured against the count taken here.
    auto commits = h.fake.save.commits;
    tap_dialog("game_over_screen");
    EXPECT_EQ(h.screen_class(), "level_select");
    EXPECT_EQ(h.fake.save.commits, commits + 1);
    EXPECT_FALSE(b->on_stage());
}

// The result boards say which battle it was and what it brought: experience added and gems
// gained in this battle only, however they came (here a gem pickup's worth and a level-up's).
TEST_F(battle_fixture, the_result_boards_name_the_battle_and_what_it_earned) {
    // The starting totals are not zero, so a board that showed totals instead of gains would fail.
    doc.profile.gems = 40;
    doc.profile.experience = 80;
    doc.profile.gem_exp_needed = 90;
    open_level(4);
    // 80 + 7 + 5 = 92 passes the 90 needed, yet the board must say +12: a level-up takes nothing
    // off the experience shown as earned.
    b->add_experience(7);
    b->add_experience(5);   // passes 90: a player level and its gem
    doc.profile.gems += 3;  // as a collected gem pickup adds them
    win();
    tap_dialog("unlocked_mc");  // a first win of level 4 brings its soldier first
    auto done = dialog("level_done_mc");
    ASSERT_NE(done, nullptr);
    EXPECT_EQ(done->find("mc/level_txt")->text, "Level 4");
    EXPECT_EQ(done->find("mc/exp_txt")->text, "+12");
    EXPECT_EQ(done->find("mc/gems_txt")->text, "+" + profile::num(doc.profile.gems - 40));
    // At least 3 from the pickup and 1 from the level-up. The text above is compared with the
    // profile's real gain, so the exact sum is left open.
    EXPECT_GE(doc.profile.gems - 40, 4);

    // A second battle on the same profile has to count from zero again.
    b->remove_me();
    open_quest(7);
    for (int life = 0; life < 3; ++life) b->decrease_life();
    auto over = dialog("game_over_screen");
    ASSERT_NE(over, nullptr);
    EXPECT_EQ(over->find("mc/level_txt")->text, "Quest 7");
    EXPECT_EQ(over->find("mc/exp_txt")->text, "+0");
    EXPECT_EQ(over->find("mc/gems_txt")->text, "+0");
}

TEST_F(battle_fixture, a_quest_win_pays_its_reward_as_quest_experience_and_marks_the_quest) {
    doc.profile.experience = 0;
    doc.profile.gem_exp_needed = 90;
    open_quest(20);
    EXPECT_EQ(b->cls, "level_quest_screen");
    EXPECT_EQ(b->money, 150);
    EXPECT_EQ(b->quest_num, 20);
    win();
    EXPECT_EQ(h.fake.dev.lines, (strings{"Quest completed!", "Game saved."}));
    EXPECT_TRUE(h.fake.save.disk["quest_20_beaten"].is_true());
    // The figures fit a reward of 10000 with 90 spent on a level-up. The need then rises once,
    // from 90 to 135, although 9910 is still far above it.
    EXPECT_EQ(h.fake.save.disk["experience"].number, 9910);
    EXPECT_EQ(doc.profile.experience, 9910);
    EXPECT_EQ(doc.profile.gem_exp_needed, 135);
    EXPECT_EQ(doc.profile.player_level, 2);
    EXPECT_TRUE(doc.profile.quest_beaten[20]);
    EXPECT_FALSE(doc.profile.quest_beaten[19]);
    auto done = dialog("level_done_mc");
    ASSERT_NE(done, nullptr);
    EXPECT_EQ(done->find("mc/title_txt")->text, "Quest completed!");
    // The quest win must not mark a campaign level as beaten.
    for (int n = 1; n <= profile::level_count; ++n) EXPECT_FALSE(doc.profile.level_beaten[n]);

    // Nothing records a quest as a level, and the dialog's level buttons lead nowhere.
    b->add_level_done();
    int dialogs = 0;
    for (auto& c : b->children()) dialogs += c->cls == "level_done_mc";
    EXPECT_EQ(dialogs, 1);
    // A level number outside 1..10, with which neither restart nor next has a screen to open. The
    // menu button works all the same.
    doc.profile.cur_level = 100;
    tap(done->find("mc/restart_btn"));
    tap(done->find("mc/next_btn"));
    EXPECT_TRUE(b->on_stage());
    tap(done->find("mc/menu_btn"));
    EXPECT_EQ(h.screen_class(), "level_select");
}

struct leave_case {
    double cur_level;
    const char* button;
    const char* screen_after;  // empty: the battle stays
    // Compared when a new screen is expected; 0 means the level is not checked.
    double level_after;
};

TEST_F(battle_fixture, the_level_done_buttons_restart_go_on_or_leave) {
    // Next leads on from 7 but stays put at 8 and 10. The rows avoid level 3, which pays at every
    // win and would put its reward dialog before the level-done board.
    const leave_case cases[] = {{7, "next_btn", "level_8_screen", 8},
                                {8, "next_btn", "", 8},
                                {10, "next_btn", "", 10},
                                {4, "restart_btn", "level_4_screen", 4},
                                {100, "restart_btn", "", 100},
                                {std::nan(""), "restart_btn", "", 0},
                                {5, "menu_btn", "level_select", 0}};
    for (const auto& c : cases) {
        doc.profile.unlocked_soldiers = 6;
        // With both rewards paid and all six types unlocked, each row's win shows the level-done
        // board at once.
        doc.profile.reward_shown_lvl5 = doc.profile.reward_shown_lvl7 = true;
        open_level(profile::clamped_index(c.cur_level, 1, 10));
        // The battle needs a valid level to open, so the row's raw value, such as 100 or NaN, goes
        // in afterwards, in time for the button to read it.
        doc.profile.cur_level = c.cur_level;
        win();
        auto done = dialog("level_done_mc");
        ASSERT_NE(done, nullptr);
        tap(done->find(std::string("mc/") + c.button));
        if (*c.screen_after) {
            EXPECT_EQ(h.screen_class(), c.screen_after) << c.cur_level << " " << c.button;
            EXPECT_FALSE(b->on_stage());
            if (c.level_after) {
                EXPECT_EQ(doc.profile.cur_level, c.level_after);
            }
        } else {
            EXPECT_TRUE(b->on_stage()) << c.cur_level << " " << c.button;
            // A button that leads nowhere leaves the battle on the stage, where it would stand
            // beside the next row's battle.
            b->remove_me();
        }
    }
}

}  // namespace

// Gems lying on the field are credited in the halted battle's next second, after the board has
// saved: the board saves once more then, and only when they brought something.
TEST_F(battle_fixture, a_board_saves_again_for_the_gems_credited_after_it_showed) {
    for (double late_gems : {0.0, 7.0}) {
        doc.profile.unlocked_soldiers = 6;
        doc.profile.gems = 10;
        // The log is shared by both rounds, so it is emptied before each count.
        h.fake.dev.lines.clear();
        open_level(4);
        win();
        ASSERT_NE(dialog("level_done_mc"), nullptr);
        // Added after the board has made its first save, so these gems reach the disk only through
        // a second one.
        doc.profile.gems += late_gems;  // what a pickup credits on the halted battle
        // Two seconds instead of one: the first brings the extra save, and the other shows that no
        // third follows.
        seconds(2);
        EXPECT_EQ(h.fake.save.disk["gems"].number, 10 + late_gems);
        EXPECT_EQ(h.fake.dev.lines, strings(late_gems > 0 ? 2 : 1, "Game saved.")) << late_gems;
        b->remove_me();
    }
}
