#include "units/bullet.h"

#include "contract/battle_screen.h"
#include "units/bounds.h"
#include "units/impact_spark.h"

namespace units {

namespace {

constexpr double step = 30;
constexpr double field_end_x = 800;
constexpr double flight_height = -39;  // the middle of the round, above the lane
constexpr double spark_inset = 6;

}  // namespace

bullet::bullet(const unit_services& d, int kind)
    : unit(d, std::string(bullet_kinds[family_index(bullet_kinds, kind)].cls)),
      kind_(bullet_kinds[family_index(bullet_kinds, kind)]) {}

void bullet::on_add() {
    get_enemy();
    flight_ = each_tick(when_halted::goes_on, [this] { move_right(); });
    game.play(profile::sound::shot);
    if (!enemy) leave();
}

// The front zombie of the lane, alive or not; on equal x the one listed first.
void bullet::get_enemy() {
    auto* b = battle();
    if (!b || !soldier) return;
    for (std::size_t i = 0; i < b->zombies_array.size(); ++i) {
        auto& z = b->zombies_array[i];
        if (z && z->parent() == &b->screen_item() && z->y == soldier->y && (!enemy || z->x < enemy->x))
            enemy = z;
    }
}

// Flies whether or not the battle runs.
void bullet::move_right() {
    auto* b = battle_or_stop(flight_);
    if (!b) return;
    x += step;
    if (enemy && touches(bounds(*this), bounds(*enemy))) {
        if (kind_.effect == hit_effect::slow)
            enemy->slow_me();
        else
            enemy->damage_me(dmg);
        // The spark where the round meets the zombie's front, at the height it flew.
        show_hit(*enemy, bounds(*enemy).x + spark_inset - enemy->x, flight_height, 1);
        stop(flight_);
        b->add_experience(enemy->exp_gain);
        leave();
        return;
    }
    if (x > field_end_x) leave();
}

void bullet::leave() {
    stop(flight_);
    remove_from_parent();
}

}  // namespace units
