#include "screens/shop_dialogs.h"

#include "shell/document_class.h"

namespace screens {

shop_dialog::shop_dialog(documentClass& d, std::string cls, std::string title, std::string info)
    : shell::dialog(d, std::move(cls)) {
    mc().child("title_txt")->text = std::move(title);
    mc().child("info_txt")->text = std::move(info);
    shell::bind(*this, "mc/close_btn", [this] {
        doc.clickSound();
        close();
    });
}

buy_screen_gems::buy_screen_gems(documentClass& d)
    : shop_dialog(d, "buy_screen_gems", "Gems", "The gem shop is being stocked.\nCome back soon!") {}

buy_screen_refill::buy_screen_refill(documentClass& d)
    : shop_dialog(d, "buy_screen_refill", "Energy refill",
                  "Energy refills by itself: 2 points every few minutes.\nThe refill shop opens soon!") {}

}  // namespace screens
