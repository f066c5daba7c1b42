#pragma once
#include <sqlite3.h>

#include <filesystem>
#include <memory>
#include <string>

// What the pieces of the save store share: the names of the files beside the save, the one
// table's declaration, and small wrappers over SQLite's statements and result codes.
namespace store {

// "LANE" in ASCII at byte 68 of the header: a file of ours whatever it is called.
inline constexpr int application_id = 0x4C414E45;
// Layout of the files this code creates.
inline constexpr int schema_version = 1;
// The one table. This text is also what the table of an opened file is compared with: a table
// declared in any other way is not written in place.
inline constexpr const char* create_table =
    "CREATE TABLE entries(key TEXT PRIMARY KEY NOT NULL, kind TEXT NOT NULL, value) WITHOUT ROWID";
// Siblings that SQLite keeps beside the file and that belong with it when it is set aside.
inline constexpr const char* sibling_suffixes[] = {"-journal", "-wal", "-shm"};
// The two of them that SQLite plays into the file when it reads it.
inline constexpr const char* played_suffixes[] = {"-journal", "-wal"};
// A damaged save's values are written into this file beside it before it takes the save's place;
// while it exists, a carry-over is under way or was cut short.
inline constexpr const char* carry_suffix = ".carry";
// Beside the save while a Delete waits for a file another program holds: the next start finishes it
// before it reads anything.
inline constexpr const char* delete_suffix = ".delete";
// How long the end of a run waits for such a file before it leaves the delete to the next start.
inline constexpr int delete_wait_ms = 3000;
// The folder beside the save where a journal or WAL found with it is tried on copies.
inline constexpr const char* check_suffix = ".check";
// A copy of the game that only reads may find the file in the few milliseconds of a commit.
inline constexpr int busy_wait_ms = 1000;
// At the start the wait is short: a file held longer is read later, and the first frame does not
// wait for it.
inline constexpr int open_wait_ms = 100;
inline constexpr int max_aside_names = 10000;

struct finalizer {
    void operator()(sqlite3_stmt* s) const { sqlite3_finalize(s); }
};
using statement = std::unique_ptr<sqlite3_stmt, finalizer>;

int prepare(sqlite3* db, const char* sql, statement& out);

// Another connection holds the file.
bool is_busy(int rc);

// What SQLite says when the file itself is bad: no database, a damaged one, or a row that claims
// more than any value may hold.
bool is_damage(int rc);

std::string column_string(sqlite3_stmt* s, int col);

std::filesystem::path with_suffix(const std::filesystem::path& p, const std::string& suffix);

// A name that cannot be looked at counts as taken, so that nothing is ever renamed over it.
bool taken(const std::filesystem::path& p);
// SQLite opens whatever is at the save's name, and waits forever on a pipe: only a plain file, or
// a link to one, is a save.
bool plain_or_missing(const std::filesystem::path& p);

// Whether anything stands at the name itself, a dangling link included.
bool taken_even_as_link(const std::filesystem::path& p);

}  // namespace store
