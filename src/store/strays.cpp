#include <system_error>
#include <vector>

#include "store/salvage.h"
#include "store/sqlite_common.h"
#include "store/sqlite_store.h"

namespace store {

namespace fs = std::filesystem;

// SQLite plays a journal or WAL file it finds beside the save into it, whosever it is. So a copy of
// the three is opened first, elsewhere: only when that leaves a healthy save does the save meet them
// too; otherwise they are set aside, kept as they are, and the save is opened without them.
void sqlite_store::check_strays() {
    std::vector<fs::path> strays;
    for (const char* suffix : played_suffixes)
        if (taken(with_suffix(file_, suffix))) strays.push_back(with_suffix(file_, suffix));
    if (strays.empty()) return;
    bool belongs = false;
    if (taken(file_)) {
        std::error_code ec;
        // A folder of its own beside the save, on the same disk; one left by a start cut short
        // goes first.
        const fs::path folder = with_suffix(file_, check_suffix);
        fs::remove_all(folder, ec);
        fs::create_directory(folder, ec);
        if (ec) return;  // no way to look: as SQLite would
        const fs::path check = folder / file_.filename();
        fs::copy_file(file_, check, ec);
        for (const fs::path& stray : strays) {
            if (ec) break;
            fs::copy_file(stray, with_suffix(check, stray.string().substr(file_.string().size())), ec);
        }
        std::string failure;
        // A journal that leaves a blank file is one of a first start cut short, unless the save
        // held values it would take away.
        if (!ec)
            if (auto db = open_database(check, failure))
                belongs =
                    holds_healthy_table(db.get()) || (is_blank(db.get()) && salvage_values(file_).empty());
        bool looked = !ec;
        fs::remove_all(folder, ec);
        if (!looked) return;
    }
    if (belongs) return;
    for (int n = 1; n <= max_aside_names; ++n) {
        const std::string mark = ".stray-" + std::to_string(n);
        bool in_use = false;
        for (const char* suffix : sibling_suffixes)
            in_use = in_use || taken(with_suffix(file_, suffix + mark));
        if (in_use) continue;
        std::string moved;
        for (const char* suffix : sibling_suffixes) {
            const fs::path sibling = with_suffix(file_, suffix);
            std::error_code ec;
            if (!fs::exists(sibling, ec)) continue;
            fs::rename(sibling, with_suffix(sibling, mark), ec);
            if (!ec) moved += (moved.empty() ? "" : ", ") + with_suffix(sibling, mark).string();
        }
        note("Save file " + file_.string() + ": the journal beside it does not belong to it; set aside as " +
             moved + ", the save is opened without it.");
        return;
    }
}

// The file holds the game's table as this code declares it and passes SQLite's quick check.
bool sqlite_store::holds_healthy_table(sqlite3* db) {
    statement s;
    if (prepare(db, "PRAGMA quick_check", s) != SQLITE_OK || sqlite3_step(s.get()) != SQLITE_ROW ||
        column_string(s.get(), 0) != "ok")
        return false;
    return prepare(db, "SELECT sql FROM sqlite_master WHERE type = 'table' AND name = 'entries'", s) ==
               SQLITE_OK &&
           sqlite3_step(s.get()) == SQLITE_ROW && column_string(s.get(), 0) == create_table;
}

}  // namespace store
