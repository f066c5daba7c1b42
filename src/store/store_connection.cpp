#include <string>

#include "store/sqlite_common.h"
#include "store/sqlite_store.h"

namespace store {

namespace fs = std::filesystem;

sqlite_store::database sqlite_store::open_database(const fs::path& path, std::string& why, bool read_only) {
    sqlite3* raw = nullptr;
    int rc = sqlite3_open_v2(reinterpret_cast<const char*>(path.u8string().c_str()), &raw,
                             read_only ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                             nullptr);
    database db(raw);
    if (rc != SQLITE_OK) {
        why = raw != nullptr ? sqlite3_errmsg(raw) : sqlite3_errstr(rc);
        return nullptr;
    }
    sqlite3_extended_result_codes(raw, 1);
    sqlite3_busy_timeout(raw, busy_wait_ms);
    // Whatever else a file holds stays inert: its triggers never run on our writes, its views
    // and schema functions are never trusted.
    sqlite3_db_config(raw, SQLITE_DBCONFIG_ENABLE_TRIGGER, 0, nullptr);
    sqlite3_db_config(raw, SQLITE_DBCONFIG_ENABLE_VIEW, 0, nullptr);
    sqlite3_db_config(raw, SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, nullptr);
    sqlite3_db_config(raw, SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);
    // A wiped value is zeroed on its page, whatever the library was built with: the salvage of a
    // damaged file reads every page, freed ones among them, and Delete must stay done.
    sqlite3_exec(raw, "PRAGMA secure_delete=ON", nullptr, nullptr, nullptr);
    return db;
}

sqlite_store::outcome sqlite_store::connect(bool existed, std::string& why) {
    busy_ = false;
    db_ = open_database(file_, why, read_only_);
    if (!db_) return outcome::unusable;
    sqlite3* raw = db_.get();
    sqlite3_busy_timeout(raw, busy_ms_);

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
    if (read_only_) return outcome::ready;
    // After reading, so that a file left in WAL mode by hand is folded back into one file. A
    // file that reads but refuses these (its header names a format this SQLite does not write,
    // say) is no save to write in place: its values move into a new file.
    if (!set_pragmas()) {
        int rc = sqlite3_extended_errcode(raw);
        why = sqlite3_errmsg(raw);
        if (!is_damage(rc) && (rc & 0xff) != SQLITE_ERROR) return outcome::unusable;
        return values_.empty() ? outcome::damaged : outcome::salvaged;
    }
    return outcome::ready;
}

bool sqlite_store::is_blank(sqlite3* db) {
    statement s;
    if (prepare(
            db,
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

std::string sqlite_store::schema_sql() {
    return "PRAGMA application_id=" + std::to_string(application_id) +
           "; PRAGMA user_version=" + std::to_string(schema_version) + "; " + create_table + ";";
}

bool sqlite_store::create_schema() {
    std::string sql = "BEGIN IMMEDIATE; " + schema_sql() + " COMMIT;";
    if (exec(sql.c_str())) return true;
    if (sqlite3_get_autocommit(db_.get()) == 0) exec("ROLLBACK");
    return false;
}

bool sqlite_store::exec(const char* sql) {
    return sqlite3_exec(db_.get(), sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

}  // namespace store
