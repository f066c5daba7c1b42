#include "assets/sound/loudness.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>

#include "assets/sound/sound_synth.h"
#include "assets/sound/sounds.h"
#include "support/game_harness.h"

namespace {

// The mix a player hears: every effect, at the volume the game plays it at, lands between these
// (the loudest 400 ms, K-weighted); the theme, at each volume the screens give it, stays between
// the music's bounds, always audible and always below the effects that tell the player something.
constexpr double effect_floor = -35, effect_ceiling = -15;
constexpr double music_floor = -29, music_ceiling = -18;
// The volumes the screens give the playing theme: a battle, the menus, the level select.
constexpr double theme_volumes[] = {0.15, 0.3, 0.45};

// Asset and volume of every effect, as the game's own sound operations play them.
std::map<std::string, double> effect_volumes() {
    game_harness g;
    shell::game_root& d = *g.doc;
    for (const auto& row : profile::sound_table) d.play(row.which);
    std::map<std::string, double> volumes;
    for (const auto& p : g.fake.sound.plays) volumes[p.asset] = p.volume;
    return volumes;
}

TEST(assets_loudness, every_effect_at_its_volume_sits_in_the_effects_range) {
    const auto volumes = effect_volumes();
    for (const std::string& name : assets::sound_names()) {
        if (name == "bluesTheme") continue;
        SCOPED_TRACE(name);
        ASSERT_TRUE(volumes.count(name)) << "played by no sound operation";
        const double heard =
            assets::at_volume(assets::measure(assets::synthesize(name)).momentary_db, volumes.at(name));
        EXPECT_GE(heard, effect_floor);
        EXPECT_LE(heard, effect_ceiling);
    }
}

TEST(assets_loudness, the_theme_is_heard_under_the_effects_at_every_volume) {
    const double average = assets::measure(assets::synthesize("bluesTheme")).average_db;
    for (double v : theme_volumes) {
        SCOPED_TRACE(v);
        EXPECT_GE(assets::at_volume(average, v), music_floor);
        EXPECT_LE(assets::at_volume(average, v), music_ceiling);
    }
}

// The meter itself: a full-scale 1 kHz sine in both channels reads 0 (−3 per channel, summed),
// a tenth of it 20 dB less, and a short blip is quieter over 400 ms than over its own length.
TEST(assets_loudness, the_meter_reads_known_signals) {
    auto sine = [](double amplitude, double seconds) {
        assets::pcm_sound s;
        for (std::size_t i = 0; i < assets::synth::samples_for(seconds); ++i) {
            const auto x = static_cast<int16_t>(std::lround(
                amplitude * 32767 * std::sin(2 * assets::synth::pi * 1000 * i / assets::sound_rate)));
            s.samples.push_back(x);
            s.samples.push_back(x);
        }
        return s;
    };
    const auto full = assets::measure(sine(1, 1));
    EXPECT_NEAR(full.peak_db, 0, 0.01);
    EXPECT_NEAR(full.average_db, 0, 0.1);
    EXPECT_NEAR(full.momentary_db, 0, 0.1);
    EXPECT_NEAR(assets::measure(sine(0.1, 1)).average_db, -20, 0.1);
    const auto blip = assets::measure(sine(1, 0.05));
    EXPECT_NEAR(blip.momentary_db, blip.average_db - 9.03, 0.3);  // 50 of 400 ms
    EXPECT_NEAR(assets::at_volume(-10, 0.5), -16.02, 0.01);
    EXPECT_LT(assets::at_volume(-10, 0), -150);
}

}  // namespace
