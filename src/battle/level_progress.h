#pragma once
#include "engine/item.h"
#include "engine/scheduler.h"

namespace shell {
class game_root;
}

namespace battle {

class level_screen;

// The bar in the battle HUD that fills as the level's zombies leave the field, killed or through,
// with a flag where the level's last few start, and the banner that announces the first of them.
// It only shows: the zombie counter above keeps its own count and text.
class level_progress : public engine::item {  // progress_mc
public:
    level_progress(shell::game_root& doc, level_screen& battle);

    // Beaten and sent zombies against the level's whole list, read from the battle it stands on.
    void update();
    double beaten_share() const { return beaten_share_; }
    bool banner_shown() const;

protected:
    void added_to_stage() override;

private:
    // The battle it belongs to, and the parts it changes every battle tick, found once.
    bool on_battle() const;
    shell::game_root& doc_;
    level_screen& battle_;
    engine::item* bar_ = nullptr;
    engine::item* fill_ = nullptr;
    engine::item* banner_ = nullptr;
    engine::scheduler::id tick_ = 0;
    double total_ = 0;  // zombies the level sends, counted when the battle starts
    double beaten_share_ = 0;
    bool announced_ = false;
    int banner_ticks_ = 0;
};

}  // namespace battle
