#pragma once
#include "platform/platform.h"
#include "profile/profile.h"

namespace shell {

// The save file: the profile's saved fields in the store "aca", each under its save key, with the
// repairs a load makes to what it reads.
class save_file {
public:
    save_file(profile::player_profile& profile, platform::services& device);

    void save();   // save_game
    void load();   // load_game: only when the store holds a save, then repairs what it read
    void erase();  // delete_save
    // Advances the start counter (totalTimesGameStarted) from what the store holds.
    void count_start();
    // Whether the save can be read now; false while another program holds the file. A save held
    // at the start is counted from the first time it can be read, so that the counter never
    // starts again from 0 over a save that was simply busy.
    bool ready();
    // Whether this copy of the game may write the save folder; a second copy only reads it.
    bool writable() const { return device_.save.writable(); }
    // Why it may not: true when its save folder could not be locked, false when another copy holds
    // the lock.
    bool lock_refused() const { return device_.save.lock_refused(); }
    // Why the save cannot be read now: true while it is still being read at the start, false while
    // another program holds the file.
    bool still_reading() const { return device_.save.still_reading(); }
    // The rating button's own write: game_rated alone is written and committed, whatever else
    // the profile holds unsaved. False when the store already says the game was rated.
    bool record_rating();
    // The progress a save holds, in a player's words, for the line that says it was not kept.
    std::string progress() const;

private:
    void log(const std::string& line) { device_.dev.log(line); }

    profile::player_profile& profile_;
    platform::services& device_;
    bool start_counted_ = false;
};

}  // namespace shell
