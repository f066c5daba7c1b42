#pragma once
#include "shell/dialog.h"

namespace screens {

class main_menu;

// Opened by the main menu's Facebook button; any press closes it.
class facebook_popup : public shell::dialog {
public:
    explicit facebook_popup(shell::game_root& doc);

protected:
    void added_to_stage() override { slide_in(15); }
};

// The pages shown at the first main menu of every run; each press turns a page.
class sponsor_mc : public shell::dialog {
public:
    sponsor_mc(shell::game_root& doc, main_menu& holder);
    int pages() const;

protected:
    void added_to_stage() override { slide_in(15); }

private:
    void press();
    main_menu& holder_;
};

}  // namespace screens
