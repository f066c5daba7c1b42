#pragma once
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/scheduler.h"
#include "engine/stage.h"
#include "platform/platform.h"
#include "profile/profile.h"
#include "profile/sounds.h"
#include "shell/main_theme.h"
#include "shell/play_settings.h"
#include "shell/save_file.h"
#include "shell/screen.h"
#include "shell/screen_makers.h"
#include "shell/screen_switches.h"

namespace shell {

// The game's root: it holds the parts every screen reaches through it (the player profile, the
// save file, the screen switches, the sounds and the main theme), opens the game, and answers the
// window's focus, back key and taps.
class game_root {  // documentClass
public:
    struct settings {
        std::string rating_url = "https://lanedefence.example.com/rate";
    };

    game_root(platform::services& services, engine::scheduler& scheduler,
              std::shared_ptr<engine::stage> stage, const screen_makers& makers, settings config);
    ~game_root();

    // Opens the game: start counter, keep-awake, window handlers, clock, main menu.
    void start();

    // The device, time and display the game runs on.
    platform::services& device;
    engine::scheduler& clock;
    // The clock battles and their units run on, fed by `clock` at the battle speed: menus, the
    // dialogs over a battle and the clocks of energy and experience keep real time.
    engine::scheduler battle_clock;
    engine::stage& stage;
    const settings config;

    // Everything the game remembers about the player; the save file is what writes it to the store.
    profile::player_profile profile;
    shell::save_file save_file;
    main_theme theme;
    // Sound effects: one table of asset and volume (profile/sounds.h), each played once, centred;
    // none while effects are off.
    void play(profile::sound s) {
        if (!switches_.effects) return;
        const auto& row = profile::row_of(s);
        device.sound.play(row.asset, row.volume, 0, 0);
    }

    // The player's sound switches, kept in their own file beside the save.
    const platform::sound_switches& sound_switches() const { return switches_; }
    void set_music(bool on);
    void set_effects(bool on);
    // Relaxed mode and what the game counts to offer it.
    shell::play_settings play_settings;
    void save_play_settings();

    // How fast battles run: 1, or 2 for twice the time on the battle clock; kept in the settings
    // file beside the sound switches.
    int battle_speed() const { return clock.feed_rate(); }
    void set_battle_speed(int speed);

    // The language the game speaks, switched through the device (which has the catalogs and the
    // fonts) and, when `remember`, kept in the settings file ("language de"); then everything that
    // shows fixed words and asked to be told says them again, in the language now spoken (English
    // when the device could not speak `code`: `done(false)`, and nothing is kept).
    void switch_language(const std::string& code, std::function<void(bool ok)> done = {}, bool remember = true);
    void on_language_change(std::function<void()> retell, std::weak_ptr<const engine::item> owner);

    // Keys go to the window again, so the next back key reaches the shown screen.
    void focus() { device.dev.focus_window(); }
    void exit_game();
    // Saves what ending the game on the shown screen saves, then ends it: the one way out for a
    // key press, a closed window and a stop signal.
    void end_game();
    // The save alone, for a page the browser hides or unloads, which may never come back.
    void save_before_end();

    // Window handlers: the theme stops when the window loses focus or hears the back key outside
    // battles, and starts again on focus or a tap.
    bool key_down(engine::key k);
    void focus_off();
    void focus_on();
    void stage_click();

private:
    std::shared_ptr<engine::stage> stage_ref_;
    std::shared_ptr<engine::item> threshold_clock_;  // code_holder
    platform::sound_switches switches_;
    std::vector<std::pair<std::weak_ptr<const engine::item>, std::function<void()>>> retellers_;

public:
    // Last, so that the shown screen leaves while every other part is still there.
    screen_switches screens;
};

}  // namespace shell
