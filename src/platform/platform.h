#pragma once
#include "platform/audio.h"
#include "platform/clock.h"
#include "platform/device.h"
#include "platform/random.h"
#include "platform/sound_switches.h"
#include "platform/store.h"

namespace platform {

// Everything the game needs from the device, handed to the game at start.
struct services {
    audio& sound;
    store& save;
    device& dev;
    local_clock& clock;
    random_source& rng;
    // Where the sound switches are kept between runs; none: they start on and last one run.
    switches_file* switches = nullptr;
};

}  // namespace platform
