/*
 * Compares the zombies sent and gone with the number the level will send, and shows the result as
 * a bar, a flag and a passing banner. Entering the stage fixes the total and starts the tick;
 * update() then recounts from the battle's zombie list.
 */
#include "battle/level_progress.h"

#include <algorithm>

#include "battle/level_screen.h"
#include "layout/layout.h"
#include "shell/game_root.h"
#include "language/texts.h"

namespace battle {

using language::tr;

namespace {
constexpr int banner_ticks = 90;  // 3 s of battle
}  // namespace

level_progress::level_progress(shell::game_root& d, level_screen& battle)
    : engine::item("progress_mc"), doc_(d), battle_(battle) {
    layout::populate(*this, cls);
    takes_taps = false;
    bar_ = child("bar").get();
    fill_ = child("fill").get();
    banner_ = child("banner_mc").get();
    banner_->child("info_txt")->text = tr("Here come the last zombies!");
    banner_->visible = false;
}

bool level_progress::on_battle() const {
    return parent() == static_cast<const engine::item*>(&battle_);
}

// The total is read here because the constructor runs before a quest's setup() replaces the count.
// While the tick is active, a return to the stage keeps the first total, as zombies_amount has
// since run down.
void level_progress::added_to_stage() {
    if (!on_battle() || doc_.battle_clock.active(tick_)) return;
    level_screen* b = &battle_;
    // A spawn turn sends a zombie until the count runs down to 0, so one fewer than the amount.
    total_ = std::max(0.0, b->zombies_amount - 1);
    auto& bar = *bar_;
    double last = std::min<double>(b->def().last_zombies, total_);
    auto& flag = *child("flag_mc");
    flag.visible = last > 0 && total_ > 0;
    if (total_ > 0) flag.x = bar.x + bar.w * (total_ - last) / total_ - 4;
    // Display only: it runs on every battle tick but asks for none.
    tick_ = doc_.battle_clock.on_tick_while([this] { update(); }, [] { return false; }, weak_from_this());
    update();
}

bool level_progress::banner_shown() const {
    return banner_->visible;
}

void level_progress::update() {
    if (!on_battle()) return;
    level_screen* b = &battle_;
    double sent = static_cast<double>(b->zombies_array.size());
    // Zombies stay in the list after leaving the field, so a parent other than the battle marks
    // one as gone.
    double gone = static_cast<double>(std::count_if(b->zombies_array.begin(), b->zombies_array.end(),
                                                    [b](const auto& z) { return z->parent() != b; }));
    beaten_share_ = total_ > 0 ? std::min(1.0, gone / total_) : 0;
    fill_->w = std::max(0.0, bar_->w * beaten_share_);
    fill_->visible = fill_->w >= 1;

    // Level 1 sends 5 and flags 2, so 5 - 2 + 1 = 4: the fourth zombie sent raises the banner,
    // once.
    double first_of_last = total_ - std::min<double>(b->def().last_zombies, total_) + 1;
    auto& banner = *banner_;
    if (!announced_ && total_ > 0 && sent >= first_of_last) {
        announced_ = true;
        banner.visible = true;
        banner_ticks_ = banner_ticks;
    } else if (banner.visible && --banner_ticks_ <= 0) {
        banner.visible = false;
    }
}

}  // namespace battle
