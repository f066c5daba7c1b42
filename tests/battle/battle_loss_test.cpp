#include <gtest/gtest.h>

#include "battle_fixture.h"

namespace battle_test {
namespace {

struct loss_board : battle_fixture {
    // Loses campaign level n with nothing placed, and returns its board.
    std::shared_ptr<engine::item> lose_level(int n) {
        if (b) b->remove_from_parent();
        doc.profile.cur_level = n;
        open_level(n);
        return lose();
    }
    std::shared_ptr<engine::item> lose() {
        for (int life = 0; life < 3; ++life) b->decrease_life();
        ticks(10);
        return dialog("game_over_screen");
    }
    bool shown(const std::shared_ptr<engine::item>& board, const char* button) {
        auto it = board->find(button);
        return it->visible && it->takes_taps;
    }
};

// The Replay starts the level again as the win board's restart does: no energy, no save.
TEST_F(loss_board, replay_starts_the_same_level_without_energy_or_a_save) {
    doc.profile.energy = 4;
    auto board = lose_level(3);
    ASSERT_TRUE(shown(board, "mc/replay_btn"));
    auto commits = h.fake.save.commits;
    tap(board->find("mc/replay_btn"));
    EXPECT_EQ(h.screen_class(), "level_3_screen");
    EXPECT_FALSE(b->on_stage());
    EXPECT_EQ(doc.profile.energy, 4);
    EXPECT_EQ(h.fake.save.commits, commits);
    EXPECT_EQ(doc.profile.cur_level, 3);
}

// A quest battle has no Replay; the tap where it would be goes back as anywhere else on the board.
TEST_F(loss_board, a_lost_quest_has_no_replay_and_any_tap_goes_back) {
    doc.profile.cur_level = 100;
    open_quest(4);
    auto board = lose();
    EXPECT_FALSE(shown(board, "mc/replay_btn"));
    EXPECT_FALSE(shown(board, "mc/relaxed_btn"));
    tap(board->find("mc/replay_btn"));
    EXPECT_EQ(h.screen_class(), "level_select");
}

TEST_F(loss_board, the_tip_tells_the_first_thing_that_lost_the_battle) {
    auto board = lose_level(2);
    EXPECT_NE(board->find("mc/tip_txt")->text.find("money\nmaker"), std::string::npos);

    b->remove_from_parent();
    open_level(2);
    auto maker = std::make_shared<fake_soldier>(game, 7);
    maker->cls = "soldier_07";
    b->add_child(maker);
    b->soldiers_array.push_back(maker);
    auto walker = std::make_shared<fake_zombie>(game, 1);
    walker->y = battle::lane_y[1];
    b->add_child(walker);
    b->zombies_array.push_back(walker);
    board = lose();
    EXPECT_NE(board->find("mc/tip_txt")->text.find("every\nlane"), std::string::npos);
}

// Two losses of one level bring the offer, once ever; taking it turns relaxed mode on and replays.
TEST_F(loss_board, two_losses_of_one_level_offer_relaxed_mode_once) {
    EXPECT_FALSE(shown(lose_level(2), "mc/relaxed_btn"));
    EXPECT_FALSE(shown(lose_level(3), "mc/relaxed_btn")) << "a loss of another level counts for that level";
    auto board = lose_level(2);
    ASSERT_TRUE(shown(board, "mc/relaxed_btn"));
    EXPECT_TRUE(doc.play_settings.relaxed_offered);
    EXPECT_EQ(doc.play_settings.losses[2], 2);
    EXPECT_FALSE(doc.play_settings.relaxed);
    tap(board->find("mc/relaxed_btn"));
    EXPECT_TRUE(doc.play_settings.relaxed);
    auto* next = dynamic_cast<battle::level_screen*>(doc.screens.shown_screen());
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(next->cls, "level_2_screen");
    EXPECT_TRUE(next->relaxed());
    EXPECT_EQ(next->money, 2 * battle::campaign_level(2).money);

    doc.play_settings.relaxed = false;
    EXPECT_FALSE(shown(lose_level(2), "mc/relaxed_btn")) << "offered once only";
}

}  // namespace
}  // namespace battle_test

namespace battle_test {
namespace {

// A gem that credits itself after the board came up (the first halted second) shows on the board
// as on the top bar.
TEST_F(loss_board, the_board_and_the_top_bar_agree_on_what_came_in_after_the_end) {
    doc.profile.gems = 10;
    auto board = lose_level(2);
    EXPECT_EQ(board->find("mc/gems_txt")->text, "+0");
    doc.profile.gems += 5;
    EXPECT_EQ(board->find("mc/gems_txt")->text, "+5");
    EXPECT_EQ(b->find("hud_mc/gems_txt")->text, "15");
    b->remove_me();
    doc.profile.gems += 5;
    EXPECT_EQ(board->find("mc/gems_txt")->text, "+5") << "a board that has left watches nothing";
}

}  // namespace
}  // namespace battle_test
