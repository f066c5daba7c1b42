/*
 * Renders struck tones and noise bursts into float tracks, mixes them, and turns the result into
 * interleaved 16-bit PCM. Tracks from strike, thump, grain and rumble go through the add functions
 * into a longer track or stereo pair, and may then pass through saturate, echo or compress_loop.
 * The finish functions come last, because they set the final gain and round to integers. One-shots
 * get their edges shaped there, while loops are only scaled.
 */
#include "assets/sound/sound_synth.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace assets::synth {

namespace {

// Taylor series after folding into -pi..pi: far beyond float precision.
constexpr double series_sin(double x) {
    while (x > pi) x -= 2 * pi;
    double term = x, sum = x;
    for (int k = 1; k < 14; ++k) {
        // Each term comes from the one before: at k = 1 this turns x into -x^3/6, at k = 2 into
        // x^5/120.
        term *= -x * x / ((2 * k) * (2 * k + 1));
        sum += term;
    }
    return sum;
}

// The extra entry lets sine() read one past i = 4095 without wrapping the index.
constexpr std::array<float, sine_table_size + 1> make_sine_table() {
    std::array<float, sine_table_size + 1> t{};
    for (int i = 0; i <= sine_table_size; ++i)
        t[i] = static_cast<float>(series_sin(2 * pi * i / sine_table_size));
    return t;
}

float peak_of(const track& t) {
    float peak = 0;
    for (float x : t) peak = std::max(peak, std::abs(x));
    return peak;
}

// Rounds to nearest without a branch: the offset keeps the truncation on positive numbers.
int16_t to_pcm(float x) {
    // There is no clamp, so x must already fit 16 bits, which interleave ensures for a peak_db of
    // 0 or less. For example, -0.6 becomes 32767.9, truncates to 32767 and ends as -1.
    return static_cast<int16_t>(static_cast<int>(x + 32768.5f) - 32768);
}

pcm_sound interleave(const stereo& s, double peak_db) {
    // One gain for both channels keeps their balance. At -6 dB the target is about 16422, so a
    // peak of 0.5 gets a gain near 32845. Silence gets gain 0 instead of a division by zero.
    const float peak = std::max(peak_of(s.left), peak_of(s.right));
    const double target = 32767.0 * std::pow(10.0, peak_db / 20);
    const float gain = peak > 0 ? static_cast<float>(target / peak) : 0.0f;
    pcm_sound out;
    out.samples.resize(s.left.size() * 2);
    for (std::size_t i = 0; i < s.left.size(); ++i) {
        out.samples[2 * i] = to_pcm(s.left[i] * gain);
        out.samples[2 * i + 1] = to_pcm(s.right[i] * gain);
    }
    return out;
}

// The filter runs first because its output need not be zero at the ends, and the ramps then pull
// them down. The fade is 30 ms or a fifth of the track, whichever is shorter, so a brief click
// keeps its body.
void shape_edges(track& t) {
    one_pole dc(15);
    for (float& x : t) x = dc.high(x);
    const std::size_t ramp_in = std::min<std::size_t>(32, t.size());
    for (std::size_t i = 0; i < ramp_in; ++i) t[i] *= static_cast<float>(i) / ramp_in;
    const std::size_t fade = std::min(samples_for(0.03), t.size() / 5);
    for (std::size_t i = 0; i < fade; ++i) {
        const double u = static_cast<double>(i + 1) / fade;
        t[t.size() - fade + i] *= static_cast<float>(0.5 * (1 + std::cos(pi * u)));
    }
}

}  // namespace

// constinit guarantees the table is filled before any start-up code can read it.
constinit const std::array<float, sine_table_size + 1> sine_table = make_sine_table();

// Note 69 is 440 Hz and 12 notes double it, so 81 gives 880. Fractional notes work too.
double midi_hz(double note) {
    return 440.0 * std::pow(2.0, (note - 69) / 12);
}

void one_pole::tune(double hz) {
    a_ = static_cast<float>(1 - std::exp(-2 * pi * hz / rate));
}

track strike(double hz, const std::vector<partial>& partials, double seconds, double attack) {
    track out = silence(seconds);
    const std::size_t ramp = std::max<std::size_t>(1, samples_for(attack));
    for (const partial& p : partials) {
        oscillator osc;
        fall env(p.tau);
        for (std::size_t i = 0; i < out.size(); ++i) {
            // The envelope is not stepped during the attack, so the decay starts from 1 when the
            // ramp ends.
            const float shape = i < ramp ? static_cast<float>(i) / ramp : env.next();
            out[i] += p.gain * shape * osc.sine(hz * p.ratio);
        }
    }
    fade_out(out);
    return out;
}

void fade_out(track& t, double seconds) {
    const std::size_t n = std::min(t.size(), samples_for(seconds));
    for (std::size_t i = 0; i < n; ++i) t[t.size() - 1 - i] *= static_cast<float>(i) / n;
}

track thump(double from_hz, double to_hz, double pitch_tau, double tau, double seconds) {
    oscillator o;
    glide pitch(from_hz, to_hz, pitch_tau);
    fall body(tau);
    track out =
        render(seconds, [&](double t) { return o.sine(pitch.next()) * ramp(t, 0.001) * body.next(); });
    fade_out(out);
    return out;
}

// Seven time constants bring the decay to e^-7, about -61 dB, before the fade. The noise is the
// caller's, so a longer grain also shifts the random numbers that later voices get.
track grain(noise& n, double hz, double q, double tau) {
    svf band(hz, q);
    fall crackle(tau);
    track out =
        render(tau * 7, [&](double t) { return band.band(n.white()) * ramp(t, 0.0003) * crackle.next(); });
    fade_out(out);
    return out;
}

track rumble(noise& n, double cutoff, double attack, double tau, double seconds) {
    svf lp(cutoff, 0.7);
    fall dying(tau);
    track out = render(seconds, [&](double t) { return lp.low(n.white()) * ramp(t, attack) * dying.next(); });
    fade_out(out);
    return out;
}

// A negative time counts as 0, because samples_for returns 0 for it.
void add(track& dst, const track& src, double at, float gain) {
    const std::size_t start = samples_for(at);
    for (std::size_t i = 0; i < src.size() && start + i < dst.size(); ++i) dst[start + i] += gain * src[i];
}

void add(stereo& dst, const track& src, double at, float gain, float pan) {
    // The near side stays at full gain and only the far side drops: pan 0.35 gives 0.65 left and 1
    // right. A pan beyond -1..1 would flip the sign of the far side.
    add(dst.left, src, at, gain * std::min(1.0f, 1 - pan));
    add(dst.right, src, at, gain * std::min(1.0f, 1 + pan));
}

// Here the start is in samples, not seconds. It may lie past the end of the loop, and a src longer
// than the loop overlaps itself.
void add_wrapped(stereo& loop, const track& src, std::size_t at, float gain, float pan) {
    const std::size_t n = loop.left.size();
    if (n == 0) return;
    const float gl = gain * std::min(1.0f, 1 - pan);
    const float gr = gain * std::min(1.0f, 1 + pan);
    std::size_t j = at % n;
    for (float x : src) {
        loop.left[j] += gl * x;
        loop.right[j] += gr * x;
        if (++j == n) j = 0;
    }
}

void saturate(track& t, float drive) {
    // Rational tanh: smooth, odd, and flat at +-1 beyond |x| = 3.
    for (float& s : t) {
        // At 3 the curve gives 3 * 36 / 108 = 1. Without the clamp it would go on rising past 1.
        const float x = std::clamp(s * drive, -3.0f, 3.0f);
        s = x * (27 + x * x) / (27 + 9 * x * x);
    }
}

void compress_loop(stereo& loop, float threshold, float ratio) {
    const std::size_t n = loop.left.size();
    const float peak = std::max(peak_of(loop.left), peak_of(loop.right));
    // A silent loop would leave top at 0 and divide by it below.
    if (n == 0 || peak <= 0) return;
    const float knee = threshold * peak;
    // Fast to catch a hit, slow to let go, so the gain does not flutter with the bass.
    const float attack = 1 - fast_exp(static_cast<float>(-1 / (0.004 * rate)));
    const float let_go = 1 - fast_exp(static_cast<float>(-1 / (0.2 * rate)));
    std::vector<float> gains(n);
    float env = 0, gain = 1;
    for (int pass = 0; pass < 2; ++pass) {
        for (std::size_t i = 0; i < n; ++i) {
            // Taking the louder channel gives both sides the same gain, so the stereo image does
            // not shift.
            const float level = std::max(std::abs(loop.left[i]), std::abs(loop.right[i]));
            env += (level > env ? attack : let_go) * (level - env);
            // The envelope moves slowly enough to work the gain out every 16th sample.
            if (pass == 1 && i % 16 == 0) gain = env > knee ? std::pow(knee / env, 1 - 1 / ratio) : 1.0f;
            gains[i] = gain;
        }
    }
    float top = 0;
    for (std::size_t i = 0; i < n; ++i)
        top = std::max({top, std::abs(loop.left[i] * gains[i]), std::abs(loop.right[i] * gains[i])});
    for (track* ch : {&loop.left, &loop.right}) {
        // Scaling the peak to 1 first means the saturation works equally hard whatever the input
        // level; a peak of 1 comes out at about 0.93.
        for (std::size_t i = 0; i < n; ++i) (*ch)[i] *= gains[i] / top;
        saturate(*ch, 1.5f);
    }
}

void echo(track& t, double delay, float feedback, float wet, double damp_hz) {
    const std::size_t d = samples_for(delay);
    if (d == 0 || d >= t.size()) return;
    // The copy is needed because t is changed in place, and reading it back would feed the echoes
    // in twice.
    const track dry = t;
    track echoes(t.size(), 0.0f);
    one_pole damp(damp_hz);
    for (std::size_t n = d; n < t.size(); ++n) {
        // Each repeat passes the lowpass again and so gets darker. Feedback must stay below 1 for
        // the repeats to die away.
        echoes[n] = damp.low(dry[n - d] + feedback * echoes[n - d]);
        t[n] += wet * echoes[n];
    }
}

pcm_sound finish(const track& mono, double peak_db) {
    track shaped = mono;
    shape_edges(shaped);
    return interleave({shaped, shaped}, peak_db);
}

pcm_sound finish(stereo sound, double peak_db) {
    shape_edges(sound.left);
    shape_edges(sound.right);
    return interleave(sound, peak_db);
}

// Edge shaping would put a dip at the join, so it is left out here.
pcm_sound finish_loop(const stereo& loop, double peak_db) {
    return interleave(loop, peak_db);
}

}  // namespace assets::synth
