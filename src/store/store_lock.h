#pragma once
#include <filesystem>

namespace store {

// Only one copy of the game writes a save folder. The first to start holds an exclusive flock on
// aca.sqlite.lock beside the save for its whole run; the kernel lets go of it when the process
// ends, however it ends, so a copy killed outright never leaves the save locked. A copy that finds
// the lock held elsewhere only reads the save.
class store_lock {
public:
    // held: this copy writes the save. held_elsewhere: another running copy does. unavailable: no
    // lock could be taken (the folder cannot be used), which says nothing about other copies.
    enum class state { held, held_elsewhere, unavailable };

    explicit store_lock(const std::filesystem::path& folder);
    ~store_lock();
    store_lock(const store_lock&) = delete;
    store_lock& operator=(const store_lock&) = delete;

    state status() const { return state_; }

private:
    int fd_ = -1;
    state state_ = state::unavailable;
};

}  // namespace store
