#pragma once
#include <string>

#include "engine/item.h"
#include "engine/scheduler.h"

namespace shell {
class game_root;
}

namespace battle {

// The zombie counter: "Zombies: N/M", refreshed every second whether or not the battle runs.
// M is the spawn countdown as it stood when the counter came on screen.
class zombie_counter : public engine::item {  // level_info_mc
public:
    explicit zombie_counter(shell::game_root& doc);

    double amount = 0;
    void on_tick();
    std::string count_text() const;

protected:
    void added_to_stage() override;

private:
    shell::game_root& doc;
    engine::scheduler::id timer_ = 0;
};

}  // namespace battle
