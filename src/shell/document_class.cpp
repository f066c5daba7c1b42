/*
 * Wires the device, the scheduler and the stage into one object, opens the game on them, and
 * answers the window's events. Construction reads the sound switches and starts feeding the battle
 * clock; start() then readies the save and hooks up the handlers before it adds the main menu. The
 * back key and the focus handlers share main_theme_stopped, which lets a later focus or tap
 * restart a theme they stopped.
 */
#include "shell/document_class.h"

#include "shell/save_notice.h"

namespace {
// How long the notice that this copy keeps nothing stands over the first main menu: 8 s.
constexpr int read_only_notice_ticks = 240;
}  // namespace

documentClass::documentClass(platform::services& services, engine::scheduler& scheduler,
                             std::shared_ptr<engine::stage> stage_root, const shell::screen_makers& makers,
                             settings cfg)
    : device(services),
      clock(scheduler),
      stage(*stage_root),
      config(std::move(cfg)),
      save_file(*this, services),
      theme(services.sound, main_theme_channel),
      stage_ref_(std::move(stage_root)),
      switches_(services.switches ? services.switches->load() : platform::sound_switches{}),
      screens(*this, makers) {
    theme.set_heard(switches_.music);
    clock.feed(battle_clock, 1);
}

documentClass::~documentClass() {
    // The scheduler is only referenced and battle_clock is a member, so the feed ends before the
    // members go.
    clock.stop_feeding();
    // Null when start() never ran.
    if (code_holder_) code_holder_->remove_from_parent();
}

void documentClass::set_battle_speed(int speed) {
    clock.set_feed_rate(speed == 2 ? 2 : 1);
}

void documentClass::start() {
    save_file.ready();

    device.dev.keep_awake();

    stage.add_key_handler([this](engine::key k) { return key_down(k); });
    stage.add_focus_handler([this](bool gained) { gained ? focus_on() : focus_off(); });
    stage.add_tap_listener([this] { stage_click(); });

    code_holder_ = screens.make_threshold_clock();
    stage.add_child(code_holder_);

    screens.add_main_menu(nullptr);
    // Comes after add_main_menu, because the notice is hung on the screen shown by then.
    if (!device.save.writable())
        screens.shown_screen()->add_child(
            std::make_shared<shell::save_notice>(*this, shell::read_only_words, read_only_notice_ticks));
}

void documentClass::set_music(bool on) {
    switches_.music = on;
    theme.set_heard(on);
    // On a device without a switches file the choice lasts for this run only.
    if (device.switches) device.switches->save(switches_);
}

void documentClass::set_effects(bool on) {
    switches_.effects = on;
    if (device.switches) device.switches->save(switches_);
}

void documentClass::exit_game() {
    device.dev.exit_game();
}

bool documentClass::key_down(engine::key k) {
    if (k == engine::key::back && cur_level < 1) {
        theme.stop();
        main_theme_stopped = true;
    }
    return false;
}

void documentClass::focus_off() {
    if (cur_level < 1) {
        theme.stop();
        main_theme_stopped = true;
    }
}

void documentClass::focus_on() {
    // Without this test each tap on the stage would call play() again; only a theme that was
    // stopped is restarted.
    if (main_theme_stopped) {
        main_theme_stopped = false;
        theme.play();
    }
}

void documentClass::stage_click() {
    focus_on();
}
