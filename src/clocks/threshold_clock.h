#pragma once
#include "engine/item.h"

namespace shell {
class game_root;
}

namespace clocks {

// The one-second clock that keeps the experience threshold a whole number. It lives on the stage
// for the whole run.
class threshold_clock : public engine::item {  // code_holder
public:
    explicit threshold_clock(shell::game_root& doc) : engine::item("code_holder"), doc_(doc) {
        takes_taps = false;
    }
    void on_tick();

protected:
    void added_to_stage() override;

private:
    shell::game_root& doc_;
};

}  // namespace clocks
