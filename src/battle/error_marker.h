#pragma once
#include "engine/item.h"
#include "engine/scheduler.h"

class documentClass;

namespace battle {

// The red cross over a cell the battle money did not cover: full for half a second, half
// transparent for another half, then gone.
class error_01 : public engine::item {
public:
    explicit error_01(documentClass& doc);

protected:
    void added_to_stage() override;

private:
    void on_tick();

    documentClass& doc;
    engine::scheduler::id timer_ = 0;
    int ticks_ = 0;
};

}  // namespace battle
