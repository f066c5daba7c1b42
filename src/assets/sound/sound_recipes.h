#pragma once
#include "assets/sound/sounds.h"

namespace assets {

// The main theme: a twelve-bar shuffle whose end flows straight back into its start.
pcm_sound blues_theme();

}  // namespace assets
