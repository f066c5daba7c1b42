#pragma once
#include "engine/item.h"

namespace shell {
class game_root;
}

namespace shell {

// The music and effects switches of a screen or board: its music_btn and effects_btn, each showing
// variant 1 while on and 2 while off. A tap turns the switch over and keeps it (a click follows
// when effects are on afterwards).
void bind_sound_switches(engine::item& holder, game_root& doc);

}  // namespace shell
