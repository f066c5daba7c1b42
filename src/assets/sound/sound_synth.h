#pragma once
#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "assets/sound/sounds.h"

// Building blocks for the game's synthesised sounds. Everything works on float tracks at
// sound_rate with full scale at +-1; finish() turns a track into the PCM the mixer plays.
namespace assets::synth {

constexpr double rate = sound_rate;
constexpr double pi = 3.14159265358979323846;

inline std::size_t samples_for(double seconds) {
    return seconds > 0 ? static_cast<std::size_t>(seconds * rate + 0.5) : 0;
}
double midi_hz(double note);

using track = std::vector<float>;
inline track silence(double seconds) {
    return track(samples_for(seconds), 0.0f);
}

struct stereo {
    track left, right;
};

// Xorshift noise. Each sound seeds its own, so no sound depends on which was made before it.
class noise {
public:
    explicit noise(uint32_t seed) : state_(seed ? seed : 0x9e3779b9u) {}
    // Uniform in [-1, 1).
    float white() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        return static_cast<float>(state_ * (1.0 / 2147483648.0) - 1.0);
    }
    float between(float lo, float hi) { return lo + (hi - lo) * 0.5f * (white() + 1); }

private:
    uint32_t state_;
};

// The sound budget at start-up is a few milliseconds per second of audio, so the per-sample
// maths below is table lookups and polynomials rather than libm calls, inlined.
constexpr int sine_table_size = 4096;
// One cycle of sine and the first sample again, filled in at compile time.
extern const std::array<float, sine_table_size + 1> sine_table;

// sin(2*pi*cycles).
inline float sine(double cycles) {
    const double pos = cycles * sine_table_size;
    long long whole = static_cast<long long>(pos);
    if (pos < static_cast<double>(whole)) --whole;  // truncation rounds negatives up
    const float f = static_cast<float>(pos - static_cast<double>(whole));
    const int i = static_cast<int>(whole & (sine_table_size - 1));
    return sine_table[i] + f * (sine_table[i + 1] - sine_table[i]);
}

// e^x to within 0.005 dB, plenty for envelopes and glides, and continuous; any x below 88.
inline float fast_exp(float x) {
    const float y = std::clamp(x, -87.0f, 88.0f) * 1.44269504f;  // as a power of two
    const int whole = static_cast<int>(y < 0 ? y - 0.5f : y + 0.5f);
    const float f = (y - static_cast<float>(whole)) * 0.69314718f;  // |f| <= ln(2)/2
    const float p = 1 + f * (1 + f * (0.5f + f * (1.0f / 6 + f * (1.0f / 24))));
    const auto bits = static_cast<int32_t>((whole + 127) << 23);
    float scale;
    std::memcpy(&scale, &bits, sizeof scale);
    return p * scale;
}

// Phase-accumulating oscillator; the frequency may change every sample.
class oscillator {
public:
    explicit oscillator(double phase = 0) : phase_(phase) {}
    float sine(double hz) { return synth::sine(advance(hz)); }
    // Saw and square are band-limited (polyBLEP), so bright notes do not alias.
    float saw(double hz) {
        const double dt = std::abs(hz) * (1 / rate);
        const double p = advance(hz);
        return static_cast<float>(2 * p - 1 - blep(p, dt));
    }
    float square(double hz, double duty = 0.5) {
        const double dt = std::abs(hz) * (1 / rate);
        const double p = advance(hz);
        const double q = p + 1 - duty;
        return static_cast<float>((p < duty ? 1 : -1) + blep(p, dt) - blep(q - std::floor(q), dt));
    }
    float triangle(double hz) { return static_cast<float>(4 * std::abs(advance(hz) - 0.5) - 1); }

private:
    // Smooths the step of a naive saw or square over one sample either side of the jump.
    static double blep(double t, double dt) {
        if (t < dt) {
            t /= dt;
            return t + t - t * t - 1;
        }
        if (t > 1 - dt) {
            t = (t - 1) / dt;
            return t * t + t + t + 1;
        }
        return 0;
    }

    double advance(double hz) {
        const double now = phase_;
        phase_ += hz * (1 / rate);
        if (phase_ >= 1 || phase_ < 0) phase_ -= std::floor(phase_);
        return now;
    }
    double phase_;
};

// Topology-preserving state-variable filter: cheap to retune every sample for sweeps and formants.
class svf {
public:
    svf(double hz = 1000, double q = 0.7071) { tune(hz, q); }
    void tune(double hz, double q) {
        // A Pade approximation of tan: close enough below 0.45 of the rate, and no libm call.
        const float x = static_cast<float>(pi * (1 / rate) * std::clamp(hz, 5.0, 0.45 * rate));
        const float g = x * (15 - x * x) / (15 - 6 * x * x);
        k_ = static_cast<float>(1 / q);
        a1_ = 1 / (1 + g * (g + k_));
        a2_ = g * a1_;
        a3_ = g * a2_;
    }
    float low(float x) {
        step(x);
        return low_;
    }
    // Unity gain at the centre frequency, whatever the q.
    float band(float x) {
        step(x);
        return k_ * band_;
    }
    float high(float x) {
        step(x);
        return x - k_ * band_ - low_;
    }

private:
    void step(float x) {
        const float v3 = x - ic2_;
        const float v1 = a1_ * ic1_ + a2_ * v3;
        const float v2 = ic2_ + a2_ * ic1_ + a3_ * v3;
        ic1_ = 2 * v1 - ic1_;
        ic2_ = 2 * v2 - ic2_;
        band_ = v1;
        low_ = v2;
    }
    float a1_ = 0, a2_ = 0, a3_ = 0, k_ = 0;
    float ic1_ = 0, ic2_ = 0, low_ = 0, band_ = 0;
};

class one_pole {
public:
    explicit one_pole(double hz = 1000) { tune(hz); }
    void tune(double hz);
    float low(float x) { return y_ += a_ * (x - y_); }
    float high(float x) { return x - low(x); }

private:
    float a_ = 0, y_ = 0;
};

// Envelopes are stepped once per sample (a multiply, not an exp), so each voice owns its own and
// calls next() exactly once for every sample it renders.

// An exponential decay from 1: the shape of everything struck or plucked.
class fall {
public:
    explicit fall(double tau) : step_(fast_exp(static_cast<float>(-1 / (tau * rate)))) {}
    float next() {
        const float now = value_;
        // Flushed near silence, so it never crawls through slow denormal arithmetic.
        value_ = value_ > 1e-9f ? value_ * step_ : 0.0f;
        return now;
    }

private:
    float value_ = 1, step_;
};

// An exponential glide from one value towards another: pitch drops, filter sweeps.
class glide {
public:
    glide(double from, double to, double tau) : from_(from), to_(to), fall_(tau) {}
    double next() { return to_ + (from_ - to_) * fall_.next(); }

private:
    double from_, to_;
    fall fall_;
};

// 1 while a note is held, then an exponential release. Stepped with the note's time in seconds.
class release {
public:
    release(double held, double tau) : held_(held), fall_(tau) {}
    float next(double t) { return t < held_ ? 1.0f : fall_.next(); }

private:
    double held_;
    fall fall_;
};

// A linear rise over the first seconds of a note.
inline float ramp(double t, double seconds) {
    return t < seconds ? static_cast<float>(t * (1 / seconds)) : 1.0f;
}

// Renders seconds of one voice: voice(t) is called once per sample, in order.
template <class Voice>
track render(double seconds, Voice&& voice) {
    track out(samples_for(seconds));
    for (std::size_t i = 0; i < out.size(); ++i) out[i] = voice(static_cast<double>(i) * (1 / rate));
    return out;
}

// One partial of a struck bell, glass or piece of metal.
struct partial {
    double ratio;
    float gain;
    double tau;
};

// The basic struck voices that most effects and the theme's drums are built from.
track strike(double hz, const std::vector<partial>& partials, double seconds, double attack = 0.0005);
// A sine whose pitch falls as it dies: stomps, drum skins, the bodies of shots and blasts.
track thump(double from_hz, double to_hz, double pitch_tau, double tau, double seconds);
// A short crackle of band-passed noise: clicks, rattles, crunches, debris.
track grain(noise& n, double hz, double q, double tau);
// Low-passed noise: dirt, blasts, rumbles.
track rumble(noise& n, double cutoff, double attack, double tau, double seconds);

// Tapers the last few milliseconds to silence. Every voice ends with it, so a note whose release
// is cut short by the end of its track does not click where it stops.
void fade_out(track& t, double seconds = 0.005);

// Mixes src into dst starting at a time in seconds; whatever runs past the end of dst is dropped.
void add(track& dst, const track& src, double at, float gain = 1);
// Same, placed in the stereo field: pan -1 (left) .. 1 (right).
void add(stereo& dst, const track& src, double at, float gain = 1, float pan = 0);
// Mixes src into a loop, wrapping whatever runs past the end back to its start.
void add_wrapped(stereo& loop, const track& src, std::size_t at, float gain, float pan);

// Soft saturation for weight without hard clipping.
void saturate(track& t, float drive);
// Evens out a loop's loudness, so a quiet theme is still heard under the effects without its
// drum hits clipping: a stereo-linked compressor (gain falls by `ratio` above `threshold`, a
// fraction of the loop's peak) followed by soft saturation. It runs round the loop twice and keeps
// the second pass, so the gain it ends with is the gain it starts with and the join stays seamless.
void compress_loop(stereo& loop, float threshold, float ratio);
// Feedback echo with a darkening lowpass in the loop.
void echo(track& t, double delay, float feedback, float wet, double damp_hz);

// Turns a one-shot effect into PCM: DC removed, normalised to peak_db, a short ramp in so the
// first sample does not step, and a fade out so the end does not click.
pcm_sound finish(const track& mono, double peak_db);
pcm_sound finish(stereo sound, double peak_db);
// For a loop, only normalised: its end already flows into its start.
pcm_sound finish_loop(const stereo& loop, double peak_db);

}  // namespace assets::synth
