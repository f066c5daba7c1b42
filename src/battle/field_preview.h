#pragma once
#include <functional>
#include <memory>

#include "engine/item.h"

namespace battle {

class field_cell;
class level_screen;

// What the field shows while a card is selected, before anything is placed: the free cells that
// take the soldier, and over the cell under the pointer (a mouse over it, a finger held on it) a
// ghost of the soldier with its reach along the lane, a bomb's blast around it. Display only: the
// tap on the cell places as it always did.
class field_preview : public engine::item {  // field_preview
public:
    using reach_function = std::function<double(int type)>;
    field_preview(level_screen& battle, reach_function reach);

    // The selected card changed: the free cells are marked for it, or unmarked.
    void selection_changed();
    // The pointer came onto this cell.
    void pointer_on(field_cell& cell);

private:
    int selected() const;
    void show_ghost(int type, field_cell& cell);

    level_screen& battle_;
    reach_function reach_;
    std::shared_ptr<engine::item> ghost_;
    int ghost_type_ = 0;
};

}  // namespace battle
