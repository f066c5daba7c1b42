#pragma once
#include "engine/scheduler.h"
#include "platform/audio.h"
#include "platform/random.h"
#include "profile/profile.h"
#include "profile/sounds.h"

namespace units {

// All a unit, bullet or pickup may ask of the game apart from the battle it stands on: the clock
// its timers run on, a sound, a random number and the player's profile (the gems a pickup credits,
// the upgrade levels a soldier is built with, the news of a new zombie). Units never see the root.
class unit_services {
public:
    // Made from the game's parts where units are made (the battle), or from stand-ins in tests.
    unit_services(engine::scheduler& clock, platform::audio& audio, platform::random_source& rng,
                  profile::player_profile& profile)
        : clock(clock), profile(profile), audio_(audio), rng_(rng) {}

    void play(profile::sound s) const {
        const auto& row = profile::row_of(s);
        audio_.play(row.asset, row.volume, 0, 0);
    }
    // Uniform in [0, 1).
    double random() const { return rng_.next(); }

    engine::scheduler& clock;
    profile::player_profile& profile;

private:
    platform::audio& audio_;
    platform::random_source& rng_;
};

}  // namespace units
