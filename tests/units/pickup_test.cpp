/*
 * Checks how money and gems lying on the battlefield are collected, kept within reach and
 * animated, and how the gem indicator fades. Collected money goes to the battle and gems to the
 * profile, so the tests read both totals along with the cash sound. A pickup can be collected by a
 * tap, a sliding finger or a halted battle, and it must pay once whichever comes first.
 */
#include "units/pickup.h"

#include <gtest/gtest.h>

#include "fake_battle.h"

namespace units_test {
namespace {

class pickups : public ::testing::Test, public field {
protected:
    std::shared_ptr<units::money_anim> money_at(double x, double y, double money = 40) {
        auto p = std::make_shared<units::money_anim>(game);
        p->money = money;
        battle->add_child(p);
        p->x = x;
        p->y = y;
        return p;
    }
    std::shared_ptr<units::gem_anim> gem_at(double x, double y, double quantity = 5) {
        auto p = std::make_shared<units::gem_anim>(game);
        p->quantity = quantity;
        battle->add_child(p);
        p->x = x;
        p->y = y;
        return p;
    }
    // A point on the drawn pickup that stands at (x, y).
    static constexpr double over_y(double y) { return y - 20; }
};

TEST_F(pickups, a_halted_battle_collects_them_silently_after_their_first_second) {
    battle->money = 100;
    halt();
    auto cash = money_at(400, 300);
    auto gem = gem_at(500, 300, 15);
    // Nothing in the fixture fills this list: the pickups enter themselves when added to the
    // battle, in that order.
    EXPECT_EQ(battle->money_array, (std::vector<std::shared_ptr<engine::item>>{cash, gem}));
    clock.advance(999);
    EXPECT_EQ(cash->parent(), battle.get());
    EXPECT_DOUBLE_EQ(battle->money, 100);
    clock.advance(1);
    EXPECT_EQ(cash->parent(), nullptr);
    EXPECT_EQ(gem->parent(), nullptr);
    EXPECT_DOUBLE_EQ(battle->money, 140);
    EXPECT_DOUBLE_EQ(profile.gems, 15);
    EXPECT_EQ(sounds("cashSound"), 0);
    clock.advance(5000);
    EXPECT_DOUBLE_EQ(battle->money, 140);
    EXPECT_DOUBLE_EQ(profile.gems, 15);
}

TEST_F(pickups, a_finger_sliding_over_them_collects_each_once) {
    auto first = money_at(400, 300);
    auto second = gem_at(460, 300);
    stage->pointer_move(300, over_y(300));
    stage->pointer_move(400, over_y(300));
    stage->pointer_move(460, over_y(300));
    EXPECT_EQ(first->parent(), nullptr);
    EXPECT_EQ(second->parent(), nullptr);
    // The first pickup has already left the battle, but the test still holds it, so its handler
    // can run again; the total must stay at 40.
    first->on_tap();  // a tap arriving after the slide
    EXPECT_DOUBLE_EQ(battle->money, 40);
    EXPECT_DOUBLE_EQ(profile.gems, 5);
    EXPECT_EQ(sounds("cashSound"), 2);
}

TEST_F(pickups, a_tap_collects_and_the_tap_handler_alone_does_too) {
    auto tapped = gem_at(400, 300);
    tap_at(400, over_y(300));
    EXPECT_EQ(tapped->parent(), nullptr);
    auto handler_only = money_at(200, 300);
    handler_only->on_tap();
    handler_only->on_pointer_enter();
    EXPECT_DOUBLE_EQ(profile.gems, 5);
    EXPECT_DOUBLE_EQ(battle->money, 40);
    EXPECT_EQ(sounds("cashSound"), 2);
}

TEST_F(pickups, they_come_back_within_reach_and_to_the_top_each_running_second) {
    auto low = gem_at(810, 485);
    // Added after the gem and so drawn above it, this item makes the check on the last child
    // meaningful: the gem has to move itself back to the end.
    auto later = std::make_shared<engine::item>();
    battle->add_child(later);
    clock.advance(1000);
    EXPECT_DOUBLE_EQ(low->x, 750);
    EXPECT_DOUBLE_EQ(low->y, 400);
    EXPECT_EQ(battle->children().back(), low);
}

TEST_F(pickups, the_picture_arrives_once_then_loops_its_last_seven) {
    auto p = money_at(400, 300);
    std::vector<int> frames;
    for (int i = 0; i < 30; ++i) {
        ticks(1);
        frames.push_back(mc(*p).pic.frame);
    }
    std::vector<int> expected;
    // Thirty ticks are 20 frames of arrival, one full loop of 7 from 14 to 20, and the first 3 of
    // the next loop.
    for (int f = 1; f <= 20; ++f) expected.push_back(f);
    for (int f = 14; f <= 20; ++f) expected.push_back(f);
    for (int f = 14; f <= 16; ++f) expected.push_back(f);
    EXPECT_EQ(frames, expected);
}

TEST_F(pickups, the_gem_indicator_waits_150_ticks_then_fades_and_fades_again_when_refilled) {
    auto indicator = units::make_gem_indicator(game);
    battle->add_child(indicator);
    ticks(151);
    EXPECT_DOUBLE_EQ(indicator->opacity, 1);
    ticks(1);
    EXPECT_NEAR(indicator->opacity, 0.985, 1e-9);
    // At 0.015 a tick the indicator is empty after 67 ticks, so the remaining ones show that
    // opacity stops at 0. Refilling it brings no second wait: the very next tick fades it again.
    ticks(100);
    EXPECT_DOUBLE_EQ(indicator->opacity, 0);
    indicator->opacity = 1;  // a level-up
    ticks(1);
    EXPECT_NEAR(indicator->opacity, 0.985, 1e-9);
}

}  // namespace
}  // namespace units_test
