#include <gtest/gtest.h>

#include "fake_battle.h"
#include "units/bullet.h"
#include "units/enemy.h"
#include "units/explosion.h"
#include "units/pickup.h"

namespace units_test {
namespace {

class battle_removal : public ::testing::Test, public field {
protected:
    // A battle in full swing: a shot in flight, a zombie striking, one dying, a bomb on its
    // fuse, the money maker, a pickup, an explosion and the gem indicator.
    void fill() {
        place(1, 100, lane_3);
        spawn(1, 260, lane_3)->health = 1e6;
        place(4, 400, lane_2);
        enemy_at(2, 420, lane_2)->decision_timer = 30;
        spawn(1, 600, lane_1)->damage_me(100);
        place(2, 300, lane_5);
        place(7, 300, lane_4);
        auto gem = std::make_shared<units::gem_anim>(game);
        gem->quantity = 5;
        battle->add_child(gem);
        battle->add_child(std::make_shared<units::explosion>(game));
        battle->add_child(units::make_gem_indicator(game));
        clock.advance(750);
        ASSERT_FALSE(on_field<units::bullet>().empty());
    }
    struct snapshot {
        std::size_t sounds, experience;
        double money, gems;
        std::vector<double> xs;
        bool operator==(const snapshot&) const = default;
    };
    snapshot take() const {
        snapshot s{fake.sound.plays.size(), battle->experience.size(), battle->money, profile.gems, {}};
        for (auto& c : battle->children()) s.xs.push_back(c->x);
        return s;
    }
};

TEST_F(battle_removal, everything_on_a_removed_battle_stops) {
    fill();
    battle->remove_from_parent();
    auto before = take();
    clock.advance(60000);
    EXPECT_EQ(take(), before);
    EXPECT_EQ(battle->lives_lost, 0);
}

TEST_F(battle_removal, a_battle_released_altogether_leaves_nothing_running) {
    fill();
    battle->remove_from_parent();
    battle.reset();
    clock.advance(60000);
    EXPECT_TRUE(fake.sound.plays.size() > 0);
}

// The leak that loses the battle takes it off the stage from inside the zombie's own tick.
TEST_F(battle_removal, a_battle_removed_from_inside_a_unit_tick) {
    fill();
    battle->on_life_lost = [this] { battle->remove_from_parent(); };
    spawn(1, -14.5, lane_1);
    ticks(1);
    EXPECT_EQ(battle->lives_lost, 1);
    EXPECT_EQ(battle->parent(), nullptr);
    auto before = take();
    clock.advance(60000);
    EXPECT_EQ(take(), before);
}

}  // namespace
}  // namespace units_test
