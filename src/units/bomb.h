#pragma once
#include "contract/unit_api.h"
#include "units/unit_tables.h"

namespace units {

// The damage bomb soldier_02 and the slowing bomb soldier_05: it swells on its cell for 61
// running ticks, then blows up once over its blast area `range` and is gone. Zombies walk over it.
class bomb : public soldier {
public:
    bomb(const unit_services& d, int type);

    double timer = 0;  // running display ticks since placement

protected:
    void on_add() override;

private:
    void on_tick();
    void explode();
    void damage_enemies();

    std::size_t digit_;  // the type number, 2 for soldier_02
    const bomb_type& type_;
    job ticking_ = 0;
};

}  // namespace units
