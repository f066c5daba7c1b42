#pragma once
#include "contract/unit_api.h"

namespace units {

// A bomb's blast area. It shows when the bomb is placed and fades out whether or not the battle
// runs; faded, it still marks what the blast reaches.
class blast_area : public unit {  // range_mc
public:
    explicit blast_area(const unit_services& d) : unit(d, "range_mc") {}

protected:
    void on_add() override;

private:
    void fade();
    job ticking_ = 0;
};

}  // namespace units
