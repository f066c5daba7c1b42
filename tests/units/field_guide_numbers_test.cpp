// The field guide's numbers against what real units do on a battlefield: each number a page
// shows is measured here from the units themselves and must agree.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "fake_battle.h"
#include "units/shooter.h"
#include "wiring/field_facts.h"

namespace units_test {
namespace {

class guide_numbers : public ::testing::Test, public field {
protected:
    shell::guide_page page(const std::string& unit) {
        for (auto& p : wiring::field_facts().guide_pages(profile))
            if (p.unit == unit) return p;
        ADD_FAILURE() << "no guide page for " << unit;
        return {};
    }
    // The number a page shows on its line, as written ("1.43", "18 per s", "3.33 s").
    static double shown(const shell::guide_page& p, const std::string& label) {
        for (auto& n : p.numbers)
            if (n.label == label) return std::strtod(n.value.c_str(), nullptr);
        ADD_FAILURE() << p.unit << " has no line " << label;
        return -1;
    }
};

// Every shooter with upgrades bought unevenly, against a zombie held in its sight for 28 s.
TEST_F(guide_numbers, a_shooters_page_shows_what_it_does_in_battle) {
    for (int type : {1, 3, 4, 6}) {
        SCOPED_TRACE("soldier_0" + std::to_string(type));
        profile.soldier_health[type] = 2;
        profile.soldier_range[type] = 3;
        profile.soldier_damage[type] = 4;
        auto p = page("soldier_0" + std::to_string(type));
        auto s = std::dynamic_pointer_cast<units::shooter>(place(type, 100, lane_3));
        auto z = enemy_at(1, 240, lane_3);
        z->health = 1e6;
        double slowed_by_first_hit = 0;
        for (int i = 0; i < 40 * 21; ++i) {  // 40 of the shooter's 700-ms ticks, a display tick at a time
            clock.advance(clock.next_tick_due() - clock.now());
            if (battle->experience.size() == 1 && slowed_by_first_hit == 0)
                slowed_by_first_hit = z->slow_timer;
            z->x = 240;  // held in sight, never reaching the soldier
        }
        clock.advance(300);  // the last bullet lands
        const auto shots = static_cast<double>(battle->experience.size());
        ASSERT_GE(shots, 10);  // even the slowest fires ten times in 28 s
        EXPECT_DOUBLE_EQ(shown(p, "Hit points"), s->health);
        EXPECT_DOUBLE_EQ(shown(p, "Reach"), s->child("range")->w);
        EXPECT_NEAR(shown(p, "Shots per second"), shots / 28.0, 0.005);
        if (type == 4)  // the tick of the hit may already have walked one slowed step
            EXPECT_NEAR(shown(p, "Slows per shot"), slowed_by_first_hit / 30, 1.5 / 30);
        else
            EXPECT_DOUBLE_EQ(shown(p, "Damage per shot"), (1e6 - z->health) / shots);
        s->remove_me();
        z->remove_me();
        battle->experience.clear();
    }
}

TEST_F(guide_numbers, a_zombies_page_shows_its_health_its_pace_and_its_bite) {
    for (int kind : {1, 2}) {
        SCOPED_TRACE("enemy_0" + std::to_string(kind));
        auto p = page("enemy_0" + std::to_string(kind));
        auto walker = enemy_at(kind, 900, lane_1);
        EXPECT_DOUBLE_EQ(shown(p, "Hit points"), walker->health);
        ticks(30);  // one second
        EXPECT_NEAR(shown(p, "Walking speed"), 900 - walker->x, 1e-9);
        walker->remove_me();

        auto s = place(1, 400, lane_3);
        s->health = 1e6;
        auto biter = enemy_at(kind, 402, lane_3);
        biter->decision_timer = 30;
        const int bites_before = sounds("attachSound");
        ticks(2400);  // 80 s
        const int bites = sounds("attachSound") - bites_before;
        ASSERT_GE(bites, 90);
        EXPECT_NEAR(shown(p, "Bites per second"), bites / 80.0, 0.02);
        EXPECT_DOUBLE_EQ(shown(p, "Damage per bite"), (1e6 - s->health) / bites);
        s->remove_me();
        biter->remove_me();
    }
}

}  // namespace
}  // namespace units_test
