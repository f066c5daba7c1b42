#include "battle/error_marker.h"

#include "layout/layout.h"
#include "shell/game_root.h"

namespace battle {

error_01::error_01(shell::game_root& d) : engine::item("error_01"), doc(d) {
    layout::populate(*this, cls);
    // Taps go through to the cell underneath, so the player can try again at once.
    takes_taps = false;
}

void error_01::added_to_stage() {
    if (!doc.battle_clock.active(timer_))
        timer_ = doc.battle_clock.every(
            500, [this] { on_tick(); }, weak_from_this());
}

void error_01::on_tick() {
    if (++ticks_ == 1) {
        opacity = 0.5;
        return;
    }
    doc.battle_clock.cancel(timer_);
    remove_from_parent();
}

}  // namespace battle
