#include <algorithm>
#include <array>
#include <map>
#include <utility>
#include <vector>

#include "assets/sound/sound_recipes.h"
#include "assets/sound/sound_synth.h"

namespace assets {

namespace {

using namespace synth;

constexpr double bpm = 150;
// The shuffle grid: each beat splits in three, and the swung eighths fall on the first and last.
constexpr double unit = 60.0 / bpm / 3;
constexpr int units_per_bar = 12;
constexpr int bars = 12;

std::size_t at_unit(int bar, double u) {
    return samples_for((bar * units_per_bar + u) * unit);
}

// Semitones above A for each bar of the twelve: I I I I / IV IV I I / V IV I V.
constexpr std::array<int, bars> changes = {0, 0, 0, 0, 5, 5, 0, 0, 7, 5, 0, 7};

// Chord tones and bass notes recur bar after bar; like a sampler, render each distinct one once.
using note_cache = std::map<std::pair<double, double>, track>;  // (MIDI pitch, held seconds)

template <class Voice>
const track& cached(note_cache& cache, double pitch, double held, Voice voice) {
    auto [it, fresh] = cache.try_emplace({pitch, held});
    if (fresh) it->second = voice(midi_hz(pitch), held);
    return it->second;
}

track bass(double hz, double held) {
    oscillator edge, sub;
    svf lp(800, 1.1);
    fall pluck(0.05), thump(0.08);
    release damp(held, 0.02);
    int step = 0;
    track out = render(held + 0.06, [&](double t) {
        const float brightness = pluck.next();
        if (step++ % 8 == 0) lp.tune(250 + 1400 * brightness, 1.1);
        const float amp = ramp(t, 0.004) * (0.65f + 0.35f * thump.next()) * damp.next(t);
        return (lp.low(edge.saw(hz)) + 0.5f * sub.sine(hz)) * amp;
    });
    fade_out(out);
    return out;
}

// Two-operator FM with a barking attack that mellows: an electric piano.
track epiano(double hz, double held) {
    oscillator modulator, tine;
    fall bark(0.2), ping(0.03), body(0.8);
    release damper(held, 0.06);
    double phase = 0;
    track out = render(held + 0.25, [&](double t) {
        const double index = 0.05 + 0.25 * bark.next();
        const float tone =
            synth::sine(phase + index * modulator.sine(hz)) + 0.1f * tine.sine(hz * 4) * ping.next();
        phase += hz * (1 / rate);
        return tone * ramp(t, 0.002) * body.next() * damper.next(t);
    });
    fade_out(out);
    return out;
}

// Karplus-Strong string through a little drive: the lead guitar.
track pluck(noise& n, double hz, double held) {
    constexpr std::size_t mask = 2047;
    // The averaging in the loop adds half a sample of delay.
    const double period = rate / hz - 0.5;
    const std::size_t whole = static_cast<std::size_t>(period);
    const float frac = static_cast<float>(period - whole);
    std::array<float, mask + 1> line{};
    one_pole pick(3000), amp_tone(3500);
    std::size_t w = 0;
    float previous = 0;
    track out = render(held + 0.08, [&](double t) {
        const float a = line[(w - whole) & mask];
        const float b = line[(w - whole - 1) & mask];
        const float delayed = a + frac * (b - a);
        float y = (t < held ? 0.996f : 0.9f) * 0.5f * (delayed + previous);
        previous = delayed;
        if (w <= whole) y += pick.low(n.white());
        line[w++ & mask] = y;
        return amp_tone.low(y);
    });
    saturate(out, 1.8f);
    fade_out(out);
    return out;
}

track kick(noise& n) {
    track out = thump(130, 50, 0.03, 0.12, 0.5);
    add(out, grain(n, 3000, 1, 0.002), 0, 0.3f);
    fade_out(out);
    return out;
}

track snare(noise& n) {
    svf rattle(3500, 0.7);
    fall snap(0.07);
    track out =
        render(0.35, [&](double t) { return rattle.band(n.white()) * ramp(t, 0.0005) * snap.next(); });
    add(out, thump(330, 180, 0.01, 0.05, 0.25), 0, 0.5f);
    fade_out(out);
    return out;
}

track hat(noise& n) {
    svf air(7000, 0.7);
    fall tick(0.02);
    track out = render(0.1, [&](double t) { return air.high(n.white()) * ramp(t, 0.0005) * tick.next(); });
    fade_out(out);
    return out;
}

// A feedback echo round the loop, written into echoes. It first warms up on the loop's last few
// seconds, so the echoes of the last bar are already ringing when the first bar comes round again.
void loop_echo(const track& dry, track& echoes, std::size_t delay, float feedback) {
    const std::size_t n = dry.size();
    if (delay == 0 || delay >= n) return;
    auto step = [&](std::size_t i) {
        const std::size_t j = i >= delay ? i - delay : i + n - delay;
        const std::size_t k = j == 0 ? n - 1 : j - 1;
        // Averaging two neighbours takes the edge off each repeat.
        echoes[i] = 0.5f * (dry[j] + dry[k]) + feedback * echoes[j];
    };
    for (std::size_t i = n - std::min(n, delay * 12); i < n; ++i) step(i);
    for (std::size_t i = 0; i < n; ++i) step(i);
}

struct riff_note {
    int bar;
    double at, pitch, length;  // grid units, MIDI note, grid units
};

// The call in bars 1-2 (repeated over the IV and the V), and the turnaround into the top.
constexpr riff_note riff[] = {
    {0, 0, 76, 2}, {0, 2, 79, 1}, {0, 3, 81, 2},  {0, 5, 79, 1}, {0, 6, 76, 2},
    {0, 8, 74, 1}, {0, 9, 72, 1}, {0, 10, 73, 2}, {1, 0, 69, 5},
};
constexpr riff_note turnaround[] = {
    {10, 0, 76, 1}, {10, 1, 79, 1}, {10, 2, 81, 1}, {10, 3, 79, 3}, {10, 6, 78, 3},
    {10, 9, 77, 3}, {11, 0, 76, 5}, {11, 6, 71, 2}, {11, 8, 74, 1}, {11, 9, 80, 3},
};

void add_drums(stereo& loop, noise& n) {
    const track k = kick(n), s = snare(n), h = hat(n);
    for (int bar = 0; bar < bars; ++bar) {
        add_wrapped(loop, k, at_unit(bar, 0), 0.9f, 0);
        add_wrapped(loop, k, at_unit(bar, 6), 0.8f, 0);
        if (bar % 2 == 1) add_wrapped(loop, k, at_unit(bar, 11), 0.45f, 0);
        add_wrapped(loop, s, at_unit(bar, 3), 0.45f, -0.1f);
        add_wrapped(loop, s, at_unit(bar, 9), 0.45f, -0.1f);
        for (int u : {0, 2, 3, 5, 6, 8, 9, 11}) {
            add_wrapped(loop, h, at_unit(bar, u), u % 3 ? 0.1f : 0.15f, 0.35f);
        }
    }
    // A triplet pickup on the snare throws the last bar back to the top.
    add_wrapped(loop, s, at_unit(bars - 1, 10), 0.5f, -0.1f);
    add_wrapped(loop, s, at_unit(bars - 1, 11), 0.6f, -0.1f);
}

void add_bass(stereo& loop) {
    // The boogie: root, third, fifth, sixth, flat seventh and back down, in swung eighths.
    constexpr int steps[] = {0, 4, 7, 9, 10, 9, 7, 4};
    constexpr int units[] = {0, 2, 3, 5, 6, 8, 9, 11};
    note_cache notes;
    for (int bar = 0; bar < bars; ++bar) {
        const int root = 45 + changes[bar] - (changes[bar] ? 12 : 0);  // A2, D2, E2
        for (int i = 0; i < 8; ++i) {
            const double held = (i % 2 ? 1 : 2) * unit * 0.85;
            add_wrapped(loop, cached(notes, root + steps[i], held, bass), at_unit(bar, units[i]), 0.55f, 0);
        }
    }
}

void add_chords(stereo& loop) {
    // Ninth-chord shells that move by step between the changes.
    auto voicing = [](int change) -> std::array<int, 3> {
        if (change == 5) return {60, 64, 66};
        if (change == 7) return {62, 66, 68};
        return {61, 67, 71};
    };
    // Stabs of the same chord and length sound alike, so each is played once and reused.
    std::map<std::pair<int, double>, track> stabs;
    auto stab = [&](int change, double length) -> const track& {
        auto [it, fresh] = stabs.try_emplace({change, length});
        if (fresh) {
            it->second = silence(length * unit + 0.25);
            for (int pitch : voicing(change))
                add(it->second, epiano(midi_hz(pitch), length * unit), 0, 0.16f);
        }
        return it->second;
    };
    for (int bar = 0; bar < bars; ++bar) {
        std::vector<std::pair<double, double>> rhythm = {{3, 1.6}, {9, 1.6}};
        if (bar % 2 == 0) rhythm.push_back({11, 0.8});
        for (const auto& [u, length] : rhythm) {
            add_wrapped(loop, stab(changes[bar], length), at_unit(bar, u), 1, -0.25f);
        }
    }
}

// The lead and its echo, as a fresh loop for the band to join. The loop's own channels hold the dry
// lead and its echo while they are worked out, which spares the theme another 3 MB buffer to fill.
stereo lead_with_echo(noise& n, std::size_t length) {
    stereo loop{track(length, 0.0f), track(length, 0.0f)};
    track& dry = loop.left;
    track& echoes = loop.right;
    auto play = [&](const riff_note& k, int bar_shift, int transpose) {
        const track note = pluck(n, midi_hz(k.pitch + transpose), k.length * unit * 0.9);
        std::size_t j = at_unit(k.bar + bar_shift, k.at) % length;
        for (float x : note) {
            dry[j] += x;
            if (++j == length) j = 0;
        }
    };
    for (const riff_note& k : riff) play(k, 0, 0);
    for (const riff_note& k : riff) play(k, 4, 5);
    for (const riff_note& k : riff) play(k, 8, -5);
    for (const riff_note& k : turnaround) play(k, 0, 0);
    loop_echo(dry, echoes, at_unit(0, 2), 0.3f);
    // The lead stands a little right, its echo answers from the left.
    for (std::size_t i = 0; i < length; ++i) {
        const float d = dry[i], e = echoes[i];
        loop.left[i] = 0.26f * d + 0.35f * e;
        loop.right[i] = 0.32f * d + 0.21f * e;
    }
    return loop;
}

}  // namespace

pcm_sound blues_theme() {
    noise n(42);
    stereo loop = lead_with_echo(n, at_unit(bars, 0));
    add_drums(loop, n);
    add_bass(loop);
    add_chords(loop);
    compress_loop(loop, 0.3f, 3);
    return finish_loop(loop, -1);
}

}  // namespace assets
