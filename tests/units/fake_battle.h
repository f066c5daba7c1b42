#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "contract/battle_screen.h"
#include "contract/unit_services.h"
#include "engine/scheduler.h"
#include "engine/stage.h"
#include "profile/profile.h"
#include "support/fake_platform.h"
#include "units/enemy.h"
#include "units/factory.h"

namespace units_test {

// A battle that only keeps the contract: it records what units ask of it.
class fake_battle : public engine::item, public battle::battle_screen {
public:
    fake_battle() : engine::item("fake_battle") {}

    engine::item& screen_item() override { return *this; }

    void add_experience(double amount) override { experience.push_back(amount); }
    void decrease_life() override {
        lives -= 1;
        ++lives_lost;
        if (on_life_lost) on_life_lost();
    }
    void set_character_depths() override {}
    void add_level_done() override {}
    engine::item* slot_bar_item() override { return nullptr; }

    std::vector<double> experience;
    int lives_lost = 0;
    std::function<void()> on_life_lost;
};

constexpr double lane_1 = 150, lane_2 = 230, lane_3 = 310, lane_4 = 390, lane_5 = 470;

// A game clock, a stage, the fake device's sounds and random numbers and a profile around one fake
// battle on the stage: the parts units are made from, and no root.
class field {
public:
    field() : battle(std::make_shared<fake_battle>()) {
        clock.on_tick_while([this] { stage->advance_animations(); }, [this] { return stage->animating(); });
        stage->add_child(battle);
    }

    fakes::platform_set fake;
    engine::scheduler clock;
    std::shared_ptr<engine::stage> stage = engine::stage::create();
    profile::player_profile profile;
    units::unit_services game{clock, fake.sound, fake.rng, profile};

    std::shared_ptr<units::zombie> spawn(int kind, double x, double lane) {
        auto z = units::make_zombie(game, kind);
        battle->add_child(z);
        z->x = x;
        z->y = lane;
        battle->zombies_array.push_back(z);
        return z;
    }
    std::shared_ptr<units::enemy> enemy_at(int kind, double x, double lane) {
        return std::dynamic_pointer_cast<units::enemy>(spawn(kind, x, lane));
    }
    std::shared_ptr<units::soldier> place(int type, double x, double lane) {
        auto s = units::make_soldier(game, type);
        battle->add_child(s);
        s->x = x;
        s->y = lane;
        battle->soldiers_array.push_back(s);
        return s;
    }
    // Runs n display ticks, and every timer due up to the last of them.
    void ticks(int n) {
        for (int i = 0; i < n; ++i) clock.advance(clock.next_tick_due() - clock.now());
    }
    void halt() { battle->halt(); }
    void resume() { battle->resume(); }
    void advance(std::int64_t ms) { clock.advance(ms); }
    void tap_at(double x, double y) {
        stage->pointer_down(x, y);
        stage->pointer_up(x, y);
    }
    int sounds(const char* asset) const { return fake.sound.count(asset); }
    template <class T>
    std::vector<std::shared_ptr<T>> on_field() const {
        std::vector<std::shared_ptr<T>> found;
        for (auto& c : battle->children())
            if (auto t = std::dynamic_pointer_cast<T>(c)) found.push_back(t);
        return found;
    }
    static engine::item& mc(const engine::item& unit) { return *unit.child("mc"); }

    std::shared_ptr<fake_battle> battle;
};

}  // namespace units_test
