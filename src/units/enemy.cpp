#include "units/enemy.h"

#include <cmath>

#include "contract/battle_screen.h"
#include "units/bounds.h"
#include "units/impact_spark.h"
#include "units/pickup.h"

namespace units {

namespace {

constexpr int decision_ticks = 30;
// Steps in tenths of a unit: the position is counted, not summed, so that 1,525 steps of 0.6
// from 900 stand exactly on -15 instead of a hair past it.
constexpr long walk_step_tenths = zombie_step_tenths, slowed_step_tenths = zombie_slowed_step_tenths;
constexpr double left_edge = -15;
constexpr double strike_damage = zombie_strike_damage;
constexpr double reach_past = 15;  // a zombie this far past a soldier has left it behind
constexpr double slowed_ticks_per_hit = zombie_slowed_ticks_per_hit;
constexpr int gem_frame = 9;                 // the dying animation leaves the gem at its 10th picture
constexpr double bite_x = 16, bite_y = -40;  // on the soldier's chest, where the blow lands

}  // namespace

enemy::enemy(const unit_services& d, int kind)
    : zombie(d, std::string(zombie_kinds[family_index(zombie_kinds, kind)].cls)),
      kind_(zombie_kinds[family_index(zombie_kinds, kind)]) {
    health = kind_.health;
    part("mc").pic.playing = true;
}

void enemy::on_add() {
    if (std::floor(game.random() * 3) == 2) game.play(profile::sound::zombie);
    if (kind_.news_on_first_add && !game.profile.zombie_02_shown) {
        game.profile.zombie_02_shown = true;
        game.profile.new_zombie = true;
        game.profile.unlocked_zombies = 2;
    }
    ticking_ = each_tick(when_halted::stands_still, [this] { on_tick(); });
}

void enemy::on_tick() {
    auto* b = battle();
    if (!b) {
        remove_me();
        return;
    }
    enemy_move();
}

void enemy::enemy_move() {
    decision_timer += 1;
    if (decision_timer > decision_ticks) {
        decision_timer = 1;
        current_action = walk_or_attack();
    }
    if (current_action == action::walk) {
        long step = walk_step_tenths;
        if (slow_timer > 0) {
            slow_timer -= 1;
            step = slowed_step_tenths;
        }
        walk_tenths(step);
        if (x < left_edge) {
            battle()->decrease_life();
            remove_me();
        }
    } else if (part("mc").pic.frame == 0 && soldier_obj) {
        game.play(profile::sound::zombie_attack);
        soldier_obj->damage_me(strike_damage);
        show_hit(*soldier_obj, bite_x, bite_y, 2);
    }
}

void enemy::walk_tenths(long tenths) {
    if (x != walk_from_ - static_cast<double>(walked_) / 10) {  // placed anew: count from here
        walk_from_ = x;
        walked_ = 0;
    }
    walked_ += tenths;
    x = walk_from_ - static_cast<double>(walked_) / 10;
}

// The last soldier in the list that this zombie touches becomes its target. A decision that
// finds none walks on and leaves soldier_obj as it was; nothing reads it while walking.
enemy::action enemy::walk_or_attack() {
    action result = action::walk;
    auto* b = battle();
    const auto me = bounds(*this);
    for (std::size_t i = 0; i < b->soldiers_array.size(); ++i) {
        auto s = b->soldiers_array[i];
        if (!s || s->parent() != &b->screen_item() || s->type == "bomb") continue;
        auto marker = s->optional_child("point_mc");  // a soldier without one cannot be bitten
        if (marker && touches(me, bounds(*s, *marker)) && y == s->y && s->alive && x + reach_past > s->x) {
            soldier_obj = s;
            result = action::attack;
        }
    }
    return result;
}

void enemy::damage_me(double n) {
    health -= n;
    if (health < 1 && alive) {
        alive = false;
        stop(ticking_);
        show(dying);
        ticking_ = each_tick(when_halted::goes_on, [this] { wait_to_die(); });
    }
}

void enemy::slow_me() {
    slow_timer += slowed_ticks_per_hit;
}

// Runs whether or not the battle runs, so a zombie killed during a pause still leaves its gem.
void enemy::wait_to_die() {
    auto* b = battle();
    if (!b || gem_left_) {
        remove_me();
        return;
    }
    if (part("mc").pic.frame >= gem_frame) {
        auto gem = std::make_shared<gem_anim>(game);
        gem->quantity = kind_.gem_quantity;
        b->screen_item().add_child(gem);
        gem->x = x + 10;
        gem->y = y + 15;
        gem_left_ = true;
    }
}

void enemy::remove_me() {
    stop(ticking_);
    remove_from_parent();
}

}  // namespace units
