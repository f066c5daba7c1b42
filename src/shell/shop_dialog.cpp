/*
 * Gives the shop dialogs their first showing, where the hook for writing balances runs just before
 * the panel slides in, and their way over to the cash notice.
 */
#include "shell/shop_dialog.h"

#include "layout/layout.h"
#include "shell/game_root.h"
#include "language/texts.h"

namespace shell {

using language::tr;

void shop_dialog::added_to_stage() {
    if (!first_showing()) return;
    shown();
    slide_in(layout::panel_rest_y);
}

void shop_dialog::give_way_to_cash_menu() {
    if (auto* holder = parent()) {
        auto notice = std::make_shared<cash_menu>(doc);
        // The callback moves to the notice before close runs, so it goes with the notice's closing
        // and not with this handover.
        notice->on_closed = std::move(on_closed);
        holder->add_child(notice);
    }
    close();
}

void shop_dialog::show_trade_price(double price) {
    // The price is fixed at the call but the cash is read each time, so a changed balance makes
    // `behind` true and `look` redraws the button.
    auto due = [this, price] {
        return profile::pays(doc.profile.premium_cash, price) ? layout::variant_affordable
                                                              : layout::variant_unaffordable;
    };
    auto behind = [this, due] { return mc().child("refil_btn")->pic.variant != due(); };
    auto look = [this, due, behind] {
        if (behind()) mc().child("refil_btn")->goto_variant(due());
    };
    look();
    // Wanting the ticks only while the button is behind the cash, so a still dialog costs none.
    doc.clock.on_tick_while(look, behind, weak_from_this());
}

// ---- not enough cash ----

cash_menu::cash_menu(game_root& d) : shop_dialog(d, "cash_menu") {
    mc().child("info_txt")->text = tr("This trade costs more cash\nthan you have.\nKeep yours for the next one!");
    mc().child("refil_btn")->takes_taps = false;
    shell::bind(*this, "mc/ok_btn", [this] {
        doc.focus();
        close();
    });
}

void cash_menu::shown() {
    mc().child("refil_btn")->goto_variant(doc.profile.first_refill ? 2 : 1);
}

}  // namespace shell
