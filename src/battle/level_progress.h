#pragma once
#include "engine/item.h"
#include "engine/scheduler.h"

namespace shell {
class game_root;
}

namespace battle {

// The bar in the battle HUD that fills as the level's zombies leave the field, killed or through,
// with a flag where the level's last few start, and the banner that announces the first of them.
// It only shows: the zombie counter above keeps its own count and text.
class level_progress : public engine::item {  // progress_mc
public:
    explicit level_progress(shell::game_root& doc);

    // Beaten and sent zombies against the level's whole list, read from the battle it stands on.
    void update();
    double beaten_share() const { return beaten_share_; }
    bool banner_shown() const;

protected:
    void added_to_stage() override;

private:
    shell::game_root& doc_;
    engine::scheduler::id tick_ = 0;
    double total_ = 0;  // zombies the level sends, counted when the battle starts
    double beaten_share_ = 0;
    bool announced_ = false;
    int banner_ticks_ = 0;
};

}  // namespace battle
