#include <gtest/gtest.h>

#include "fake_battle.h"
#include "units/enemy.h"
#include "units/pickup.h"
#include "units/shooter.h"

namespace units_test {
namespace {

class zombies : public ::testing::Test, public field {};

TEST_F(zombies, decide_on_the_31st_running_tick_then_every_30_and_halted_ticks_do_not_count) {
    auto s = place(1, 400, lane_3);
    auto z = enemy_at(1, 420, lane_3);  // touching the soldier from the start
    ticks(30);
    EXPECT_NEAR(z->x, 402, 1e-9);  // walks on until its first decision
    ticks(1);
    EXPECT_EQ(z->current_action, units::enemy::action::attack);
    EXPECT_NEAR(z->x, 402, 1e-9);

    s->alive = false;
    halt();
    ticks(100);
    resume();
    ticks(29);
    EXPECT_EQ(z->current_action, units::enemy::action::attack);
    EXPECT_NEAR(z->x, 402, 1e-9);
    ticks(1);
    EXPECT_EQ(z->current_action, units::enemy::action::walk);
    EXPECT_NEAR(z->x, 401.4, 1e-9);
}

struct contact_case {
    const char* what;
    int type;
    double soldier_x;  // the zombie decides standing at x 400 on lane 3
    double lane;
    bool alive;
    bool removed;
    bool attack;
};

class zombie_contact : public zombies, public ::testing::WithParamInterface<contact_case> {};

TEST_P(zombie_contact, decides) {
    const auto& c = GetParam();
    auto s = place(c.type, c.soldier_x, c.lane);
    s->alive = c.alive;
    if (c.removed) s->remove_me();
    auto z = enemy_at(1, 400, lane_3);
    z->decision_timer = 30;
    ticks(1);
    EXPECT_EQ(z->current_action, c.attack ? units::enemy::action::attack : units::enemy::action::walk);
    EXPECT_EQ(z->soldier_obj, c.attack ? s : nullptr);
}

INSTANTIATE_TEST_SUITE_P(
    cases, zombie_contact,
    ::testing::Values(contact_case{"touching", 1, 390, lane_3, true, false, true},
                      contact_case{"other_lane", 1, 390, lane_2, true, false, false},
                      contact_case{"dead_soldier", 1, 390, lane_3, false, false, false},
                      contact_case{"soldier_gone", 1, 390, lane_3, true, true, false},
                      contact_case{"damage_bomb", 2, 390, lane_3, true, false, false},
                      contact_case{"money_maker", 7, 390, lane_3, true, false, false},
                      contact_case{"just_under_15_past", 4, 414, lane_3, true, false, true},
                      contact_case{"15_past", 4, 415, lane_3, true, false, false},
                      contact_case{"not_yet_touching", 1, 330, lane_3, true, false, false}),
    [](const auto& info) { return std::string(info.param.what); });

TEST_F(zombies, the_last_soldier_touched_is_the_target_and_a_walk_keeps_it) {
    place(1, 390, lane_3);
    auto later = place(3, 405, lane_3);
    auto z = enemy_at(1, 400, lane_3);
    z->decision_timer = 30;
    ticks(1);
    EXPECT_EQ(z->soldier_obj, later);

    later->remove_me();
    battle->soldiers_array.front()->remove_me();
    ticks(30);
    EXPECT_EQ(z->current_action, units::enemy::action::walk);
    EXPECT_EQ(z->soldier_obj, later);
}

// A strike lands each time the walk cycle comes round. A target that falls just after a
// decision is struck on (sound, no effect) until the next decision; then the zombie walks on.
TEST_F(zombies, strike_each_walk_cycle_and_go_on_striking_a_fallen_target_until_the_next_decision) {
    auto s = place(1, 400, lane_3);
    auto z = enemy_at(1, 402, lane_3);
    z->decision_timer = 30;  // decides on ticks 1, 31 and 61
    const int cycle = mc(*z).pic.frames;
    ASSERT_LT(cycle, 30) << "the test needs a strike between two decisions";
    ticks(31);
    const int before = 31 / cycle;
    EXPECT_EQ(sounds("attachSound"), before);
    EXPECT_DOUBLE_EQ(s->health, 20 - 10.0 * before);

    s->damage_me(100);
    ticks(29);
    EXPECT_EQ(sounds("attachSound"), 60 / cycle);
    EXPECT_GT(60 / cycle, before);
    EXPECT_DOUBLE_EQ(s->health, 20 - 100 - 10.0 * (60 / cycle));
    EXPECT_NEAR(z->x, 402, 1e-9);
    ticks(1);
    EXPECT_EQ(z->current_action, units::enemy::action::walk);
    EXPECT_LT(z->x, 402);
}

// The blow shows on the soldier the moment it lands: a flash and a red bite on its chest.
TEST_F(zombies, a_strike_flashes_the_soldier_and_marks_the_bite) {
    auto s = place(1, 400, lane_3);
    auto z = enemy_at(1, 402, lane_3);
    z->decision_timer = 30;
    for (int i = 0; i < 60 && sounds("attachSound") == 0; ++i) ticks(1);
    ASSERT_EQ(sounds("attachSound"), 1);
    EXPECT_EQ(s->flash, 1);
    std::shared_ptr<engine::item> bite;
    for (auto& c : battle->children())
        if (c->cls == "impact_mc") bite = c;
    ASSERT_NE(bite, nullptr);
    EXPECT_EQ(bite->child("mc")->pic.variant, 2);
    EXPECT_EQ(bite->y, lane_3);
    EXPECT_DOUBLE_EQ(s->health, 20 - 10);
}

TEST_F(zombies, a_zombie_past_the_left_edge_costs_one_life_and_leaves) {
    auto edge = enemy_at(1, -14.5, lane_3);
    ticks(1);
    EXPECT_EQ(battle->lives_lost, 1);
    EXPECT_EQ(edge->parent(), nullptr);
    ticks(60);
    EXPECT_EQ(battle->lives_lost, 1);
}

// Summing 0.6 a tick drifts: after 1,525 steps from 900 the sum stands a hair past -15 and the
// life would go one tick early. The zombie must stand exactly on the edge and leave a tick later.
TEST_F(zombies, a_zombie_from_the_spawn_point_stands_exactly_on_the_left_edge_before_it_leaves) {
    auto z = enemy_at(1, 900, lane_3);
    z->slow_me();  // ten slowed steps make up five normal ones
    z->slow_me();
    ticks(200 + 1425);
    EXPECT_EQ(z->x, -15);
    EXPECT_EQ(battle->lives_lost, 0);
    ticks(1);
    EXPECT_EQ(battle->lives_lost, 1);
}

TEST_F(zombies, slowed_ticks_are_spent_only_walking_and_stack) {
    auto z = enemy_at(1, 700, lane_3);
    z->slow_me();
    z->slow_me();
    halt();
    ticks(50);
    EXPECT_DOUBLE_EQ(z->slow_timer, 200);
    resume();
    ticks(200);
    EXPECT_NEAR(z->x, 640, 1e-6);
    ticks(10);
    EXPECT_NEAR(z->x, 634, 1e-6);
}

TEST_F(zombies, a_hit_kills_when_health_falls_below_one) {
    struct {
        int kind;
        double hit;
        bool alive;
    } cases[] = {{1, 34, true}, {1, 35, false}, {2, 59, true}, {2, 60, false}};
    for (auto c : cases) {
        auto z = enemy_at(c.kind, 600, lane_3);
        z->damage_me(c.hit);
        EXPECT_EQ(z->alive, c.alive) << "kind " << c.kind << " hit " << c.hit;
        EXPECT_EQ(mc(*z).pic.variant, c.alive ? 1 : 2);
    }
}

// Dying runs on while the battle is halted: the gem comes at the 10th picture of the fall,
// below the zombie's feet, and the zombie is gone on the tick after.
TEST_F(zombies, a_dying_zombie_leaves_one_gem_and_goes_even_while_halted) {
    auto z = enemy_at(2, 500, lane_5);
    halt();
    z->damage_me(100);
    ticks(8);
    EXPECT_TRUE(on_field<units::gem_anim>().empty());
    z->damage_me(100);
    ticks(1);
    auto gems = on_field<units::gem_anim>();
    ASSERT_EQ(gems.size(), 1u);
    EXPECT_DOUBLE_EQ(gems[0]->quantity, 15);
    EXPECT_DOUBLE_EQ(gems[0]->x, 510);
    EXPECT_DOUBLE_EQ(gems[0]->y, 485);
    EXPECT_EQ(battle->money_array.back(), gems[0]);
    EXPECT_EQ(z->parent(), battle.get());
    ticks(1);
    EXPECT_EQ(z->parent(), nullptr);
    EXPECT_DOUBLE_EQ(z->x, 500);
    ticks(30);  // the halted battle then collects the gem by itself
    EXPECT_DOUBLE_EQ(profile.gems, 15);
}

TEST_F(zombies, the_first_enemy_02_ever_announces_itself_once) {
    profile.zombie_02_shown = false;
    profile.new_zombie = false;
    profile.unlocked_zombies = 1;
    spawn(1, 900, lane_1);
    EXPECT_FALSE(profile.new_zombie);
    spawn(2, 900, lane_2);
    EXPECT_TRUE(profile.zombie_02_shown);
    EXPECT_TRUE(profile.new_zombie);
    EXPECT_DOUBLE_EQ(profile.unlocked_zombies, 2);
    profile.new_zombie = false;
    spawn(2, 900, lane_3);
    EXPECT_FALSE(profile.new_zombie);
}

TEST_F(zombies, groan_on_one_spawn_in_three) {
    fake.rng.queue = {0.66, 0.67, 0.99, 0.1};
    for (int i = 0; i < 4; ++i) spawn(1, 900, lane_3);
    EXPECT_EQ(sounds("zombieSound"), 2);
}

}  // namespace
}  // namespace units_test
