/*
 * Turns kind and type numbers into concrete units. Types that share a class pass their number on,
 * so the class can pick its own table row; the money maker needs none.
 */
#include "units/factory.h"

#include "units/bomb.h"
#include "units/enemy.h"
#include "units/gem_indicator.h"
#include "units/money_maker.h"
#include "units/shooter.h"

namespace units {

std::shared_ptr<zombie> make_zombie(const unit_services& game, int kind) {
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

battle::unit_source every_unit() {
    // Hands over the functions themselves, so a unit is made only when one of them is called.
    return {make_zombie, make_soldier, make_gem_indicator};
}

}  // namespace units
