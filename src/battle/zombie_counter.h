#pragma once
#include <string>

#include "engine/item.h"
#include "engine/scheduler.h"

class documentClass;

namespace battle {

// The zombie counter: "Zombies: N/M", refreshed every second whether or not the battle runs.
// M is the spawn countdown as it stood when the counter came on screen.
class zombie_counter : public engine::item {  // level_info_mc
public:
    explicit zombie_counter(documentClass& doc);

    double amount = 0;
    void on_tick();
    std::string count_text() const;

protected:
    void added_to_stage() override;

private:
    documentClass& doc;
    engine::scheduler::id timer_ = 0;
};

}  // namespace battle
