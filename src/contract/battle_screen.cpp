/*
 * Gives the battle its own list of animations and advances it by the battle clock, asking for
 * ticks only while something in it is animating.
 */
#include "contract/battle_screen.h"

#include "shell/document_class.h"

namespace battle {

battle_screen::battle_screen(documentClass& d, std::string cls) : shell::screen(d, std::move(cls)) {
    own_animations = &pictures_;
}

void battle_screen::added_to_stage() {
    if (playing_ && doc.battle_clock.active(playing_)) return;
    playing_ = doc.battle_clock.on_tick_while([this] { pictures_.advance(); },
                                              [this] { return pictures_.animating(); }, weak_from_this());
}

}  // namespace battle
