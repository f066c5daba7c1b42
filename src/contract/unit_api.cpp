/*
 * Shared groundwork for units: finding their battle, running timed jobs that respect a halt,
 * flashing when hit and reaching named parts of their layout. Jobs go to the game's scheduler with
 * a weak reference to the unit. Those that stand still are wrapped by unless_halted, which asks
 * the battle anew at each call, so a halt or resume needs no change to the jobs themselves.
 */
#include "contract/unit_api.h"

#include <algorithm>

#include "contract/battle_screen.h"
#include "layout/layout.h"

namespace units {

unit::unit(const unit_services& services, std::string cls) : engine::item(std::move(cls)), game(services) {
    layout::populate(*this, this->cls);
    takes_taps = false;
    children_take_taps = false;
}

battle::battle_screen* unit::battle() const {
    if (parent_changes() != battle_seen_at_) {
        battle_seen_at_ = parent_changes();
        battle_ = dynamic_cast<battle::battle_screen*>(parent());
    }
    return battle_;
}

void unit::added_to_stage() {
    if (added_) return;
    added_ = true;
    on_add();
}

// Without a battle fn still runs, which lets a job notice that its unit has left and stop itself.
// The closure holds a plain this, so it relies on the weak reference its callers give the
// scheduler.
std::function<void()> unit::unless_halted(std::function<void()> fn, std::function<void()> on_halted) {
    return [this, fn = std::move(fn), on_halted = std::move(on_halted)] {
        auto* b = battle();
        if (b && !b->running()) {
            if (on_halted) on_halted();
            return;
        }
        fn();
    };
}

unit::job unit::every(int period_ms, when_halted h, std::function<void()> fn) {
    if (h == when_halted::goes_on) return game.clock.every(period_ms, std::move(fn), weak_from_this());
    // Its halted periods pass without a wake-up: they would do nothing.
    return game.clock.every_while(period_ms, unless_halted(std::move(fn), nullptr), [this] { return !halted(); },
                                  weak_from_this());
}

unit::job unit::every(int period_ms, std::function<void()> fn, std::function<void()> on_halted) {
    return game.clock.every(period_ms, unless_halted(std::move(fn), std::move(on_halted)), weak_from_this());
}

unit::job unit::each_tick(when_halted h, std::function<void()> fn) {
    if (h == when_halted::goes_on) return game.clock.on_tick(std::move(fn), weak_from_this());
    // It runs on every tick all the same, but a halted battle needs no ticks for it.
    return game.clock.on_tick_while(unless_halted(std::move(fn), nullptr), [this] { return !halted(); },
                                    weak_from_this());
}

bool unit::halted() const {
    auto* b = battle();
    return b && !b->running();
}

void unit::loop_while_running(std::function<bool()> steady) {
    // Playing should be the opposite of halted, so equal values mean the picture is behind: halted
    // and still playing, or running and standing still. The tick checks again before it writes, so
    // a shot or fall is left alone.
    auto behind = [this, steady = std::move(steady)] { return steady() && part("mc").pic.playing == halted(); };
    game.clock.on_tick_while(
        [this, behind] {
            if (behind()) part("mc").pic.playing = !halted();
        },
        behind, weak_from_this());
}

void unit::stop(job& j) {
    if (j) game.clock.cancel(j);
    // Zeroing the id makes a second stop harmless and lets flash_hit see that no flash is under
    // way.
    j = 0;
}

namespace {
// The flash is one steady blink rather than a fade: a frame is drawn when it comes and when it
// goes, not on every tick between, which keeps a crowded battle's frames cheap.
constexpr int flash_ticks = 3;
}  // namespace

void unit::flash_hit() {
    flash = 1;
    // A hit during a flash only refills the count, so one job serves overlapping hits. From 3 the
    // count drops to 2, 1 and 0, and the third tick ends the flash.
    flash_left_ = flash_ticks;
    if (fading_) return;
    fading_ = each_tick(when_halted::goes_on, [this] {
        if (--flash_left_ > 0) return;
        flash = 0;
        stop(fading_);
    });
}

battle::battle_screen* unit::battle_or_stop(job& j) {
    auto* b = battle();
    if (!b) stop(j);
    return b;
}

engine::item& unit::part(std::string_view part_name) {
    // A cached part counts only while it is still a child of this unit; otherwise it is looked up
    // again.
    for (auto& p : parts_)
        if (p.name == part_name && p.it->parent() == this) return *p.it;
    auto found = optional_child(part_name);
    if (!found) {
        found = std::make_shared<engine::item>();
        found->name = std::string(part_name);
        add_child(found);
    }
    // The stale entry goes before the new one is added, so each name has one entry at most.
    std::erase_if(parts_, [&](auto& p) { return p.name == part_name; });
    parts_.push_back({std::string(part_name), found});
    return *found;
}

void unit::show(int variant) {
    auto& mc = part("mc");
    // Asking for the variant already shown does nothing, so callers may repeat it without
    // restarting the animation.
    if (mc.pic.variant != variant) mc.goto_variant(variant);
}

int unit::shown_variant() {
    return part("mc").pic.variant;
}

}  // namespace units
