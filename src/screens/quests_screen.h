#pragma once
#include <memory>
#include <vector>

#include "profile/quest_table.h"
#include "screens/menu_screen.h"
#include "shell/dialog.h"

namespace screens {

class quests_screen;

// One quest on the list (classes quest_01 .. quest_20): picture 1 open, 2 won. It carries the
// battle data that the quest battle takes from it.
class quest_card : public engine::item {
public:
    quest_card(shell::game_root& doc, int n, quests_screen& holder);

    const profile::quest_battle battle;  // quest_num, zombies_amount, zombies_in_level
    int quest_num() const { return static_cast<int>(battle.quest_num); }
    void press();
    void dump_fields(engine::json_writer& j) const override;

protected:
    void added_to_stage() override;

private:
    shell::game_root& doc;
    quests_screen& holder_;
};

// The twenty quests on a paged list that slides in, with the player's balances above it.
class quests_screen : public menu_screen {
public:
    explicit quests_screen(shell::game_root& doc);

    int page() const { return page_; }
    int pages() const;
    void up_click();
    void down_click();
    void back_click();
    // Writes the four balances; the screen does so when shown and after a dialog on it closes.
    void update_texts();
    void dump_fields(engine::json_writer& j) const override;

protected:
    void added_to_stage() override;

private:
    void show_page(int n);
    engine::item& list() { return *child("mc"); }

    std::vector<std::shared_ptr<quest_card>> cards_;
    int page_ = 0;
};

// Why a quest may not start: 1, not enough energy (with the way to a refill); 2, the previous
// quest is not won yet.
class quest_deny : public shell::dialog {
public:
    quest_deny(shell::game_root& doc, int num);
    const int num;
    void dump_fields(engine::json_writer& j) const override;

protected:
    void added_to_stage() override;

private:
    void refil_click();
};

}  // namespace screens
