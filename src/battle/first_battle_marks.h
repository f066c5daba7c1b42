#pragma once
#include <memory>

#include "engine/item.h"
#include "engine/scheduler.h"

namespace shell {
class game_root;
}

namespace battle {

class level_screen;

// Level 1, until it is first won, points a newcomer at what wins it: the money maker's card at
// the start, then, once a rifleman is affordable, the two cells of the zombies' lane nearest the
// house, with a line that says why. Each mark goes once it has been followed.
class first_battle_marks : public engine::item {  // first_battle_marks
public:
    first_battle_marks(shell::game_root& doc, level_screen& battle);

    // Whether this battle is one the marks are shown on.
    static bool wanted(const shell::game_root& doc, const level_screen& battle);

    // The cells the riflemen are pointed to: lane 3, columns 1 and 2 (counted from 1).
    static constexpr int marked_lane = 3;
    static constexpr int marked_columns[] = {1, 2};

protected:
    void added_to_stage() override;
    void removed_from_stage() override;

private:
    void on_tick();
    bool has_work() const;
    void show_cells();
    bool money_maker_placed() const;
    bool cell_taken(const engine::item& cell) const;

    shell::game_root& doc;
    level_screen& battle_;
    std::shared_ptr<engine::item> card_mark_;
    std::shared_ptr<engine::item> cell_marks_[2];
    bool cells_shown_ = false;
    engine::scheduler::id tick_ = 0;
};

}  // namespace battle
