#include "store/sqlite_store.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

#include <cmath>
#include <exception>
#include <limits>
#include <system_error>
#include <vector>

#include "store/salvage.h"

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
// The two of them that SQLite plays into the file when it reads it.
constexpr const char* played_suffixes[] = {"-journal", "-wal"};
// A damaged save's values are written into this file beside it before it takes the save's place;
// while it exists, a carry-over is under way or was cut short.
constexpr const char* carry_suffix = ".carry";
// The folder beside the save where a journal or WAL found with it is tried on copies.
constexpr const char* check_suffix = ".check";
// A copy of the game that only reads may find the file in the few milliseconds of a commit.
constexpr int busy_wait_ms = 1000;
// At the start the wait is short: a file held longer is read later, and the first frame does not
// wait for it.
constexpr int open_wait_ms = 100;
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

bool is_busy(int rc) {
    int primary = rc & 0xff;
    return primary == SQLITE_BUSY || primary == SQLITE_LOCKED;
}

// What SQLite says when the file itself is bad: no database, a damaged one, or a row that claims
// more than any value may hold.
bool is_damage(int rc) {
    int primary = rc & 0xff;
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB || primary == SQLITE_TOOBIG;
}

std::string column_string(sqlite3_stmt* s, int col) {
    const unsigned char* text = sqlite3_column_text(s, col);
    int bytes = sqlite3_column_bytes(s, col);
    if (text == nullptr) return {};
    return std::string(reinterpret_cast<const char*>(text), static_cast<std::size_t>(bytes));
}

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

sqlite_store::sqlite_store(const fs::path& folder, log_function log, access how)
    : log_(std::move(log)), read_only_(how == access::read_only), busy_ms_(open_wait_ms) {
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

sqlite_store::~sqlite_store() = default;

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
    finish_carry_over();
    check_strays();
    bool existed = fs::exists(file_, ec);
    if (ec) {
        note("Save file " + file_.string() + " cannot be used (" + ec.message() +
             "); progress is kept for this run only.");
        return;
    }

    std::string why;
    outcome result = connect(existed, why);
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

// A second copy reads what it can and leaves the file, damaged or not, to the copy that holds it.
void sqlite_store::open_to_read() {
    std::error_code ec;
    if (!fs::exists(file_, ec)) return;
    std::string why;
    outcome result = connect(true, why);
    if (result == outcome::unusable && busy_) {
        wait_for_file();
        return;
    }
    if (result == outcome::ready) return;
    db_.reset();
    note("Save file " + file_.string() + " could not be read whole (" + why + "); " +
         std::to_string(values_.size()) + " values were read and it is left as it is.");
}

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

// Every value in memory moves into a new file beside the damaged one, which takes the save's place
// only once it is whole on disk; the damaged file is kept as it was, under another name. A kill at
// any moment leaves either the damaged file in place (with or without a new file, which the next
// start finishes or makes again) or the new file as the save.
void sqlite_store::carry_over(const std::string& what_happened) {
    db_.reset();
    const fs::path carry = with_suffix(file_, carry_suffix);
    std::string failure;
    remove_with_journal(carry);
    db_ = open_database(carry, failure);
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

// A carry-over cut short leaves its new file beside the save. Whole, it holds every value the damaged
// save had readable and takes its place now; otherwise the damaged save is still where it was and the
// half-made file goes.
void sqlite_store::finish_carry_over() {
    const fs::path carry = with_suffix(file_, carry_suffix);
    std::error_code ec;
    if (!fs::exists(carry, ec)) return;
    bool save_there = taken(file_);
    std::string failure;
    bool whole = false;
    if (auto db = open_database(carry, failure)) whole = holds_healthy_table(db.get());
    if (save_there && !whole) {
        remove_with_journal(carry);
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
    return db;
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

sqlite_store::outcome sqlite_store::read_all(std::string& why) {
    sqlite3* db = db_.get();
    auto failed = [&](int rc) {
        why = sqlite3_errmsg(db);
        busy_ = is_busy(rc);
        return is_damage(rc) ? outcome::damaged : outcome::unusable;
    };
    // What makes the file no save to write in place; `bad_file`: SQLite found it damaged, so
    // there may be more to read past the damage than SQLite reaches.
    std::string damage;
    bool bad_file = false;
    auto damaged = [&](const std::string& what) {
        damage = what;
        bad_file = true;
    };

    // One read transaction, so the checks and the rows all see the same state of the file.
    statement s;
    int rc = sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
    if (rc == SQLITE_OK) rc = prepare(db, "PRAGMA application_id", s);
    if (rc == SQLITE_OK) rc = sqlite3_step(s.get());
    // These first steps may load the file's schema: a plain error here (such as "unsupported file
    // format") comes from the file, never from these fixed statements, so it is damage too.
    const bool schema_refused = (rc & 0xff) == SQLITE_ERROR;
    if (rc != SQLITE_ROW && !is_damage(rc) && !schema_refused) return failed(rc);
    if (rc != SQLITE_ROW) damaged(sqlite3_errmsg(db));
    // A first start killed before it wrote its table leaves a blank database (or an empty file):
    // nothing in it to keep, so it simply becomes the save.
    if (!bad_file && sqlite3_column_int64(s.get(), 0) == 0 && is_blank(db)) {
        s.reset();
        exec("COMMIT");
        if (read_only_) return outcome::ready;
        return create_schema() ? outcome::ready : failed(sqlite3_errcode(db));
    }
    s.reset();

    // Every row of the table that has a text key is a value of the save, whatever else the file
    // holds. The table declared as ours keeps its keys in order: a key out of order is damage a
    // write in place would make worse.
    int unreadable_keys = 0;
    bool ours = false;
    if (!bad_file) {
        rc = prepare(db, "SELECT sql FROM sqlite_master WHERE type = 'table' AND name = 'entries'", s);
        if (rc == SQLITE_OK) rc = sqlite3_step(s.get());
        if (rc == SQLITE_ROW) ours = column_string(s.get(), 0) == create_table;
        // The schema is read here at the latest: a plain error is the file's, as above.
        const bool refused = (rc & 0xff) == SQLITE_ERROR;
        if (rc != SQLITE_ROW && rc != SQLITE_DONE && !is_damage(rc) && !refused) return failed(rc);
        if (is_damage(rc) || refused) damaged(sqlite3_errmsg(db));
        s.reset();
    }
    if (!bad_file) rc = prepare(db, "SELECT key, kind, value FROM entries ORDER BY key", s);
    if (bad_file) {
        // Nothing more SQLite can read.
    } else if (rc == SQLITE_OK) {
        // Numbers sort before texts, and texts before blobs.
        int last_class = SQLITE_INTEGER;
        std::string last_key;
        bool first_text = true;
        while ((rc = sqlite3_step(s.get())) == SQLITE_ROW) {
            int type = sqlite3_column_type(s.get(), 0);
            int key_class = type == SQLITE_FLOAT ? SQLITE_INTEGER : type;
            if (ours && key_class != last_class &&
                (last_class == SQLITE_BLOB || (last_class == SQLITE_TEXT && key_class != SQLITE_BLOB))) {
                damaged("rows out of key order");
                break;
            }
            last_class = key_class;
            if (type != SQLITE_TEXT) {
                ++unreadable_keys;
                continue;
            }
            std::string key = column_string(s.get(), 0);
            if (ours && !first_text && key <= last_key) {
                damaged("rows out of key order");
                break;
            }
            first_text = false;
            values_.insert_or_assign(values_.end(), key, read_value(s.get(), 1, 2));
            last_key = std::move(key);
        }
        if (damage.empty() && rc != SQLITE_DONE && !is_damage(rc)) return failed(rc);
        if (damage.empty() && rc != SQLITE_DONE) damaged(sqlite3_errmsg(db));
    } else if (is_damage(rc)) {
        damaged(sqlite3_errmsg(db));
    } else if ((rc & 0xff) == SQLITE_ERROR) {
        damage = "no table of values";
    } else {
        return failed(rc);
    }
    s.reset();
    if (damage.empty() && !table_in_place(ours, damage, bad_file)) return failed(sqlite3_errcode(db));
    if (sqlite3_get_autocommit(db) == 0) exec("COMMIT");

    if (damage.empty()) {
        if (unreadable_keys > 0)
            note("Save file " + file_.string() + ": " + std::to_string(unreadable_keys) +
                 " rows without a text key are left unread.");
        return outcome::ready;
    }
    // What SQLite could not reach may still lie on the file's pages: every row there counts, and
    // what SQLite read stands where both found a key.
    if (bad_file)
        for (auto& [key, value] : salvage_values(file_)) values_.emplace(key, value);
    why = damage;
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

bool sqlite_store::commit() {
    try {
        if (read_only_) {
            staged_.clear();
            wipe_staged_ = false;
            return false;
        }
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
        wipe_staged_ = true;
        if (read_only_) {
            wipe_staged_ = false;
            return;
        }
        if (!db_ || !readable()) return;
        if (write_staged()) failure_reported_ = false;
    } catch (const std::exception& e) {
        report_failure(e.what());
    }
}

bool sqlite_store::save_waiting() const {
    return !read_only_ && (!staged_.empty() || wipe_staged_) && (waiting_ || write_busy_);
}

bool sqlite_store::write_staged() {
    write_busy_ = false;
    if (write(wipe_staged_ ? write_mode::wipe_then_staged : write_mode::staged)) {
        staged_.clear();
        wipe_staged_ = false;
        return true;
    }
    // Read before ROLLBACK replaces them.
    std::string why = sqlite3_errmsg(db_.get());
    int rc = sqlite3_extended_errcode(db_.get());
    write_busy_ = is_busy(rc);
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

bool sqlite_store::write(write_mode mode) {
    sqlite3* db = db_.get();
    statement put, remove;
    if (prepare(db, put_sql, put) != SQLITE_OK || prepare(db, remove_sql, remove) != SQLITE_OK) {
        // A new file has no table yet to prepare against: it is made in the same transaction.
        if (mode != write_mode::new_file) return false;
    }
    if (!exec("BEGIN IMMEDIATE")) return false;
    auto put_one = [&](const std::string& key, const stored_value& v) {
        int rc = bind_key(put.get(), key);
        if (rc == SQLITE_OK) rc = bind_value(put.get(), v);
        if (rc == SQLITE_OK) rc = sqlite3_step(put.get());
        sqlite3_reset(put.get());
        return rc == SQLITE_DONE;
    };
    if (mode == write_mode::new_file) {
        if (!exec(schema_sql().c_str()) || prepare(db, put_sql, put) != SQLITE_OK) return false;
        for (const auto& [key, v] : values_)
            if (!put_one(key, v)) return false;
        return exec("COMMIT");
    }
    if (mode == write_mode::wipe_then_staged && !exec("DELETE FROM entries")) return false;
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
