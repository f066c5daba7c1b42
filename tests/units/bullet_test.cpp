/*
 * Checks how a bullet picks its zombie, flies and lands. The tests stand zombies on a fake battle,
 * fire through the fixture, then run display ticks and read the zombie's health, the recorded
 * experience and whether the bullet still has a parent. Zombies must be in place before the shot,
 * since the target is settled by the time it is fired. Halting the battle stops the zombies'
 * walking but not the bullets.
 */
#include "units/bullet.h"

#include <gtest/gtest.h>

#include "fake_battle.h"
#include "units/bounds.h"
#include "units/enemy.h"

namespace units_test {
namespace {

class bullets : public ::testing::Test, public field {
protected:
    // A bullet as a soldier standing at (x, lane) fires it; the soldier itself stays off the field.
    std::shared_ptr<units::bullet> fire(int kind, double x, double lane, double dmg = 3) {
        auto b = std::make_shared<units::bullet>(game, kind);
        b->dmg = dmg;
        b->soldier = units::make_soldier(game, 1);
        b->soldier->x = x;
        b->soldier->y = lane;
        // Joining the battle makes the bullet look for its target, so the soldier needs its place
        // and lane before this call. The bullet's own x and y are set afterwards and play no part
        // in the choice.
        battle->add_child(b);
        b->x = x;
        b->y = lane;
        return b;
    }
};

struct standing {
    double x, lane;
    // Kept apart from removed because the two lead to opposite results: a dying zombie still on
    // the field is chosen, while one taken off it is passed over.
    bool alive = true;
    bool removed = false;
};

struct target_case {
    const char* what;
    double soldier_x;
    std::vector<standing> zombies;
    int target;  // index into zombies, -1 for none
};

class bullet_target : public bullets, public ::testing::WithParamInterface<target_case> {};

TEST_P(bullet_target, is_the_front_zombie_of_the_lane) {
    const auto& c = GetParam();
    std::vector<std::shared_ptr<units::zombie>> listed;
    for (const auto& z : c.zombies) {
        listed.push_back(enemy_at(1, z.x, z.lane));
        listed.back()->alive = z.alive;
        if (z.removed) listed.back()->remove_me();
    }
    auto b = fire(1, c.soldier_x, lane_3);
    EXPECT_EQ(sounds("shotSound1"), 1);
    if (c.target < 0) {
        EXPECT_EQ(b->enemy, nullptr);
        EXPECT_EQ(b->parent(), nullptr);
    } else {
        EXPECT_EQ(b->enemy, listed[static_cast<std::size_t>(c.target)]);
        EXPECT_EQ(b->parent(), battle.get());
    }
}

INSTANTIATE_TEST_SUITE_P(
    cases, bullet_target,
    ::testing::Values(target_case{"smallest_x", 100, {{500, lane_3}, {400, lane_3}, {450, lane_3}}, 1},
                      target_case{"first_listed_on_a_tie", 100, {{400, lane_3}, {400, lane_3}}, 0},
                      target_case{"other_lane_though_nearer", 100, {{300, lane_2}, {500, lane_3}}, 1},
                      target_case{"dying_counts", 100, {{400, lane_3, false}, {500, lane_3}}, 0},
                      target_case{"left_of_the_soldier_counts", 200, {{100, lane_3}, {500, lane_3}}, 0},
                      target_case{"gone_is_skipped", 100, {{400, lane_3, true, true}, {500, lane_3}}, 1},
                      target_case{"none_in_the_lane", 100, {{400, lane_2}}, -1}),
    [](const auto& info) { return std::string(info.param.what); });

TEST_F(bullets, fly_30_a_tick_and_hit_where_a_gone_target_last_stood) {
    auto z = enemy_at(1, 400, lane_3);
    auto b = fire(3, 100, lane_3, 10);
    ticks(1);
    EXPECT_DOUBLE_EQ(b->x, 130);
    z->remove_me();
    // Sixteen ticks in all would bring the bullet to 100 + 16 * 30 = 580, still inside the field,
    // so its absence means a hit near 400 and not a flight past the edge.
    ticks(15);
    EXPECT_EQ(b->parent(), nullptr);
    EXPECT_DOUBLE_EQ(z->health, 25);
    EXPECT_EQ(battle->experience, std::vector<double>{1});
}

TEST_F(bullets, fly_and_hit_while_the_battle_is_halted_and_each_bullet_earns) {
    auto z = enemy_at(1, 400, lane_3);
    fire(1, 100, lane_3);
    fire(1, 100, lane_3);
    halt();
    ticks(15);
    EXPECT_DOUBLE_EQ(z->health, 35 - 2 * 3);
    EXPECT_EQ(battle->experience, (std::vector<double>{1, 1}));
}

TEST_F(bullets, the_slowing_bullet_slows_without_damage_and_earns) {
    auto z = enemy_at(1, 400, lane_3);
    z->exp_gain = 2;
    fire(2, 100, lane_3, 50);
    // Walking uses up slowed ticks, so the halt keeps the timer at its full 100 until it is read
    // below.
    halt();
    ticks(15);
    EXPECT_DOUBLE_EQ(z->health, 35);
    EXPECT_DOUBLE_EQ(z->slow_timer, 100);
    EXPECT_EQ(battle->experience, std::vector<double>{2});
}

// The target stands 100 behind the bullet, which targeting allows. The bullet flies on without a
// hit, to 300 + 16 * 30 = 780, and leaves the battle on the step to 810.
TEST_F(bullets, a_target_left_behind_at_the_first_test_is_never_reached) {
    enemy_at(1, 200, lane_3);
    auto b = fire(1, 300, lane_3);
    halt();
    ticks(16);  // x 780
    EXPECT_EQ(b->parent(), battle.get());
    ticks(1);  // x 810
    EXPECT_EQ(b->parent(), nullptr);
    EXPECT_TRUE(battle->experience.empty());
}

}  // namespace
}  // namespace units_test

namespace units_test {
namespace {

std::vector<std::shared_ptr<engine::item>> sparks(const engine::item& battle) {
    std::vector<std::shared_ptr<engine::item>> out;
    for (auto& c : battle.children())
        if (c->cls == "impact_mc") out.push_back(c);
    return out;
}

// A hit shows on the zombie and at the spot, and only there: the zombie's health, place and
// lists are what they would be without, and the marks are gone a few ticks later.
TEST_F(bullets, a_hit_flashes_the_zombie_and_sparks_at_its_front_for_a_moment) {
    auto z = enemy_at(1, 400, lane_3);
    halt();  // the zombie stands still, so its place shows nothing moved it
    fire(1, 100, lane_3);
    // Stops on the very tick the health changes, because the flash and spark are gone within six
    // more. The cap of 20 ends the loop after a miss, and the assertion below then fails.
    for (int i = 0; i < 20 && z->health == 35; ++i) ticks(1);
    ASSERT_DOUBLE_EQ(z->health, 35 - 3);
    EXPECT_EQ(z->flash, 1);
    auto marks = sparks(*battle);
    ASSERT_EQ(marks.size(), 1u);
    EXPECT_EQ(marks[0]->y, lane_3);
    EXPECT_NEAR(marks[0]->x, units::bounds(*z).x + 6, 1e-9);
    EXPECT_DOUBLE_EQ(z->x, 400);
    EXPECT_EQ(battle->zombies_array.size(), 1u);
    ticks(6);
    EXPECT_EQ(z->flash, 0);
    EXPECT_TRUE(sparks(*battle).empty());
}

}  // namespace
}  // namespace units_test
