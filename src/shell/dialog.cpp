#include "shell/dialog.h"

#include "layout/layout.h"
#include "shell/document_class.h"

namespace shell {

void bind(engine::item& root, std::string_view path, std::function<void()> fn) {
    if (auto it = root.find(path)) it->on_tap = std::move(fn);
}

dialog::dialog(documentClass& d, std::string cls) : engine::item(cls), doc(d) {
    layout::populate(*this, cls);
    name = cls;  // so a script path such as level_locked/mc/ok_btn finds it
}

void dialog::slide_in(double stop_y) {
    if (slide_) doc.clock.cancel(slide_);
    slide_ = doc.clock.on_tick(
        [this, stop_y] {
            auto& panel = mc();
            if (panel.y > stop_y) panel.y -= 75;
            if (panel.y <= stop_y) {
                panel.y = stop_y;
                doc.clock.cancel(slide_);
                slide_ = 0;
            }
        },
        weak_from_this());
}

}  // namespace shell
