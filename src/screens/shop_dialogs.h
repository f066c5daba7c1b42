#pragma once
#include "shell/dialog.h"

namespace screens {

// A shop dialog: its panel slides in once, when the dialog is first put on the display, and its
// balances are written then.
class shop_dialog : public shell::dialog {
public:
    using shell::dialog::dialog;

protected:
    void added_to_stage() override;
    virtual void shown() {}
    // Hands over to the cash notice on the same holder and closes.
    void give_way_to_cash_menu();
};

// Gems for premium cash, and the one-time reward for rating the game.
class buy_screen_gems : public shop_dialog {
public:
    explicit buy_screen_gems(documentClass& doc);
    void rate_click();
    void refil_click();

protected:
    void shown() override;
};

// A full energy bar for premium cash.
class buy_screen_refill : public shop_dialog {
public:
    explicit buy_screen_refill(documentClass& doc);
    void refil_click();

protected:
    void shown() override;
};

// Tells that the premium cash is short; OK closes it.
class cash_menu : public shop_dialog {
public:
    explicit cash_menu(documentClass& doc);

protected:
    void shown() override;
};

}  // namespace screens
