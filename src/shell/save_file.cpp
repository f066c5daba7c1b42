#include "shell/save_file.h"

namespace shell {

using platform::stored_value;
using save_as = profile::player_profile::save_as;

save_file::save_file(profile::player_profile& profile, platform::services& device)
    : profile_(profile), device_(device) {}

void save_file::count_start() {
    auto stored = device_.save.get("totalTimesGameStarted");
    double n = stored.number;
    bool counts = stored.is_number() && n == std::trunc(n) && n >= 0 && n <= 999;
    profile_.total_times_game_started = counts ? n + 1 : 0;
    start_counted_ = true;
}

bool save_file::ready() {
    if (!device_.save.readable()) return false;
    if (!start_counted_) count_start();
    return true;
}

bool save_file::record_rating() {
    if (device_.save.get("game_rated").is_true()) return false;
    device_.save.set("game_rated", stored_value::of_flag(true));
    profile_.game_rated = true;
    device_.save.commit();
    return true;
}

void save_file::save() {
    for (auto& f : profile_.saved_fields()) {
        stored_value v;
        if (f.how == save_as::always_true)
            v = stored_value::of_flag(true);
        else if (f.how == save_as::always_false)
            v = stored_value::of_flag(false);
        else if (auto* d = std::get_if<double*>(&f.ptr))
            v = stored_value::of_number(**d);
        else
            v = stored_value::of_flag(*std::get<bool*>(f.ptr));
        device_.save.set(f.key, v);
    }
    // Said only once the save is on the device: a commit that fails, waits or writes nothing (a
    // second copy of the game) is not a save.
    if (device_.save.commit()) log("Game saved.");
}

void save_file::load() {
    if (!device_.save.get("thereIsSave").is_true()) return;
    log("Game loaded.");
    auto& p = profile_;
    for (auto& f : p.saved_fields()) {
        if (!f.loaded) continue;
        auto v = device_.save.get(f.key);
        // A flag reads true only when the store holds the flag true; a number field holds the
        // stored number, and anything else (missing, a flag, damage) reads as profile::unset.
        if (auto* d = std::get_if<double*>(&f.ptr))
            **d = v.is_number() ? v.number : profile::unset;
        else
            *std::get<bool*>(f.ptr) = v.is_true();
    }
    p.first_refill = false;

    auto now = device_.clock.now();
    if (std::isnan(p.energy_added_d)) {
        log("No recognizable date");
        p.energy_added_d = now.weekday;
        p.energy_added_h = now.hour;
        p.energy_added_m = now.minute;
        p.energy_added_s = now.second;
    } else {
        log("Data recognized! It's " + profile::num(p.energy_added_d));
    }
    if (std::isnan(p.training_added_d)) {
        log("No recognizable training date");
        p.training_added_d = now.weekday;
        p.training_added_h = now.hour;
    } else {
        log("Data recognized! It's " + profile::num(p.training_added_d));
    }
    if (std::isnan(p.player_level)) p.player_level = 1;
    auto whole_in = [](double v, double hi) { return v == std::trunc(v) && v >= 0 && v <= hi; };
    if (!whole_in(p.energy, 10)) p.energy = 100;
    if (!whole_in(p.premium_cash, 999)) p.premium_cash = 0;
}

std::string save_file::progress() const {
    const auto& p = profile_;
    auto won = [](const auto& beaten, int count) {
        std::string list;
        for (int n = 1; n <= count; ++n)
            if (beaten[n]) list += (list.empty() ? "" : " ") + std::to_string(n);
        return list.empty() ? std::string("none") : list;
    };
    return "player level " + profile::num(p.player_level) + ", experience " + profile::num(p.experience) +
           ", gems " + profile::num(p.gems) + ", energy " + profile::num(p.energy) + ", cash " +
           profile::num(p.premium_cash) + ", soldiers " + profile::num(p.unlocked_soldiers) +
           ", levels won: " + won(p.level_beaten, profile::level_count) +
           ", quests won: " + won(p.quest_beaten, profile::quest_count);
}

void save_file::erase() {
    device_.save.set("thereIsSave", stored_value::of_flag(false));
    device_.save.clear();
    // Said only once the rows are gone; a file held elsewhere is deleted later, and the store says so.
    if (device_.save.cleared()) log("Game deleted.");
    profile_.energy = 100;
}

}  // namespace shell
