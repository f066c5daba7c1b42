#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "battle/level_screen.h"
#include "contract/unit_api.h"
#include "support/game_harness.h"

namespace battle_test {

// Units that do only what a test tells them: zombies stand where they were put until a test moves,
// kills or leaks them; soldiers stand on their cell.
class fake_zombie : public units::zombie {
public:
    fake_zombie(const units::unit_services& d, int kind)
        : units::zombie(d, kind == 2 ? "enemy_02" : "enemy_01") {
        health = kind == 2 ? 60 : 35;
    }
    void damage_me(double n) override { health -= n; }
    void slow_me() override {}
    void remove_me() override { remove_from_parent(); }
};

class fake_soldier : public units::soldier {
public:
    fake_soldier(const units::unit_services& d, int type)
        : units::soldier(d, "soldier_0" + std::to_string(type)) {
        if (type == 2 || type == 5 || type == 7) this->type = "bomb";
    }
};

struct spawn_record {
    std::int64_t ms;
    int kind;
};

// The real game over the fake platform, with one battle screen on the stage built over fake units.
class battle_fixture : public ::testing::Test {
protected:
    game_harness h;
    shell::game_root& doc = *h.doc;
    // What the units a test puts on the battle see of the game.
    units::unit_services game{h.clock, h.fake.sound, h.fake.rng, doc.profile};
    std::shared_ptr<battle::level_screen> b;
    std::vector<spawn_record> spawns;
    std::vector<std::shared_ptr<fake_zombie>> zombies;

    battle::unit_source fakes() {
        battle::unit_source u;
        u.zombie = [this](const units::unit_services& d, int kind) {
            auto z = std::make_shared<fake_zombie>(d, kind);
            spawns.push_back({h.clock.now(), kind});
            zombies.push_back(z);
            return z;
        };
        u.soldier = [](const units::unit_services& d, int type) {
            return std::make_shared<fake_soldier>(d, type);
        };
        u.gem_indicator = [](const units::unit_services&) {
            return std::make_shared<engine::item>("gem_mc");
        };
        return u;
    }

    void open(const battle::level_def& def) {
        b = std::make_shared<battle::level_screen>(doc, def, fakes());
        h.stage->add_child(b);
    }
    void open_level(int n) { open(battle::campaign_level(n)); }
    void open_quest(int q) {
        b = std::make_shared<battle::level_screen>(doc, battle::quest_level(), fakes());
        b->setup(profile::quest_battle_of(q));
        h.stage->add_child(b);
    }

    void seconds(int n) { h.advance(static_cast<std::int64_t>(n) * 1000); }
    // Runs n display ticks, and every timer due up to the last of them.
    void ticks(int n) {
        for (int i = 0; i < n; ++i) h.advance(h.clock.next_tick_due() - h.clock.now());
    }

    template <class T = engine::item>
    std::shared_ptr<T> dialog(const std::string& cls) const {
        for (const auto& c : b->children())
            if (c->cls == cls) return std::dynamic_pointer_cast<T>(c);
        return nullptr;
    }
    void tap(const std::shared_ptr<engine::item>& it) {
        auto box = it->stage_box();
        h.tap_at(box.x + box.w / 2, box.y + box.h / 2);
    }
    void tap(const std::string& path) { tap(b->find(path)); }
    // A tap in the middle of the screen, on a dialog's dimmed backdrop.
    void tap_dialog(const std::string& cls) { tap(dialog(cls)->child("dim")); }
    // Turns every page of the tutorial that is up, which lets the battle run again.
    void dismiss(const std::string& tutorial) {
        while (auto t = dialog(tutorial)) tap(t->find("mc/next_btn"));
    }

    // Puts the battle one spawn turn before its end: the next running second starts the end watch.
    void last_turn_next() {
        b->able_to_spawn = true;
        b->zombies_amount = 1;
        b->zombie_timer = b->def().spawn_threshold;
    }
    // Wins the battle with the lives it has left, its field empty.
    void win() {
        last_turn_next();
        seconds(1);
        ticks(1);
    }

    int sounds(const char* asset) const { return h.fake.sound.count(asset); }
    std::size_t index_of(const engine::item* it) const { return b->child_index(it); }
};

}  // namespace battle_test
