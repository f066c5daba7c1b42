/*
 * Two dialogs driven by taps: one closes on the first, the other steps through its picture's
 * variants and closes on the press after the last.
 */
#include "screens/info_popups.h"

#include "layout/pictures.h"
#include "screens/main_menu.h"
#include "shell/game_root.h"

namespace screens {

facebook_popup::facebook_popup(shell::game_root& d) : shell::dialog(d, "facebook_popup") {
    on_tap = [this] { close(); };
}

sponsor_mc::sponsor_mc(shell::game_root& d, main_menu& holder)
    : shell::dialog(d, "sponsor_mc"), holder_(holder) {
    shell::bind(*this, "mc/rate_btn", [this] { doc.device.dev.open_web_page(doc.config.rating_url); });
    on_tap = [this] { press(); };
}

int sponsor_mc::pages() const {
    const auto* p = layout::find_picture(child("mc")->pic.art);
    // A picture the layout cannot find counts as one page, so press() closes instead of turning.
    return p ? p->variants : 1;
}

void sponsor_mc::press() {
    doc.play(profile::sound::click);
    auto& panel = mc();
    if (panel.pic.variant < pages()) {
        panel.goto_variant(panel.pic.variant + 1);
        return;
    }
    holder_.tut_on_screen = false;
    close();
}

}  // namespace screens
