#include "units/money_maker.h"

#include <gtest/gtest.h>

#include "fake_battle.h"
#include "units/pickup.h"

namespace units_test {
namespace {

class money_makers : public ::testing::Test, public field {};

TEST_F(money_makers, drop_40_every_17_running_seconds) {
    auto m = place(7, 300, lane_3);
    clock.advance(16999);
    EXPECT_TRUE(on_field<units::money_anim>().empty());
    clock.advance(1);
    auto drops = on_field<units::money_anim>();
    ASSERT_EQ(drops.size(), 1u);
    EXPECT_DOUBLE_EQ(drops[0]->money, 40);
    EXPECT_DOUBLE_EQ(drops[0]->x, 325);
    EXPECT_DOUBLE_EQ(drops[0]->y, 315);
    ASSERT_EQ(sounds("fruitSound"), 1);
    for (auto& p : fake.sound.plays)
        if (p.asset == "fruitSound") {
            EXPECT_DOUBLE_EQ(p.volume, 1);
        }

    drops[0]->on_tap();
    halt();
    clock.advance(5000);
    resume();
    clock.advance(16999);
    EXPECT_TRUE(on_field<units::money_anim>().empty());
    clock.advance(1);
    EXPECT_EQ(on_field<units::money_anim>().size(), 1u);
    EXPECT_EQ(sounds("fruitSound"), 2);
}

// The shine countdown runs through halts; with one in the middle of a cycle the dim at the drop
// lasts until 6 seconds after the next cycle's 11th second.
TEST_F(money_makers, the_shine_countdown_counts_through_halts) {
    auto m = place(7, 300, lane_3);
    clock.advance(11000);
    halt();
    clock.advance(6000);
    resume();
    clock.advance(6000);
    EXPECT_EQ(on_field<units::money_anim>().size(), 1u);
    EXPECT_DOUBLE_EQ(m->opacity, 0.7);
    clock.advance(11000 + 5000);
    EXPECT_DOUBLE_EQ(m->opacity, 0.7);
    clock.advance(1000);
    EXPECT_DOUBLE_EQ(m->opacity, 1);
}

// Running throughout, the drop's dim and the end of the shine fall in the same second; the
// shine comes last, so the money maker stays bright.
TEST_F(money_makers, running_throughout_the_shine_ends_after_the_dim) {
    auto m = place(7, 300, lane_3);
    clock.advance(17000);
    EXPECT_EQ(on_field<units::money_anim>().size(), 1u);
    EXPECT_DOUBLE_EQ(m->opacity, 1);
}

}  // namespace
}  // namespace units_test
