#pragma once
#include "engine/scheduler.h"
#include "platform/audio.h"
#include "platform/random.h"
#include "shell/profile.h"
#include "shell/sounds.h"

class documentClass;

namespace units {

// All a unit, bullet or pickup may ask of the game apart from the battle it stands on: the clock
// its timers run on, a sound, a random number and the player's profile (the gems a pickup credits,
// the upgrade levels a soldier is built with, the news of a new zombie). Units never see the root.
class unit_services {
public:
    // Taken from the game's root wherever a unit is made.
    unit_services(documentClass& root);  // NOLINT(google-explicit-constructor)

    void play(shell::sound s) const { shell::play(audio_, s); }
    // Uniform in [0, 1).
    double random() const { return rng_.next(); }

    engine::scheduler& clock;
    shell::player_profile& profile;

private:
    platform::audio& audio_;
    platform::random_source& rng_;
};

}  // namespace units
