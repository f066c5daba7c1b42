#include "shell/dialog.h"

#include "layout/layout.h"
#include "shell/game_root.h"

namespace shell {

void bind(engine::item& root, std::string_view path, std::function<void()> fn) {
    auto it = root.descendant(path);
    it->on_tap = std::move(fn);
    make_button(*it);
}

void bind_optional(engine::item& root, std::string_view path, std::function<void()> fn) {
    if (root.find(path)) bind(root, path, std::move(fn));
}

void make_button(engine::item& it) {
    // A button drawn as a group of pictures is touched through them.
    if (it.w > 0 && it.h > 0)
        it.touch_min = layout::fingertip;
    else
        for (auto& c : it.children()) c->touch_min = layout::fingertip;
}

engine::scheduler::id slide_panel_in(engine::scheduler& clock, engine::item& panel, double stop_y,
                                     std::weak_ptr<const engine::item> owner) {
    // The callback must cancel itself, but its id is known only once on_tick returns; both share
    // this holder.
    auto id = std::make_shared<engine::scheduler::id>(0);
    *id = clock.on_tick(
        [&clock, &panel, stop_y, id] {
            // From 200 with stop_y 100 the panel goes to 125, then to 50, which is set back to
            // 100.
            if (panel.y > stop_y) panel.y -= 75;
            if (panel.y <= stop_y) {
                panel.y = stop_y;
                clock.cancel(*id);
            }
        },
        std::move(owner));
    return *id;
}

dialog::dialog(game_root& d, std::string cls) : engine::item(cls), doc(d) {
    layout::populate(*this, cls);
    name = cls;                 // so a script path such as level_locked/mc/ok_btn finds it
    shows_press = false;        // a dialog that takes a tap anywhere is a page, not a button
    plays_in_real_time = true;  // over a battle at double speed, too
}

void dialog::slide_in(double stop_y) {
    if (slide_) doc.clock.cancel(slide_);
    slide_ = slide_panel_in(doc.clock, mc(), stop_y, weak_from_this());
}

void dialog::offer_refill(bool offered) {
    auto ok = mc().child("ok_btn");
    if (ok_x_ < 0) ok_x_ = ok->x;
    ok->x = offered ? ok_x_ : (mc().w - ok->w) / 2;
    mc().child("refil_btn")->visible = offered;
}

void dialog::close() {
    // Removal may release the last reference to this dialog, so the callback is moved out first
    // and no member is touched afterwards.
    auto closed = std::move(on_closed);
    remove_from_parent();
    if (closed) closed();
}

}  // namespace shell
