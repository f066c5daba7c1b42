/*
 * Checks the soldiers that shoot: how stored upgrade levels become hit points, damage and range,
 * when they see a zombie, how often they fire and how they fall. A soldier looks along its lane
 * every 700 ms, so the tests advance the clock to just before or just after those moments. Its
 * picture variant tells whether it is idle, aiming, firing or dying, while sounds and recorded
 * experience count shots and hits. Profile levels are set before the soldier is placed.
 */
#include "units/shooter.h"

#include <gtest/gtest.h>

#include <cmath>

#include "fake_battle.h"
#include "units/enemy.h"

namespace units_test {
namespace {

class shooters : public ::testing::Test, public field {
protected:
    std::shared_ptr<units::shooter> shooter_at(int type, double x, double lane) {
        return std::dynamic_pointer_cast<units::shooter>(place(type, x, lane));
    }
    // A target that neither dies nor reaches the soldier while a test runs.
    std::shared_ptr<units::enemy> dummy(double x, double lane = lane_3) {
        auto z = enemy_at(1, x, lane);
        z->health = 1e6;
        // Each call adds 100 slowed ticks, in which the zombie walks 0.3 instead of 0.6. Three
        // calls cover 300 ticks, about ten seconds at 30 ticks a second.
        z->slow_me();
        z->slow_me();
        z->slow_me();
        return z;
    }
    int variant(const units::shooter& s) { return mc(s).pic.variant; }
};

struct upgrade_case {
    const char* what;
    double stored;
    double health, dmg, range;
};

class shooter_upgrades : public shooters, public ::testing::WithParamInterface<upgrade_case> {};

TEST_P(shooter_upgrades, levels_outside_1_to_5_play_as_the_nearest_and_stay_stored) {
    const auto& c = GetParam();
    profile.soldier_health[1] = profile.soldier_damage[1] = profile.soldier_range[1] = c.stored;
    auto s = shooter_at(1, 100, lane_3);
    EXPECT_DOUBLE_EQ(s->health, c.health);
    EXPECT_DOUBLE_EQ(s->dmg, c.dmg);
    EXPECT_DOUBLE_EQ(s->child("range")->w, c.range);
    // NaN never equals itself, so the comparison in the other branch would fail even when the
    // stored value is untouched.
    if (std::isnan(c.stored))
        EXPECT_TRUE(std::isnan(profile.soldier_health[1]));
    else
        EXPECT_DOUBLE_EQ(profile.soldier_health[1], c.stored);
}

// Levels below 1 and NaN give the level 1 numbers, and 9 gives those of level 5. A fraction is cut
// off, not rounded: 2.7 yields 30, 3 and 175, where rounding up would give the level 3 row.
INSTANTIATE_TEST_SUITE_P(
    cases, shooter_upgrades,
    ::testing::Values(upgrade_case{"level_0", 0, 20, 2, 150}, upgrade_case{"level_1", 1, 20, 2, 150},
                      upgrade_case{"level_3", 3, 45, 5, 200}, upgrade_case{"level_5", 5, 80, 10, 260},
                      upgrade_case{"level_9", 9, 80, 10, 260}, upgrade_case{"negative", -2, 20, 2, 150},
                      upgrade_case{"fraction", 2.7, 30, 3, 175},
                      upgrade_case{"not_a_number", NAN, 20, 2, 150}),
    [](const auto& info) { return std::string(info.param.what); });

struct rhythm_case {
    int type;
    int shots_in_7s;
    double damage_per_shot;
    double slow_per_shot;
};

class shooter_rhythm : public shooters, public ::testing::WithParamInterface<rhythm_case> {};

// With a new profile's levels, soldier_01 fires on every 700 ms tick that sees a zombie; the
// others on every 4th. Every bullet lands and earns its experience.
TEST_P(shooter_rhythm, fires_on_its_timer_ticks) {
    const auto& c = GetParam();
    shooter_at(c.type, 100, lane_3);
    auto z = dummy(260);
    const double slow_before = z->slow_timer;
    // Soldier_01 has fired at 700, 1400 and so on up to 7000 ms, ten times, and its next tick at
    // 7700 is not reached. The others have fired at 2800 and 5600 ms, with 8400 still to come.
    clock.advance(7150);  // the shot at 7000 ms lands too
    const int shots = c.shots_in_7s;
    EXPECT_EQ(battle->experience, std::vector<double>(static_cast<std::size_t>(shots), 1.0));
    EXPECT_DOUBLE_EQ(1e6 - z->health, shots * c.damage_per_shot);
    const double walked = static_cast<double>(clock.ticks());
    // Every walking tick takes one from the timer, so this sum holds only while the timer stays
    // above zero. The dummy's 300 outlasts the roughly 214 ticks of this run even when no shot
    // adds to it.
    EXPECT_DOUBLE_EQ(z->slow_timer, slow_before + shots * c.slow_per_shot - walked);
    if (c.type == 1) {
        EXPECT_EQ(sounds("shotSound1"), 2 * shots);  // the soldier's shot and its bullet's
    } else {
        EXPECT_EQ(sounds("sniperSound"), shots);
        EXPECT_EQ(sounds("shotSound1"), shots);
    }
}

INSTANTIATE_TEST_SUITE_P(types, shooter_rhythm,
                         ::testing::Values(rhythm_case{1, 10, 3, 0}, rhythm_case{3, 2, 10, 0},
                                           rhythm_case{4, 2, 0, 100}, rhythm_case{6, 2, 20, 0}),
                         [](const auto& info) { return "soldier_0" + std::to_string(info.param.type); });

TEST_F(shooters, the_count_toward_a_shot_survives_an_empty_lane) {
    shooter_at(3, 100, lane_3);
    auto first = dummy(300);
    clock.advance(1450);  // two eligible ticks
    first->remove_me();
    // Five looks, from 2100 to 4900 ms, find the lane empty. Had the count been reset by them, the
    // fourth sighting would come long after 6300 ms and the last check would fail.
    clock.advance(3500);  // ticks with nothing in sight do not count
    dummy(300);
    clock.advance(1300);  // the third eligible tick, at 5600 ms
    EXPECT_EQ(sounds("sniperSound"), 0);
    clock.advance(100);  // the fourth, at 6300 ms
    EXPECT_EQ(sounds("sniperSound"), 1);
}

struct sight_case {
    const char* what;
    double zombie_x;
    double lane;
    bool alive;
    bool removed;
    double range_level;
    bool seen;
};

class shooter_sight : public shooters, public ::testing::WithParamInterface<sight_case> {};

TEST_P(shooter_sight, aims_only_at_a_live_zombie_of_its_lane_inside_the_field_and_its_range) {
    const auto& c = GetParam();
    profile.soldier_range[3] = c.range_level;
    // Soldier_03 needs four sightings to fire, so its first look leaves it aiming. Soldier_01
    // would go straight to firing and the variant check would not hold.
    auto s = shooter_at(3, 100, lane_3);
    // Waits beyond the field edge at 800, out of sight, until the test puts it in place 10 ms
    // before the first look at 700 ms.
    auto z = dummy(900, c.lane);
    z->alive = c.alive;
    if (c.removed) z->remove_me();
    clock.advance(690);
    z->x = c.zombie_x;
    clock.advance(10);  // the soldier looks before the zombie steps
    EXPECT_EQ(variant(*s), c.seen ? units::shooter::aiming : units::shooter::idle);
}

INSTANTIATE_TEST_SUITE_P(
    cases, shooter_sight,
    ::testing::Values(sight_case{"in_range", 500, lane_3, true, false, 5, true},
                      sight_case{"just_inside_the_field", 799, lane_3, true, false, 5, true},
                      sight_case{"at_the_field_edge", 800, lane_3, true, false, 5, false},
                      sight_case{"other_lane", 500, lane_2, true, false, 5, false},
                      sight_case{"dying", 500, lane_3, false, false, 5, false},
                      sight_case{"gone", 500, lane_3, true, true, 5, false},
                      sight_case{"beyond_a_short_range", 300, lane_3, true, false, 1, false},
                      sight_case{"within_a_short_range", 260, lane_3, true, false, 1, true}),
    [](const auto& info) { return std::string(info.param.what); });

TEST_F(shooters, a_halted_battle_stops_the_looking_but_a_shot_under_way_finishes) {
    auto s = shooter_at(1, 100, lane_3);
    dummy(260);
    clock.advance(710);
    EXPECT_EQ(variant(*s), units::shooter::firing);
    EXPECT_TRUE(s->shooting);
    halt();
    // Long enough for four more looks, yet only one bullet earns experience. The two sounds are
    // the soldier's and its bullet's for that single shot.
    clock.advance(3000);
    EXPECT_EQ(variant(*s), units::shooter::aiming);
    EXPECT_FALSE(s->shooting);
    EXPECT_EQ(sounds("shotSound1"), 2);
    EXPECT_EQ(battle->experience.size(), 1u);
}

TEST_F(shooters, a_fallen_soldier_stops_firing_lies_still_fades_and_leaves) {
    auto s = shooter_at(1, 100, lane_3);
    dummy(260);
    s->damage_me(10);
    EXPECT_TRUE(s->alive);
    s->damage_me(10);  // 0 hit points left
    EXPECT_FALSE(s->alive);
    EXPECT_EQ(variant(*s), units::shooter::dying);
    // Frame 19 is the 20th picture, counting from 0. The fall must stop there and not loop, and
    // the fade is under way ten ticks later.
    ticks(19);
    EXPECT_EQ(mc(*s).pic.frame, 19);
    ticks(10);
    EXPECT_EQ(mc(*s).pic.frame, 19);
    EXPECT_LT(s->opacity, 1);
    s->damage_me(10);
    EXPECT_EQ(variant(*s), units::shooter::dying);
    // By now 54 ticks, or 1.8 seconds, have passed, including the looks due at 700 and 1400 ms.
    // The dummy stood in range throughout, so the silence shows that a fallen soldier no longer
    // fires.
    ticks(25);
    EXPECT_EQ(s->parent(), nullptr);
    EXPECT_LT(s->opacity, 0.1);
    EXPECT_EQ(sounds("shotSound1"), 0);
    EXPECT_TRUE(battle->experience.empty());
}

}  // namespace
}  // namespace units_test
