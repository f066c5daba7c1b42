#pragma once
#include "contract/unit_api.h"
#include "units/unit_tables.h"

namespace units {

// A soldier that holds its lane and fires at the zombies that come into its range area:
// soldier_01, soldier_03, soldier_04 or soldier_06. Its numbers come from the upgrade levels
// the player has bought for its type.
class shooter : public soldier {
public:
    // Picture variants of `mc`.
    enum : int { idle = 1, aiming = 2, firing = 3, dying = 4 };

    shooter(const unit_services& d, int type);

    double dmg = 0;
    bool shooting = false;   // from a shot until its animation has run
    double shoot_timer = 0;  // eligible timer ticks counted toward the next shot
    double time_to_shoot = 0;

    void damage_me(double n) override;
    void remove_me() override;

protected:
    void on_add() override;

private:
    void check_upgrades();  // checkUpgrades
    void on_second();
    void check_enemy_in_sight();  // checkEnemyOnSight
    void check_shoot();           // checkShoot
    void shoot();
    void track_shooting();  // trackShooting
    void die();
    void check_death();  // checkDieFunc

    std::size_t digit_;  // the type number, 1 for soldier_01
    const shooter_type& type_;
    job timer_ = 0;
    job tracking_ = 0;
    job dying_ = 0;
    bool fading_ = false;
};

}  // namespace units
