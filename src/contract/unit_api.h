#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "contract/unit_services.h"
#include "engine/item.h"
#include "engine/scheduler.h"

namespace battle {
class battle_screen;
}

namespace units {

// What a unit's timer or display-tick job does while its battle is halted.
enum class when_halted { stands_still, goes_on };

// What every unit on the battlefield shares: what it may ask of the game and the battle it stands on
// (its parent; null once it has left the battle screen). A unit is built from the layout of its
// class and takes no taps, so that taps reach the field cells below it.
class unit : public engine::item {
public:
    unit(const unit_services& services, std::string cls);
    battle::battle_screen* battle() const;

    const unit_services game;

    // A blow landed on this unit: its pictures flash white for three display ticks. Only looks:
    // nothing the rules read changes, so the fight goes exactly as it would without.
    void flash_hit();

protected:
    // Runs once, the first time the unit joins the stage.
    virtual void on_add() {}  // onAdd

    // Repeating timers and display-tick work that run only while the unit is on the stage; the
    // scheduler keeps the unit alive for the whole callback, so it may take itself off the battle.
    // Each says what it does while the battle is halted (see battle::battle_screen::running):
    // a job that stands still skips the periods it finds the battle halted; off the battle it
    // runs, so that it can stop itself.
    using job = engine::scheduler::id;
    job every(int period_ms, when_halted h, std::function<void()> fn);
    job each_tick(when_halted h, std::function<void()> fn);
    // A timer that runs fn while the battle runs and on_halted instead on a period it is halted.
    job every(int period_ms, std::function<void()> fn, std::function<void()> on_halted);
    void stop(job& j);
    // True while the unit stands on a battle that is halted.
    bool halted() const;
    // The inner animation `mc` loops while the battle runs and stands on its picture while it is
    // halted, as long as `steady` says it is the unit's standing loop (not a shot under way or a
    // fall, which play to their end whatever the battle does).
    void loop_while_running(std::function<bool()> steady);
    // The battle the unit stands on; once the unit has left it, stops j and gives null.
    battle::battle_screen* battle_or_stop(job& j);

    // A named part of the layout; an undrawn one is made if the layout leaves it out.
    engine::item& part(std::string_view part_name);
    // The picture variant of the inner animation `mc`; switching restarts the animation.
    void show(int variant);
    int shown_variant();

private:
    void added_to_stage() override;
    std::function<void()> unless_halted(std::function<void()> fn, std::function<void()> on_halted);
    bool added_ = false;
    job fading_ = 0;
    int flash_left_ = 0;  // display ticks the flash still shows
    // Parts already looked up: units ask for theirs many times a tick.
    struct known_part {
        std::string name;
        std::shared_ptr<engine::item> it;
    };
    std::vector<known_part> parts_;
    // The parent as a battle, looked at again only when the parent changes.
    mutable std::uint64_t battle_seen_at_ = UINT64_MAX;
    mutable battle::battle_screen* battle_ = nullptr;
};

// A zombie, as soldiers, bullets, bombs and the battle see it.
class zombie : public unit {
public:
    using unit::unit;
    double health = 0;
    bool alive = true;
    double exp_gain = 1;
    virtual void damage_me(double n) = 0;
    virtual void slow_me() = 0;
    virtual void remove_me() = 0;
};

// Anything a field cell places: shooters (type "soldier"), bombs and the money maker ("bomb").
class soldier : public unit {
public:
    using unit::unit;
    std::string type = "soldier";
    bool alive = true;
    double health = 0;
    // Zombies strike with this; units without hit points ignore it.
    virtual void damage_me(double) {}
    virtual void remove_me() { remove_from_parent(); }
};

}  // namespace units
