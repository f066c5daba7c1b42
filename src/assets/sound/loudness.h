#pragma once
#include <string>

#include "assets/sound/sounds.h"

// How loud a sound is to a listener, for keeping the mix of music and effects in balance.
// Levels are in dB relative to full scale; loudness is K-weighted (the ear's weighting used by
// broadcast meters: a gentle lift above 1.5 kHz, the deep bass let go) and summed over both
// channels, so it reads like the LUFS figure of a loudness meter.
namespace assets {

struct sound_level {
    double peak_db = -200;       // the largest sample
    double momentary_db = -200;  // the loudest 400 ms stretch: what an effect sounds like
    double average_db = -200;    // over the whole sound: what a loop sounds like as it goes on
};

sound_level measure(const pcm_sound& sound);

// The level a playback at `volume` (0..1, as the game asks the mixer) adds to the mix.
double at_volume(double db, double volume);

}  // namespace assets
