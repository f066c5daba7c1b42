#include "shell/dialog.h"

#include "layout/layout.h"
#include "shell/document_class.h"

namespace shell {

void bind(engine::item& root, std::string_view path, std::function<void()> fn) {
    if (auto it = root.find(path)) it->on_tap = std::move(fn);
}

// A dialog is known on its holder by its class name ("sponsor_mc", "level_locked").
dialog::dialog(documentClass& d, std::string cls) : engine::item(cls), doc(d) {
    name = cls;
    layout::populate(*this, cls);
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
