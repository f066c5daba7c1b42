#include "store/sqlite_store.h"

#include <sqlite3.h>

#include <cmath>
#include <exception>
#include <limits>
#include <system_error>

namespace store {

namespace fs = std::filesystem;
using platform::stored_value;

namespace {

// "LANE" in ASCII at byte 68 of the header: a file of ours whatever it is called.
constexpr int application_id = 0x4C414E45;
// Layout of the files this code creates.
constexpr int schema_version = 1;
// The one table. This text is also what the table of an opened file is compared with: a table
// declared in any other way is not written in place.
constexpr const char* create_table =
    "CREATE TABLE entries(key TEXT PRIMARY KEY NOT NULL, kind TEXT NOT NULL, value) WITHOUT ROWID";
constexpr const char* put_sql = "INSERT OR REPLACE INTO entries(key, kind, value) VALUES(?1, ?2, ?3)";
constexpr const char* remove_sql = "DELETE FROM entries WHERE key = ?1";
constexpr const char* kind_flag = "flag";
constexpr const char* kind_number = "number";
// An "other" value is written with a kind no reader knows, so it reads back as "other" again.
constexpr const char* kind_other = "other";
// Siblings that SQLite keeps beside the file and that belong with it when it is set aside.
constexpr const char* sibling_suffixes[] = {"-journal", "-wal", "-shm"};
// Another copy of the game may hold the file for the few milliseconds of its own commit.
constexpr int busy_wait_ms = 1000;
constexpr int max_aside_names = 10000;

struct finalizer {
    void operator()(sqlite3_stmt* s) const { sqlite3_finalize(s); }
};
using statement = std::unique_ptr<sqlite3_stmt, finalizer>;

int prepare(sqlite3* db, const char* sql, statement& out) {
    sqlite3_stmt* raw = nullptr;
    int rc = sqlite3_prepare_v2(db, sql, -1, &raw, nullptr);
    out.reset(raw);
    return rc;
}

bool is_damage(int rc) {
    int primary = rc & 0xff;
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

std::string column_string(sqlite3_stmt* s, int col) {
    const unsigned char* text = sqlite3_column_text(s, col);
    int bytes = sqlite3_column_bytes(s, col);
    if (text == nullptr) return {};
    return std::string(reinterpret_cast<const char*>(text), static_cast<std::size_t>(bytes));
}

// Anything that is not exactly what bind_value() puts down reads as "other", except a whole number
// under "number", which is what a hand edit of a number most likely leaves.
stored_value read_value(sqlite3_stmt* s, int kind_col, int value_col) {
    stored_value other{stored_value::kind::other, false, 0};
    if (sqlite3_column_type(s, kind_col) != SQLITE_TEXT) return other;
    std::string kind = column_string(s, kind_col);
    int type = sqlite3_column_type(s, value_col);
    if (kind == kind_flag) {
        if (type != SQLITE_INTEGER) return other;
        sqlite3_int64 n = sqlite3_column_int64(s, value_col);
        if (n != 0 && n != 1) return other;
        return stored_value::of_flag(n == 1);
    }
    if (kind == kind_number) {
        // SQLite cannot hold NaN and turns it into NULL, so NULL is how NaN is written.
        if (type == SQLITE_NULL) return stored_value::of_number(std::numeric_limits<double>::quiet_NaN());
        if (type == SQLITE_FLOAT || type == SQLITE_INTEGER)
            return stored_value::of_number(sqlite3_column_double(s, value_col));
    }
    return other;
}

int bind_value(sqlite3_stmt* s, const stored_value& v) {
    switch (v.k) {
        case stored_value::kind::flag: {
            int rc = sqlite3_bind_text(s, 2, kind_flag, -1, SQLITE_STATIC);
            return rc != SQLITE_OK ? rc : sqlite3_bind_int(s, 3, v.flag ? 1 : 0);
        }
        case stored_value::kind::number: {
            int rc = sqlite3_bind_text(s, 2, kind_number, -1, SQLITE_STATIC);
            if (rc != SQLITE_OK) return rc;
            return std::isnan(v.number) ? sqlite3_bind_null(s, 3) : sqlite3_bind_double(s, 3, v.number);
        }
        default: {
            int rc = sqlite3_bind_text(s, 2, kind_other, -1, SQLITE_STATIC);
            return rc != SQLITE_OK ? rc : sqlite3_bind_null(s, 3);
        }
    }
}

int bind_key(sqlite3_stmt* s, const std::string& key) {
    return sqlite3_bind_text64(s, 1, key.data(), key.size(), SQLITE_STATIC, SQLITE_UTF8);
}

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

fs::path with_suffix(const fs::path& p, const std::string& suffix) {
    fs::path out = p;
    out += suffix;
    return out;
}

// A name that cannot be looked at counts as taken, so that nothing is ever renamed over it.
bool taken(const fs::path& p) {
    std::error_code ec;
    return fs::exists(p, ec) || ec;
}

}  // namespace

void sqlite_store::closer::operator()(sqlite3* db) const {
    sqlite3_close(db);
}

sqlite_store::sqlite_store(const fs::path& folder, log_function log) : log_(std::move(log)) {
    try {
        file_ = folder / "aca.sqlite";
        open(folder);
    } catch (const std::exception& e) {
        db_.reset();
        note("Save store could not be opened (" + std::string(e.what()) +
             "); progress is kept for this run only.");
    } catch (...) {
        db_.reset();
    }
}

sqlite_store::~sqlite_store() = default;

void sqlite_store::open(const fs::path& folder) {
    std::error_code ec;
    fs::create_directories(folder, ec);
    if (ec) {
        note("Save folder " + folder.string() + " cannot be used (" + ec.message() +
             "); progress is kept for this run only.");
        return;
    }
    bool existed = fs::exists(file_, ec);
    if (ec) {
        note("Save file " + file_.string() + " cannot be used (" + ec.message() +
             "); progress is kept for this run only.");
        return;
    }

    std::string why;
    outcome result = connect(existed, why);
    if (result == outcome::salvaged) {
        carry_over(why);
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

// The file is damaged but some of its values could be read: they move into a new file, and the
// damaged one is kept beside it as it was.
void sqlite_store::carry_over(const std::string& why) {
    db_.reset();
    const std::string values = std::to_string(values_.size()) + " values";
    fs::path aside = set_aside();
    if (aside.empty()) {
        note("Save file " + file_.string() + " is damaged (" + why + "); " + values +
             " were read from it, but it could not be set aside; progress is kept for this run only.");
        return;
    }
    auto kept = std::move(values_);
    std::string failure;
    bool fresh = connect(false, failure) == outcome::ready;
    if (!fresh) db_.reset();
    values_ = std::move(kept);
    for (const auto& entry : values_) staged_.insert(entry.first);
    note("Save file " + file_.string() + " is damaged (" + why + "); " + values +
         " were read from it and carried into a new save file, the damaged one is kept as " + aside.string() +
         ".");
    if (fresh && write_staged()) return;
    if (!fresh)
        note("Save file " + file_.string() + " cannot be used (" + failure +
             "); progress is kept for this run only.");
}

sqlite_store::outcome sqlite_store::connect(bool existed, std::string& why) {
    sqlite3* raw = nullptr;
    int rc = sqlite3_open_v2(reinterpret_cast<const char*>(file_.u8string().c_str()), &raw,
                             SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    db_.reset(raw);
    if (rc != SQLITE_OK) {
        why = raw != nullptr ? sqlite3_errmsg(raw) : sqlite3_errstr(rc);
        return outcome::unusable;
    }
    sqlite3_extended_result_codes(raw, 1);
    sqlite3_busy_timeout(raw, busy_wait_ms);
    // Whatever else a file holds stays inert: its triggers never run on our writes, its views
    // and schema functions are never trusted.
    sqlite3_db_config(raw, SQLITE_DBCONFIG_ENABLE_TRIGGER, 0, nullptr);
    sqlite3_db_config(raw, SQLITE_DBCONFIG_ENABLE_VIEW, 0, nullptr);
    sqlite3_db_config(raw, SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, nullptr);
    sqlite3_db_config(raw, SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);

    if (!existed) {
        if (set_pragmas() && create_schema()) return outcome::ready;
        why = sqlite3_errmsg(raw);
        return outcome::unusable;
    }
    outcome result = read_all(why);
    if (result == outcome::salvaged) return result;
    if (result != outcome::ready) {
        values_.clear();
        return result;
    }
    // After reading, so that a file left in WAL mode by hand is folded back into one file.
    if (!set_pragmas()) {
        why = sqlite3_errmsg(raw);
        return outcome::unusable;
    }
    return outcome::ready;
}

sqlite_store::outcome sqlite_store::read_all(std::string& why) {
    sqlite3* db = db_.get();
    auto failed = [&](int rc) {
        why = sqlite3_errmsg(db);
        return is_damage(rc) ? outcome::damaged : outcome::unusable;
    };

    // One read transaction, so the checks and the rows all see the same state of the file.
    if (!exec("BEGIN")) return failed(sqlite3_errcode(db));
    statement s;
    int rc = prepare(db, "PRAGMA application_id", s);
    if (rc == SQLITE_OK) rc = sqlite3_step(s.get());
    if (rc != SQLITE_ROW) return failed(rc);
    // A first start killed before it wrote its table leaves a blank database (or an empty file):
    // nothing in it to keep, so it simply becomes the save.
    if (sqlite3_column_int64(s.get(), 0) == 0 && is_blank()) {
        s.reset();
        exec("COMMIT");
        return create_schema() ? outcome::ready : failed(sqlite3_errcode(db));
    }
    s.reset();

    // Every row of the table that has a text key is a value of the save, whatever else the file
    // holds; reading stops at the first damaged page, keeping what came before it.
    std::string damage;
    int unreadable_keys = 0;
    rc = prepare(db, "SELECT key, kind, value FROM entries", s);
    if (rc == SQLITE_OK) {
        while ((rc = sqlite3_step(s.get())) == SQLITE_ROW) {
            if (sqlite3_column_type(s.get(), 0) == SQLITE_TEXT)
                values_.insert_or_assign(column_string(s.get(), 0), read_value(s.get(), 1, 2));
            else
                ++unreadable_keys;
        }
        if (rc != SQLITE_DONE && !is_damage(rc)) return failed(rc);
        if (rc != SQLITE_DONE) damage = sqlite3_errmsg(db);
    } else if (is_damage(rc)) {
        damage = sqlite3_errmsg(db);
    } else if ((rc & 0xff) == SQLITE_ERROR) {
        damage = "no table of values";
    } else {
        return failed(rc);
    }
    s.reset();
    if (damage.empty() && !table_in_place(damage)) return failed(sqlite3_errcode(db));
    if (sqlite3_get_autocommit(db) == 0) exec("COMMIT");

    if (damage.empty()) {
        if (unreadable_keys > 0)
            note("Save file " + file_.string() + ": " + std::to_string(unreadable_keys) +
                 " rows without a text key are left unread.");
        return outcome::ready;
    }
    why = damage;
    return values_.empty() ? outcome::damaged : outcome::salvaged;
}

// Leaves `damage` empty when the table is ours to write in place: the file passes its integrity
// check, the table is declared as this code declares it, and nothing else in the file can make a
// write remove rows. Other tables, plain indexes and a newer layout number are left as they are.
// Returns false when the file could not be looked at (it is busy, say), which is no damage.
bool sqlite_store::table_in_place(std::string& damage) {
    sqlite3* db = db_.get();
    statement s;
    auto step = [&](const char* sql) {
        int rc = prepare(db, sql, s);
        if (rc == SQLITE_OK) rc = sqlite3_step(s.get());
        if (rc == SQLITE_ROW || rc == SQLITE_DONE) return true;
        if (is_damage(rc)) damage = sqlite3_errmsg(db);
        return is_damage(rc);
    };
    // The full check: the quick one misses rows out of key order, where a write in place would
    // leave a stale copy of a value to be read back later.
    if (!step("PRAGMA integrity_check")) return false;
    if (!damage.empty()) return true;
    if (column_string(s.get(), 0) != "ok") {
        damage = "integrity check: " + column_string(s.get(), 0);
        return true;
    }
    if (!step("SELECT sql FROM sqlite_master WHERE type = 'table' AND name = 'entries'")) return false;
    if (damage.empty() && column_string(s.get(), 0) != create_table)
        damage = "a table of values laid out otherwise";
    if (!damage.empty()) return true;
    // INSERT OR REPLACE deletes every row a new one collides with, so a foreign unique index
    // would make a save delete other values.
    if (!step("SELECT count(*) FROM pragma_index_list('entries') WHERE \"unique\" AND origin <> 'pk'"))
        return false;
    if (damage.empty() && sqlite3_column_int64(s.get(), 0) != 0)
        damage = "a unique index on the table of values";
    return true;
}

bool sqlite_store::is_blank() {
    statement s;
    if (prepare(
            db_.get(),
            "SELECT (SELECT count(*) FROM sqlite_master) + (SELECT user_version FROM pragma_user_version)",
            s) != SQLITE_OK ||
        sqlite3_step(s.get()) != SQLITE_ROW)
        return false;
    return sqlite3_column_int64(s.get(), 0) == 0;
}

bool sqlite_store::set_pragmas() {
    // The rollback journal keeps the save in one file whenever no commit is under way, on every
    // file system; commits are rare, so the extra sync they cost over WAL does not matter.
    return exec("PRAGMA journal_mode=DELETE") && exec("PRAGMA synchronous=FULL");
}

bool sqlite_store::create_schema() {
    std::string sql = "BEGIN IMMEDIATE; PRAGMA application_id=" + std::to_string(application_id) +
                      "; PRAGMA user_version=" + std::to_string(schema_version) + "; " + create_table +
                      "; COMMIT;";
    if (exec(sql.c_str())) return true;
    if (sqlite3_get_autocommit(db_.get()) == 0) exec("ROLLBACK");
    return false;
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
        staged_.insert(key);
    } catch (const std::exception& e) {
        note("Save store could not keep " + key + " (" + e.what() + ").");
    }
}

void sqlite_store::commit() {
    try {
        if (staged_.empty() && !wipe_staged_) return;
        if (!db_) {
            report_failure("the save file could not be opened");
            return;
        }
        if (!write_staged()) return;
        failure_reported_ = false;
    } catch (const std::exception& e) {
        report_failure(e.what());
    }
}

void sqlite_store::clear() {
    try {
        values_.clear();
        staged_.clear();
        wipe_staged_ = true;
        if (!db_) return;
        if (write_staged()) failure_reported_ = false;
    } catch (const std::exception& e) {
        report_failure(e.what());
    }
}

bool sqlite_store::write_staged() {
    if (write(wipe_staged_)) {
        staged_.clear();
        wipe_staged_ = false;
        return true;
    }
    // Read before ROLLBACK replaces it.
    std::string why = sqlite3_errmsg(db_.get());
    if (sqlite3_get_autocommit(db_.get()) == 0) exec("ROLLBACK");
    report_failure(why);
    return false;
}

bool sqlite_store::write(bool wipe) {
    sqlite3* db = db_.get();
    statement put, remove;
    if (prepare(db, put_sql, put) != SQLITE_OK || prepare(db, remove_sql, remove) != SQLITE_OK) return false;
    if (!exec("BEGIN IMMEDIATE")) return false;
    if (wipe && !exec("DELETE FROM entries")) return false;
    for (const std::string& key : staged_) {
        auto it = values_.find(key);
        sqlite3_stmt* s = it == values_.end() ? remove.get() : put.get();
        int rc = bind_key(s, key);
        if (rc == SQLITE_OK && it != values_.end()) rc = bind_value(s, it->second);
        if (rc == SQLITE_OK) rc = sqlite3_step(s);
        if (rc != SQLITE_DONE) return false;
        sqlite3_reset(s);
    }
    return exec("COMMIT");
}

bool sqlite_store::exec(const char* sql) {
    return sqlite3_exec(db_.get(), sql, nullptr, nullptr, nullptr) == SQLITE_OK;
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
