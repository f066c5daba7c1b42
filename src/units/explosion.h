#pragma once
#include "contract/unit_api.h"

namespace units {

// A bomb's blast: its animation `mc` (class explosion_anim) stands still while the battle is
// halted, and the effect goes once the animation reaches its last picture.
class explosion : public unit {  // explosion_mc
public:
    explicit explosion(const unit_services& d);
    // Draws the blast over that area, given in the same coordinates as the blast's own origin.
    void cover(const engine::item& area);

protected:
    void on_add() override;

private:
    void on_tick();
    void hold_while_halted();
    job ticking_ = 0;
};

}  // namespace units
