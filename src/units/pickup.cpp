#include "units/pickup.h"

#include "contract/battle_screen.h"

namespace units {

namespace {

constexpr int period_ms = 1000;
// Pictures 1-14 show the pickup arriving, once; 15-21 then loop while it lies there.
constexpr int first_lying_frame = 14, last_frame = 20;
// Where a pickup that fell off the reachable field is put back.
constexpr double max_x = 800, back_x = 750, max_y = 450, back_y = 400;

}  // namespace

pickup::pickup(const unit_services& d, std::string cls) : unit(d, std::move(cls)) {
    takes_taps = true;
    children_take_taps = true;
    on_tap = [this] { on_pointer_over(); };
    on_pointer_enter = [this] { on_pointer_over(); };
}

// The timer starts when the pickup joins the battle; every creator adds it straight away.
void pickup::on_add() {
    if (auto* b = battle()) b->money_array.push_back(shared_from_this());
    // The first second that finds the battle halted credits the pickup and takes it away.
    timer_ = every(
        period_ms, [this] { on_tick(); },
        [this] {
            credit();
            leave();
        });
    picture_ = each_tick(when_halted::goes_on, [this] { step_picture(); });
}

void pickup::on_tick() {
    auto* b = battle_or_stop(timer_);
    if (!b) return;
    b->screen_item().set_child_index(this, b->screen_item().children().size());
    if (x > max_x) x = back_x;
    if (y > max_y) y = back_y;
}

void pickup::on_pointer_over() {
    if (already_rolled) return;
    game.play(profile::sound::cash);
    already_rolled = true;
    credit();
    leave();
}

void pickup::step_picture() {
    auto& mc = part("mc");
    mc.pic.frame = mc.pic.frame >= last_frame ? first_lying_frame : mc.pic.frame + 1;
}

void pickup::leave() {
    stop(timer_);
    stop(picture_);
    remove_from_parent();
}

void money_anim::credit() {
    if (auto* b = battle()) b->money += money;
}

void gem_anim::credit() {
    game.profile.gems += quantity;
}

}  // namespace units
