#include <fcntl.h>
#include <unistd.h>

#include <optional>
#include <system_error>

#include "store/sqlite_common.h"
#include "store/sqlite_store.h"

namespace store {

namespace fs = std::filesystem;

// Every value in memory moves into a new file beside the damaged one, which takes the save's place
// only once it is whole on disk; the damaged file is kept as it was, under another name. A kill at
// any moment leaves either the damaged file in place (with or without a new file, which the next
// start finishes or makes again) or the new file as the save.
void sqlite_store::carry_over(const std::string& what_happened) {
    db_.reset();
    const fs::path carry = with_suffix(file_, carry_suffix);
    std::string failure;
    if (make_new_file(carry))
        db_ = open_database(carry, failure);
    else
        failure = "no new file could be made beside it";
    bool written = db_ && set_pragmas() && write(write_mode::new_file);
    if (db_ && !written) {
        failure = sqlite3_errmsg(db_.get());
        if (sqlite3_get_autocommit(db_.get()) == 0) exec("ROLLBACK");
    }
    db_.reset();
    fs::path aside;
    if (written) {
        sync_folder();
        aside = set_aside();
        if (aside.empty()) failure = "it could not be set aside";
    }
    std::error_code ec;
    if (!aside.empty()) {
        sync_folder();
        fs::rename(carry, file_, ec);
        if (ec) failure = ec.message();
        sync_folder();
    }
    if (failure.empty()) db_ = open_database(file_, failure);
    if (db_ && !set_pragmas()) failure = sqlite3_errmsg(db_.get());
    if (!failure.empty()) {
        db_.reset();
        if (aside.empty()) remove_with_journal(carry);
        note("Save file " + file_.string() + " " + what_happened +
             ", but they could not be carried into a new save file (" + failure +
             "); progress is kept for this run only.");
        return;
    }
    staged_.clear();
    wipe_staged_ = false;
    note("Save file " + file_.string() + " " + what_happened +
         " and carried into a new save file, the damaged one is kept as " + aside.string() + ".");
}

// Makes `p` anew and empty, with exclusive creation and never through a link, so that SQLite opens
// a file of ours; whatever stands at its name or its journal's is set aside first, kept as it is.
bool sqlite_store::make_new_file(const fs::path& p) {
    for (const fs::path& old : {with_suffix(p, "-journal"), p}) {
        if (!taken_even_as_link(old)) continue;
        const fs::path aside = set_aside_as_stray(old);
        if (aside.empty()) return false;
        note("Save file " + file_.string() + ": " + old.string() +
             " was not made by this run; set aside as " + aside.string() + ".");
    }
    int fd = ::open(p.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0) return false;
    ::close(fd);
    return true;
}

// A carry-over cut short leaves its new file beside the save. It is finished only when the save
// itself is damaged (or gone): whole, it holds every value the damaged save had readable and takes
// its place now. A new file beside a healthy save, a half-made one, or anything but a plain file at
// its name is set aside, kept as it is, never deleted or put in the save's place.
void sqlite_store::finish_carry_over() {
    const fs::path carry = with_suffix(file_, carry_suffix);
    std::error_code ec;
    const fs::file_type type = fs::symlink_status(carry, ec).type();
    if (type == fs::file_type::not_found) return;
    const bool save_there = taken(file_);
    std::optional<bool> save_damaged = save_there ? is_damaged(file_) : true;
    if (!save_damaged) return;  // the save cannot be looked at now: the next start sees to it
    bool whole = false;
    std::string failure;
    if (type == fs::file_type::regular && *save_damaged)
        if (auto db = open_database(carry, failure)) whole = holds_healthy_table(db.get());
    if ((save_there && !whole) || type != fs::file_type::regular) {
        const fs::path kept = set_aside_as_stray(carry);
        if (!kept.empty())
            note("Save file " + file_.string() + ": " + carry.string() + " is no finished repair of it (" +
                 (type != fs::file_type::regular ? "it is not a plain file"
                  : *save_damaged                ? "it is not whole"
                                                 : "the save is not damaged") +
                 "); set aside as " + kept.string() + ".");
        return;
    }
    fs::path aside;
    if (save_there && (aside = set_aside()).empty()) return;
    sync_folder();
    fs::rename(carry, file_, ec);
    if (ec) return;
    sync_folder();
    note("Save file " + file_.string() + ": a repair cut short was finished" +
         (aside.empty() ? std::string(".") : ", the damaged file is kept as " + aside.string() + "."));
}

// The save holds the game's table as this code declares it and passes SQLite's quick check; a file
// that is busy, or cannot be opened, cannot be told.
std::optional<bool> sqlite_store::is_damaged(const fs::path& file) {
    std::string failure;
    auto db = open_database(file, failure);
    if (!db) return std::nullopt;
    statement s;
    int rc = prepare(db.get(), "PRAGMA quick_check", s);
    if (rc == SQLITE_OK) rc = sqlite3_step(s.get());
    if (is_busy(rc)) return std::nullopt;
    s.reset();
    return !holds_healthy_table(db.get());
}

fs::path sqlite_store::set_aside() {
    std::error_code ec;
    for (int n = 1; n <= max_aside_names; ++n) {
        fs::path aside = with_suffix(file_, ".damaged-" + std::to_string(n));
        bool in_use = taken(aside);
        for (const char* suffix : sibling_suffixes) in_use = in_use || taken(with_suffix(aside, suffix));
        if (in_use) continue;
        fs::rename(file_, aside, ec);
        if (ec) return {};
        // Named so that SQLite still pairs the set-aside file with its journal when it is opened
        // to look into it.
        for (const char* suffix : sibling_suffixes) {
            fs::path sibling = with_suffix(file_, suffix);
            if (fs::exists(sibling, ec)) fs::rename(sibling, with_suffix(aside, suffix), ec);
        }
        return aside;
    }
    return {};
}

void sqlite_store::remove_with_journal(const fs::path& file) {
    std::error_code ec;
    fs::remove(file, ec);
    fs::remove(with_suffix(file, "-journal"), ec);
}

// Makes the renames and new files in the save folder durable.
void sqlite_store::sync_folder() {
    int fd = ::open(file_.parent_path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

}  // namespace store
