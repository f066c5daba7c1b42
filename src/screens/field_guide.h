#pragma once
#include <vector>

#include "engine/scheduler.h"
#include "shell/dialog.h"
#include "shell/field_facts.h"

namespace screens {

// The field guide, over the main menu or the level select: a page for every soldier and zombie,
// with its picture, name, deed and the numbers the battle uses. Arrows and sideways swipes turn
// the pages; the close button, or any key, closes it.
class field_guide : public shell::dialog {
public:
    explicit field_guide(shell::game_root& doc);

    void show_page(int n);  // from 1
    void turn(int by);
    int page() const { return page_; }
    int pages() const { return static_cast<int>(pages_.size()); }
    // The picture plays its battle cycle once, then stands.
    void play_figure();

protected:
    void added_to_stage() override;

private:
    void figure_tick();

    std::vector<shell::guide_page> pages_;
    int page_ = 0;
    engine::scheduler::id playing_ = 0;
};

// Closes the field guide a screen holds, if it holds one: the key that did it does nothing more.
bool close_field_guide(engine::item& holder);

}  // namespace screens
