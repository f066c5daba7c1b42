#pragma once
#include "engine/item.h"
#include "engine/scheduler.h"

namespace shell {
class game_root;
}

namespace battle {

class slot_bar;

// The veil over card 7 after a money maker was placed. Its gauge `mc` grows 5 units per running
// second; once taller than 85 the veil lifts and card 7 can be used again.
class card_veil : public engine::item {  // cover_mc
public:
    explicit card_veil(shell::game_root& doc);

    static constexpr double gauge_step = 5;
    static constexpr double gauge_full = 85;
    static constexpr double gauge_start = 20;  // the gauge picture's own height

    void on_tick();  // onTick
    bool has_work() const;
    engine::item& gauge() { return *child("mc"); }

protected:
    void added_to_stage() override;

private:
    void stand_on_foot();
    slot_bar* bar() const;

    shell::game_root& doc;
    engine::scheduler::id timer_ = 0;
};

}  // namespace battle
