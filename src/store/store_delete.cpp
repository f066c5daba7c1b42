#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <system_error>
#include <thread>

#include "store/sqlite_common.h"
#include "store/sqlite_store.h"

// A Delete that meets a file another program holds: the rows stay until the game gets to the
// file. A mark beside the save, made like the carry file, keeps the delete for the next start.
namespace store {

namespace fs = std::filesystem;

void sqlite_store::mark_delete() {
    if (delete_marked_) return;
    const fs::path mark = with_suffix(file_, delete_suffix);
    if (!make_new_file(mark)) {
        note("Save file " + file_.string() +
             " is held by another program and the delete could not be marked beside it.");
        return;
    }
    if (int fd = ::open(mark.c_str(), O_WRONLY | O_NOFOLLOW | O_CLOEXEC); fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
    sync_folder();
    delete_marked_ = true;
    note(
        "Save file " + file_.string() +
        " is held by another program: the delete finishes once it is free, or else when the game "
        "starts next.");
}

// The rows are gone: the mark has done its work.
void sqlite_store::delete_done() {
    if (!delete_marked_) return;
    std::error_code ec;
    fs::remove(with_suffix(file_, delete_suffix), ec);
    sync_folder();
    delete_marked_ = false;
}

// The run ends with a Delete still waiting: the file is tried for a bounded time, then left to the
// mark.
void sqlite_store::finish_delete_before_exit() noexcept {
    try {
        if (read_only_ || !wipe_staged_ || !delete_marked_) return;
        const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(delete_wait_ms);
        while (wipe_staged_ && std::chrono::steady_clock::now() < until) {
            if (readable() && db_ && write_staged()) break;
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
        if (!wipe_staged_)
            note("Game deleted.");
        else
            note("Save file " + file_.string() +
                 " is still held by another program: the delete finishes when the game starts next.");
    } catch (...) {
        // The end of the run goes on; the mark stays.
    }
}

}  // namespace store
