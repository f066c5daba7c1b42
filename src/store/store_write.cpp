/*
 * Keeps the save's values in memory and writes changes to the SQLite file in batches. A set
 * changes values_ at once and notes the key in staged_; commit later takes the staged keys through
 * write_staged to write, which puts or deletes their rows in one transaction. Clearing works the
 * same way through wipe_staged_, but tries to write straight away. The staged marks stay when a
 * write fails with the file busy, so a later commit can try again.
 */
#include <cmath>
#include <exception>

#include "store/sqlite_common.h"
#include "store/sqlite_store.h"

namespace store {

using platform::stored_value;

namespace {

// The key is ?1 in both statements, which lets bind_key serve either one; bind_value fills ?2 and
// ?3.
constexpr const char* put_sql = "INSERT OR REPLACE INTO entries(key, kind, value) VALUES(?1, ?2, ?3)";
constexpr const char* remove_sql = "DELETE FROM entries WHERE key = ?1";
constexpr const char* kind_flag = "flag";
constexpr const char* kind_number = "number";
// An "other" value is written with a kind no reader knows, so it reads back as "other" again.
constexpr const char* kind_other = "other";

int bind_value(sqlite3_stmt* s, const stored_value& v) {
    switch (v.k) {
        case stored_value::kind::flag: {
            int rc = sqlite3_bind_text(s, 2, kind_flag, -1, SQLITE_STATIC);
            return rc != SQLITE_OK ? rc : sqlite3_bind_int(s, 3, v.flag ? 1 : 0);
        }
        case stored_value::kind::number: {
            int rc = sqlite3_bind_text(s, 2, kind_number, -1, SQLITE_STATIC);
            if (rc != SQLITE_OK) return rc;
            // NaN is stored as NULL under the number kind, so the row still tells that the value
            // was a number.
            return std::isnan(v.number) ? sqlite3_bind_null(s, 3) : sqlite3_bind_double(s, 3, v.number);
        }
        default: {
            int rc = sqlite3_bind_text(s, 2, kind_other, -1, SQLITE_STATIC);
            return rc != SQLITE_OK ? rc : sqlite3_bind_null(s, 3);
        }
    }
}

int bind_key(sqlite3_stmt* s, const std::string& key) {
    // SQLITE_STATIC makes SQLite keep the pointer without copying, so the key must stay alive and
    // unchanged until the statement has been stepped. The explicit length lets a key hold zero
    // bytes.
    return sqlite3_bind_text64(s, 1, key.data(), key.size(), SQLITE_STATIC, SQLITE_UTF8);
}

// Rebuilds the value from the one field its kind uses, so leftovers in the other field are not
// kept in values_.
stored_value normalised(const stored_value& v) {
    switch (v.k) {
        case stored_value::kind::flag:
            return stored_value::of_flag(v.flag);
        case stored_value::kind::number:
            return stored_value::of_number(v.number);
        default:
            return {v.k, false, 0};
    }
}

}  // namespace

stored_value sqlite_store::get(const std::string& key) const {
    auto it = values_.find(key);
    return it == values_.end() ? stored_value{} : it->second;
}

void sqlite_store::set(const std::string& key, const stored_value& v) {
    try {
        if (v.k == stored_value::kind::absent)
            values_.erase(key);
        else
            values_.insert_or_assign(key, normalised(v));
        // An erased key is staged too: write finds it missing from values_ and deletes its row.
        staged_.insert(key);
    } catch (const std::exception& e) {
        note("Save store could not keep " + key + " (" + e.what() + ").");
    }
}

bool sqlite_store::commit() {
    try {
        if (read_only_) {
            staged_.clear();
            wipe_staged_ = false;
            return false;
        }
        // With nothing to write, the answer is just whether a database is open.
        if (staged_.empty() && !wipe_staged_) return db_ != nullptr;
        if (!readable()) {
            report_failure("it is held by another program; the save is written once it is free");
            return false;
        }
        if (staged_.empty() && !wipe_staged_) return true;  // written as the file came free
        if (!db_) {
            report_failure("the save file could not be opened");
            return false;
        }
        if (!write_staged()) return false;
        failure_reported_ = false;
        return true;
    } catch (const std::exception& e) {
        report_failure(e.what());
        return false;
    }
}

void sqlite_store::clear() {
    try {
        values_.clear();
        staged_.clear();
        // Keys set after this are staged as usual, and write deletes the old rows before putting
        // them, so they survive the wipe.
        wipe_staged_ = true;
        if (read_only_) {
            wipe_staged_ = false;
            return;
        }
        if (db_ && readable() && write_staged()) failure_reported_ = false;
        // The file is held elsewhere: the delete is marked beside the save, so that it is done
        // whenever the game next gets to the file, even after a kill.
        if (wipe_staged_ && (db_ || waiting_)) mark_delete();
    } catch (const std::exception& e) {
        report_failure(e.what());
    }
}

bool sqlite_store::save_waiting() const {
    // True only while something is unsaved and the file is held elsewhere or the last write met a
    // lock.
    return !read_only_ && (!staged_.empty() || wipe_staged_) && (waiting_ || write_busy_);
}

bool sqlite_store::write_staged() {
    write_busy_ = false;
    if (write(wipe_staged_ ? write_mode::wipe_then_staged : write_mode::staged)) {
        staged_.clear();
        if (wipe_staged_) delete_done();
        wipe_staged_ = false;
        return true;
    }
    // Read before ROLLBACK replaces them.
    std::string why = sqlite3_errmsg(db_.get());
    int rc = sqlite3_extended_errcode(db_.get());
    write_busy_ = is_busy(rc);
    // Autocommit is 0 only while a transaction is open. If BEGIN failed, or SQLite already rolled
    // back by itself, a ROLLBACK here would be an error.
    if (sqlite3_get_autocommit(db_.get()) == 0) exec("ROLLBACK");
    if (is_damage(rc)) {
        // The file's damage showed only now: what this run holds is the save, and it moves into a
        // new file as a damaged one found at start would.
        carry_over("is damaged (" + why + "); the " + std::to_string(values_.size()) +
                   " values of this run were kept");
        if (db_) return true;
        failure_reported_ = true;
        return false;
    }
    report_failure(why);
    return false;
}

// On false the transaction may still be open; write_staged reads the error first and then rolls
// back.
bool sqlite_store::write(write_mode mode) {
    sqlite3* db = db_.get();
    statement put, remove;
    if (prepare(db, put_sql, put) != SQLITE_OK || prepare(db, remove_sql, remove) != SQLITE_OK) {
        // A new file has no table yet to prepare against: it is made in the same transaction.
        if (mode != write_mode::new_file) return false;
    }
    // IMMEDIATE takes the write lock at the start, so a busy file shows here, before any row has
    // changed.
    if (!exec("BEGIN IMMEDIATE")) return false;
    auto put_one = [&](const std::string& key, const stored_value& v) {
        int rc = bind_key(put.get(), key);
        if (rc == SQLITE_OK) rc = bind_value(put.get(), v);
        if (rc == SQLITE_OK) rc = sqlite3_step(put.get());
        // Reset whatever the outcome, so that the statement can be bound again for the next key.
        sqlite3_reset(put.get());
        return rc == SQLITE_DONE;
    };
    if (mode == write_mode::new_file) {
        // The put statement can be prepared only once the schema exists. A new file then gets all
        // of values_, not just the staged keys.
        if (!exec(schema_sql().c_str()) || prepare(db, put_sql, put) != SQLITE_OK) return false;
        for (const auto& [key, v] : values_)
            if (!put_one(key, v)) return false;
        return exec("COMMIT");
    }
    if (mode == write_mode::wipe_then_staged && !exec("DELETE FROM entries")) return false;
    // If "a" was set and "b" made absent, both are staged but only "a" is in values_: "a" is put
    // and "b" deleted. Deleting a row that is not there still ends in SQLITE_DONE.
    for (const std::string& key : staged_) {
        auto it = values_.find(key);
        if (it != values_.end()) {
            if (!put_one(key, it->second)) return false;
            continue;
        }
        int rc = bind_key(remove.get(), key);
        if (rc == SQLITE_OK) rc = sqlite3_step(remove.get());
        sqlite3_reset(remove.get());
        if (rc != SQLITE_DONE) return false;
    }
    return exec("COMMIT");
}

}  // namespace store
