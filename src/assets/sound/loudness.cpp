#include "assets/sound/loudness.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <vector>

namespace assets {

namespace {

constexpr double pi = 3.14159265358979323846;

struct biquad {
    double b0, b1, b2, a1, a2;
    double z1 = 0, z2 = 0;
    double run(double x) {
        const double y = b0 * x + z1;
        z1 = b1 * x - a1 * y + z2;
        z2 = b2 * x - a2 * y;
        return y;
    }
};

biquad normalised(double b0, double b1, double b2, double a0, double a1, double a2) {
    return {b0 / a0, b1 / a0, b2 / a0, a1 / a0, a2 / a0};
}

// The two stages of the K weighting, made for our sample rate.
biquad high_shelf() {
    const double a = std::pow(10.0, 4.0 / 40), w = 2 * pi * 1500 / sound_rate;
    const double alpha = std::sin(w) / (2 / std::sqrt(2.0)), c = std::cos(w), s = 2 * std::sqrt(a) * alpha;
    return normalised(a * ((a + 1) + (a - 1) * c + s), -2 * a * ((a - 1) + (a + 1) * c),
                      a * ((a + 1) + (a - 1) * c - s), (a + 1) - (a - 1) * c + s, 2 * ((a - 1) - (a + 1) * c),
                      (a + 1) - (a - 1) * c - s);
}

biquad high_pass() {
    const double w = 2 * pi * 38 / sound_rate, alpha = std::sin(w) / (2 * 0.5), c = std::cos(w);
    return normalised((1 + c) / 2, -(1 + c), (1 + c) / 2, 1 + alpha, -2 * c, 1 - alpha);
}

double to_db(double power) {
    return power > 0 ? 10 * std::log10(power) : -200;
}

}  // namespace

sound_level measure(const pcm_sound& sound) {
    sound_level level;
    const std::size_t frames = sound.samples.size() / 2;
    if (frames == 0) return level;
    int peak = 0;
    for (int16_t s : sound.samples) peak = std::max(peak, std::abs(static_cast<int>(s)));
    level.peak_db = peak > 0 ? 20 * std::log10(peak / 32768.0) : -200;

    // Weighted power per frame, both channels summed.
    std::vector<double> power(frames);
    for (int ch = 0; ch < 2; ++ch) {
        biquad shelf = high_shelf(), pass = high_pass();
        for (std::size_t i = 0; i < frames; ++i) {
            const double y = pass.run(shelf.run(sound.samples[2 * i + ch] / 32768.0));
            power[i] += y * y;
        }
    }
    double total = 0;
    for (double p : power) total += p;
    // -0.691 dB makes a full-scale 1 kHz sine in one channel read -3.01, as meters agree on.
    constexpr double offset = -0.691;
    level.average_db = offset + to_db(total / static_cast<double>(frames));

    // A window shorter than the sound is padded with silence: a 50 ms click is quieter to the
    // ear than a 400 ms note at the same peak.
    const std::size_t window = static_cast<std::size_t>(0.4 * sound_rate), hop = window / 4;
    double loudest = 0;
    for (std::size_t from = 0; from == 0 || from + window <= frames; from += hop) {
        double sum = 0;
        for (std::size_t i = from; i < std::min(frames, from + window); ++i) sum += power[i];
        loudest = std::max(loudest, sum / static_cast<double>(window));
    }
    level.momentary_db = offset + to_db(loudest);
    return level;
}

double at_volume(double db, double volume) {
    return volume > 0 ? db + 20 * std::log10(volume) : -200;
}

}  // namespace assets
