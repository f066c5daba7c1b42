/*
 * Plays the bomb sound on joining, then checks the battle and the animation on each tick, until
 * the last picture lets it remove itself.
 */
#include "units/explosion_mc.h"

#include "contract/battle_screen.h"
#include "shell/document_class.h"

namespace units {

explosion_mc::explosion_mc(documentClass& d) : unit(d, "explosion_mc") {}

void explosion_mc::onAdd() {
    doc.play_bomb_sound();
    hold_while_halted();
    ticking_ = each_tick([this] { onTick(); });
}

void explosion_mc::onTick() {
    hold_while_halted();
    auto& mc = part("mc");
    if (mc.pic.frame >= mc.pic.frames - 1) {
        stop(ticking_);
        remove_from_parent();
    }
}

void explosion_mc::hold_while_halted() {
    auto* b = battle();
    // Without a battle the animation plays on, so its end can still be reached.
    part("mc").pic.playing = !b || b->game_running;
}

}  // namespace units
