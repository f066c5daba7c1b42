#pragma once
#include "contract/unit_api.h"

namespace units {

// A bomb's blast: its animation `mc` (class explosion_anim) stands still while the battle is
// halted, and the effect goes once the animation reaches its last picture.
class explosion_mc : public unit {
public:
    explicit explosion_mc(documentClass& d);

protected:
    void onAdd() override;

private:
    void onTick();
    void hold_while_halted();
    job ticking_ = 0;
};

}  // namespace units
