/*
 * Turns raw pointer, key and focus events into calls on items and on registered handlers.
 * pointer_down fixes what a press landed on, pointer_move updates the pressed look and raises
 * pointer-enter, and pointer_up decides between a swipe and a tap. Between these calls the press
 * is held in weak pointers, so an item destroyed meanwhile simply drops out. Handler lists are run
 * from copies, which lets a handler add or remove handlers while it runs.
 */
#include "engine/stage.h"

#include <algorithm>
#include <cmath>

namespace engine {

stage::stage() : item("stage") {
    mark_root();
    own_animations = &animations_;
    w = 800;
    h = 480;
    takes_taps = false;
}

stage::~stage() = default;

std::shared_ptr<stage> stage::create() {
    return std::make_shared<stage>();
}

template <class F>
stage::handler_id stage::add(std::vector<std::shared_ptr<slot<F>>>& list, F fn, handler_id key) {
    // Slots are shared so that a copy of the list held by a running dispatch sees the same removed
    // flag.
    list.push_back(std::make_shared<slot<F>>(slot<F>{key, std::move(fn)}));
    return key;
}

stage::handler_id stage::add_key_handler(key_handler fn) {
    // One counter numbers all four lists, so an id names a single handler and remove_handler needs
    // no hint of its kind.
    return add(key_handlers_, std::move(fn), next_handler_++);
}

stage::handler_id stage::add_tap_listener(std::function<void()> fn) {
    return add(tap_listeners_, std::move(fn), next_handler_++);
}

stage::handler_id stage::add_focus_handler(std::function<void(bool)> fn) {
    return add(focus_handlers_, std::move(fn), next_handler_++);
}

stage::handler_id stage::add_hidden_handler(std::function<void()> fn) {
    return add(hidden_handlers_, std::move(fn), next_handler_++);
}

void stage::remove_handler(handler_id which) {
    auto drop = [which](auto& list) {
        // The flag is set before erasing because a dispatch may still hold the slot in its copy;
        // erasing alone would not stop that call.
        for (auto& s : list)
            if (s->key == which) s->removed = true;
        std::erase_if(list, [](auto& s) { return s->removed; });
    };
    drop(key_handlers_);
    drop(tap_listeners_);
    drop(focus_handlers_);
    drop(hidden_handlers_);
}

void stage::key_down(key k) {
    auto snapshot = key_handlers_;
    for (auto& s : snapshot)
        if (!s->removed && s->fn(k)) break;
}

void stage::focus(bool gained) {
    auto snapshot = focus_handlers_;
    for (auto& s : snapshot)
        if (!s->removed) s->fn(gained);
}

void stage::hidden() {
    auto snapshot = hidden_handlers_;
    for (auto& s : snapshot)
        if (!s->removed) s->fn();
}

// The point is in the coordinates of the item's parent. With an item at x 100, px 130 reaches its
// children as 30. Children are tried before the item's own box, last one first, so a child
// sticking out of its parent can still be hit.
std::shared_ptr<item> stage::hit_in(const std::shared_ptr<item>& at, double px, double py,
                                    bool by_touch_area) {
    if (!at->visible) return nullptr;
    if (at->children_take_taps) {
        auto kids = at->children();
        for (auto it = kids.rbegin(); it != kids.rend(); ++it)
            if (auto found = hit_in(*it, px - at->x, py - at->y, by_touch_area)) return found;
    }
    if (!at->takes_taps || !(at->w > 0) || !(at->h > 0)) return nullptr;
    rect box{at->x + at->box_x, at->y + at->box_y, at->w, at->h};
    if (by_touch_area) {
        // A box 40 wide with touch_min 60 grows by 10 on each side; one already 60 or wider stays
        // as it is.
        const double grow_x = std::max(0.0, at->touch_min - box.w) / 2;
        const double grow_y = std::max(0.0, at->touch_min - box.h) / 2;
        box = {box.x - grow_x, box.y - grow_y, box.w + 2 * grow_x, box.h + 2 * grow_y};
    }
    return box.contains(px, py) ? at : nullptr;
}

std::shared_ptr<item> stage::hit_front(double px, double py, bool by_touch_area) {
    auto kids = children();
    for (auto it = kids.rbegin(); it != kids.rend(); ++it)
        if (auto found = hit_in(*it, px, py, by_touch_area)) return found;
    return nullptr;
}

std::shared_ptr<item> stage::hit(double px, double py) {
    auto exact = hit_front(px, py, false);
    // An exact hit counts if it or an ancestor has a touch_min. Anything else gives way to the
    // second pass, where a button's grown area may lie in front of it.
    for (item* at = exact.get(); at && at != this; at = at->parent())
        if (at->touch_min > 0) return exact;  // on a button's own picture
    return hit_front(px, py, true);
}

std::vector<std::shared_ptr<item>> stage::chain_at(double px, double py) {
    std::vector<std::shared_ptr<item>> chain;
    for (auto at = hit(px, py); at && at.get() != this;
         at = at->parent() ? at->parent()->shared_from_this() : nullptr)
        chain.push_back(at);
    return chain;
}

void stage::show_press(bool held) {
    auto look = press_look_.lock();
    if (!look) return;
    look->pressed = held && look->on_stage();
}

void stage::cancel_press() {
    show_press(false);
    press_look_.reset();
    pressed_.reset();
}

void stage::pointer_down(double px, double py) {
    // A second finger takes over the press: the first one's release then taps nothing.
    cancel_press();
    // What the press lands on is fixed before pointer-enter runs: an item that a touch collects
    // (a pickup) must not hand the tap to whatever lies beneath it.
    auto target = hit(px, py);
    pressed_ = target;
    // The search ends at the innermost on_tap even if that item shows no press, so an outer button
    // is not marked in its place.
    for (auto at = target.get(); at && at != this; at = at->parent())
        if (at->on_tap) {
            if (at->shows_press) press_look_ = at->shared_from_this();
            break;
        }
    swiped_.reset();
    for (auto at = target.get(); at && at != this; at = at->parent())
        if (at->on_swipe) {
            swiped_ = at->shared_from_this();
            break;
        }
    press_x_ = px;
    press_y_ = py;
    show_press(true);
    // Pressing also counts as moving there, so pointer-enter runs even when no move came before
    // the press.
    pointer_move(px, py);
}

void stage::pointer_move(double px, double py) {
    auto chain = chain_at(px, py);
    if (auto pressed = pressed_.lock()) show_press(!chain.empty() && chain.front() == pressed);
    // The new list is stored before any handler runs, so a handler that causes another
    // pointer_move does not raise the same enter again.
    std::vector<std::weak_ptr<item>> before = std::move(under_pointer_);
    under_pointer_.assign(chain.begin(), chain.end());
    for (auto& it : chain) {
        bool was_under = std::any_of(before.begin(), before.end(), [&](auto& w) { return w.lock() == it; });
        if (!was_under && it->on_pointer_enter && it->on_stage()) {
            auto fn = it->on_pointer_enter;  // the handler may replace or clear itself
            fn();
        }
    }
}

void stage::pointer_up(double px, double py) {
    show_press(false);
    press_look_.reset();
    auto target = hit(px, py);
    auto pressed = pressed_.lock();
    pressed_.reset();
    auto swiped = swiped_.lock();
    swiped_.reset();
    const double dx = px - press_x_, dy = py - press_y_;
    // A swipe must be mainly horizontal: a dx of 100 passes with a dy of 40 but not with 50. It
    // takes the place of the tap, and the signed dx tells the handler the direction.
    if (swiped && pressed && swiped->on_stage() && std::abs(dx) >= item::swipe_distance &&
        std::abs(dx) > 2 * std::abs(dy)) {
        auto fn = swiped->on_swipe;
        fn(dx);
    } else if (target && target == pressed) {
        auto chain = chain_at(px, py);
        for (auto& it : chain)
            if (it->on_tap) {
                auto fn = it->on_tap;  // the handler may replace or clear itself
                fn();
            }
    }
    auto snapshot = tap_listeners_;
    for (auto& s : snapshot)
        if (!s->removed) s->fn();
}

}  // namespace engine
