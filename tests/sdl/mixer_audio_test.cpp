#include "sdl/mixer_audio.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <cstdint>

namespace {

// One second of quiet tone: long enough to still be playing while a test looks.
std::map<std::string, assets::pcm_sound> one_sound() {
    assets::pcm_sound s;
    s.samples.assign(assets::sound_rate * 2, 100);
    return {{"tone", s}};
}

struct mixer : ::testing::Test {
    void SetUp() override { SDL_setenv("SDL_AUDIODRIVER", "dummy", 1); }
    // Runs after the test body, when its local audio object is already destroyed.
    void TearDown() override { SDL_QuitSubSystem(SDL_INIT_AUDIO); }
    std::vector<std::string> lines;
};

}  // namespace

TEST_F(mixer, effects_overlap_without_limit_and_handles_stop_only_their_own_sound) {
    sdl::mixer_audio audio([this](const std::string& l) { lines.push_back(l); });
    ASSERT_FALSE(audio.silent());
    audio.load(one_sound());
    std::vector<platform::playback> handles;
    for (int i = 0; i < 40; ++i) handles.push_back(audio.play("tone", 0.5, 0, 0));
    EXPECT_EQ(Mix_Playing(-1), 40);  // far past the mixer's 8 default channels
    audio.stop(handles[3]);
    EXPECT_EQ(Mix_Playing(-1), 39);
    audio.stop(handles[3]);  // a handle that no longer plays stops nothing else
    audio.stop(0);
    EXPECT_EQ(Mix_Playing(-1), 39);
}

TEST_F(mixer, plays_asked_for_before_the_sounds_arrive_start_when_they_do) {
    sdl::mixer_audio audio([this](const std::string& l) { lines.push_back(l); });
    auto theme = audio.play("tone", 0.3, 0, 99);
    auto dropped = audio.play("tone", 1, 0, 0);
    // Stopped while still waiting, so only the theme may start on load, at the volume set
    // meanwhile.
    audio.stop(dropped);
    audio.set_volume(theme, 0.45);
    EXPECT_EQ(Mix_Playing(-1), 0);
    audio.load(one_sound());
    EXPECT_EQ(Mix_Playing(-1), 1);
    int playing_channel = -1;
    for (int c = 0; c < Mix_AllocateChannels(-1); ++c)
        if (Mix_Playing(c)) playing_channel = c;
    ASSERT_GE(playing_channel, 0);
    // A volume of -1 only queries. 0.45 * 128 + 0.5 = 58.1, cut to 58; the 0.3 first asked for
    // would give 38.
    EXPECT_EQ(Mix_Volume(playing_channel, -1), static_cast<int>(0.45 * MIX_MAX_VOLUME + 0.5));
}

TEST_F(mixer, a_channel_takes_the_volume_of_each_new_sound) {
    sdl::mixer_audio audio([this](const std::string& l) { lines.push_back(l); });
    audio.load(one_sound());
    auto loud = audio.play("tone", 1, 0, 0);
    audio.stop(loud);
    // SDL_mixer keeps a channel's volume after its sound ends, so a reused channel would still be
    // at 128 instead of 26 unless play sets it.
    audio.play("tone", 0.2, 0, 0);
    for (int c = 0; c < Mix_AllocateChannels(-1); ++c) {
        if (!Mix_Playing(c)) continue;
        EXPECT_EQ(Mix_Volume(c, -1), static_cast<int>(0.2 * MIX_MAX_VOLUME + 0.5));
    }
}

// Nothing heard for a while, the device closes; the next sound, or the silent theme turned up, opens it again
// and plays, the theme carried over the rest.
TEST_F(mixer, the_device_rests_while_nothing_is_heard_and_wakes_for_the_next_sound) {
    sdl::mixer_audio audio([this](const std::string& l) { lines.push_back(l); });
    audio.load(one_sound());
    std::uint64_t now = 1000;
    // A quiet spell long enough for the device to have played what it was given.
    auto rest_after_quiet = [&] {
        audio.rest_if_inaudible(now);
        now += sdl::mixer_audio::quiet_before_rest_ms;
        audio.rest_if_inaudible(now);
    };
    auto heard = audio.play("tone", 0.5, 0, 0);
    auto theme = audio.play("tone", 0, 0, 99);  // the music switched off
    rest_after_quiet();
    EXPECT_FALSE(audio.resting()) << "a sound is heard";
    audio.stop(heard);
    audio.rest_if_inaudible(now);
    now += sdl::mixer_audio::quiet_before_rest_ms - 1;
    audio.rest_if_inaudible(now);
    EXPECT_FALSE(audio.resting()) << "closed before the last sound's tail was played";
    now += 1;
    audio.rest_if_inaudible(now);
    ASSERT_TRUE(audio.resting());
    int frequency = 0, channels = 0;
    Uint16 format = 0;
    EXPECT_EQ(Mix_QuerySpec(&frequency, &format, &channels), 0) << "the device is closed";

    audio.set_volume(theme, 0.3);  // the music switched on again
    ASSERT_FALSE(audio.resting());
    ASSERT_EQ(Mix_Playing(-1), 1);
    int theme_channel = -1;
    for (int c = 0; c < Mix_AllocateChannels(-1); ++c)
        if (Mix_Playing(c)) theme_channel = c;
    EXPECT_EQ(Mix_Volume(theme_channel, -1), static_cast<int>(0.3 * MIX_MAX_VOLUME + 0.5));
    audio.set_volume(theme, 0);
    rest_after_quiet();
    ASSERT_TRUE(audio.resting());

    audio.play("tone", 1, 0, 0);  // an effect
    EXPECT_FALSE(audio.resting());
    EXPECT_EQ(Mix_Playing(-1), 2) << "the effect, and the theme still silent beside it";
    rest_after_quiet();
    EXPECT_FALSE(audio.resting());
    audio.stop(theme);
    EXPECT_EQ(Mix_Playing(-1), 1);
}
