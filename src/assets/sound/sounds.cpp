/*
 * Makes the game's sounds from code: synthesize looks a name up in a table and runs the matching
 * recipe. A recipe renders short voices, mixes them at set times into a track of fixed length and
 * hands that to finish with a peak level. Recipes that need randomness seed their own noise, so
 * they do not depend on which sound was made before. Within a recipe the draws are shared, though,
 * so adding, moving or lengthening a noisy voice changes the ones after it.
 */
#include "assets/sound/sounds.h"

#include <algorithm>
#include <array>
#include <vector>

#include "assets/sound/sound_recipes.h"
#include "assets/sound/sound_synth.h"

namespace assets {

namespace {

using namespace synth;

// A saw whose brightness follows its loudness, scooping up into pitch: trumpets and horns.
track brass(double hz, double held, double attack, double vibrato) {
    // The second saw runs 0.3% sharp, so the two beat slowly against each other: at 440 Hz, about
    // 1.3 times a second.
    oscillator body, chorus, lfo;
    svf lp(hz * 3, 0.9);
    fall blare(0.08);
    // A start at 0.97 of the pitch is about half a semitone flat.
    glide scoop(0.97, 1, 0.02);
    release fade(held, 0.04);
    int step = 0;
    // The extra 0.15 s is room for the release, which falls to about 2% of its level before
    // fade_out closes it.
    track out = render(held + 0.15, [&](double t) {
        const float amp = ramp(t, attack) * (0.75f + 0.25f * blare.next()) * fade.next(t);
        // The vibrato grows over the first 0.3 s, so short notes stay nearly straight. A depth of
        // 0.012 swings the pitch by about a fifth of a semitone.
        const double f = hz * scoop.next() * (1 + vibrato * lfo.sine(5.5) * ramp(t, 0.3));
        // The filter follows the loudness closely enough at an eighth of the sample rate.
        if (step++ % 8 == 0) lp.tune(f * (1.5 + 5 * amp), 0.9);
        // amp counts twice, in the cutoff and in the level. The cutoff runs from 1.5 times the
        // pitch near silence to 6.5 times at full loudness, so a fading note also gets duller.
        return lp.low(body.saw(f) + 0.3f * chorus.saw(f * 1.003)) * amp;
    });
    fade_out(out);
    return out;
}

// A bright square-and-saw lead for the victory tune.
track lead(double hz, double held, double tail) {
    oscillator pulse, edge, lfo;
    svf lp(hz * 6, 0.7);
    fall bite(0.1);
    release fade(held, 0.1);
    // The release falls by e every 0.1 s, so a tail of 0.25 s is cut at about 8% of the level and
    // relies on fade_out to end without a click.
    track out = render(held + tail, [&](double t) {
        const float amp = ramp(t, 0.004) * (0.7f + 0.3f * bite.next()) * fade.next(t);
        const double f = hz * (1 + 0.006 * lfo.sine(5.8) * ramp(t, 0.4));
        return lp.low(0.6f * pulse.square(f, 0.3) + 0.4f * edge.saw(f * 1.004)) * amp;
    });
    fade_out(out);
    return out;
}

pcm_sound click() {
    noise n(1);
    // This first strike sets the length of the whole sound; later layers are cut at 0.05 s.
    track out = strike(2600, {{1, 0.6f, 0.004}, {2.7, 0.25f, 0.0025}}, 0.05);
    add(out, thump(1100, 700, 0.01, 0.008, 0.05), 0, 0.5f);
    add(out, grain(n, 5000, 0.8, 0.0015), 0, 0.6f);
    return finish(out, -4);
}

pcm_sound cash() {
    noise n(2);
    track out = silence(0.8);
    // The lever's clack, the drawer's rattle and its slam...
    add(out, grain(n, 2400, 1.2, 0.006), 0, 0.9f);
    add(out, strike(3150, {{1, 0.4f, 0.012}, {1.48, 0.3f, 0.008}}, 0.08), 0, 0.8f);
    add(out, thump(260, 140, 0.01, 0.02, 0.1), 0, 0.5f);
    // The gaps shrink from 15 to 13 ms, so the rattle hurries towards the slam.
    for (double at : {0.03, 0.045, 0.058}) add(out, grain(n, 1800, 2, 0.004), at, 0.4f);
    add(out, grain(n, 1200, 1.5, 0.015), 0.065, 0.6f);
    // ...then the bell, struck twice a hair apart and detuned so it shimmers.
    const std::vector<partial> bell = {
        {1, 1.0f, 0.3}, {2.01, 0.5f, 0.18}, {2.76, 0.35f, 0.12}, {4.07, 0.2f, 0.07}, {5.4, 0.12f, 0.04}};
    add(out, strike(2093, bell, 0.7), 0.1, 0.8f);
    // The two fundamentals are 8 Hz apart and so beat eight times a second, and higher partials
    // beat faster. Both bells end at 0.8 s, exactly where the track does.
    add(out, strike(2101, bell, 0.68), 0.12, 0.45f);
    return finish(out, -9);
}

pcm_sound gem() {
    noise n(3);
    stereo out{silence(0.8), silence(0.8)};
    const std::vector<partial> glass = {
        {1, 1.0f, 0.28}, {2.0, 0.25f, 0.12}, {2.76, 0.18f, 0.07}, {5.4, 0.08f, 0.03}};
    const double notes[] = {88, 92, 95, 100};  // E major, climbing
    for (int i = 0; i < 4; ++i) {
        // Notes start 70 ms apart and alternate left and right. The later ones run past the end of
        // the track and are cut there, where the fade in finish hides it.
        add(out, strike(midi_hz(notes[i]), glass, 0.8), 0.07 * i, 0.6f, i % 2 ? 0.35f : -0.35f);
    }
    // The top note again, at the same moment but 0.3% sharp and on the other side, which adds a
    // beat of about 8 Hz.
    add(out, strike(midi_hz(100) * 1.003, glass, 0.6), 0.21, 0.3f, -0.5f);
    for (int i = 0; i < 14; ++i) {
        // The draws are separate statements because C++ does not fix the order in which arguments
        // are evaluated. Drawn inside the call, the values could land in different places with
        // another compiler.
        const double at = n.between(0.06f, 0.6f);
        const double hz = n.between(3500, 8000);
        const float gain = n.between(0.06f, 0.16f);
        const float pan = n.between(-0.8f, 0.8f);
        add(out, strike(hz, {{1, 1.0f, 0.015}}, 0.08), at, gain, pan);
    }
    return finish(out, -2);
}

// A buzzing bonk: a filtered square that drops a little into its pitch.
track bonk(double hz, double held) {
    oscillator buzz, sub;
    svf lp(900, 0.9);
    // The note starts 8% high, about 1.3 semitones, and settles within a tenth of a second.
    glide drop(hz * 1.08, hz, 0.03);
    release fade(held, 0.012);
    track out = render(held + 0.06, [&](double t) {
        const double f = drop.next();
        // sub runs at the same pitch as the square, not an octave below, so it strengthens the
        // fundamental.
        return lp.low(0.6f * buzz.square(f) + 0.5f * sub.sine(f)) * ramp(t, 0.002) * fade.next(t);
    });
    fade_out(out);
    return out;
}

pcm_sound denied() {
    track out = silence(0.3);
    add(out, bonk(165, 0.1), 0);
    // The second bonk is about a fourth lower. Its last 20 ms fall outside the 0.3 s track, well
    // into its release.
    add(out, bonk(123, 0.11), 0.15);
    // This puts the peak at about 0.21 of full scale, the lowest in this file.
    return finish(out, -13.5);
}

pcm_sound level_start() {
    stereo out{silence(1.0), silence(1.0)};
    struct note {
        double at, pitch, held;
    };
    for (const note& k : {note{0, 67, 0.08}, note{0.1, 72, 0.08}, note{0.2, 76, 0.08}, note{0.3, 79, 0.55}}) {
        // Only the last note is held longer than 0.3 s, so it alone gets vibrato here.
        add(out, brass(midi_hz(k.pitch), k.held, 0.006, k.held > 0.3 ? 0.012 : 0), k.at, 0.7f);
    }
    // Two more horns join the final G from either side to make a C major chord. They end at 0.3 +
    // 0.55 + 0.15 = 1.0 s, the full length of the track.
    add(out, brass(midi_hz(76), 0.55, 0.01, 0.01), 0.3, 0.4f, -0.3f);
    add(out, brass(midi_hz(72), 0.55, 0.01, 0.01), 0.3, 0.4f, 0.3f);
    return finish(out, -8);
}

// A drum: a skin that drops in pitch and a band of rattle from its shell or snares.
track drum(noise& n, double hz, double rattle_hz, double tau) {
    oscillator skin;
    svf band(rattle_hz, 0.9);
    glide pitch(hz * 1.6, hz, 0.02);
    // The rattle dies two and a half times as fast as the skin, so the drum starts noisy and ends
    // as a tone.
    fall body(tau), rattle(tau * 0.4);
    track out = render(tau * 5, [&](double t) {
        return ramp(t, 0.001) *
               (skin.sine(pitch.next()) * body.next() + 0.5f * band.band(n.white()) * rattle.next());
    });
    fade_out(out);
    return out;
}

pcm_sound battle_start() {
    noise n(6);
    track out = silence(1.5);
    // The roll speeds up and swells into the big hit.
    double at = 0, gap = 0.07;
    float gain = 0.25f;
    // Hits start 70 ms apart and close up by a tenth each time, to no less than 28 ms. The last
    // one lands at about 0.54 s with a gain near 0.68, just ahead of the big hit at 0.6 s.
    while (at < 0.55) {
        add(out, drum(n, 190, 1500, 0.05), at, gain);
        at += gap;
        gap = std::max(0.028, gap * 0.9);
        gain = std::min(0.7f, gain * 1.08f);
    }
    add(out, thump(110, 48, 0.05, 0.35, 0.9), 0.6, 1.0f);
    add(out, rumble(n, 300, 0.001, 0.1, 0.5), 0.6, 1.5f);
    add(out, grain(n, 900, 1, 0.006), 0.6, 0.6f);
    // Two low horns a fifth apart, with attacks of 80 and 100 ms, so they swell up behind the hit
    // instead of sharpening it.
    add(out, brass(midi_hz(43), 0.7, 0.08, 0.004), 0.62, 0.45f);
    add(out, brass(midi_hz(50), 0.7, 0.1, 0.004), 0.62, 0.3f);
    return finish(out, -1.5);
}

pcm_sound victory() {
    stereo out{silence(2.0), silence(2.0)};
    struct note {
        double at, pitch, held;
    };
    const note tune[] = {
        {0, 72, 0.09}, {0.11, 76, 0.09}, {0.22, 79, 0.09}, {0.33, 84, 0.14}, {0.5, 79, 0.08}};
    for (const note& k : tune) {
        add(out, lead(midi_hz(k.pitch), k.held, 0.25), k.at, 0.5f);
        // A soft bell doubles the tune an octave higher.
        add(out, strike(midi_hz(k.pitch + 12), {{1, 1.0f, 0.15}, {3, 0.1f, 0.05}}, 0.5), k.at, 0.15f);
    }
    // The held chord, spread across the field over a low root.
    const double chord_at = 0.62, held = 0.95;
    // With 0.4 s of tail the chord ends at 1.97 s, just inside the 2 s track. Lengthening held or
    // moving chord_at needs a longer track too.
    add(out, lead(midi_hz(84), held, 0.4), chord_at, 0.5f);
    add(out, lead(midi_hz(79), held, 0.4), chord_at, 0.35f, -0.4f);
    add(out, lead(midi_hz(76), held, 0.4), chord_at, 0.35f, 0.4f);
    add(out, brass(midi_hz(48), held, 0.01, 0), chord_at, 0.4f);
    add(out, strike(midi_hz(96), {{1, 1.0f, 0.4}, {2.76, 0.1f, 0.1}}, 1.3), chord_at, 0.12f);
    return finish(out, -8);
}

// A muted trombone: the plunger opens and closes over each note for its "wah".
track trombone(double hz, double held, double wobble) {
    oscillator body, lfo;
    svf lp(hz, 1.4);
    glide scoop(0.97, 1, 0.03);
    release fade(held, 0.05);
    int step = 0;
    track out = render(held + 0.1, [&](double t) {
        const float amp = ramp(t, 0.015) * fade.next(t);
        // Half a sine cycle over the held time: closed at the start, fully open in the middle,
        // closed again at the end. Past the held time ramp stays at 1, so it remains closed.
        const double open = synth::sine(0.5 * ramp(t, held));
        // The last note sags flat as it wobbles out.
        const double sag = 1 - 1.2 * wobble * std::max(0.0, t - 0.35);
        // With wobble at 0 both the sag and the vibrato factor are exactly 1. At 0.025 the sag
        // reaches about 1.1% by 0.72 s, roughly a fifth of a semitone.
        const double f = hz * scoop.next() * sag * (1 + wobble * lfo.sine(4.5) * ramp(t, 0.25));
        if (step++ % 8 == 0) lp.tune(f * (1.2 + 4 * open), 1.4);
        return lp.low(body.saw(f)) * amp;
    });
    fade_out(out);
    return out;
}

pcm_sound loss() {
    track out = silence(2.0);
    // Four notes falling by semitones. The first three last 0.46 s but start 0.42 s apart, so each
    // release runs under the next attack.
    add(out, trombone(midi_hz(55), 0.36, 0), 0);
    add(out, trombone(midi_hz(54), 0.36, 0), 0.42);
    add(out, trombone(midi_hz(53), 0.36, 0), 0.84);
    add(out, trombone(midi_hz(52), 0.62, 0.025), 1.26);
    return finish(out, -10.5);
}

pcm_sound soldier_deploy() {
    noise n(9);
    track out = silence(0.3);
    // The boot comes down...
    add(out, thump(120, 50, 0.02, 0.05, 0.25), 0, 1.0f);
    // The lowpass takes away much of the noise's energy, hence a gain above 1.
    add(out, rumble(n, 700, 0.001, 0.03, 0.15), 0, 1.2f);
    add(out, grain(n, 2000, 1, 0.004), 0, 0.4f);
    // ...the webbing and buckles settle...
    for (int i = 0; i < 6; ++i) {
        const double at = n.between(0.03f, 0.13f);
        const double hz = n.between(3000, 6000);
        const float gain = n.between(0.15f, 0.3f);
        // A q of 4 narrows the band, so these grains ring with a hint of pitch, unlike the broad
        // crunch of the boot.
        add(out, grain(n, hz, 4, 0.003), at, gain);
    }
    // ...and the bolt goes back and home.
    add(out, strike(2200, {{1, 0.5f, 0.01}, {1.6, 0.3f, 0.006}}, 0.06), 0.15, 0.5f);
    add(out, grain(n, 3000, 2, 0.003), 0.15, 0.6f);
    add(out, strike(3400, {{1, 0.5f, 0.012}, {1.35, 0.4f, 0.008}}, 0.07), 0.21, 0.7f);
    add(out, grain(n, 1300, 1.5, 0.008), 0.21, 0.8f);
    return finish(out, -1);
}

pcm_sound shovel() {
    noise n(10);
    track out = silence(0.4);
    add(out, strike(1900, {{1, 0.5f, 0.02}, {2.43, 0.3f, 0.012}}, 0.1), 0, 0.35f);
    // The blade slides into the earth: grit whose band falls as it goes deeper.
    svf band;
    // Softens the jumps in grit below, which would otherwise be heard as clicks.
    one_pole smooth(200);
    glide depth(3000, 900, 0.1);
    release lift(0.17, 0.03);
    float grit = 0;
    int step = 0;
    track scrape = render(0.24, [&](double t) {
        // A new roughness level every 160 samples. It comes from the same noise as the scrape, so
        // changing the interval alters the sound from there on.
        if (step++ % 160 == 0) grit = n.between(0.2f, 1.0f);
        band.tune(depth.next(), 1.3);
        return band.band(n.white()) * smooth.low(grit) * ramp(t, 0.01) * lift.next(t);
    });
    fade_out(scrape);
    // The scrape starts its release at 0.17 s and is still dying when the thump lands at 0.2 s, so
    // the two run together.
    add(out, scrape, 0, 0.8f);
    // It bottoms out in packed dirt, and crumbs fall off.
    add(out, thump(95, 55, 0.03, 0.06, 0.2), 0.2, 0.9f);
    add(out, rumble(n, 500, 0.002, 0.05, 0.2), 0.2, 1.5f);
    for (int i = 0; i < 5; ++i) {
        const double at = n.between(0.24f, 0.34f);
        const double hz = n.between(600, 1500);
        add(out, grain(n, hz, 1.5, 0.006), at, 0.25f);
    }
    return finish(out, -2);
}

// A gunshot: the crack, the chamber's thump and the noise of the blast dying away.
track gunshot(noise& n, double crack_tau, double body_hz, double body_tau, double tail_tau, double seconds) {
    one_pole crack_hp(800);
    svf tail_lp;
    fall crack(crack_tau), blast(tail_tau);
    glide darkening(5000, 250, tail_tau * 0.7);
    track out = render(seconds, [&](double t) {
        // The cutoff falls faster than the blast's level, so the tail turns dull before it turns
        // quiet.
        tail_lp.tune(darkening.next(), 0.7);
        return ramp(t, 0.0002) * crack_hp.high(n.white()) * crack.next() +
               0.7f * tail_lp.low(n.white()) * blast.next();
    });
    add(out, thump(body_hz * 2.8, body_hz, 0.012, body_tau, seconds), 0, 0.9f);
    // Saturating after the thump is mixed in squeezes crack, blast and body together. The end is
    // not tapered here, so callers pass the result through finish.
    saturate(out, 1.6f);
    return out;
}

pcm_sound shot() {
    noise n(12);
    return finish(gunshot(n, 0.004, 60, 0.035, 0.07, 0.3), -1.5);
}

pcm_sound sniper() {
    noise n(13);
    const track dry = gunshot(n, 0.006, 42, 0.06, 0.11, 0.6);
    // The echo comes back off different walls on each side.
    stereo out{dry, dry};
    // echo does not lengthen the track, so the repeats must fit in its 0.6 s. On the left they
    // start at 0.11, 0.22, 0.33 s and so on, each at less than half the level of the one before.
    echo(out.left, 0.11, 0.45f, 0.5f, 1200);
    echo(out.right, 0.16, 0.45f, 0.5f, 1000);
    return finish(out, -1.5);
}

pcm_sound bomb() {
    noise n(14);
    const double length = 1.2;
    // The boom and the burst are rendered once and added equally to both sides, so they stay in
    // the centre.
    const track boom = thump(110, 32, 0.12, 0.35, length);
    svf burst_lp;
    glide darkening(6000, 150, 0.08);
    fall dying(0.15);
    const track burst = render(length, [&](double t) {
        burst_lp.tune(darkening.next(), 0.7);
        return burst_lp.low(n.white()) * ramp(t, 0.002) * dying.next();
    });
    stereo out{silence(length), silence(length)};
    for (track* side : {&out.left, &out.right}) {
        add(*side, boom, 0, 1.0f);
        add(*side, burst, 0, 0.8f);
        // Each side rumbles on its own noise, so the blast fills the field.
        add(*side, rumble(n, 90, 0.03, 0.45, length), 0, 4.0f);
    }
    for (int i = 0; i < 16; ++i) {
        const double at = n.between(0.12f, 0.9f);
        const double hz = n.between(800, 3000);
        const double tau = n.between(0.004f, 0.01f);
        const float pan = n.between(-0.7f, 0.7f);
        // Later debris is quieter: the gain is 0.44 at 0.12 s and 0.05 at 0.9 s.
        add(out, grain(n, hz, 1.5, tau), at, 0.5f * static_cast<float>(1 - at), pan);
    }
    // The layers add up to well over full scale. With this drive, sums beyond 2 are flattened to
    // 1.
    saturate(out.left, 1.5f);
    saturate(out.right, 1.5f);
    return finish(out, -3);
}

// Formant targets over the moan: "b", "r", "aa", "ai", "n".
struct vowel {
    // When the target is reached, in seconds, and the three formant frequencies in Hz. Times must
    // rise strictly along the path, because the blend divides by their difference.
    double at, f1, f2, f3;
    float amp;
};

// A buzzing source goes through three band filters side by side, as a voice goes through a mouth.
// The filters and the loudness glide along the path of targets while the pitch follows its own
// curve.
pcm_sound zombie() {
    noise n(15);
    const double length = 1.25;
    const vowel path[] = {
        {0.00, 300, 900, 2200, 0.3f},    {0.07, 420, 1100, 1500, 0.7f}, {0.22, 740, 1150, 2500, 1.0f},
        {0.70, 720, 1200, 2550, 1.0f},   {0.88, 380, 1900, 2650, 0.8f}, {1.05, 260, 1500, 2500, 0.35f},
        {length, 250, 1500, 2500, 0.0f},
    };
    oscillator voice, fry, vibrato;
    svf f1, f2, f3;
    one_pole jitter(8);
    std::size_t k = 0;
    int step = 0;
    float amp = 0;
    track out = render(length, [&](double t) {
        // Formants move slowly, so retuning every 16 samples is plenty.
        if (step++ % 16 == 0) {
            while (k + 2 < std::size(path) && t >= path[k + 1].at) ++k;
            // k stops at the last but one target, so path[k + 1] exists. At t = 0.145, halfway
            // from 0.07 to 0.22, u is 0.5 and f1 is tuned to 580 Hz.
            const vowel& a = path[k];
            const vowel& b = path[k + 1];
            const double u = std::clamp((t - a.at) / (b.at - a.at), 0.0, 1.0);
            f1.tune(a.f1 + u * (b.f1 - a.f1), 5);
            f2.tune(a.f2 + u * (b.f2 - a.f2), 8);
            f3.tune(a.f3 + u * (b.f3 - a.f3), 10);
            amp = a.amp + static_cast<float>(u) * (b.amp - a.amp);
        }
        // The pitch climbs from 75 to 90 Hz in the first 0.3 s, then sinks to 65 Hz by the end.
        const double contour = t < 0.3 ? 75 + 15 * t / 0.3 : 90 - 25 * (t - 0.3) / (length - 0.3);
        // The 8 Hz lowpass leaves only a small, slow wander of the noise, which is why it is
        // scaled up by 1.5.
        const double f0 = contour * (1 + 0.03 * vibrato.sine(5) + 1.5 * jitter.low(n.white()));
        // fry runs at half the pitch, so one cycle of the saw is louder and the next softer, which
        // gives a rough growl. The added noise is breath.
        const float source = voice.saw(f0) * (1 + 0.5f * fry.sine(f0 / 2)) + 0.25f * n.white();
        const float sung = f1.band(source) + 0.7f * f2.band(source) + 0.35f * f3.band(source);
        return sung * amp * ramp(t, 0.02);
    });
    add(out, thump(120, 70, 0.02, 0.03, 0.1), 0, 0.3f);
    return finish(out, -2);
}

pcm_sound bite() {
    noise n(16);
    track out = silence(0.3);
    add(out, thump(150, 55, 0.02, 0.045, 0.2), 0, 0.8f);
    // The crunch: a quick flurry of crackles, thinning out.
    double at = 0;
    // The 0.16 below is larger than the 0.13 limit, so the gain factor falls to about 0.19 but
    // never reaches zero.
    for (int i = 0; i < 14 && at < 0.13; ++i) {
        const double hz = n.between(900, 2800);
        const double tau = n.between(0.003f, 0.008f);
        const float gain = n.between(0.3f, 0.8f) * static_cast<float>(1 - at / 0.16);
        add(out, grain(n, hz, 2, tau), at, gain);
        at += n.between(0.004f, 0.014f);
    }
    // The wet part: a resonant squelch sliding down.
    svf squelch;
    glide closing(1200, 320, 0.06);
    fall dying(0.06);
    track wet = render(0.25, [&](double t) {
        squelch.tune(closing.next(), 4);
        return squelch.band(n.white()) * ramp(t, 0.008) * dying.next();
    });
    fade_out(wet);
    // The squelch comes in 15 ms late, so the first crackles are heard on their own.
    add(out, wet, 0.015, 0.9f);
    saturate(out, 1.3f);
    return finish(out, -2);
}

// A bubbly blip that leaps up to its pitch.
track blip(double from_hz, double to_hz, double seconds) {
    oscillator body, sparkle;
    glide leap(from_hz, to_hz, 0.015);
    fall pop(0.05);
    track out = render(seconds, [&](double t) {
        const double f = leap.next();
        // The triangle an octave up adds a little edge to the sine.
        return (body.sine(f) + 0.2f * sparkle.triangle(2 * f)) * ramp(t, 0.001) * pop.next();
    });
    fade_out(out);
    return out;
}

pcm_sound fruit() {
    noise n(17);
    track out = silence(0.4);
    add(out, grain(n, 1500, 1, 0.002), 0, 0.4f);
    // The blips each leap an octave, and the second starts a fifth above the first. The strike at
    // 2093 Hz tops them off an octave above where the first one landed.
    add(out, blip(523, 1046, 0.2), 0, 0.8f);
    add(out, blip(784, 1568, 0.2), 0.07, 0.7f);
    add(out, strike(2093, {{1, 1.0f, 0.09}, {2, 0.2f, 0.04}, {3, 0.1f, 0.03}}, 0.25), 0.14, 0.5f);
    return finish(out, -7.5);
}

struct recipe {
    const char* name;
    // A plain function pointer, so listing a sound costs nothing until synthesize calls it.
    pcm_sound (*make)();
};

// The count must match the rows: too many rows do not compile, and too few leave null names and
// functions at the end. The names are what callers pass to synthesize, so renaming one breaks its
// lookup.
const std::array<recipe, 17> recipes = {{
    {"clicksound", click},
    {"cashSound", cash},
    {"gemSound", gem},
    {"errorSound2", denied},
    {"LevelStartSound", level_start},
    {"levelSound", battle_start},
    {"winSound", victory},
    {"lossSound", loss},
    {"soldierDeploy", soldier_deploy},
    {"shovelSound", shovel},
    {"shotSound1", shot},
    {"sniperSound", sniper},
    {"bombSound", bomb},
    {"zombieSound", zombie},
    {"attachSound", bite},
    {"fruitSound", fruit},
    {"bluesTheme", blues_theme},
}};

}  // namespace

const std::vector<std::string>& sound_names() {
    // Built on the first call and kept for the life of the program, so the returned reference
    // stays valid. The order is that of the table.
    static const std::vector<std::string> names = [] {
        std::vector<std::string> all;
        for (const recipe& r : recipes) all.emplace_back(r.name);
        return all;
    }();
    return names;
}

// The match is exact, including case. An unknown name gives an empty sound, not an error, so
// callers must check for one. Results are not kept here, so asking twice runs the recipe twice.
pcm_sound synthesize(const std::string& name) {
    for (const recipe& r : recipes) {
        if (name == r.name) return r.make();
    }
    return {};
}

}  // namespace assets
