#pragma once
#include "shell/dialog.h"

namespace screens {

// The shop dialogs. Until the trades open they show their title and a close button.
class shop_dialog : public shell::dialog {
public:
    shop_dialog(documentClass& doc, std::string cls, std::string title, std::string info);

protected:
    void added_to_stage() override { slide_in(15); }
};

class buy_screen_gems : public shop_dialog {
public:
    explicit buy_screen_gems(documentClass& doc);
};

class buy_screen_refill : public shop_dialog {
public:
    explicit buy_screen_refill(documentClass& doc);
};

}  // namespace screens
