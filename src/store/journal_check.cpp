#include "store/journal_check.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <cstring>

namespace store {

namespace {

constexpr unsigned char journal_magic[8] = {0xd9, 0xd5, 0x05, 0xf9, 0x20, 0xa1, 0x63, 0xd7};
constexpr unsigned char file_magic[16] = {'S', 'Q', 'L', 'i', 't', 'e', ' ', 'f',
                                          'o', 'r', 'm', 'a', 't', ' ', '3', '\0'};
// Where the file's header keeps its page size and its change counter.
constexpr std::size_t page_size_at = 16;
constexpr std::size_t change_counter_at = 24;

std::uint32_t u32(const unsigned char* p) {
    return std::uint32_t{p[0]} << 24 | std::uint32_t{p[1]} << 16 | std::uint32_t{p[2]} << 8 | p[3];
}

std::uint32_t page_size_of(const unsigned char* header) {
    std::uint32_t size = std::uint32_t{header[page_size_at]} << 8 | header[page_size_at + 1];
    return size == 1 ? 65536 : size;
}

// A file opened to read without blocking on it or following a link; only plain files.
struct reader {
    explicit reader(const std::filesystem::path& p) {
        fd = ::open(p.c_str(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC | O_NOCTTY);
        struct stat st {};
        if (fd >= 0 && (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode))) {
            ::close(fd);
            fd = -1;
        }
        if (fd >= 0) size = static_cast<std::uint64_t>(st.st_size);
    }
    ~reader() {
        if (fd >= 0) ::close(fd);
    }
    reader(const reader&) = delete;
    reader& operator=(const reader&) = delete;
    bool read_at(std::uint64_t at, unsigned char* out, std::size_t n) const {
        return at + n <= size && ::pread(fd, out, n, static_cast<off_t>(at)) == static_cast<ssize_t>(n);
    }
    int fd = -1;
    std::uint64_t size = 0;
};

}  // namespace

journal_fit journal_fits(const std::filesystem::path& save, const std::filesystem::path& journal) {
    reader j(journal), f(save);
    if (j.fd < 0 || f.fd < 0) return journal_fit::unknown;
    // An empty journal is one a commit cut short had only just made: SQLite passes over it.
    if (j.size == 0) return journal_fit::fits;
    unsigned char header[28];
    if (!j.read_at(0, header, sizeof header)) return journal_fit::foreign;
    // Until a commit syncs its journal, SQLite leaves the magic and the count of records zero, and
    // plays nothing of such a journal.
    static constexpr unsigned char unsynced[12] = {};
    if (std::memcmp(header, unsynced, sizeof unsynced) == 0) return journal_fit::fits;
    if (std::memcmp(header, journal_magic, sizeof journal_magic) != 0) return journal_fit::foreign;
    unsigned char file_header[100];
    if (!f.read_at(0, file_header, sizeof file_header) ||
        std::memcmp(file_header, file_magic, sizeof file_magic) != 0)
        return journal_fit::unknown;  // a file SQLite cannot read: nothing to compare, as before
    const std::uint32_t records = u32(header + 8);
    const std::uint32_t sector = u32(header + 20);
    const std::uint32_t page_size = u32(header + 24);
    if (page_size != page_size_of(file_header)) return journal_fit::foreign;
    if (records == 0) return journal_fit::fits;  // a commit cut short before any page was recorded
    if (sector < 32 || sector > 65536 || page_size < 512 || page_size > 65536) return journal_fit::foreign;
    // Each record: the page's number, the page as it was, a checksum. Page 1 is recorded by every
    // commit, mostly first; a record past the end of the journal was never written.
    const std::uint64_t record_size = 8 + std::uint64_t{page_size};
    const std::uint64_t last = records == 0xffffffff ? (j.size - sector) / record_size : records;
    for (std::uint64_t n = 0; n < last; ++n) {
        const std::uint64_t at = sector + n * record_size;
        unsigned char number[4];
        if (!j.read_at(at, number, sizeof number)) break;
        if (u32(number) != 1) continue;
        unsigned char copy[100];
        if (!j.read_at(at + 4, copy, sizeof copy)) break;
        if (std::memcmp(copy, file_magic, sizeof file_magic) != 0 || page_size_of(copy) != page_size)
            return journal_fit::foreign;
        const std::uint32_t was = u32(copy + change_counter_at);
        const std::uint32_t now = u32(file_header + change_counter_at);
        return now == was || now == was + 1 ? journal_fit::fits : journal_fit::foreign;
    }
    return journal_fit::unknown;
}

}  // namespace store
