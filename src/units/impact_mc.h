#pragma once
#include "units/unit_api.h"

namespace units {

// The spark where a blow lands: variant 1 a bullet striking a zombie, 2 a zombie's bite on a
// soldier. Its origin stands on the lane, so it is drawn in that lane's band; it plays once,
// whether or not the battle runs, and goes.
class impact_mc : public unit {
public:
    impact_mc(documentClass& d, int variant);

protected:
    void onAdd() override;

private:
    job ticking_ = 0;
};

}  // namespace units
