#pragma once
#include <memory>

#include "contract/unit_api.h"
#include "units/unit_tables.h"

namespace units {

// One shot of a shooter (bullet_01, bullet_02 or bullet_03): it picks the front zombie of the
// shooter's lane when it is put on the battle, flies right until it touches that zombie, hits
// it once and earns the player experience.
class bullet : public unit {
public:
    bullet(const unit_services& d, int kind);

    double dmg = 0;
    std::shared_ptr<units::soldier> soldier;  // the shooter; its y is the lane
    std::shared_ptr<zombie> enemy;            // kept even after it has gone: hits land where it last stood

protected:
    void on_add() override;

private:
    void get_enemy();  // getEnemy
    void move_right();
    void leave();

    const bullet_kind& kind_;
    job flight_ = 0;
};

}  // namespace units
