#include <sys/stat.h>

#include <system_error>
#include <vector>

#include "store/journal_check.h"
#include "store/salvage.h"
#include "store/sqlite_common.h"
#include "store/sqlite_store.h"

namespace store {

namespace fs = std::filesystem;

// SQLite plays a journal or WAL file it finds beside the save into it, whosever it is. So a journal
// is first checked against the save's own header, and then a copy of the three is opened
// elsewhere: only when that leaves a healthy save does the save meet them too; otherwise they are
// set aside, kept as they are, and the save is opened without them. A link or anything but a
// plain file at a journal's name is set aside at once.
void sqlite_store::check_strays() {
    std::vector<fs::path> strays;
    bool foreign = false;
    for (const char* suffix : played_suffixes) {
        const fs::path p = with_suffix(file_, suffix);
        std::error_code ec;
        const fs::file_status st = fs::symlink_status(p, ec);
        if (st.type() == fs::file_type::not_found) continue;
        strays.push_back(p);
        foreign = foreign || st.type() != fs::file_type::regular;
    }
    if (strays.empty()) return;
    const fs::path journal = with_suffix(file_, "-journal");
    if (!foreign && taken(file_) && taken(journal))
        foreign = journal_fits(file_, journal) == journal_fit::foreign;
    if (!foreign && taken(file_)) {
        std::optional<bool> belongs = journals_play_well(strays);
        if (!belongs || *belongs) return;  // no way to look: as SQLite would
    }
    set_aside_strays();
}

// A folder, no link, holding nothing but plain files under the names a look at the journals gives
// its copies.
bool sqlite_store::left_by_a_start_cut_short(const fs::path& folder) const {
    std::error_code ec;
    if (fs::symlink_status(folder, ec).type() != fs::file_type::directory) return false;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        bool known = name == file_.filename().string();
        for (const char* suffix : sibling_suffixes)
            known = known || name == file_.filename().string() + suffix;
        if (!known || it->symlink_status(ec).type() != fs::file_type::regular) return false;
    }
    return !ec;
}

// Plays the journals into a copy of the save, in a folder of its own beside it on the same disk.
// Nothing when there was no way to look.
std::optional<bool> sqlite_store::journals_play_well(const std::vector<fs::path>& strays) {
    std::error_code ec;
    const fs::path folder = with_suffix(file_, check_suffix);
    // One left by a start cut short goes; whatever else stands at the folder's name (a user's own
    // file) is set aside, never deleted. The folder is then made new, so all in it is ours.
    if (left_by_a_start_cut_short(folder)) fs::remove_all(folder, ec);
    if (fs::symlink_status(folder, ec).type() != fs::file_type::not_found) {
        const fs::path aside = set_aside_as_stray(folder);
        if (aside.empty()) return std::nullopt;
        note("Save file " + file_.string() + ": " + folder.string() +
             " was not made by this run of the game; set aside as " + aside.string() + ".");
    }
    if (::mkdir(folder.c_str(), 0700) != 0) return std::nullopt;
    const fs::path check = folder / file_.filename();
    fs::copy_file(file_, check, ec);
    for (const fs::path& stray : strays) {
        if (ec) break;
        fs::copy_file(stray, with_suffix(check, stray.string().substr(file_.string().size())), ec);
    }
    std::optional<bool> belongs;
    std::string failure;
    // A journal that leaves a blank file is one of a first start cut short, unless the save held
    // values it would take away.
    if (!ec) {
        belongs = false;
        if (auto db = open_database(check, failure))
            belongs = holds_healthy_table(db.get()) || (is_blank(db.get()) && salvage_values(file_).empty());
    }
    fs::remove_all(folder, ec);
    return belongs;
}

void sqlite_store::set_aside_strays() {
    for (int n = 1; n <= max_aside_names; ++n) {
        const std::string mark = ".stray-" + std::to_string(n);
        bool in_use = false;
        for (const char* suffix : sibling_suffixes)
            in_use = in_use || taken_even_as_link(with_suffix(file_, suffix + mark));
        if (in_use) continue;
        std::string moved;
        for (const char* suffix : sibling_suffixes) {
            const fs::path sibling = with_suffix(file_, suffix);
            std::error_code ec;
            if (fs::symlink_status(sibling, ec).type() == fs::file_type::not_found) continue;
            fs::rename(sibling, with_suffix(sibling, mark), ec);
            if (!ec) moved += (moved.empty() ? "" : ", ") + with_suffix(sibling, mark).string();
        }
        note("Save file " + file_.string() + ": the journal beside it does not belong to it; set aside as " +
             moved + ", the save is opened without it.");
        return;
    }
}

// Renames `p` to the first free name `p.stray-N`; empty when none could be used.
fs::path sqlite_store::set_aside_as_stray(const fs::path& p) {
    for (int n = 1; n <= max_aside_names; ++n) {
        const fs::path aside = with_suffix(p, ".stray-" + std::to_string(n));
        if (taken_even_as_link(aside)) continue;
        std::error_code ec;
        fs::rename(p, aside, ec);
        return ec ? fs::path{} : aside;
    }
    return {};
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
