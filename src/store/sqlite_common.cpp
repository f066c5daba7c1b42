/*
 * Wraps SQLite statements, result codes and file lookups in small stateless helpers that report
 * failure through return values.
 */
#include "store/sqlite_common.h"

#include <system_error>

namespace store {

namespace fs = std::filesystem;

int prepare(sqlite3* db, const char* sql, statement& out) {
    sqlite3_stmt* raw = nullptr;
    int rc = sqlite3_prepare_v2(db, sql, -1, &raw, nullptr);
    // Finalizes any statement `out` held before; after a failed prepare it holds null.
    out.reset(raw);
    return rc;
}

bool is_busy(int rc) {
    // Extended codes keep the primary one in the low byte: SQLITE_BUSY_SNAPSHOT, 517, gives 5,
    // SQLITE_BUSY.
    int primary = rc & 0xff;
    return primary == SQLITE_BUSY || primary == SQLITE_LOCKED;
}

bool is_damage(int rc) {
    int primary = rc & 0xff;
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB || primary == SQLITE_TOOBIG;
}

std::string column_string(sqlite3_stmt* s, int col) {
    const unsigned char* text = sqlite3_column_text(s, col);
    // Asked after the text, whose fetch may convert the value and change its length.
    int bytes = sqlite3_column_bytes(s, col);
    if (text == nullptr) return {};
    return std::string(reinterpret_cast<const char*>(text), static_cast<std::size_t>(bytes));
}

fs::path with_suffix(const fs::path& p, const std::string& suffix) {
    fs::path out = p;
    out += suffix;
    return out;
}

bool taken(const fs::path& p) {
    std::error_code ec;
    return fs::exists(p, ec) || ec;
}

bool plain_or_missing(const fs::path& p) {
    std::error_code ec;
    // A dangling link is not missing here; the status below follows it, finds nothing and refuses
    // it.
    if (fs::symlink_status(p, ec).type() == fs::file_type::not_found) return true;
    return fs::status(p, ec).type() == fs::file_type::regular;
}

bool taken_even_as_link(const fs::path& p) {
    std::error_code ec;
    // A failed lookup gives file_type::none, so it counts as taken.
    return fs::symlink_status(p, ec).type() != fs::file_type::not_found;
}

}  // namespace store
