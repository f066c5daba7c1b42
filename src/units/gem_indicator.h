#pragma once
#include "contract/unit_api.h"

namespace units {

// The battle's gem indicator (gemMC): shown for a while after the battle starts, then fading.
// The battle makes it fully opaque again at each level-up, and it fades again straight away.
class gem_indicator : public unit {  // gem_mc
public:
    explicit gem_indicator(const unit_services& d) : unit(d, "gem_mc") {}
    double timer = 0;  // display ticks counted before the fade

protected:
    void on_add() override;

private:
    void on_tick();
    job ticking_ = 0;
    bool fading_ = false;
};

}  // namespace units
