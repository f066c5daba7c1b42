#pragma once
#include "screens/menu_screen.h"
#include "shell/profile.h"
#include "shell/tutorial.h"

namespace screens {

// Where gems buy upgrades: one soldier type at a time, its health, range and damage levels, their
// next prices, and arrows through the unlocked types.
class army_screen : public menu_screen {
public:
    explicit army_screen(documentClass& doc);

    double cur_sol = 1;
    double timer = 0;

    void update_screen();
    void update_arrows();  // updateArrows
    void upgrade_click(shell::attribute a);
    void left_click();
    void right_click();
    void gems_click();
    void back_click();
    void dump_fields(engine::json_writer& j) const override;

protected:
    void added_to_stage() override;

private:
    void count_tick();
    void show_soldier(int type);
    engine::item& page() { return *child("mc"); }

    std::uint64_t ticking_ = 0;
};

// The army screen's three pages on upgrades, shown once per profile.
class tutorial_03 : public shell::paged_tutorial {
public:
    explicit tutorial_03(documentClass& doc);
};

}  // namespace screens
