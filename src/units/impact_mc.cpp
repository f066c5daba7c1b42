/*
 * Shows the chosen picture variant and starts it in the constructor; a tick job then removes the
 * spark at its last picture.
 */
#include "units/impact_mc.h"

namespace units {

impact_mc::impact_mc(documentClass& d, int variant) : unit(d, "impact_mc") {
    show(variant);
    part("mc").pic.playing = true;
}

void impact_mc::onAdd() {
    ticking_ = each_tick([this] {
        auto& mc = part("mc");
        if (mc.pic.frame >= mc.pic.frames - 1) {
            stop(ticking_);
            remove_from_parent();
        }
    });
}

}  // namespace units
