#include "store/sqlite_store.h"

#include <exception>
#include <system_error>

#include "store/sqlite_common.h"

// The store's front: opening the save folder and deciding what to do with the file found there.
// Its other jobs each live in a file of their own: the connection and its settings
// (store_connection.cpp), reading (store_read.cpp), staging and committing (store_write.cpp),
// carrying a damaged save into a new file (carry_over.cpp), journals that are not the save's
// (strays.cpp), a file another program holds (busy_file.cpp) and the second copy's read-only
// store (read_only_copy.cpp).
namespace store {

namespace fs = std::filesystem;

void sqlite_store::closer::operator()(sqlite3* db) const {
    sqlite3_close(db);
}

sqlite_store::sqlite_store(const fs::path& folder, log_function log, access how)
    : log_(std::move(log)),
      read_only_(how != access::read_write),
      lock_refused_(how == access::read_only_unlocked),
      busy_ms_(open_wait_ms) {
    try {
        folder_ = folder;
        file_ = folder / "aca.sqlite";
        open(folder);
        if (db_) sqlite3_busy_timeout(db_.get(), busy_wait_ms);
    } catch (const std::exception& e) {
        db_.reset();
        note("Save store could not be opened (" + std::string(e.what()) +
             "); progress is kept for this run only.");
    } catch (...) {
        db_.reset();
    }
}

sqlite_store::~sqlite_store() {
    finish_delete_before_exit();
}

void sqlite_store::open(const fs::path& folder) {
    std::error_code ec;
    if (read_only_) {
        open_to_read();
        return;
    }
    fs::create_directories(folder, ec);
    if (ec) {
        note("Save folder " + folder.string() + " cannot be used (" + ec.message() +
             "); progress is kept for this run only.");
        return;
    }
    if (!plain_or_missing(file_)) {
        note("Save file " + file_.string() +
             " is not a plain file (a link to nowhere, a pipe or a folder); progress is kept for this run "
             "only.");
        return;
    }
    // The journals first: the repair's look at the save must not play another file's journal.
    check_strays();
    finish_carry_over();
    bool existed = fs::exists(file_, ec);
    if (ec) {
        note("Save file " + file_.string() + " cannot be used (" + ec.message() +
             "); progress is kept for this run only.");
        return;
    }

    // A delete the last run could not finish is finished before anything is read.
    std::error_code mark_ec;
    delete_marked_ =
        fs::symlink_status(with_suffix(file_, delete_suffix), mark_ec).type() == fs::file_type::regular;
    open_file(existed);
    if (delete_marked_ && db_ && !waiting_) {
        wipe_staged_ = true;
        if (write_staged()) note("Save file " + file_.string() + ": the delete of the last run is finished.");
    }
}

void sqlite_store::open_file(bool existed) {
    std::string why;
    outcome result = connect(existed, why);
    if (delete_marked_) {
        values_.clear();
        wipe_staged_ = true;
    }
    if (result == outcome::unusable && busy_) {
        wait_for_file();
        return;
    }
    if (result == outcome::salvaged) {
        carry_over("is damaged (" + why + "); " + std::to_string(values_.size()) +
                   " values were read from it");
        return;
    }
    if (result == outcome::damaged) {
        db_.reset();
        values_.clear();
        fs::path aside = set_aside();
        if (aside.empty()) {
            note("Save file " + file_.string() + " is not a readable save (" + why +
                 ") and could not be set aside; progress is kept for this run only.");
            return;
        }
        note("Save file " + file_.string() + " is not a readable save (" + why + "); set aside as " +
             aside.string() + ", starting with an empty save.");
        result = connect(false, why);
    }
    if (result != outcome::ready) {
        db_.reset();
        note("Save file " + file_.string() + " cannot be used (" + why +
             "); progress is kept for this run only.");
    }
}

void sqlite_store::report_failure(const std::string& what) {
    if (failure_reported_) return;
    failure_reported_ = true;
    note("Save not written to " + file_.string() + " (" + what + "); it is kept in memory.");
}

void sqlite_store::note(const std::string& line) const noexcept {
    try {
        if (log_) log_(line);
    } catch (...) {
        // A log that fails must not take the save down with it.
    }
}

}  // namespace store
