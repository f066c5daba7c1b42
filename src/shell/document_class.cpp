#include "shell/document_class.h"

using platform::stored_value;

documentClass::documentClass(platform::services& services, engine::scheduler& scheduler,
                             std::shared_ptr<engine::stage> stage_root, const shell::screen_makers& makers,
                             settings cfg)
    : device(services),
      clock(scheduler),
      stage(*stage_root),
      config(std::move(cfg)),
      make_(makers),
      stage_ref_(std::move(stage_root)) {}

documentClass::~documentClass() {
    if (shown_) shown_->remove_from_parent();
    if (code_holder_) code_holder_->remove_from_parent();
}

void documentClass::start() {
    auto stored = device.save.get("totalTimesGameStarted");
    double n = stored.number;
    bool counts = stored.is_number() && n == std::trunc(n) && n >= 0 && n <= 999;
    total_times_game_started = counts ? n + 1 : 0;

    device.dev.keep_awake();

    stage.add_key_handler([this](engine::key k) { return key_down(k); });
    stage.add_focus_handler([this](bool gained) { gained ? focus_on() : focus_off(); });
    stage.add_tap_listener([this] { stage_click(); });

    code_holder_ = make_.threshold_clock(*this);
    stage.add_child(code_holder_);

    add_main_menu(nullptr);
}

// ---- save file ----

void documentClass::save_game() {
    log("Game saved.");
    for (auto& f : saved_fields()) {
        stored_value v;
        if (f.how == save_as::always_true)
            v = stored_value::of_flag(true);
        else if (f.how == save_as::always_false)
            v = stored_value::of_flag(false);
        else if (auto* d = std::get_if<double*>(&f.ptr))
            v = stored_value::of_number(**d);
        else
            v = stored_value::of_flag(*std::get<bool*>(f.ptr));
        device.save.set(f.key, v);
    }
    device.save.commit();
}

void documentClass::load_game() {
    if (!device.save.get("thereIsSave").is_true()) return;
    log("Game loaded.");
    for (auto& f : saved_fields()) {
        if (!f.loaded) continue;
        auto v = device.save.get(f.key);
        // A flag reads true only when the store holds the flag true; a number field holds the
        // stored number, and anything else (missing, a flag, damage) reads as unset.
        if (auto* d = std::get_if<double*>(&f.ptr))
            **d = v.is_number() ? v.number : shell::unset;
        else
            *std::get<bool*>(f.ptr) = v.is_true();
    }
    first_refill = false;

    auto now = device.clock.now();
    if (std::isnan(energy_added_d)) {
        log("No recognizable date");
        energy_added_d = now.weekday;
        energy_added_h = now.hour;
        energy_added_m = now.minute;
        energy_added_s = now.second;
    } else {
        log("Data recognized! It's " + shell::num(energy_added_d));
    }
    if (std::isnan(training_added_d)) {
        log("No recognizable training date");
        training_added_d = now.weekday;
        training_added_h = now.hour;
    } else {
        log("Data recognized! It's " + shell::num(training_added_d));
    }
    if (std::isnan(player_level)) player_level = 1;
    auto whole_in = [](double v, double hi) { return v == std::trunc(v) && v >= 0 && v <= hi; };
    if (!whole_in(energy, 10)) energy = 100;
    if (!whole_in(premium_cash, 999)) premium_cash = 0;
}

void documentClass::delete_save() {
    log("Game deleted.");
    device.save.set("thereIsSave", stored_value::of_flag(false));
    device.save.clear();
    energy = 100;
}

// ---- screen switches ----

// Every switch ends here: the new screen on the stage, and keys given back to the window.
void documentClass::show(std::shared_ptr<shell::screen> s) {
    shown_ = s;
    stage.add_child(std::move(s));
    focus();
}

void documentClass::obj_to_remove(shell::screen* old) {
    if (old) old->remove_me();
}

void documentClass::add_main_menu(shell::screen* old) {
    if (first_play) {
        first_play = false;
        play_main_theme();
    }
    obj_to_remove(old);
    show(make_.main_menu(*this));
}

void documentClass::add_level_select(shell::screen* old) {
    save_game();
    set_main_theme_volume(0.45);
    obj_to_remove(old);
    show(make_.level_select(*this));
}

void documentClass::add_level(int n, shell::screen* old) {
    cur_level = n;
    play_level_start_sound();
    set_main_theme_volume(0.15);
    obj_to_remove(old);
    show(make_.level(*this, n));
}

void documentClass::add_level_quest(const shell::quest_battle& card, shell::screen* holder) {
    cur_level = 100;
    show(make_.quest(*this, card));
    obj_to_remove(holder);
}

void documentClass::add_quest_deny(shell::screen& holder, int num) {
    holder.add_child(make_.quest_deny(*this, num));
}

void documentClass::add_army_screen(shell::screen* old) {
    obj_to_remove(old);
    show(make_.army_screen(*this));
}

void documentClass::add_quests_screen(shell::screen* old) {
    obj_to_remove(old);
    show(make_.quests_screen(*this));
}

void documentClass::exit_game() {
    device.dev.exit_game();
}

// ---- sounds ----

void documentClass::clickSound() {
    play("clicksound", 1);
}
void documentClass::play_cash_sound() {
    play("cashSound", 1);
}
void documentClass::play_cash_sound_02() {
    play("cashSound", 1);
}
void documentClass::play_gem_sound() {
    play("gemSound", 0.3);
}
void documentClass::play_error_sound() {
    play("errorSound2", 1);
}
void documentClass::play_level_start_sound() {
    play("LevelStartSound", 1);
}
void documentClass::playLevelSound() {
    play("levelSound", 0.5);
}
void documentClass::play_win_sound() {
    play("winSound", 1);
}
void documentClass::play_loss_sound() {
    play("lossSound", 1);
}
void documentClass::play_soldier_deploy() {
    play("soldierDeploy", 0.15);
}
void documentClass::play_shovel_sound() {
    play("shovelSound", 0.35);
}
void documentClass::playShoot01() {
    play("shotSound1", 0.2);
}
void documentClass::playShoot02() {
    play("sniperSound", 0.2);
}
void documentClass::play_bomb_sound() {
    play("bombSound", 0.5);
}
void documentClass::playZombieSound() {
    play("zombieSound", 0.5);
}
void documentClass::play_attack_sound_01() {
    play("attachSound", 0.35);
}

void documentClass::play_main_theme() {
    main_theme_channel = device.sound.play("bluesTheme", 0.3, 0, 99);
}
void documentClass::set_main_theme_volume(double volume) {
    device.sound.set_volume(main_theme_channel, volume);
}
void documentClass::stop_main_theme() {
    device.sound.stop(main_theme_channel);
}

// ---- window handlers ----

bool documentClass::key_down(engine::key k) {
    if (k == engine::key::back && cur_level < 1) {
        stop_main_theme();
        main_theme_stopped = true;
    }
    return false;
}

void documentClass::focus_off() {
    if (cur_level < 1) {
        stop_main_theme();
        main_theme_stopped = true;
    }
}

void documentClass::focus_on() {
    if (main_theme_stopped) {
        main_theme_stopped = false;
        play_main_theme();
    }
}

void documentClass::stage_click() {
    focus_on();
}
