/*
 * Two shop dialogs that trade premium cash: one sells gems and gives a one-time reward for going
 * to the rating page, the other fills the energy. The constructors bind the buttons to the click
 * methods, and shown() writes the cash balance and the price. A purchase checks the cash, takes
 * the price, grants the goods, saves and closes, in that order. When the cash does not suffice,
 * control passes to give_way_to_cash_menu() with nothing taken.
 */
#include "screens/shop_dialogs.h"

#include "shell/game_root.h"
#include "language/texts.h"

namespace screens {

namespace {

using profile::num;

constexpr double gems_price = 20, gems_bought = 3, rating_reward = 500;
constexpr double refill_price = 35, full_energy = 10;

}  // namespace

// ---- gems ----

buy_screen_gems::buy_screen_gems(shell::game_root& d) : shell::shop_dialog(d, "buy_screen_gems") {
    shell::bind(*this, "mc/rate_btn", [this] { rate_click(); });
    shell::bind(*this, "mc/refil_btn", [this] { refil_click(); });
    shell::bind(*this, "mc/ok_btn", [this] {
        doc.play(profile::sound::click);
        close();
    });
}

void buy_screen_gems::shown() {
    mc().child("rate_btn")->goto_variant(doc.profile.game_rated ? 2 : 1);
    mc().child("money_txt")->text = language::number(doc.profile.premium_cash);
    show_trade_price(gems_price);
}

void buy_screen_gems::rate_click() {
    // Picture 1 stands for not yet rated. The profile flag is tested as well because nothing below
    // changes the picture, so a second click in the same showing is stopped by the flag.
    if (mc().child("rate_btn")->pic.variant != 1 || doc.profile.game_rated) return;
    doc.profile.gems += rating_reward;
    doc.profile.game_rated = true;
    doc.device.dev.open_web_page(doc.config.rating_url);
}

void buy_screen_gems::refil_click() {
    doc.play(profile::sound::click);
    if (!profile::pays(doc.profile.premium_cash, gems_price)) return give_way_to_cash_menu();
    doc.play(profile::sound::click);
    doc.profile.premium_cash -= gems_price;
    doc.profile.gems += gems_bought;
    doc.play(profile::sound::gem);
    doc.save_file.save();
    close();
}

// ---- energy refill ----

buy_screen_refill::buy_screen_refill(shell::game_root& d) : shell::shop_dialog(d, "buy_screen_refill") {
    shell::bind(*this, "mc/refil_btn", [this] { refil_click(); });
    shell::bind(*this, "mc/ok_btn", [this] {
        doc.play(profile::sound::click);
        close();
    });
}

void buy_screen_refill::shown() {
    mc().child("money_txt")->text = language::number(doc.profile.premium_cash);
    show_trade_price(refill_price);
}

void buy_screen_refill::refil_click() {
    if (!profile::pays(doc.profile.premium_cash, refill_price)) return give_way_to_cash_menu();
    doc.play(profile::sound::click);
    doc.profile.premium_cash -= refill_price;
    // An assignment, not a sum: energy 4 becomes 10 for the same 35 that energy 0 costs.
    doc.profile.energy = full_energy;
    doc.play(profile::sound::gem);
    doc.save_file.save();
    close();
}

}  // namespace screens
