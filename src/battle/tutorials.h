#pragma once
#include <string>
#include <vector>

#include "battle/battle_dialogs.h"
#include "shell/dialog.h"

namespace battle {

// The level select's welcome panel; a tap anywhere removes it.
class tutorial_05 : public shell::dialog {
public:
    explicit tutorial_05(documentClass& doc);

protected:
    void added_to_stage() override { slide_in(15); }
};

// A paged tutorial over a halted battle: `next_btn` turns the pages (the panel's variants) and on
// the last page lets the battle run again.
class battle_tutorial : public shell::dialog {
public:
    battle_tutorial(documentClass& doc, std::string cls, level_screen& battle,
                    std::vector<std::string> pages);

    int page() const { return page_; }
    int pages() const { return static_cast<int>(pages_.size()); }
    void next_click();

protected:
    void added_to_stage() override;

private:
    void show_page(int n);

    level_screen& battle;
    std::vector<std::string> pages_;
    int page_ = 1;
    bool was_shown_ = false;
};

// How to place soldiers: shown on the third running second of every level 1 battle.
class tutorial_04 : public battle_tutorial {
public:
    tutorial_04(documentClass& doc, level_screen& battle);
};

// What experience is for: shown once, the first time level 1 takes experience above 15.
class tutorial_02 : public battle_tutorial {
public:
    tutorial_02(documentClass& doc, level_screen& battle);
};

}  // namespace battle
