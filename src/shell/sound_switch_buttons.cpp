/*
 * Ties a holder's music and effects buttons to the game's shared sound switches. Binding again
 * replaces the tap handlers and refreshes the pictures, which the settings board relies on as it
 * closes.
 */
#include "shell/sound_switch_buttons.h"

#include "shell/dialog.h"
#include "shell/game_root.h"

namespace shell {

namespace {

void show(engine::item& button, bool on) {
    const int v = on ? 1 : 2;
    if (button.pic.variant != v) button.goto_variant(v);
}

}  // namespace

void bind_sound_switches(engine::item& holder, game_root& doc) {
    auto music = holder.child("music_btn");
    auto effects = holder.child("effects_btn");
    // With either button missing, neither is bound.
    if (!music || !effects) return;
    make_button(*music);
    make_button(*effects);
    show(*music, doc.sound_switches().music);
    show(*effects, doc.sound_switches().effects);
    // A raw pointer, since a shared one stored in the button's own handler would keep the button
    // alive.
    music->on_tap = [&doc, m = music.get()] {
        doc.set_music(!doc.sound_switches().music);
        show(*m, doc.sound_switches().music);
        doc.play(profile::sound::click);
    };
    effects->on_tap = [&doc, e = effects.get()] {
        doc.set_effects(!doc.sound_switches().effects);
        show(*e, doc.sound_switches().effects);
        doc.play(profile::sound::click);
    };
}

}  // namespace shell
