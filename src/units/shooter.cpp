/*
 * On each timer tick a living shooter looks for zombies in its lane, then decides whether to fire.
 * The picture variant shown carries the result between the two steps, as only an aiming shooter
 * counts toward a shot. A shot starts a second job that waits for the firing animation to end;
 * death stops both and starts a third that plays the fall, fades the unit out and removes it.
 */
#include "units/shooter.h"

#include "contract/battle_screen.h"
#include "profile/profile.h"
#include "units/bounds.h"
#include "units/bullet.h"

namespace units {

namespace {

constexpr double sight_limit_x = 800;  // zombies still beyond the field are never in sight
constexpr int shot_done_frame = 9;     // the firing animation ends at its 10th picture
constexpr int fallen_frame = 19;       // the fall ends at its 20th picture
constexpr double fade_step = 0.03, gone_below = 0.1;

// A damaged save may hold any level; level 0 and below play as level 1.
std::size_t level_index(double stored) {
    return static_cast<std::size_t>(profile::clamped_index(stored, 1, upgrade_levels) - 1);
}

}  // namespace

shooter::shooter(const unit_services& d, int type)
    : soldier(d, std::string(shooter_types[family_index(shooter_types, type)].cls)),
      digit_(family_index(shooter_types, type)),
      type_(shooter_types[digit_]) {
    time_to_shoot = type_.time_to_shoot;
    part("mc").pic.playing = true;
    part("range").takes_taps = false;
}

void shooter::on_add() {
    check_upgrades();
    loop_while_running([this] { return alive && !shooting; });
    timer_ = every(shooter_period_ms, when_halted::stands_still, [this] { on_second(); });
}

void shooter::check_upgrades() {
    health = type_.health[level_index(game.profile.soldier_health[digit_])];
    dmg = type_.dmg[level_index(game.profile.soldier_damage[digit_])];
    part("range").w = type_.range_width[level_index(game.profile.soldier_range[digit_])];
}

void shooter::on_second() {
    auto* b = battle_or_stop(timer_);
    if (!b) return;
    if (alive) {
        check_enemy_in_sight();
        check_shoot();
    }
}

void shooter::check_enemy_in_sight() {
    auto* b = battle();
    const auto sight = bounds(*this);
    bool seen = false;
    for (std::size_t i = 0; i < b->zombies_array.size(); ++i) {
        auto& z = b->zombies_array[i];
        // Lanes are matched by exact y, so a zombie must stand on precisely the shooter's y to be
        // seen.
        if (z && z->parent() == &b->screen_item() && z->x < sight_limit_x && z->y == y && z->alive &&
            touches(sight, bounds(*z)))
            seen = true;
    }
    // Changing the picture during a shot would leave track_shooting waiting for a firing variant
    // that is gone, and shooting would stay true for good.
    if (!shooting) show(seen ? aiming : idle);
}

void shooter::check_shoot() {
    // Losing sight pauses the count without clearing it, so the next zombie seen may be fired at
    // sooner.
    if (shown_variant() != aiming) return;
    shoot_timer += 1;
    // With time_to_shoot 3 the fourth aiming tick fires; with 0 each one does.
    if (shoot_timer > time_to_shoot) {
        shooting = true;
        shoot_timer = 0;
        shoot();
    }
}

void shooter::shoot() {
    game.play(type_.sound);
    auto shot = std::make_shared<bullet>(game, type_.bullet);
    shot->dmg = dmg;
    shot->soldier = std::static_pointer_cast<soldier>(shared_from_this());
    battle()->screen_item().add_child(shot);
    shot->x = x;
    shot->y = y;
    show(firing);
    tracking_ = each_tick(when_halted::goes_on, [this] { track_shooting(); });
}

// Runs whether or not the battle runs: a shot under way always finishes.
void shooter::track_shooting() {
    if (shown_variant() == firing && part("mc").pic.frame >= shot_done_frame) {
        shooting = false;
        // Aiming is provisional: the next timer tick checks sight before it checks the shot, and
        // goes idle if no zombie is left.
        show(aiming);
        stop(tracking_);
    }
}

void shooter::damage_me(double n) {
    health -= n;
    // Any health below 1 is death, even 0.5, and alive lets only the first such blow start the
    // fall.
    if (health < 1 && alive) {
        alive = false;
        die();
    }
}

void shooter::die() {
    show(dying);
    stop(timer_);
    stop(tracking_);
    dying_ = each_tick(when_halted::goes_on, [this] { check_death(); });
}

void shooter::check_death() {
    auto& mc = part("mc");
    if (!fading_) {
        if (mc.pic.frame >= fallen_frame) {
            // Pinned so that the fallen picture stands still through the fade.
            mc.pic.frame = fallen_frame;
            mc.pic.playing = false;
            fading_ = true;
        }
        return;
    }
    opacity -= fade_step;
    // From an opacity of 1, steps of 0.03 get below 0.1 after about 30 ticks.
    if (opacity < gone_below) remove_me();
}

void shooter::remove_me() {
    stop(timer_);
    stop(tracking_);
    stop(dying_);
    remove_from_parent();
}

}  // namespace units
