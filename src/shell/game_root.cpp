#include "shell/game_root.h"

#include "shell/save_notice.h"

namespace {
// How long the notice that this copy keeps nothing stands over the first main menu: 8 s.
constexpr int read_only_notice_ticks = 240;
}  // namespace

namespace shell {

game_root::game_root(platform::services& services, engine::scheduler& scheduler,
                     std::shared_ptr<engine::stage> stage_root, const screen_makers& makers, settings cfg)
    : device(services),
      clock(scheduler),
      stage(*stage_root),
      config(std::move(cfg)),
      save_file(profile, services),
      theme(services.sound, profile.main_theme_channel),
      stage_ref_(std::move(stage_root)),
      switches_(services.switches ? services.switches->load() : platform::sound_switches{}),
      screens(*this, makers) {
    theme.set_heard(switches_.music);
}

game_root::~game_root() {
    if (threshold_clock_) threshold_clock_->remove_from_parent();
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
    if (!save_file.writable())
        screens.shown_screen()->add_child(
            std::make_shared<save_notice>(*this, read_only_words, read_only_notice_ticks));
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

void game_root::exit_game() {
    device.dev.exit_game();
}

bool game_root::key_down(engine::key k) {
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
    if (profile.main_theme_stopped) {
        profile.main_theme_stopped = false;
        theme.play();
    }
}

void game_root::stage_click() {
    focus_on();
}

}  // namespace shell
