#pragma once
#include <filesystem>
#include <string>

namespace store {

// Only one copy of the game writes a save folder. The first to start holds an exclusive flock on
// the save folder itself for its whole run, and one on aca.sqlite.lock beside the save (which
// copies of the game from before the folder's lock take); the kernel lets go of both when the
// process ends, however it ends, so a copy killed outright never leaves the save locked. The
// folder cannot be removed while the save is in it, so removing the lock file lets no second
// writer in. A copy that finds either lock held elsewhere only reads the save; so does one that
// cannot take them for any other reason, which `why` tells.
class store_lock {
public:
    // held: this copy writes the save. held_elsewhere: another running copy does. refused: the
    // locks could not be taken (the lock file is a pipe, a link, unreadable...): this copy must
    // not write, as another may. unavailable: the folder itself cannot be used, so no save is
    // written by anyone here.
    enum class state { held, held_elsewhere, refused, unavailable };

    explicit store_lock(const std::filesystem::path& folder);
    ~store_lock();
    store_lock(const store_lock&) = delete;
    store_lock& operator=(const store_lock&) = delete;

    state status() const { return state_; }
    const std::string& why() const { return why_; }

    static constexpr const char* file_name = "aca.sqlite.lock";

private:
    state lock_file(const std::filesystem::path& file);

    int folder_fd_ = -1;
    int fd_ = -1;
    state state_ = state::unavailable;
    std::string why_;
};

}  // namespace store
