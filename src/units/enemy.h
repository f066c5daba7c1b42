#pragma once
#include <memory>
#include <string>

#include "contract/unit_api.h"
#include "units/unit_tables.h"

namespace units {

// A zombie of either kind (enemy_01, enemy_02): walks left along its lane, stops to strike a
// soldier it touches, and dies leaving a gem, or walks off the left edge and costs a life.
class enemy : public zombie {
public:
    // Picture variants of `mc`.
    enum : int { walking = 1, dying = 2 };

    enemy(const unit_services& d, int kind);

    double slow_timer = 0;      // walking ticks still to take at half speed
    double decision_timer = 0;  // abc_timer: running ticks since the last decision
    // What the zombie does until its next decision.
    enum class action { walk, attack };
    action current_action = action::walk;  // atc_or_go: "go" or "attack"
    std::shared_ptr<soldier> soldier_obj;

    void damage_me(double n) override;
    void slow_me() override;
    void remove_me() override;

protected:
    void on_add() override;

private:
    void on_tick();
    void enemy_move();        // enemyMove
    action walk_or_attack();  // getGoOrAttach
    void wait_to_die();
    void walk_tenths(long tenths);

    const zombie_kind& kind_;
    job ticking_ = 0;
    bool gem_left_ = false;
    double walk_from_ = 0;
    long walked_ = 0;  // tenths of a unit walked from walk_from_
};

}  // namespace units
