#pragma once
#include <memory>
#include <string>

#include "engine/scheduler.h"
#include "engine/stage.h"
#include "platform/platform.h"
#include "shell/profile.h"
#include "shell/quest_table.h"
#include "shell/screen.h"
#include "shell/screen_makers.h"
#include "shell/sounds.h"

// The application object: the player profile, the save store, the screen switches and every sound.
class documentClass : public shell::player_profile {
public:
    struct settings {
        std::string rating_url = "https://lanedefence.example.com/rate";
    };

    documentClass(platform::services& services, engine::scheduler& scheduler,
                  std::shared_ptr<engine::stage> stage, const shell::screen_makers& makers, settings config);
    ~documentClass();

    // Opens the game: start counter, keep-awake, window handlers, clock, main menu.
    void start();

    // Save file.
    void save_game();
    void load_game();
    void delete_save();

    // Screen switches; `old` is the screen being left, or null.
    void add_main_menu(shell::screen* old);
    void add_level_select(shell::screen* old);
    void add_level(int n, shell::screen* old);
    void add_army_screen(shell::screen* old);
    void add_quests_screen(shell::screen* old);
    // Starts the quest battle of a card; the screen holding the card (if any) then removes itself.
    void add_level_quest(const shell::quest_battle& card, shell::screen* holder);
    // Shows why a quest card may not start (1: not enough energy, 2: the previous quest is not
    // won) on top of the screen that holds the card.
    void add_quest_deny(shell::screen& holder, int num);
    void obj_to_remove(shell::screen* old);

    // Sound effects: one table of asset and volume (shell/sounds.h); none while effects are off.
    void play(shell::sound s) {
        if (switches_.effects) shell::play(device.sound, s);
    }

    // The main theme. While music is off it plays on unheard, and the volumes the screens set are
    // kept for when it comes on again.
    void play_main_theme();
    void set_main_theme_volume(double volume);
    void stop_main_theme();

    // The player's sound switches, kept in their own file beside the save.
    const platform::sound_switches& sound_switches() const { return switches_; }
    void set_music(bool on);
    void set_effects(bool on);

    // Window handlers.
    bool key_down(engine::key k);
    void focus_off();
    void focus_on();
    void stage_click();

    // The device, time and display the game runs on.
    platform::services& device;
    engine::scheduler& clock;
    engine::stage& stage;
    const settings config;

    shell::screen* shown_screen() const { return shown_.get(); }
    // Keys go to the window again, so the next back key reaches the shown screen.
    void focus() { device.dev.focus_window(); }
    void exit_game();

private:
    void show(std::shared_ptr<shell::screen> s);
    void log(const std::string& line) { device.dev.log(line); }

    const shell::screen_makers make_;
    std::shared_ptr<engine::stage> stage_ref_;
    std::shared_ptr<shell::screen> shown_;
    std::shared_ptr<engine::item> code_holder_;
    platform::sound_switches switches_;
    double theme_volume_ = 0;  // the volume the screens last set for the main theme
};
