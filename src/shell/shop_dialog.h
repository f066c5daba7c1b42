#pragma once
#include "shell/dialog.h"

namespace shell {

// A shop dialog: its panel slides in once, when the dialog is first put on the display, and its
// balances are written then.
class shop_dialog : public dialog {
public:
    using dialog::dialog;

protected:
    void added_to_stage() override;
    virtual void shown() {}
    // Hands over to the cash notice on the same holder and closes.
    void give_way_to_cash_menu();
    // From now on the trade button refil_btn looks affordable or not as the premium cash stands
    // against its price, on every display tick; a tap on it still does what the shop says.
    void show_trade_price(double price);
};

// Tells that the premium cash is short; OK closes it.
class cash_menu : public shop_dialog {
public:
    explicit cash_menu(game_root& doc);

protected:
    void shown() override;
};

}  // namespace shell
