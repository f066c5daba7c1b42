#pragma once
#include "profile/profile.h"
#include "screens/menu_screen.h"
#include "shell/tutorial.h"

namespace screens {

// Where gems buy upgrades: one soldier type at a time, its health, range and damage levels, their
// next prices, and arrows through the unlocked types.
class army_screen : public menu_screen {
public:
    explicit army_screen(shell::game_root& doc);

    double cur_sol = 1;
    double timer = 0;

    void update_screen();
    void update_arrows();  // updateArrows
    void upgrade_click(profile::attribute a);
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
    void show_affordable();
    void watch_gems();
    void celebrate(int row, int new_level, double gems_before);
    void end_celebration();
    engine::item& page() { return *child("mc"); }

    std::uint64_t ticking_ = 0;
    std::uint64_t watching_ = 0;
    double shown_gems_ = 0;
    std::shared_ptr<engine::item> fill_, count_;  // a bought step's decorations, while they play
    std::uint64_t celebrating_ = 0;
    int celebration_tick_ = 0;
    std::uint32_t price_color_ = 0;  // the prices' ink while the gems pay them
};

// The army screen's three pages on upgrades, shown once per profile.
class tutorial_03 : public shell::paged_tutorial {
public:
    explicit tutorial_03(shell::game_root& doc);
};

}  // namespace screens
