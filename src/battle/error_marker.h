#pragma once
#include "engine/item.h"
#include "engine/scheduler.h"

namespace shell {
class game_root;
}

namespace battle {

// The red cross over a cell the battle money did not cover: full for half a second, half
// transparent for another half, then gone.
class error_01 : public engine::item {
public:
    explicit error_01(shell::game_root& doc);

protected:
    void added_to_stage() override;

private:
    void on_tick();

    shell::game_root& doc;
    engine::scheduler::id timer_ = 0;
    int ticks_ = 0;
};

}  // namespace battle
