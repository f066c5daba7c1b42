#include "units/explosion.h"

#include "contract/battle_screen.h"
#include "shell/document_class.h"

namespace units {

explosion::explosion(documentClass& d) : unit(d, "explosion_mc") {}

void explosion::on_add() {
    doc.play_bomb_sound();
    hold_while_halted();
    ticking_ = each_tick([this] { on_tick(); });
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
    part("mc").pic.playing = !b || b->game_running;
}

}  // namespace units
