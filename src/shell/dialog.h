#pragma once
#include <functional>
#include <string>
#include <string_view>

#include "engine/item.h"
#include "engine/scheduler.h"

namespace shell {
class game_root;
}

namespace shell {

// Gives the named descendant, a part the layout declares, its tap handler, and makes it a button
// (make_button).
void bind(engine::item& root, std::string_view path, std::function<void()> fn);
// The same for a part some layouts leave out (the quest battles' money button): nothing when absent.
void bind_optional(engine::item& root, std::string_view path, std::function<void()> fn);
// Gives a button a fingertip's touch area at the least, however small its picture.
void make_button(engine::item& it);

// From now on, every display tick moves the panel up 75 until it rests at stop_y; the slide stops
// by itself once the owner leaves the stage.
engine::scheduler::id slide_panel_in(engine::scheduler& clock, engine::item& panel, double stop_y,
                                     std::weak_ptr<const engine::item> owner);

// A dialog or popup put on top of a screen; it removes itself.
class dialog : public engine::item {
public:
    dialog(game_root& doc, std::string cls);

    // Runs when the dialog closes itself, for a holder whose texts the dialog may have outdated.
    std::function<void()> on_closed;

protected:
    // From now on, every display tick moves the panel `mc` up 75 until it rests at stop_y.
    void slide_in(double stop_y);
    void close();
    // True the first time it is asked, then never again: for what a dialog does once, when it
    // first comes on the display (a dialog moved to another holder comes on again).
    bool first_showing() {
        bool first = !was_shown_;
        was_shown_ = true;
        return first;
    }
    // The panel's refil_btn stands beside ok_btn only while a refill is offered; otherwise it is
    // hidden and OK stands alone in the middle.
    void offer_refill(bool offered);
    engine::item& mc() { return *child("mc"); }

    game_root& doc;

private:
    engine::scheduler::id slide_ = 0;
    double ok_x_ = -1;
    bool was_shown_ = false;  // where the layout put OK beside the refill
};

}  // namespace shell
