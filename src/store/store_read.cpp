#include <optional>
#include <string>

#include "store/salvage.h"
#include "store/sqlite_common.h"
#include "store/sqlite_store.h"

namespace store {

using platform::stored_value;

namespace {

column column_of(sqlite3_stmt* s, int col) {
    column c;
    switch (sqlite3_column_type(s, col)) {
        case SQLITE_INTEGER:
            c.t = column::type::integer;
            c.integer = sqlite3_column_int64(s, col);
            break;
        case SQLITE_FLOAT:
            c.t = column::type::real;
            c.real = sqlite3_column_double(s, col);
            break;
        case SQLITE_TEXT: {
            c.t = column::type::text;
            const unsigned char* text = sqlite3_column_text(s, col);
            if (text != nullptr)
                c.text = std::string_view(reinterpret_cast<const char*>(text),
                                          static_cast<std::size_t>(sqlite3_column_bytes(s, col)));
            break;
        }
        case SQLITE_BLOB:
            c.t = column::type::blob;
            break;
        default:
            break;
    }
    return c;
}

stored_value read_value(sqlite3_stmt* s, int kind_col, int value_col) {
    return stored_value_of(column_of(s, kind_col), column_of(s, value_col));
}

}  // namespace

sqlite_store::outcome sqlite_store::read_failure(int rc, std::string& why) {
    why = sqlite3_errmsg(db_.get());
    busy_ = is_busy(rc);
    return is_damage(rc) ? outcome::damaged : outcome::unusable;
}

// Opens the one read transaction, so the checks and the rows all see the same state of the file.
// Returns the outcome when the read ends here.
std::optional<sqlite_store::outcome> sqlite_store::read_start(read_findings& found, std::string& why) {
    sqlite3* db = db_.get();
    statement s;
    int rc = sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
    if (rc == SQLITE_OK) rc = prepare(db, "PRAGMA application_id", s);
    if (rc == SQLITE_OK) rc = sqlite3_step(s.get());
    // These first steps may load the file's schema: a plain error here (such as "unsupported file
    // format") comes from the file, never from these fixed statements, so it is damage too.
    const bool schema_refused = (rc & 0xff) == SQLITE_ERROR;
    if (rc != SQLITE_ROW && !is_damage(rc) && !schema_refused) return read_failure(rc, why);
    if (rc != SQLITE_ROW) found.damaged(sqlite3_errmsg(db));
    // A first start killed before it wrote its table leaves a blank database (or an empty file):
    // nothing in it to keep, so it simply becomes the save.
    if (!found.bad_file && sqlite3_column_int64(s.get(), 0) == 0 && is_blank(db)) {
        s.reset();
        exec("COMMIT");
        if (read_only_) return outcome::ready;
        return create_schema() ? outcome::ready : read_failure(sqlite3_errcode(db), why);
    }
    return std::nullopt;
}

// Whether the table is declared as ours (`ours`). Returns the outcome when the read ends here.
std::optional<sqlite_store::outcome> sqlite_store::read_declaration(bool& ours, read_findings& found,
                                                                    std::string& why) {
    sqlite3* db = db_.get();
    statement s;
    int rc = prepare(db, "SELECT sql FROM sqlite_master WHERE type = 'table' AND name = 'entries'", s);
    if (rc == SQLITE_OK) rc = sqlite3_step(s.get());
    if (rc == SQLITE_ROW) ours = column_string(s.get(), 0) == create_table;
    // The schema is read here at the latest: a plain error is the file's, as above.
    const bool refused = (rc & 0xff) == SQLITE_ERROR;
    if (rc != SQLITE_ROW && rc != SQLITE_DONE && !is_damage(rc) && !refused) return read_failure(rc, why);
    if (is_damage(rc) || refused) found.damaged(sqlite3_errmsg(db));
    return std::nullopt;
}

// Every row of the table that has a text key is a value of the save, whatever else the file
// holds. The table declared as ours keeps its keys in order: a key out of order is damage a
// write in place would make worse. Returns the outcome when the read ends here.
std::optional<sqlite_store::outcome> sqlite_store::read_rows(bool ours, read_findings& found,
                                                             std::string& why) {
    sqlite3* db = db_.get();
    statement s;
    int rc = prepare(db, "SELECT key, kind, value FROM entries ORDER BY key", s);
    if (is_damage(rc)) {
        found.damaged(sqlite3_errmsg(db));
        return std::nullopt;
    }
    if (rc != SQLITE_OK) {
        if ((rc & 0xff) != SQLITE_ERROR) return read_failure(rc, why);
        found.damage = "no table of values";
        return std::nullopt;
    }
    // Numbers sort before texts, and texts before blobs.
    int last_class = SQLITE_INTEGER;
    std::string last_key;
    bool first_text = true;
    while ((rc = sqlite3_step(s.get())) == SQLITE_ROW) {
        int type = sqlite3_column_type(s.get(), 0);
        int key_class = type == SQLITE_FLOAT ? SQLITE_INTEGER : type;
        if (ours && key_class != last_class &&
            (last_class == SQLITE_BLOB || (last_class == SQLITE_TEXT && key_class != SQLITE_BLOB))) {
            found.damaged("rows out of key order");
            break;
        }
        last_class = key_class;
        if (type != SQLITE_TEXT) {
            ++found.unreadable_keys;
            continue;
        }
        std::string key = column_string(s.get(), 0);
        if (ours && !first_text && key <= last_key) {
            found.damaged("rows out of key order");
            break;
        }
        first_text = false;
        values_.insert_or_assign(values_.end(), key, read_value(s.get(), 1, 2));
        last_key = std::move(key);
    }
    if (found.damage.empty() && rc != SQLITE_DONE && !is_damage(rc)) return read_failure(rc, why);
    if (found.damage.empty() && rc != SQLITE_DONE) found.damaged(sqlite3_errmsg(db));
    return std::nullopt;
}

sqlite_store::outcome sqlite_store::read_all(std::string& why) {
    sqlite3* db = db_.get();
    read_findings found;
    if (auto ended = read_start(found, why)) return *ended;
    bool ours = false;
    if (!found.bad_file)
        if (auto ended = read_declaration(ours, found, why)) return *ended;
    if (!found.bad_file)
        if (auto ended = read_rows(ours, found, why)) return *ended;
    if (found.damage.empty() && !table_in_place(ours, found.damage, found.bad_file))
        return read_failure(sqlite3_errcode(db), why);
    if (sqlite3_get_autocommit(db) == 0) exec("COMMIT");

    if (found.damage.empty()) {
        if (found.unreadable_keys > 0)
            note("Save file " + file_.string() + ": " + std::to_string(found.unreadable_keys) +
                 " rows without a text key are left unread.");
        return outcome::ready;
    }
    // What SQLite could not reach may still lie on the file's pages: every row there counts, and
    // what SQLite read stands where both found a key.
    if (found.bad_file)
        for (auto& [key, value] : salvage_values(file_)) values_.emplace(key, value);
    why = found.damage;
    return values_.empty() ? outcome::damaged : outcome::salvaged;
}

// Leaves `damage` empty when the table is ours to write in place: the file passes SQLite's quick
// check of its pages (the keys' order was checked as they were read), the table is declared as
// this code declares it, and nothing else in the file can make a write remove rows. Other tables,
// plain indexes and a newer layout number are left as they are. Returns false when the file could
// not be looked at (it is busy, say), which is no damage.
bool sqlite_store::table_in_place(bool declared_as_ours, std::string& damage, bool& bad_file) {
    sqlite3* db = db_.get();
    statement s;
    auto step = [&](const char* sql) {
        int rc = prepare(db, sql, s);
        if (rc == SQLITE_OK) rc = sqlite3_step(s.get());
        if (rc == SQLITE_ROW || rc == SQLITE_DONE) return true;
        if (is_damage(rc)) {
            damage = sqlite3_errmsg(db);
            bad_file = true;
        }
        return is_damage(rc);
    };
    if (!step("PRAGMA quick_check")) return false;
    if (!damage.empty()) return true;
    if (column_string(s.get(), 0) != "ok") {
        damage = "quick check: " + column_string(s.get(), 0);
        bad_file = true;
        return true;
    }
    if (!declared_as_ours) {
        damage = "a table of values laid out otherwise";
        return true;
    }
    // INSERT OR REPLACE deletes every row a new one collides with, so a foreign unique index
    // would make a save delete other values.
    if (!step("SELECT count(*) FROM pragma_index_list('entries') WHERE \"unique\" AND origin <> 'pk'"))
        return false;
    if (damage.empty() && sqlite3_column_int64(s.get(), 0) != 0)
        damage = "a unique index on the table of values";
    return true;
}

}  // namespace store
