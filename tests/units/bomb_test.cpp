/*
 * Runs bombs on a test battle and pins when they blow up, what the blast reaches and how the
 * explosion plays out. A test places a bomb by soldier type, lane and x, then steps the field tick
 * by tick, sometimes halting it, and reads the results from the bomb, the enemies and the
 * explosion it leaves. Timing is exact: 60 running ticks leave the bomb standing and the next one
 * sets it off, so enemies are added just before that last tick.
 */
#include "units/bomb.h"

#include <gtest/gtest.h>

#include <cmath>

#include "fake_battle.h"
#include "units/enemy.h"
#include "units/explosion.h"

namespace units_test {
namespace {

class bombs : public ::testing::Test, public field {};

TEST_F(bombs, a_bomb_swells_and_blows_up_on_its_61st_running_tick) {
    auto b = place(2, 300, lane_3);
    const double first_w = mc(*b).w;
    ticks(30);
    // The halt outlasts the whole fuse, so a timer that also counted halted ticks would set the
    // bomb off here.
    halt();
    ticks(100);
    resume();
    ticks(30);
    EXPECT_EQ(b->parent(), battle.get());
    EXPECT_EQ(sounds("bombSound"), 0);
    ticks(1);
    EXPECT_EQ(b->parent(), nullptr);
    // Only running ticks swell the picture: 61 steps of 0.3% give about 1.2 times the first width.
    EXPECT_NEAR(mc(*b).w, first_w * std::pow(1.003, 61), 1e-9);
    auto blasts = on_field<units::explosion>();
    ASSERT_EQ(blasts.size(), 1u);
    EXPECT_DOUBLE_EQ(blasts[0]->x, 300);
    EXPECT_DOUBLE_EQ(blasts[0]->y, lane_3);
    EXPECT_EQ(sounds("bombSound"), 2);  // the bomb's own and the explosion's
}

// The blast hits whatever touches its area at that moment, lanes above and below included.
TEST_F(bombs, the_damage_bomb_hits_every_zombie_touching_its_blast_area) {
    place(2, 300, lane_3);
    ticks(60);
    auto strong = enemy_at(2, 330, lane_3);
    auto above = enemy_at(1, 300, lane_2);
    auto two_below = enemy_at(1, 300, lane_5);
    auto beyond = enemy_at(1, 500, lane_3);
    auto gone = enemy_at(1, 300, lane_3);
    // The pointer outlives the removal, so the health of a zombie already off the field can still
    // be read after the blast.
    gone->remove_me();
    ticks(1);
    // The blast takes 50: type 2 drops from 60 to 10, while type 1 has only 35 and dies.
    EXPECT_DOUBLE_EQ(strong->health, 10);
    EXPECT_TRUE(strong->alive);
    EXPECT_FALSE(above->alive);
    EXPECT_DOUBLE_EQ(two_below->health, 35);
    EXPECT_DOUBLE_EQ(beyond->health, 35);
    EXPECT_DOUBLE_EQ(gone->health, 35);
    EXPECT_TRUE(battle->experience.empty());
}

// The blast is drawn over the area the bomb damaged, grown by its range level as the area is.
TEST_F(bombs, the_blast_covers_the_area_it_damaged) {
    for (double range : {1.0, 5.0}) {
        profile.soldier_range[2] = range;
        auto b = place(2, 300, lane_3);
        const auto area = b->child("range");  // kept: the bomb leaves the field
        ticks(61);
        auto blasts = on_field<units::explosion>();
        // The first pass's explosion may still be on the field, so the last one listed is
        // compared.
        ASSERT_FALSE(blasts.empty());
        const auto& drawn = *blasts.back()->child("mc");
        EXPECT_DOUBLE_EQ(drawn.x, area->x) << "range " << range;
        EXPECT_DOUBLE_EQ(drawn.y, area->y) << "range " << range;
        EXPECT_DOUBLE_EQ(drawn.w, area->w) << "range " << range;
        EXPECT_DOUBLE_EQ(drawn.h, area->h) << "range " << range;
    }
}

TEST_F(bombs, the_slowing_bomb_adds_500_slowed_ticks_and_no_damage) {
    place(5, 300, lane_3);
    ticks(60);
    auto z = enemy_at(2, 320, lane_3);
    z->slow_me();
    ticks(1);
    EXPECT_DOUBLE_EQ(z->slow_timer, 100 + 500 - 1);  // it walks one slowed step after the blast
    EXPECT_DOUBLE_EQ(z->health, 60);
}

TEST_F(bombs, the_range_level_grows_the_blast_area_about_its_middle) {
    // Growth starts above level 3 at 25 a level and stops at 50, so level 4 gives 175; NAN counts
    // as no growth.
    struct {
        double level, growth;
    } cases[] = {{1, 0}, {3, 0}, {4, 25}, {5, 50}, {9, 50}, {NAN, 0}};
    for (auto c : cases) {
        profile.soldier_range[5] = c.level;
        auto b = place(5, 300, lane_3);
        auto& area = *b->child("range");
        EXPECT_EQ(area.cls, "range_mc");
        EXPECT_DOUBLE_EQ(area.w, 150 + c.growth) << "level " << c.level;
        EXPECT_DOUBLE_EQ(area.h, 150 + c.growth) << "level " << c.level;
        EXPECT_DOUBLE_EQ(area.x + area.w / 2, 0) << "level " << c.level;
    }
}

TEST_F(bombs, the_blast_area_fades_while_the_bomb_waits_out_a_halt) {
    auto b = place(2, 300, lane_3);
    halt();
    ticks(10);
    // Fading goes on during a halt at 0.03 a tick; 40 ticks would pass zero, so the opacity must
    // stop there.
    EXPECT_NEAR(b->child("range")->opacity, 0.7, 1e-9);
    ticks(30);
    EXPECT_DOUBLE_EQ(b->child("range")->opacity, 0);
    EXPECT_DOUBLE_EQ(std::dynamic_pointer_cast<units::bomb>(b)->timer, 0);
}

TEST_F(bombs, the_explosion_stands_still_while_halted_and_goes_at_its_last_picture) {
    halt();
    auto blast = std::make_shared<units::explosion>(game);
    battle->add_child(blast);
    EXPECT_EQ(sounds("bombSound"), 1);
    ticks(20);
    EXPECT_EQ(mc(*blast).pic.frame, 0);
    resume();
    // Pictures count from 0, so this many ticks reach the last one, and one more removes the
    // explosion.
    const int last = mc(*blast).pic.frames - 1;
    ticks(last);
    EXPECT_EQ(blast->parent(), battle.get());
    ticks(1);
    EXPECT_EQ(blast->parent(), nullptr);
}

}  // namespace
}  // namespace units_test
