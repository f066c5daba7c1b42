#include <exception>

#include "store/sqlite_common.h"
#include "store/sqlite_store.h"

namespace store {

// Someone else holds the file past the busy timeout. Nothing of it is known yet, so nothing may
// be written over it: the next tries do not wait, and a commit meanwhile stays staged.
void sqlite_store::wait_for_file() {
    db_.reset();
    values_.clear();
    waiting_ = true;
    busy_ms_ = 0;
    if (!waiting_reported_)
        note("Save file " + file_.string() +
             " is held by another program; the game reads it once it is free.");
    waiting_reported_ = true;
}

bool sqlite_store::readable() {
    if (!waiting_) return true;
    try {
        // Only what was staged meanwhile is in memory; it stands over what the file holds.
        auto staged_values = std::move(values_);
        values_.clear();
        waiting_ = false;
        open(folder_);
        if (waiting_) {
            values_ = std::move(staged_values);
            return false;
        }
        busy_ms_ = busy_wait_ms;
        if (db_) sqlite3_busy_timeout(db_.get(), busy_ms_);
        if (wipe_staged_) values_.clear();
        for (const std::string& key : staged_) {
            auto it = staged_values.find(key);
            if (it == staged_values.end())
                values_.erase(key);
            else
                values_.insert_or_assign(key, it->second);
        }
        note("Save file " + file_.string() + " is free again and read.");
        if ((!staged_.empty() || wipe_staged_) && db_ && !read_only_ && write_staged())
            failure_reported_ = false;
    } catch (const std::exception& e) {
        report_failure(e.what());
    }
    return true;
}

}  // namespace store
