#include "store/store_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <system_error>

namespace store {

namespace {

// EWOULDBLOCK: another process holds it; any other failure is the caller's to report.
int take(int fd) {
    int rc;
    do rc = ::flock(fd, LOCK_EX | LOCK_NB);
    while (rc != 0 && errno == EINTR);
    return rc == 0 ? 0 : errno;
}

// A lock file is opened without following a link or waiting on a pipe, and made with exclusive
// creation; only a plain file is a lock. -1 and errno otherwise.
int open_lock_file(const std::filesystem::path& file) {
    for (int tries = 0; tries < 2; ++tries) {
        // An existing lock file is only opened to read, so that a copy that finds it held changes
        // nothing in the folder; the first start ever makes it.
        int fd = ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC | O_NOCTTY);
        if (fd < 0 && errno == ENOENT)
            fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
        if (fd < 0 && errno == EEXIST) continue;  // made by another copy just now
        if (fd < 0) return -1;
        struct stat st {};
        if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode)) return fd;
        ::close(fd);
        errno = EINVAL;
        return -1;
    }
    return -1;
}

bool same_file(int fd, const std::filesystem::path& file) {
    struct stat held {
    }, named{};
    return ::fstat(fd, &held) == 0 && ::lstat(file.c_str(), &named) == 0 && held.st_dev == named.st_dev &&
           held.st_ino == named.st_ino;
}

}  // namespace

store_lock::store_lock(const std::filesystem::path& folder) {
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    folder_fd_ = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder_fd_ < 0) return;  // unavailable: the store says why
    int error = take(folder_fd_);
    if (error == EWOULDBLOCK) {
        state_ = state::held_elsewhere;
        return;
    }
    if (error != 0) {
        state_ = state::refused;
        why_ = "the save folder " + folder.string() + " cannot be locked (" + std::strerror(error) + ")";
        return;
    }
    state_ = lock_file(folder / file_name);
}

store_lock::state store_lock::lock_file(const std::filesystem::path& file) {
    // A lock file removed or replaced between its opening and its locking is not the one at its
    // name: taken again, from the name.
    for (int tries = 0; tries < 5; ++tries) {
        fd_ = open_lock_file(file);
        if (fd_ < 0) {
            const int error = errno;
            why_ = "the lock file " + file.string() + " cannot be used (" +
                   (error == EINVAL ? std::string("it is not a plain file") : std::strerror(error)) + ")";
            return state::refused;
        }
        int error = take(fd_);
        if (error == EWOULDBLOCK) return state::held_elsewhere;
        if (error != 0) {
            why_ = "the lock file " + file.string() + " cannot be locked (" + std::strerror(error) + ")";
            return state::refused;
        }
        if (same_file(fd_, file)) return state::held;
        ::close(fd_);
        fd_ = -1;
    }
    why_ = "the lock file " + file.string() + " keeps being replaced";
    return state::refused;
}

store_lock::~store_lock() {
    if (fd_ >= 0) ::close(fd_);
    if (folder_fd_ >= 0) ::close(folder_fd_);
}

}  // namespace store
