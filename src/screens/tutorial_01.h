#pragma once
#include "engine/item.h"
#include "engine/scheduler.h"

namespace shell {
class game_root;
}

namespace screens {

// A two-page hint that a screen's layout puts on: each page holds, fades, and the hint leaves.
// Shown once per profile; a later visit keeps it out of sight.
class tutorial_01 : public engine::item {
public:
    explicit tutorial_01(shell::game_root& doc);

protected:
    void added_to_stage() override;

private:
    void tick();

    shell::game_root& doc;
    engine::scheduler::id ticking_ = 0;
    int held_ = 0;   // ticks the page has been held at full opacity
    int faded_ = 0;  // fade steps taken on this page
};

}  // namespace screens
