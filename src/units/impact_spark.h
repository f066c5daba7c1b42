#pragma once
#include "contract/unit_api.h"

namespace units {

// The spark where a blow lands: variant 1 a bullet striking a zombie, 2 a zombie's bite on a
// soldier. Its origin stands on the lane, so it is drawn in that lane's band; it plays once,
// whether or not the battle runs, and goes.
class impact_spark : public unit {  // impact_mc
public:
    impact_spark(const unit_services& d, int variant);

protected:
    void on_add() override;

private:
    job ticking_ = 0;
};

// A blow landed on `struck`: it flashes, and a spark of the variant marks the spot, given relative
// to its feet, on its battle.
void show_hit(unit& struck, double spot_x, double spot_y, int spark_variant);

}  // namespace units
