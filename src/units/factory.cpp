/*
 * Turns kind and type numbers into units, works out a soldier type's reach, and bundles these
 * functions into the source a battle draws its units from.
 */
#include "units/factory.h"

#include "units/bomb.h"
#include "units/enemy.h"
#include "units/gem_indicator.h"
#include "units/money_maker.h"
#include "units/shooter.h"
#include "units/unit_tables.h"

namespace units {

std::shared_ptr<zombie> make_zombie(const unit_services& game, int kind) {
    // Refused here because enemy's constructor clamps its kind: a 3 would otherwise come out as
    // enemy_02.
    if (kind != 1 && kind != 2) return nullptr;
    return std::make_shared<enemy>(game, kind);
}

std::shared_ptr<soldier> make_soldier(const unit_services& game, int type) {
    switch (type) {
        case 1:
        case 3:
        case 4:
        case 6:
            return std::make_shared<shooter>(game, type);
        case 2:
        case 5:
            return std::make_shared<bomb>(game, type);
        case 7:
            return std::make_shared<money_maker>(game);
        default:
            return nullptr;
    }
}

std::shared_ptr<engine::item> make_gem_indicator(const unit_services& game) {
    return std::make_shared<gem_indicator>(game);
}

double reach_of(int type, const profile::player_profile& p) {
    // The blast area's picture is drawn this wide for a range of level 3 and below.
    constexpr double blast_drawn = 150;
    const double level = p.soldier_range[profile::clamped_index(type, 1, profile::soldier_types)];
    switch (type) {
        case 1:
        case 3:
        case 4:
        case 6:
            // Levels count from 1 but the widths from 0, hence the minus one: soldier_01 at level
            // 3 reads range_width[2], which is 200.
            return shooter_types[static_cast<std::size_t>(type)]
                .range_width[static_cast<std::size_t>(profile::clamped_index(level, 1, upgrade_levels) - 1)];
        case 2:
        case 5:
            // Here the level itself is the index, as blast_growth keeps an unused entry 0: level 4
            // gives 150 + 25 = 175.
            return blast_drawn + blast_growth[static_cast<std::size_t>(profile::clamped_index(level, 1, upgrade_levels))];
        default:
            return 0;
    }
}

battle::unit_source every_unit() {
    return {make_zombie, make_soldier, make_gem_indicator, reach_of};
}

}  // namespace units
