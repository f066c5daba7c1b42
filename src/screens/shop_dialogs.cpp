/*
 * Sells gems and a full energy bar for premium cash. shown() writes the balance and the price; a
 * press on refil_btn then either pays, changes the profile, saves and closes, or, when the cash
 * falls short, gives way to the cash menu with nothing spent.
 */
#include "screens/shop_dialogs.h"

#include "shell/document_class.h"

namespace screens {

namespace {

using shell::num;

constexpr double gems_price = 20, gems_bought = 3, rating_reward = 500;
constexpr double refill_price = 35, full_energy = 10;

}  // namespace

// ---- gems ----

buy_screen_gems::buy_screen_gems(documentClass& d) : shell::shop_dialog(d, "buy_screen_gems") {
    shell::bind(*this, "mc/rate_btn", [this] { rate_click(); });
    shell::bind(*this, "mc/refil_btn", [this] { refil_click(); });
    shell::bind(*this, "mc/ok_btn", [this] {
        doc.play(shell::sound::click);
        close();
    });
}

void buy_screen_gems::shown() {
    mc().child("rate_btn")->goto_variant(doc.game_rated ? 2 : 1);
    mc().child("money_txt")->text = num(doc.premium_cash);
    show_trade_price(gems_price);
}

void buy_screen_gems::rate_click() {
    // The picture chosen in shown() is not changed by the press, so it is the game_rated flag that
    // stops a second reward while the dialog stays open.
    if (mc().child("rate_btn")->pic.variant != 1 || doc.game_rated) return;
    doc.gems += rating_reward;
    doc.game_rated = true;
    doc.device.dev.open_web_page(doc.config.rating_url);
}

void buy_screen_gems::refil_click() {
    doc.play(shell::sound::click);
    if (!shell::pays(doc.premium_cash, gems_price)) return give_way_to_cash_menu();
    doc.play(shell::sound::click);
    // From 25 premium cash this leaves 5 and adds 3 gems; both balances change before the save, so
    // it holds the whole trade.
    doc.premium_cash -= gems_price;
    doc.gems += gems_bought;
    doc.play(shell::sound::gem);
    doc.save_file.save();
    close();
}

// ---- energy refill ----

buy_screen_refill::buy_screen_refill(documentClass& d) : shell::shop_dialog(d, "buy_screen_refill") {
    shell::bind(*this, "mc/refil_btn", [this] { refil_click(); });
    shell::bind(*this, "mc/ok_btn", [this] {
        doc.play(shell::sound::click);
        close();
    });
}

void buy_screen_refill::shown() {
    mc().child("money_txt")->text = num(doc.premium_cash);
    show_trade_price(refill_price);
}

void buy_screen_refill::refil_click() {
    if (!shell::pays(doc.premium_cash, refill_price)) return give_way_to_cash_menu();
    doc.play(shell::sound::click);
    doc.premium_cash -= refill_price;
    // Energy is set, not added to: 7 becomes 10, not 17.
    doc.energy = full_energy;
    doc.play(shell::sound::gem);
    doc.save_file.save();
    close();
}

}  // namespace screens
