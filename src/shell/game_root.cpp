/*
 * Holds together the parts the screens share, opens the game on them, and keeps the player's
 * choices in the settings file. The constructor takes sound, play settings and battle speed from
 * one reading of that file. Later changes of speed, language or play settings load the file again,
 * alter their own lines and save the whole, so the other lines survive. Without a settings file
 * the choices still apply, but only for this run.
 */
#include "shell/game_root.h"

#include "shell/save_notice.h"

namespace {
constexpr const char* speed_setting = "speed";  // "speed 1" or "speed 2" in the settings file
constexpr const char* language_setting = "language";  // "language de"; none: the system's
// How long the notice that this copy keeps nothing stands over the first main menu: 8 s.
constexpr int read_only_notice_ticks = 240;
}  // namespace

namespace shell {

// Members are built in the order the header declares them: profile comes before save_file and
// theme, which are handed the profile or its theme channel.
game_root::game_root(platform::services& services, engine::scheduler& scheduler,
                     std::shared_ptr<engine::stage> stage_root, const screen_makers& makers, settings cfg)
    : device(services),
      clock(scheduler),
      stage(*stage_root),
      config(std::move(cfg)),
      save_file(profile, services),
      theme(services.sound, profile.main_theme_channel),
      stage_ref_(std::move(stage_root)),
      screens(*this, makers) {
    // The settings file is read once: a damaged one is said once.
    const platform::settings kept = services.switches ? services.switches->load_settings() : platform::settings{};
    switches_ = kept.switches();
    theme.set_heard(switches_.music);
    play_settings = read_play_settings(kept);
    // The speed the player last chose; anything but 2 is 1.
    clock.feed(battle_clock, kept.number(speed_setting) == 2 ? 2 : 1);
}

game_root::~game_root() {
    clock.stop_feeding();
    if (threshold_clock_) threshold_clock_->remove_from_parent();
}

void game_root::set_battle_speed(int speed) {
    // Brought to 1 or 2 before comparing, so asking for 3 at speed 1 counts as no change and
    // leaves the file alone.
    speed = speed == 2 ? 2 : 1;
    if (speed == battle_speed()) return;
    clock.set_feed_rate(speed);
    if (!device.switches) return;
    auto all = device.switches->load_settings();
    all.set_number(speed_setting, speed);
    device.switches->save_settings(all);
}

void game_root::switch_language(const std::string& code, std::function<void(bool ok)> done, bool remember) {
    // The callback uses this root, so the root must still exist when the device answers.
    device.dev.switch_language(code, [this, code, remember, done = std::move(done)](bool ok) {
        if (ok && remember && device.switches) {
            auto all = device.switches->load_settings();
            all.set_text(language_setting, code);
            device.switches->save_settings(all);
        }
        // Runs after a refused switch as well, since the language spoken may have changed even
        // then. Owners that are gone are dropped first.
        std::erase_if(retellers_, [](const auto& r) { return r.first.expired(); });
        // Goes through a copy, because a retell may call on_language_change and so move the
        // vector's elements; one added that way waits for the next switch. The owner is tested
        // again just before its call, as an earlier retell may have destroyed it.
        for (auto told = retellers_; auto& [owner, retell] : told)
            if (!owner.expired()) retell();
        if (done) done(ok);
    });
}

// The owner is held weakly: registering doesn't keep an item alive, and its entry is removed at
// the first switch after it is gone.
void game_root::on_language_change(std::function<void()> retell, std::weak_ptr<const engine::item> owner) {
    retellers_.emplace_back(std::move(owner), std::move(retell));
}

void game_root::start() {
    save_file.ready();

    device.dev.keep_awake();

    stage.add_key_handler([this](engine::key k) { return key_down(k); });
    stage.add_focus_handler([this](bool gained) { gained ? focus_on() : focus_off(); });
    stage.add_tap_listener([this] { stage_click(); });

    threshold_clock_ = screens.make_threshold_clock();
    stage.add_child(threshold_clock_);

    screens.add_main_menu(nullptr);
    // The menu must be on already, since the notice becomes a child of the shown screen. A refused
    // lock gets its own words.
    if (!save_file.writable())
        screens.shown_screen()->add_child(std::make_shared<save_notice>(
            *this, save_file.lock_refused() ? unlocked_words : read_only_words, read_only_notice_ticks));
}

void game_root::set_music(bool on) {
    switches_.music = on;
    theme.set_heard(on);
    if (device.switches) device.switches->save(switches_);
}

void game_root::set_effects(bool on) {
    switches_.effects = on;
    if (device.switches) device.switches->save(switches_);
}

void game_root::save_play_settings() {
    if (!device.switches) return;
    auto file = device.switches->load_settings();
    write_play_settings(play_settings, file);
    device.switches->save_settings(file);
}

void game_root::exit_game() {
    device.dev.exit_game();
}

void game_root::end_game() {
    // The save has to come first, while the shown screen can still be asked whether it wants one.
    save_before_end();
    exit_game();
}

void game_root::save_before_end() {
    // With no screen shown, or one that declines, nothing is written.
    if (auto* shown = screens.shown_screen(); shown && shown->saves_when_game_ends()) save_file.save();
}

bool game_root::key_down(engine::key k) {
    // Below 1 no battle is on. The flag set here is what allows focus_on to start the theme again.
    if (k == engine::key::back && profile.cur_level < 1) {
        theme.stop();
        profile.main_theme_stopped = true;
    }
    return false;
}

void game_root::focus_off() {
    if (profile.cur_level < 1) {
        theme.stop();
        profile.main_theme_stopped = true;
    }
}

void game_root::focus_on() {
    // Taps come here too, so a theme that wasn't stopped must be left playing rather than started
    // over.
    if (profile.main_theme_stopped) {
        profile.main_theme_stopped = false;
        theme.play();
    }
}

void game_root::stage_click() {
    focus_on();
}

}  // namespace shell
