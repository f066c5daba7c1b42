#pragma once
#include "shell/shop_dialog.h"

namespace screens {

// Gems for premium cash, and the one-time reward for rating the game.
class buy_screen_gems : public shell::shop_dialog {
public:
    explicit buy_screen_gems(shell::game_root& doc);
    void rate_click();
    void refil_click();

protected:
    void shown() override;
};

// A full energy bar for premium cash.
class buy_screen_refill : public shell::shop_dialog {
public:
    explicit buy_screen_refill(shell::game_root& doc);
    void refil_click();

protected:
    void shown() override;
};

}  // namespace screens
