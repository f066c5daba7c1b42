#include "store/store_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

namespace store {

store_lock::store_lock(const std::filesystem::path& folder) {
    const std::filesystem::path file = folder / "aca.sqlite.lock";
    // An existing lock file is only opened to read, so that a copy that finds it held changes
    // nothing in the folder; the first start ever makes it.
    fd_ = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd_ < 0 && errno == ENOENT) {
        std::error_code ec;
        std::filesystem::create_directories(folder, ec);
        fd_ = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    }
    if (fd_ < 0) return;
    int rc;
    do rc = ::flock(fd_, LOCK_EX | LOCK_NB);
    while (rc != 0 && errno == EINTR);
    if (rc == 0)
        state_ = state::held;
    else if (errno == EWOULDBLOCK)
        state_ = state::held_elsewhere;
}

store_lock::~store_lock() {
    if (fd_ >= 0) ::close(fd_);
}

}  // namespace store
