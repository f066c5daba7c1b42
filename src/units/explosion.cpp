/*
 * Plays a blast once: the sound starts when it is added, and each tick matches the animation to
 * the battle's state before checking for the last picture.
 */
#include "units/explosion.h"

#include "contract/battle_screen.h"

namespace units {

explosion::explosion(const unit_services& d) : unit(d, "explosion_mc") {}

void explosion::on_add() {
    game.play(profile::sound::bomb);
    hold_while_halted();
    // Goes on through a halt, because this tick is what freezes and restarts the picture.
    ticking_ = each_tick(when_halted::goes_on, [this] { on_tick(); });
}

void explosion::cover(const engine::item& area) {
    auto& mc = part("mc");
    mc.x = area.x;
    mc.y = area.y;
    mc.w = area.w;
    mc.h = area.h;
}

void explosion::on_tick() {
    hold_while_halted();
    auto& mc = part("mc");
    if (mc.pic.frame >= mc.pic.frames - 1) {
        stop(ticking_);
        remove_from_parent();
    }
}

void explosion::hold_while_halted() {
    auto* b = battle();
    part("mc").pic.playing = !b || b->running();
}

}  // namespace units
