// Leaving the game mid-battle, and the HUD's pause button: both halt a running battle under the
// pause, and neither stacks a pause on anything that already holds the battle.
#include <gtest/gtest.h>

#include <string>

#include "battle_fixture.h"

namespace battle_test {
namespace {

// The using lines make the fixture's protected members public. The set-ups of the holder cases are
// plain functions outside the class that get a leaving&, so a member they start to use needs its
// own line here.
struct leaving : battle_fixture {
    // What the cases' set-ups below use.
    using battle_fixture::b;
    using battle_fixture::doc;
    using battle_fixture::h;
    using battle_fixture::open_level;
    using battle_fixture::open_quest;
    using battle_fixture::seconds;
    using battle_fixture::tap;
    using battle_fixture::win;
    // Counts the pauses instead of looking one up, because a lookup stops at the first and would
    // miss a second stacked on it.
    int pauses() const {
        int n = 0;
        for (auto& c : b->children()) n += c->cls == "pause_screen";
        return n;
    }
};

TEST_F(leaving, a_running_battle_left_out_of_sight_is_found_halted_under_the_pause) {
    open_level(2);
    seconds(4);
    ASSERT_TRUE(b->running());
    // The signal that the game went out of sight. It must halt the battle at once, with no time
    // passing in between.
    h.stage->hidden();
    EXPECT_EQ(pauses(), 1);
    EXPECT_FALSE(b->running());
    // The battle's two spawn counters, kept to compare after a minute: a halted battle must not
    // catch up on the time spent away.
    const double spawn_clock = b->zombie_timer, gate = b->able_timer;
    seconds(60);
    EXPECT_EQ(b->zombie_timer, spawn_clock);
    EXPECT_EQ(b->able_timer, gate);
    // Four running seconds were too few for a first zombie, and the minute under the pause must
    // not bring one either.
    EXPECT_TRUE(spawns.empty());
    tap(dialog("pause_screen")->find("mc/cont_btn"));
    EXPECT_TRUE(b->running());
}

// What already holds the battle when the game goes out of sight: it stays, and no pause joins it.
struct holder_case {
    const char* name;
    // A plain function pointer, so the lambdas in the table can capture nothing and get the
    // fixture as their argument.
    void (*set_up)(leaving&);
    const char* still_up;  // the dialog holding the battle
    // 1 where the holder is itself the pause, 0 for the other dialogs.
    int pauses;
};

class holders : public leaving, public ::testing::WithParamInterface<holder_case> {};

TEST_P(holders, keep_the_battle_and_get_no_pause_on_top) {
    const auto& c = GetParam();
    c.set_up(*this);
    // Makes sure the set-up really brought its dialog up; without this a wrong set-up would test
    // some other state.
    ASSERT_NE(dialog(c.still_up), nullptr);
    h.stage->hidden();
    // Gives a pause that came late the time to appear before the count.
    seconds(5);
    EXPECT_EQ(pauses(), c.pauses);
    EXPECT_NE(dialog(c.still_up), nullptr);
    EXPECT_FALSE(b->running());
}

INSTANTIATE_TEST_SUITE_P(battle, holders,
                         ::testing::Values(holder_case{"a_pause_already_up_stays_the_only_one",
                                                       [](leaving& t) {
                                                           t.open_level(2);
                                                           // The back key opens the pause, so here the game
                                                           // goes out of sight with one already up.
                                                           t.h.stage->key_down(engine::key::back);
                                                       },
                                                       "pause_screen", 1},
                                           holder_case{"the_placing_tutorial_of_level_1",
                                                       [](leaving& t) {
                                                           t.open_level(1);
                                                           // The tutorial is not there from the start; three
                                                           // running seconds bring it up.
                                                           t.seconds(3);
                                                       },
                                                       "tutorial_04", 0},
                                           holder_case{"the_battle_money_dialog_of_the_quest_battle",
                                                       [](leaving& t) {
                                                           t.open_quest(1);
                                                           t.tap("add_btn");
                                                       },
                                                       "buy_screen_coins", 0},
                                           holder_case{"the_level_done_board_of_a_won_battle",
                                                       [](leaving& t) {
                                                           // Nothing is left to unlock at level 6, so the win
                                                           // shows the level-done board and not the unlock
                                                           // dialog.
                                                           t.doc.profile.unlocked_soldiers = 6;
                                                           t.open_level(6);
                                                           t.win();
                                                       },
                                                       "level_done_mc", 0},
                                           holder_case{"the_board_of_a_lost_battle",
                                                       [](leaving& t) {
                                                           t.open_level(2);
                                                           // With a single life left, one leak is enough to
                                                           // lose.
                                                           t.b->lives = 1;
                                                           t.b->decrease_life();
                                                       },
                                                       "game_over_screen", 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(leaving, mere_focus_loss_pauses_nothing) {
    open_level(2);
    // Losing focus leaves the game in sight, unlike hidden() in the tests above, so the battle
    // runs on.
    h.stage->focus(false);
    EXPECT_EQ(pauses(), 0);
    EXPECT_TRUE(b->running());
}

TEST_F(leaving, the_pause_button_opens_the_back_keys_pause) {
    open_level(2);
    auto button = b->child("pause_btn");
    ASSERT_NE(button, nullptr);
    tap(button);
    EXPECT_EQ(pauses(), 1);
    EXPECT_FALSE(b->running());
    tap(dialog("pause_screen")->find("mc/cont_btn"));
    EXPECT_TRUE(b->running());
}

TEST_F(leaving, a_tap_on_the_pause_button_during_the_level_end_board_does_nothing) {
    doc.profile.unlocked_soldiers = 6;
    open_level(6);
    win();
    // Lets the board finish sliding in, so the tap meets it at rest.
    ticks(10);
    auto board = dialog("level_done_mc");
    ASSERT_NE(board, nullptr);
    // The tap goes to the button's place on the screen, and whatever lies in front there may take
    // it. The result must be the same: no pause.
    tap(b->child("pause_btn"));
    EXPECT_EQ(pauses(), 0);
    // Compares the object itself, so a board closed and opened anew would not pass.
    EXPECT_EQ(dialog("level_done_mc"), board);
    EXPECT_TRUE(b->ended());
}

}  // namespace
}  // namespace battle_test
