#include "assets/sound/sounds.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdlib>
#include <string>
#include <vector>

#include "assets/sound/sound_synth.h"

namespace {

struct expected_sound {
    const char* name;
    double min_seconds, max_seconds;
    bool one_shot;  // effects start at once and fade out; the theme loops instead
};

const expected_sound expected[] = {
    {"clicksound", 0.03, 0.08, true}, {"cashSound", 0.6, 1.0, true},       {"gemSound", 0.6, 1.0, true},
    {"errorSound2", 0.2, 0.4, true},  {"LevelStartSound", 0.8, 1.3, true}, {"levelSound", 1.2, 1.8, true},
    {"winSound", 1.6, 2.5, true},     {"lossSound", 1.6, 2.5, true},       {"soldierDeploy", 0.2, 0.4, true},
    {"shovelSound", 0.3, 0.5, true},  {"shotSound1", 0.2, 0.4, true},      {"sniperSound", 0.45, 0.8, true},
    {"bombSound", 1.0, 1.5, true},    {"zombieSound", 1.0, 1.5, true},     {"attachSound", 0.2, 0.4, true},
    {"fruitSound", 0.3, 0.5, true},   {"bluesTheme", 12, 20, false},
};

constexpr int minus_1_dbfs = 29204;
constexpr int minus_16_dbfs = 5193;  // the mix decides loudness; this only catches a sound gone silent

int peak(const std::vector<int16_t>& s, std::size_t from, std::size_t to) {
    int p = 0;
    for (std::size_t i = from; i < to && i < s.size(); ++i) p = std::max(p, std::abs(static_cast<int>(s[i])));
    return p;
}

std::size_t frames(double seconds) {
    return static_cast<std::size_t>(seconds * assets::sound_rate);
}

TEST(assets_sounds, the_list_names_every_asset_once) {
    std::vector<std::string> want;
    for (const auto& e : expected) want.emplace_back(e.name);
    std::vector<std::string> got = assets::sound_names();
    std::sort(want.begin(), want.end());
    std::sort(got.begin(), got.end());
    EXPECT_EQ(got, want);
}

TEST(assets_sounds, every_sound_is_clean_stereo_of_plausible_length) {
    for (const auto& e : expected) {
        SCOPED_TRACE(e.name);
        const auto s = assets::synthesize(e.name).samples;
        ASSERT_FALSE(s.empty());
        ASSERT_EQ(s.size() % 2, 0u);
        const double seconds = static_cast<double>(s.size() / 2) / assets::sound_rate;
        EXPECT_GE(seconds, e.min_seconds);
        EXPECT_LE(seconds, e.max_seconds);
        const int top = peak(s, 0, s.size());
        EXPECT_LE(top, minus_1_dbfs) << "clips or nearly so";
        EXPECT_GE(top, minus_16_dbfs) << "too quiet";
        if (!e.one_shot) continue;
        // Within 10 ms it is already at least a tenth of its loudest: no leading silence.
        EXPECT_GE(peak(s, 0, 2 * frames(0.01)), top / 10);
        // The last 2 ms are faded below 1% of full scale, so stopping there cannot click.
        EXPECT_LE(peak(s, s.size() - 2 * frames(0.002), s.size()), 328);
    }
}

TEST(assets_sounds, unknown_names_give_an_empty_sound) {
    for (const char* name : {"", "ClickSound", "clicksound ", "bluestheme", "no such sound"}) {
        EXPECT_TRUE(assets::synthesize(name).samples.empty()) << '"' << name << '"';
    }
}

double rms(const std::vector<int16_t>& s, std::size_t from, std::size_t to) {
    double sum = 0;
    for (std::size_t i = from; i < to; ++i) sum += static_cast<double>(s[i]) * s[i];
    return to > from ? std::sqrt(sum / static_cast<double>(to - from)) : 0;
}

// The theme is played back to back many times. Across the join the music must go on at its usual
// level (no fade, no gap), and the step from its last frame to its first must be no bigger than the
// big steps between neighbouring frames inside it.
TEST(assets_sounds, theme_end_flows_into_its_start) {
    const auto s = assets::synthesize("bluesTheme").samples;
    ASSERT_GE(s.size(), 2 * frames(1.0));
    const double level = rms(s, 0, s.size());
    const std::size_t edge = 2 * frames(0.01);
    EXPECT_GE(rms(s, 0, edge), level / 4) << "quiet or silent start";
    EXPECT_GE(rms(s, s.size() - edge, s.size()), level / 4) << "fade or gap at the end";
    for (std::size_t ch = 0; ch < 2; ++ch) {
        SCOPED_TRACE(ch == 0 ? "left" : "right");
        std::vector<int> steps;
        for (std::size_t i = ch + 2; i < s.size(); i += 2) steps.push_back(std::abs(s[i] - s[i - 2]));
        const auto big = steps.begin() + static_cast<std::ptrdiff_t>(steps.size() * 99 / 100);
        std::nth_element(steps.begin(), big, steps.end());
        EXPECT_LE(std::abs(s[s.size() - 2 + ch] - s[ch]), *big);
    }
}

TEST(assets_sounds, synthesis_is_the_same_every_time) {
    for (const auto& name : assets::sound_names()) {
        EXPECT_EQ(assets::synthesize(name).samples, assets::synthesize(name).samples) << name;
    }
}

// The per-sample maths stands in for libm; every envelope and tone depends on it being right.
TEST(assets_sound_synth, fast_sine_and_exp_match_the_library) {
    for (double x = -3; x <= 3; x += 0.001) {
        EXPECT_NEAR(assets::synth::sine(x), std::sin(2 * assets::synth::pi * x), 1e-5) << x;
    }
    for (float x = -80; x <= 5; x += 0.01f) {
        EXPECT_NEAR(assets::synth::fast_exp(x) / std::exp(x), 1.0, 1e-4) << x;
    }
}

TEST(assets_sound_synth, loop_mixing_wraps_past_the_end_to_the_start) {
    assets::synth::stereo loop{assets::synth::track(8, 0.0f), assets::synth::track(8, 0.0f)};
    assets::synth::add_wrapped(loop, {1, 2, 3, 4}, 6, 2, 0.5f);  // a little right of centre
    const assets::synth::track left = {3, 4, 0, 0, 0, 0, 1, 2}, right = {6, 8, 0, 0, 0, 0, 2, 4};
    EXPECT_EQ(loop.left, left);
    EXPECT_EQ(loop.right, right);
}

}  // namespace
