#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/item.h"

namespace engine {

enum class key { back, other };

// The root of the display list and the router of window input.
//
// A tap is a press and a release on the same item: the front-most shown item under the point
// that takes taps (walking children front to back, skipping hidden items and items whose parent
// lets no child take taps). The tap then runs on_tap of that item and of each of its ancestors,
// innermost first; the chain is fixed before the first handler runs, so a handler may remove
// anything. Window-level tap listeners run after that, for every tap anywhere.
// A pointer moving onto an item raises on_pointer_enter on it and any of its ancestors newly under
// the pointer.
//
// While a press is held, the item whose on_tap the release would run first (the innermost of the
// chain that has one) is marked pressed, as long as the pointer is still over what the press
// landed on: it springs back when the pointer slides off, sinks again when it comes back, and is
// released with the press, whatever happened to the screen meanwhile.
class stage : public item {
public:
    using key_handler = std::function<bool(key)>;  // true stops further handlers
    using handler_id = std::uint64_t;

    stage();
    ~stage() override;
    static std::shared_ptr<stage> create();

    void pointer_down(double px, double py);
    void pointer_move(double px, double py);
    void pointer_up(double px, double py);
    // Drops a held press without a tap, as if it had never landed.
    void cancel_press();
    void key_down(key k);
    void focus(bool gained);
    // The game went out of sight: its window minimised or hidden, its page or app switched away.
    void hidden();

    handler_id add_key_handler(key_handler fn);
    handler_id add_tap_listener(std::function<void()> fn);
    handler_id add_focus_handler(std::function<void(bool)> fn);
    handler_id add_hidden_handler(std::function<void()> fn);
    void remove_handler(handler_id which);

    // The item a tap at this point would reach, or null: the front-most under it by the boxes;
    // unless that is no button's, then the front-most by the buttons' touch areas.
    std::shared_ptr<item> hit(double px, double py);
    // Advances by one frame every playing picture on the stage's own clock.
    void advance_animations() { animations_.advance(); }
    // Whether any picture that can be seen on the stage's clock is playing, so that the display
    // ticks are wanted.
    bool animating() const { return animations_.animating(); }
    // Whether advance_animations reaches this item.
    bool animates(const item& it) const { return animations_.lists(it); }

private:
    template <class F>
    struct slot {
        handler_id key;
        F fn;
        bool removed = false;
    };
    template <class F>
    static handler_id add(std::vector<std::shared_ptr<slot<F>>>& list, F fn, handler_id key);
    std::shared_ptr<item> hit_in(const std::shared_ptr<item>& at, double px, double py, bool by_touch_area);
    std::shared_ptr<item> hit_front(double px, double py, bool by_touch_area);
    std::vector<std::shared_ptr<item>> chain_at(double px, double py);

    handler_id next_handler_ = 1;
    std::vector<std::shared_ptr<slot<key_handler>>> key_handlers_;
    std::vector<std::shared_ptr<slot<std::function<void()>>>> tap_listeners_;
    std::vector<std::shared_ptr<slot<std::function<void(bool)>>>> focus_handlers_;
    std::vector<std::shared_ptr<slot<std::function<void()>>>> hidden_handlers_;
    void show_press(bool held);

    std::weak_ptr<item> pressed_;
    std::weak_ptr<item> press_look_;  // the item marked pressed, if any
    std::weak_ptr<item> swiped_;      // the item a slide of the held press would swipe, if any
    double press_x_ = 0, press_y_ = 0;
    std::vector<std::weak_ptr<item>> under_pointer_;
    animation_list animations_;  // every item on the stage's clock whose picture has frames to play
};

}  // namespace engine
