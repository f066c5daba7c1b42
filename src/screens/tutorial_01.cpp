#include "screens/tutorial_01.h"

#include "layout/layout.h"
#include "shell/game_root.h"

namespace screens {

namespace {

constexpr int hold_ticks = 61;
constexpr double fade_step = 0.03;
// The page is gone once its opacity is below 0.1, that is after 31 steps of 0.03; counting the
// steps keeps that exact where subtracting 0.03 thirty times would land a hair either side.
constexpr int fade_steps = 31;
constexpr double out_of_sight_x = 1000;

}  // namespace

tutorial_01::tutorial_01(shell::game_root& d) : engine::item("tutorial_01"), doc(d) {
    layout::populate(*this, "tutorial_01");
    name = "tutorial_01";
    takes_taps = false;  // a hint: taps reach what lies under it
}

void tutorial_01::added_to_stage() {
    if (ticking_) return;
    if (doc.profile.tutorial_01_shown) {
        x = out_of_sight_x;
        return;
    }
    doc.profile.tutorial_01_shown = true;
    ticking_ = doc.clock.on_tick([this] { tick(); }, weak_from_this());
}

void tutorial_01::tick() {
    if (held_ < hold_ticks) {
        ++held_;
        return;
    }
    ++faded_;
    opacity = 1 - fade_step * faded_;
    if (faded_ < fade_steps) return;
    if (pic.variant == 1) {
        goto_variant(2);
        opacity = 1;
        held_ = faded_ = 0;
        return;
    }
    doc.clock.cancel(ticking_);
    remove_from_parent();
}

}  // namespace screens
