#pragma once
#include "contract/unit_api.h"

namespace units {

// The money maker soldier_07: drops 40 battle money every 17 running seconds for as long as the
// battle lasts. It has no hit points and zombies walk over it.
class money_maker : public soldier {
public:
    explicit money_maker(const unit_services& d);

    double gold_timer = 0;             // running seconds since the last drop
    double shine_seconds_counted = 0;  // tajmer: seconds the shine countdown has counted

protected:
    void on_add() override;

private:
    void on_second();
    void shine_timer();  // shineTimer

    job timer_ = 0;
    job shine_ = 0;
};

}  // namespace units
