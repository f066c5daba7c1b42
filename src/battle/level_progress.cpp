#include "battle/level_progress.h"

#include <algorithm>

#include "battle/level_screen.h"
#include "layout/layout.h"
#include "shell/game_root.h"

namespace battle {

namespace {
constexpr int banner_ticks = 90;  // 3 s of battle
}  // namespace

level_progress::level_progress(shell::game_root& d) : engine::item("progress_mc"), doc_(d) {
    layout::populate(*this, cls);
    takes_taps = false;
    auto& banner = *child("banner_mc");
    banner.child("info_txt")->text = "Here come the last zombies!";
    banner.visible = false;
}

void level_progress::added_to_stage() {
    auto* b = dynamic_cast<level_screen*>(parent());
    if (!b || doc_.battle_clock.active(tick_)) return;
    // A spawn turn sends a zombie until the count runs down to 0, so one fewer than the amount.
    total_ = std::max(0.0, b->zombies_amount - 1);
    auto& bar = *child("bar");
    double last = std::min<double>(b->def().last_zombies, total_);
    auto& flag = *child("flag_mc");
    flag.visible = last > 0 && total_ > 0;
    if (total_ > 0) flag.x = bar.x + bar.w * (total_ - last) / total_ - 4;
    // Display only: it runs on every battle tick but asks for none.
    tick_ = doc_.battle_clock.on_tick_while([this] { update(); }, [] { return false; }, weak_from_this());
    update();
}

bool level_progress::banner_shown() const {
    return child("banner_mc")->visible;
}

void level_progress::update() {
    auto* b = dynamic_cast<level_screen*>(parent());
    if (!b) return;
    double sent = static_cast<double>(b->zombies_array.size());
    double gone = static_cast<double>(std::count_if(b->zombies_array.begin(), b->zombies_array.end(),
                                                    [b](const auto& z) { return z->parent() != b; }));
    beaten_share_ = total_ > 0 ? std::min(1.0, gone / total_) : 0;
    auto& bar = *child("bar");
    auto& fill = *child("fill");
    fill.w = std::max(0.0, bar.w * beaten_share_);
    fill.visible = fill.w >= 1;

    double first_of_last = total_ - std::min<double>(b->def().last_zombies, total_) + 1;
    auto& banner = *child("banner_mc");
    if (!announced_ && total_ > 0 && sent >= first_of_last) {
        announced_ = true;
        banner.visible = true;
        banner_ticks_ = banner_ticks;
    } else if (banner.visible && --banner_ticks_ <= 0) {
        banner.visible = false;
    }
}

}  // namespace battle
