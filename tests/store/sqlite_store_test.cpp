/*
 * Checks that a key-value save kept in an SQLite file survives reopening, failed writes, kills and
 * damage. A typical test writes a save through the store, closes it, alters the folder or the
 * file's bytes directly, then opens a new store and compares values, log lines and set-aside
 * files. The fixture gives each test its own temporary folder and collects what its stores report
 * in one shared log, so tests clear the log before the step whose lines they count. Parameterised
 * suites run one check over tables of damage. Forked children cover what would disturb the test
 * process itself: kills in the middle of a commit and a file-size limit.
 */
#include "store/sqlite_store.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <memory>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "support/damaged_save.h"

namespace {

namespace fs = std::filesystem;
using platform::stored_value;
using kind = stored_value::kind;

// Keys run from key_0 to key_111. write_save(), the damage checks and the forked writer share this
// count, so "all keys" means the same in each of them.
constexpr int save_keys = 112;

// The SQL in some tests spells these names out, such as 'key_0' and 'key_2', so a change of format
// here has to be made there too.
std::string key_name(int i) {
    return "key_" + std::to_string(i);
}

// Appends to the file name itself: "aca.sqlite" with "-wal" gives "aca.sqlite-wal". The / operator
// would make a child path instead.
fs::path with_suffix_of(const fs::path& p, const std::string& suffix) {
    fs::path out = p;
    out += suffix;
    return out;
}

// A file that cannot be opened reads as an empty string, with no error raised.
std::string read_bytes(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Replaces the whole content of the file. The parent folder must exist already, because a stream
// creates no folders.
void write_bytes(const fs::path& p, const std::string& bytes) {
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out << bytes;
}

// The seed is fixed by the caller, so a failing case sees the same bytes on the next run. The
// distribution draws int because the standard does not allow char types there.
std::string random_bytes(std::size_t n, unsigned seed) {
    std::mt19937 rng(seed);
    std::uniform_int_distribution<int> byte(0, 255);
    std::string out(n, '\0');
    for (char& c : out) c = static_cast<char>(byte(rng));
    return out;
}

// Works on the file behind the store's back, as a hand edit or another program would.
void run_sql(const fs::path& file, const std::string& sql) {
    sqlite3* db = nullptr;
    int rc = sqlite3_open(file.c_str(), &db);
    char* error = nullptr;
    if (rc == SQLITE_OK) rc = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error);
    // The message is copied before sqlite3_free releases the text it comes from.
    std::string message = error != nullptr ? error : "";
    sqlite3_free(error);
    // sqlite3_open can hand back a handle even when it fails, so the close runs on both paths, and
    // the assertion waits until everything is released. A failed assertion returns from this
    // helper only, not from the calling test.
    sqlite3_close(db);
    ASSERT_EQ(rc, SQLITE_OK) << sql << ": " << message;
}

// Stricter and looser than == where a round trip needs it: two NaNs count as equal, while 0.0 and
// -0.0 differ by their sign bit. For absent and other, the kind alone decides and the remaining
// fields are ignored.
bool same_value(const stored_value& a, const stored_value& b) {
    if (a.k != b.k) return false;
    if (a.k == kind::flag) return a.flag == b.flag;
    if (a.k != kind::number) return true;
    if (std::isnan(a.number) || std::isnan(b.number)) return std::isnan(a.number) && std::isnan(b.number);
    return a.number == b.number && std::signbit(a.number) == std::signbit(b.number);
}

std::string describe(const stored_value& v) {
    switch (v.k) {
        case kind::absent:
            return "absent";
        case kind::flag:
            return v.flag ? "flag true" : "flag false";
        case kind::number:
            return "number " + std::to_string(v.number);
        case kind::other:
            return "other";
    }
    // Reached only if k holds a value outside the enumerators, since each case above returns.
    return "?";
}

// A fresh folder per test. Its helpers are public so that the table of damaged files can use them.
class sqlite_store_test : public ::testing::Test {
public:
    // mkdtemp replaces the X's in place, so the pattern has to be a writable string. The save
    // folder is only named here, not created; tests that put a file there before opening a store
    // create it first.
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "lane-store-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        root = pattern;
        folder = root / "save";
    }
    void TearDown() override {
        // The error_code overload keeps a failed removal from throwing out of the teardown.
        std::error_code ec;
        fs::remove_all(root, ec);
    }

    // Opens whatever folder points to at this moment, so a test can redirect it first. The
    // callback writes into the fixture's log, which means a store must not outlive the fixture.
    std::unique_ptr<store::sqlite_store> open() {
        return std::make_unique<store::sqlite_store>(
            folder, [this](const std::string& line) { log.push_back(line); });
    }
    fs::path file() const { return folder / "aca.sqlite"; }
    fs::path aside(int n) const { return folder / ("aca.sqlite.damaged-" + std::to_string(n)); }

    // A save as the game writes it: flags and numbers under save_keys keys.
    void write_save() {
        auto s = open();
        // key_0 holds 0, key_1 true, key_2 2 and so on: 56 numbers and 56 flags. The store is
        // destroyed on return, so callers may then change the file directly.
        for (int i = 0; i < save_keys; ++i)
            s->set(key_name(i), i % 2 == 0 ? stored_value::of_number(i) : stored_value::of_flag(true));
        s->commit();
    }

    fs::path root;
    // Tests may point this elsewhere, at an impossible path or at a copy; file() and aside()
    // follow it.
    fs::path folder;
    // Gathers the lines of all stores made by open(), across reopenings. Its size therefore tells
    // how often something was reported since the last clear.
    std::vector<std::string> log;
};

TEST_F(sqlite_store_test, values_survive_reopening) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    // Values that a careless conversion would change: the sign of zero, both ends of the double
    // range, the infinities and NaN. The keys include quotes, SQL text and non-ASCII letters,
    // which must be stored as plain data.
    const std::vector<std::pair<std::string, stored_value>> values = {
        {"flag_true", stored_value::of_flag(true)},
        {"flag_false", stored_value::of_flag(false)},
        {"zero", stored_value::of_number(0)},
        {"negative_zero", stored_value::of_number(-0.0)},
        {"fraction", stored_value::of_number(1.25)},
        {"negative", stored_value::of_number(-7)},
        {"largest", stored_value::of_number(std::numeric_limits<double>::max())},
        {"tiniest", stored_value::of_number(std::numeric_limits<double>::denorm_min())},
        {"infinity", stored_value::of_number(inf)},
        {"minus_infinity", stored_value::of_number(-inf)},
        {"unset_stamp", stored_value::of_number(nan)},
        {"other", stored_value{kind::other, false, 0}},
        {"", stored_value::of_number(1)},
        {"it's'; DROP TABLE entries; --", stored_value::of_number(2)},
        {"énergie 能量", stored_value::of_flag(true)},
    };
    {
        auto s = open();
        for (const auto& [key, v] : values) s->set(key, v);
        s->set("removed", stored_value::of_number(5));
        s->commit();
        // The key is already in the file from the first commit, so setting it to absent has to
        // delete a row, not merely drop a staged value.
        s->set("removed", stored_value{});
        s->commit();
    }
    auto s = open();
    for (const auto& [key, v] : values)
        EXPECT_TRUE(same_value(s->get(key), v))
            << key << ": " << describe(s->get(key)) << ", wrote " << describe(v);
    EXPECT_EQ(s->get("removed").k, kind::absent);
    EXPECT_EQ(s->get("never_set").k, kind::absent);
    // The message after << is evaluated only when the check fails, and then the log has at least
    // one line for front() to return.
    EXPECT_TRUE(log.empty()) << log.front();
    EXPECT_FALSE(fs::exists(aside(1)));
}

TEST_F(sqlite_store_test, staged_values_reach_the_file_only_on_commit) {
    {
        auto s = open();
        s->set("energy", stored_value::of_number(7));
        s->commit();
        // The store closes at the end of this block with 3 still uncommitted. Reads inside the
        // block see the staged 3, while the next store must see the committed 7, so closing must
        // not commit.
        s->set("energy", stored_value::of_number(3));
        s->set("game_rated", stored_value::of_flag(true));
        EXPECT_EQ(s->get("energy").number, 3);
        EXPECT_TRUE(s->get("game_rated").is_true());
    }
    auto s = open();
    EXPECT_EQ(s->get("energy").number, 7);
    EXPECT_EQ(s->get("game_rated").k, kind::absent);
}

TEST_F(sqlite_store_test, clear_removes_every_key_without_a_commit) {
    {
        auto s = open();
        s->set("a", stored_value::of_number(1));
        s->set("b", stored_value::of_flag(true));
        s->commit();
        // "c" is staged but never committed, so clear() has to drop staged values as well as rows
        // in the file.
        s->set("c", stored_value::of_number(3));
        s->clear();
        for (const char* key : {"a", "b", "c"}) EXPECT_EQ(s->get(key).k, kind::absent) << key;
    }
    {
        auto s = open();
        for (const char* key : {"a", "b", "c"}) EXPECT_EQ(s->get(key).k, kind::absent) << key;
        // A cleared store must still accept and save new values, and the keys cleared before must
        // not come back with that commit.
        s->set("d", stored_value::of_number(4));
        s->commit();
    }
    auto s = open();
    EXPECT_EQ(s->get("d").number, 4);
    EXPECT_EQ(s->get("a").k, kind::absent);
    EXPECT_TRUE(log.empty());
}

TEST_F(sqlite_store_test, hand_edited_values_read_as_other) {
    struct edit {
        const char* key;
        const char* assignment;
        stored_value expected;
    };
    // Each assignment changes a row first saved as the number 1.5, so a case that sets only value
    // keeps the kind number. A flag must be the integer 0 or 1: 2, 1.0 and 'true' all read as
    // other. A number may be stored as an integer, 7 reading as 7.0, and NULL stands for NaN.
    const std::vector<edit> edits = {
        {"number_as_text", "value = 'abc'", {kind::other, false, 0}},
        {"number_as_blob", "value = X'0102'", {kind::other, false, 0}},
        {"flag_of_two", "kind = 'flag', value = 2", {kind::other, false, 0}},
        {"flag_as_real", "kind = 'flag', value = 1.0", {kind::other, false, 0}},
        {"flag_as_text", "kind = 'flag', value = 'true'", {kind::other, false, 0}},
        {"unknown_kind", "kind = 'colour'", {kind::other, false, 0}},
        {"kind_not_text", "kind = 5", {kind::other, false, 0}},
        {"number_as_integer", "value = 7", stored_value::of_number(7)},
        {"number_null", "value = NULL", stored_value::of_number(std::numeric_limits<double>::quiet_NaN())},
    };
    {
        auto s = open();
        for (const edit& e : edits) s->set(e.key, stored_value::of_number(1.5));
        s->set("untouched", stored_value::of_flag(true));
        s->commit();
    }
    for (const edit& e : edits)
        run_sql(file(), std::string("UPDATE entries SET ") + e.assignment + " WHERE key = '" + e.key + "'");

    {
        auto s = open();
        for (const edit& e : edits)
            EXPECT_TRUE(same_value(s->get(e.key), e.expected)) << e.key << ": " << describe(s->get(e.key));
        EXPECT_TRUE(s->get("untouched").is_true());
        // Odd rows must still be replaceable: after this commit each of them reads back as a plain
        // false flag.
        for (const edit& e : edits) s->set(e.key, stored_value::of_flag(false));
        s->commit();
    }
    auto s = open();
    for (const edit& e : edits) EXPECT_TRUE(same_value(s->get(e.key), stored_value::of_flag(false))) << e.key;
    EXPECT_TRUE(log.empty()) << log.front();
    EXPECT_FALSE(fs::exists(aside(1)));
}

TEST_F(sqlite_store_test, an_unusable_folder_keeps_values_in_memory) {
    // With a regular file as its parent, the folder cannot be created, whatever rights the user
    // running the tests has.
    write_bytes(root / "file", "not a folder");
    folder = root / "file" / "sub";
    auto s = open();
    // One line comes from opening and a second from the first failing commit below. The later
    // commit and clear() must neither throw nor lose the values in memory.
    EXPECT_EQ(log.size(), 1u);

    s->set("energy", stored_value::of_number(10));
    EXPECT_EQ(s->get("energy").number, 10);
    EXPECT_NO_THROW(s->commit());
    EXPECT_EQ(log.size(), 2u);
    s->set("energy", stored_value::of_number(9));
    EXPECT_NO_THROW(s->commit());
    EXPECT_EQ(log.size(), 2u) << "a failing save is reported once, not on every commit";
    EXPECT_EQ(s->get("energy").number, 9);
    EXPECT_NO_THROW(s->clear());
    EXPECT_EQ(s->get("energy").k, kind::absent);
}

TEST_F(sqlite_store_test, a_failed_commit_keeps_its_values_for_the_next) {
    auto s = open();
    s->set("energy", stored_value::of_number(10));
    s->commit();
    // The open file stays reachable, but its journal cannot be created while the folder is away.
    fs::rename(folder, root / "away");
    // A regular file now holds the folder's path, so the folder cannot simply be created again
    // there either.
    write_bytes(folder, "in the way");
    s->set("energy", stored_value::of_number(8));
    s->set("game_rated", stored_value::of_flag(true));
    EXPECT_NO_THROW(s->commit());
    EXPECT_NO_THROW(s->commit());
    EXPECT_EQ(log.size(), 1u);

    fs::remove(folder);
    fs::rename(root / "away", folder);
    // This commit must write the two values left from the failed ones together with the new one:
    // 8, true and 5. The log stays at the single line of the first failure.
    s->set("kestle_money", stored_value::of_number(5));
    s->commit();
    s.reset();
    s = open();
    EXPECT_EQ(s->get("energy").number, 8);
    EXPECT_TRUE(s->get("game_rated").is_true());
    EXPECT_EQ(s->get("kestle_money").number, 5);
    EXPECT_EQ(log.size(), 1u) << log.back();
}

TEST_F(sqlite_store_test, set_aside_files_are_never_overwritten) {
    fs::create_directories(folder);
    // Different seeds and lengths make the two files distinguishable, so a swap or an overwrite
    // shows in the comparison below.
    const std::string first = random_bytes(3000, 1);
    const std::string second = random_bytes(5000, 2);
    write_bytes(file(), first);
    // Opening alone must set the file aside; the store is destroyed at once without a value being
    // set or committed.
    open().reset();
    write_bytes(file(), second);
    open().reset();
    EXPECT_TRUE(read_bytes(aside(1)) == first);
    EXPECT_TRUE(read_bytes(aside(2)) == second);
    EXPECT_EQ(log.size(), 2u);
}

// Each case leaves in place of the save something this code did not write, and says what the
// store must make of it.
enum class verdict {
    used_as_it_is,  // every value read, the file written in place, nothing set aside
    carried_over,   // the values read move into a new file; the damaged one is kept as it was
    set_aside,      // nothing readable: the file is kept aside and the store starts empty
};

// One row of the damage table. The name becomes part of the test's name, so it must be unique and
// made of letters, digits and underscores. make receives the fixture and leaves the damaged file
// at file().
struct damage {
    const char* name;
    std::function<void(sqlite_store_test&)> make;
    verdict expected;
};

class sqlite_store_damage : public sqlite_store_test, public ::testing::WithParamInterface<damage> {};

void corrupt_last_page(sqlite_store_test& t) {
    std::string bytes = read_bytes(t.file());
    // With at least three pages, the last one is neither the first page, which holds the header
    // and schema, nor the second.
    ASSERT_GE(bytes.size(), 3 * 4096u);
    std::fill(bytes.end() - 4096, bytes.end(), '\x5a');
    write_bytes(t.file(), bytes);
}

const damage damages[] = {
    {"random_bytes",
     [](sqlite_store_test& t) {
         fs::create_directories(t.folder);
         write_bytes(t.file(), random_bytes(4096, 7));
     },
     verdict::set_aside},
    {"first_half_only",
     [](sqlite_store_test& t) {
         t.write_save();
         // If the save is two pages, 8192 bytes, what is left is 4096 bytes: the page with the
         // schema and none of the rows.
         fs::resize_file(t.file(), fs::file_size(t.file()) / 2);
     },
     verdict::set_aside},
    {"damaged_table_page",
     [](sqlite_store_test& t) {
         t.write_save();
         std::string bytes = read_bytes(t.file());
         ASSERT_GE(bytes.size(), 8192u);
         // Wrecks the second page, bytes 4096 to 8191, and leaves the header and schema in the
         // first page intact. The database still looks like a save, but its rows are gone.
         std::fill(bytes.begin() + 4096, bytes.begin() + 8192, '\x5a');
         write_bytes(t.file(), bytes);
     },
     verdict::set_aside},
    {"damaged_last_page",
     [](sqlite_store_test& t) {
         t.write_save();
         {
             // Enough more values to spread the table over several pages, sorted after the save's.
             auto s = t.open();
             // The keys alone take about 20,600 bytes, more than five pages of 4096. "later_"
             // sorts after "key_", so the page wrecked below leaves earlier rows to be carried
             // over.
             for (int i = 0; i < 300; ++i)
                 s->set("later_" + std::string(60, 'x') + std::to_string(i), stored_value::of_number(i));
             s->commit();
         }
         corrupt_last_page(t);
     },
     verdict::carried_over},
    {"foreign_database",
     [](sqlite_store_test& t) {
         fs::create_directories(t.folder);
         // A sound SQLite database, but with no entries table. It is kept aside instead of having
         // a save written into it.
         run_sql(t.file(),
                 "CREATE TABLE scores(name TEXT, points INTEGER); INSERT INTO scores VALUES('ann', 3);");
     },
     verdict::set_aside},
    {"our_mark_without_a_table",
     [](sqlite_store_test& t) {
         t.write_save();
         // Dropping the table leaves the rest of the file as the store made it, so this case shows
         // that the mark alone does not make a file a save.
         run_sql(t.file(), "DROP TABLE entries;");
     },
     verdict::set_aside},
    {"table_without_kinds",
     [](sqlite_store_test& t) {
         t.write_save();
         // The table has the right name but no kind column, so the value 1 under key_0 cannot be
         // told to be a number or a flag and must not be read.
         run_sql(
             t.file(),
             "DROP TABLE entries; CREATE TABLE entries(key, value); INSERT INTO entries VALUES('key_0', 1);");
     },
     verdict::set_aside},
    {"our_table_in_a_file_without_our_mark",
     [](sqlite_store_test& t) {
         t.write_save();
         // The counterpart of the case without a table: here the table is whole and only the mark
         // is missing, and the save is still used in place.
         run_sql(t.file(), "PRAGMA application_id = 0;");
     },
     verdict::used_as_it_is},
    {"extra_table",
     [](sqlite_store_test& t) {
         t.write_save();
         run_sql(t.file(), "CREATE TABLE notes(text); INSERT INTO notes VALUES('hello');");
     },
     verdict::used_as_it_is},
    {"extra_index",
     [](sqlite_store_test& t) {
         t.write_save();
         run_sql(t.file(), "CREATE INDEX by_kind ON entries(kind);");
     },
     verdict::used_as_it_is},
    {"trigger_that_wipes_on_every_write",
     [](sqlite_store_test& t) {
         t.write_save();
         // If this trigger ran during a commit, the rows would be deleted. The test commits and
         // then looks for all the earlier values again, so the store's writes must not let it take
         // effect.
         run_sql(t.file(), "CREATE TRIGGER wipe AFTER INSERT ON entries BEGIN DELETE FROM entries; END;");
     },
     verdict::used_as_it_is},
    {"newer_layout_version",
     [](sqlite_store_test& t) {
         t.write_save();
         run_sql(t.file(), "PRAGMA user_version = 99;");
     },
     verdict::used_as_it_is},
    {"key_that_is_not_text",
     [](sqlite_store_test& t) {
         t.write_save();
         // SQLite keeps a blob as a blob in a text column too, so at least one key here is not
         // text. Such rows must not stop the 112 ordinary keys from being read.
         run_sql(t.file(),
                 "INSERT INTO entries VALUES(X'00ff', 'flag', 1); INSERT INTO entries VALUES(7, 'flag', 1);");
     },
     verdict::used_as_it_is},
    {"unique_index_that_a_save_could_collide_with",
     [](sqlite_store_test& t) {
         t.write_save();
         // The rows are all readable, but the file now enforces a rule of its own that could
         // refuse a later write. That is why the values move to a new file.
         run_sql(t.file(), "CREATE UNIQUE INDEX odd ON entries(key || '!');");
     },
     verdict::carried_over},
    {"table_declared_otherwise",
     [](sqlite_store_test& t) {
         // The column names match, but the rebuilt table has no primary key, so nothing in it
         // keeps a key from appearing twice. The rows are readable and move into a properly
         // declared table.
         t.write_save();
         run_sql(t.file(),
                 "CREATE TABLE copy AS SELECT * FROM entries; DROP TABLE entries;"
                 "CREATE TABLE entries(key TEXT, kind TEXT, value); INSERT INTO entries SELECT * FROM copy;"
                 "DROP TABLE copy;");
     },
     verdict::carried_over},
};

// The value write_save() puts under key i.
stored_value saved_value(int i) {
    // Must stay in step with write_save(): key 4 gives the number 4 and key 3 gives true.
    return i % 2 == 0 ? stored_value::of_number(i) : stored_value::of_flag(true);
}

// Runs one damage case through two starts. The first start reads what it can, is compared with the
// verdict, and then saves a new and a changed value. The second start must find those two and all
// the values noted in the first, without reporting or setting aside anything further.
TEST_P(sqlite_store_damage, keeps_every_readable_value) {
    GetParam().make(*this);
    // A failed assertion inside make only returns from make, so the test has to ask for it before
    // going on with a file that was not damaged as planned.
    ASSERT_FALSE(HasFatalFailure());
    log.clear();
    // Taken before the store opens, since opening may move or replace the file. The set-aside copy
    // must match these bytes exactly.
    const std::string damaged = read_bytes(file());
    const verdict expected = GetParam().expected;
    int read = 0;
    std::vector<int> seen;
    {
        auto s = open();
        for (int i = 0; i < save_keys; ++i) {
            stored_value v = s->get(key_name(i));
            if (v.k == kind::absent) continue;
            ++read;
            // Keys 0 and 1 stay out of the later comparison; key_1 is overwritten with false
            // below, so it could not match its saved value.
            if (i >= 2) seen.push_back(i);
            EXPECT_TRUE(same_value(v, saved_value(i))) << key_name(i) << ": " << describe(v);
        }
        if (expected == verdict::set_aside) {
            EXPECT_EQ(read, 0);
        } else if (expected == verdict::used_as_it_is) {
            EXPECT_EQ(read, save_keys);
        } else {
            EXPECT_GT(read, 0);
        }
        // For a file used in place only the absence of a set-aside file is checked, not the log.
        // The other two verdicts need exactly one line, and it must name where the damaged file
        // went.
        if (expected == verdict::used_as_it_is) {
            EXPECT_FALSE(fs::exists(aside(1)));
        } else {
            ASSERT_EQ(log.size(), 1u);
            EXPECT_NE(log.front().find(aside(1).string()), std::string::npos) << log.front();
            EXPECT_TRUE(read_bytes(aside(1)) == damaged) << "the set-aside file differs from the damaged one";
        }
        s->set("energy", stored_value::of_number(10));
        s->set(key_name(1), stored_value::of_flag(false));
        s->commit();
    }
    // Counted after the first store has closed, so the comparison below sees only lines that the
    // second start adds.
    const auto lines = log.size();
    auto s = open();
    EXPECT_EQ(s->get("energy").number, 10);
    EXPECT_TRUE(same_value(s->get(key_name(1)), stored_value::of_flag(false)));
    for (int i : seen)
        EXPECT_TRUE(same_value(s->get(key_name(i)), saved_value(i)))
            << key_name(i) << " was read once and lost after";
    if (expected != verdict::used_as_it_is) {
        EXPECT_EQ(log.size(), lines) << "the new file is a healthy save: " << log.back();
    }
    EXPECT_FALSE(fs::exists(aside(2)));
}

TEST_F(sqlite_store_test, a_blank_file_left_by_a_first_start_cut_short_simply_becomes_the_save) {
    for (const char* sql : {"", "PRAGMA journal_mode=DELETE; PRAGMA page_size=4096; VACUUM;"}) {
        // Each turn starts from an empty folder, so the save made in one turn cannot hide a
        // failure in the next.
        fs::remove_all(folder);
        fs::create_directories(folder);
        write_bytes(file(), "");
        if (*sql) run_sql(file(), sql);
        log.clear();
        {
            auto s = open();
            s->set("energy", stored_value::of_number(7));
            s->commit();
        }
        // The temporary store lives until the end of this statement, long enough for the read, and
        // is closed before the checks that follow.
        EXPECT_EQ(open()->get("energy").number, 7);
        EXPECT_TRUE(log.empty()) << log.front();
        EXPECT_FALSE(fs::exists(aside(1)));
    }
}

// The third argument names each case after its row, as in
// files/sqlite_store_damage.keeps_every_readable_value/random_bytes, so one kind of damage can be
// run by itself.
INSTANTIATE_TEST_SUITE_P(files, sqlite_store_damage, ::testing::ValuesIn(damages),
                         [](const auto& param_info) { return std::string(param_info.param.name); });

// Runs in the forked child: saves generation after generation until it is killed. Exits on its own
// only when something is wrong (or after a few seconds, so an orphan never lingers).
[[noreturn]] void save_generations(const fs::path& folder) {
    bool logged = false;
    store::sqlite_store s(folder, [&](const std::string&) { logged = true; });
    // Goes on from the number the last finished save left, or from 0 in an empty folder.
    // Generations therefore rise across rounds, which lets the parent notice a save that was lost.
    double generation = s.get(key_name(0)).is_number() ? s.get(key_name(0)).number : 0;
    const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!logged && std::chrono::steady_clock::now() < give_up) {
        ++generation;
        // All 112 keys get the same number, so a file holding parts of two saves shows up as keys
        // that disagree.
        for (int i = 0; i < save_keys; ++i) s.set(key_name(i), stored_value::of_number(generation));
        s.commit();
    }
    // _exit skips destructors, exit handlers and the flushing of buffers copied from the parent,
    // which would otherwise print test output twice. Status 3 means the store reported something,
    // 4 that the time ran out.
    _exit(logged ? 3 : 4);
}

TEST_F(sqlite_store_test, a_save_killed_midway_leaves_one_whole_generation) {
    constexpr int rounds = 100;
    std::mt19937 rng(1234);
    // Up to 30 ms per round, so a hundred rounds sleep for at most three seconds. The seed fixes
    // the delays, but where a kill lands in a commit still depends on the machine.
    std::uniform_int_distribution<int> delay_us(0, 30000);
    fs::create_directories(folder);
    double last = 0;
    int rounds_with_a_journal = 0;
    for (int round = 0; round < rounds; ++round) {
        // No store is open in the parent at this point, because the one from the previous round
        // ended with the loop body. SQLite connections must not be carried across a fork.
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) save_generations(folder);
        std::this_thread::sleep_for(std::chrono::microseconds(delay_us(rng)));
        kill(child, SIGKILL);
        int status = 0;
        // Waiting comes before the store is opened, so the writer is really gone and its file
        // locks are released.
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the writer stopped by itself with status " << status;
        // Has to be looked at before open(), because SQLite rolls an unfinished transaction back
        // when the save is next read and removes the journal.
        if (fs::exists(folder / "aca.sqlite-journal")) ++rounds_with_a_journal;

        auto s = open();
        stored_value first = s->get(key_name(0));
        // 0 means that no save has finished yet, and then each key must be absent. Otherwise each
        // key must hold the same generation as key_0.
        double generation = first.is_number() ? first.number : 0;
        for (int i = 0; i < save_keys; ++i) {
            stored_value v = s->get(key_name(i));
            if (generation == 0)
                ASSERT_EQ(v.k, kind::absent) << "round " << round << ", " << key_name(i);
            else
                ASSERT_TRUE(v.is_number() && v.number == generation)
                    << "round " << round << ", " << key_name(i) << " is " << describe(v) << ", "
                    << key_name(0) << " is " << generation;
        }
        // If the last round ended at 12, this one may show 12 again, when the kill came before a
        // commit finished, or more, but never 11.
        ASSERT_GE(generation, last) << "round " << round << " lost a finished save";
        last = generation;
    }
    // These two checks are about the test itself: without a finished save and at least one
    // interrupted commit, the rounds above would have proved nothing.
    EXPECT_GT(last, 0) << "no save finished before a kill";
    EXPECT_GT(rounds_with_a_journal, 0) << "no kill landed inside a commit";
    EXPECT_TRUE(log.empty()) << log.front();
    EXPECT_FALSE(fs::exists(aside(1)));
}

}  // namespace

namespace {

// A save that cannot be written, for the reason each case gives, stays in memory, is reported
// once, and is written whole by the first commit after the obstacle has gone.
TEST_F(sqlite_store_test, a_store_that_cannot_be_written_keeps_the_loaded_save_and_writes_it_later) {
    write_save();
    // Another copy of the game in the middle of a write of its own, holding the file.
    {
        sqlite3* other = nullptr;
        ASSERT_EQ(sqlite3_open(file().c_str(), &other), SQLITE_OK);
        // BEGIN IMMEDIATE takes the write lock at once but still lets others read. The store can
        // load the save while its commit is refused.
        ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
        auto s = open();
        EXPECT_TRUE(same_value(s->get(key_name(2)), stored_value::of_number(2))) << "read while locked";
        s->set("energy", stored_value::of_number(4));
        s->commit();
        EXPECT_EQ(log.size(), 1u);
        EXPECT_NE(log.front().find("kept in memory"), std::string::npos) << log.front();
        EXPECT_EQ(s->get("energy").number, 4);
        sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
        sqlite3_close(other);
        // The lock is gone now, so this commit must write gems together with the energy value that
        // the earlier commit could not save.
        s->set("gems", stored_value::of_number(3));
        s->commit();
    }
    EXPECT_EQ(open()->get("energy").number, 4);
    EXPECT_EQ(open()->get("gems").number, 3);
    EXPECT_EQ(log.size(), 1u) << log.back();

    // A full disk, as a file-size limit makes one: writes fail with EFBIG once SIGXFSZ is ignored.
    pid_t child = fork();
    // The limit and the ignored signal apply to a whole process, so they are set in a child and
    // cannot affect later tests. No store is open in the parent at the fork.
    ASSERT_GE(child, 0);
    if (child == 0) {
        signal(SIGXFSZ, SIG_IGN);
        int lines = 0;
        // The child has its own copy of memory, so lines added to the fixture's log would never
        // reach the parent. It counts them locally and reports through its exit status.
        store::sqlite_store s(folder, [&](const std::string&) { ++lines; });
        rlimit limit{};
        getrlimit(RLIMIT_FSIZE, &limit);
        rlimit small = limit;
        // The limit equals the present size of the save, so a write that makes the file longer
        // fails while rewriting existing pages still works.
        small.rlim_cur = static_cast<rlim_t>(fs::file_size(file()));
        setrlimit(RLIMIT_FSIZE, &small);
        // The keys alone come to about 42,700 bytes, more than ten pages of 4096, so this commit
        // cannot fit without the file growing.
        for (int i = 0; i < 400; ++i)
            s.set("big_" + std::to_string(i) + std::string(100, 'x'), stored_value::of_number(i));
        s.commit();
        s.commit();
        bool kept = s.get("big_7" + std::string(100, 'x')).number == 7;
        // Only the soft limit was lowered, so the process may raise it again without special
        // rights. The third commit then has room to write what the first two could not.
        setrlimit(RLIMIT_FSIZE, &limit);
        s.commit();
        _exit(lines == 1 && kept ? 0 : 1);
    }
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status)) << "killed by signal " << WTERMSIG(status);
    EXPECT_EQ(WEXITSTATUS(status), 0) << "the failure was not reported once, or the values were lost";
    auto s = open();
    // Read by the parent from the file, which proves that the child's last commit really wrote the
    // values and did not just keep them in memory.
    EXPECT_EQ(s->get("big_399" + std::string(100, 'x')).number, 399);
    EXPECT_EQ(s->get("energy").number, 4);
    EXPECT_FALSE(fs::exists(aside(1)));
}

}  // namespace

namespace {

// What the store holds equals `expected` on every key of `written`: readable values as written,
// the rest absent.
void expect_values(store::sqlite_store& s, const std::map<std::string, stored_value>& written,
                   const std::map<std::string, stored_value>& expected, const std::string& when) {
    // Counts all mismatches but prints only the first five, so a badly broken store does not flood
    // the output with thousands of keys. The total is checked at the end.
    int wrong = 0;
    for (const auto& [key, v] : written) {
        auto it = expected.find(key);
        stored_value want = it == expected.end() ? stored_value{} : it->second;
        if (!same_value(s.get(key), want) && ++wrong <= 5)
            ADD_FAILURE() << when << ": " << key << " is " << describe(s.get(key)) << ", expected "
                          << describe(want);
    }
    EXPECT_EQ(wrong, 0) << when;
}

class sqlite_store_salvage : public sqlite_store_test,
                             public ::testing::WithParamInterface<damaged_save::where> {};

// Every row on a page the damage spared is read, wherever it lies: after a damaged leaf, below a
// damaged interior page, or with the file's header and schema gone.
TEST_P(sqlite_store_salvage, reads_every_row_the_damage_spared) {
    fs::create_directories(folder);
    const auto save = damaged_save::make(folder, 5000, GetParam());
    ASSERT_FALSE(save.damaged_bytes.empty());
    // The rows that the damage destroyed. The bounds below check the case itself: a wrecked middle
    // leaf must cost something, and no case may cost 200 rows or more.
    const std::size_t lost = save.written.size() - save.readable.size();
    if (GetParam() == damaged_save::where::middle_leaf) {
        EXPECT_GT(lost, 0u);
        EXPECT_TRUE(save.readable.count("thereIsSave")) << "the flag of a save lies after the damage";
    }
    EXPECT_LT(lost, 200u);
    {
        auto s = open();
        expect_values(*s, save.written, save.readable, "first start");
        ASSERT_EQ(log.size(), 1u);
        EXPECT_NE(log.front().find(aside(1).string()), std::string::npos) << log.front();
        EXPECT_TRUE(read_bytes(aside(1)) == save.damaged_bytes)
            << "the set-aside file differs from the damaged one";
        // The new file is built under this name during a carry-over, so it must be gone once the
        // values have become the save.
        EXPECT_FALSE(fs::exists(folder / "aca.sqlite.carry"));
    }
    auto s = open();
    // The second start must read the same rows from the new file alone, with no second report and
    // no second set-aside file.
    expect_values(*s, save.written, save.readable, "next start");
    EXPECT_EQ(log.size(), 1u) << "the new file is a healthy save: " << log.back();
    EXPECT_FALSE(fs::exists(aside(2)));
}

INSTANTIATE_TEST_SUITE_P(pages, sqlite_store_salvage,
                         ::testing::Values(damaged_save::where::middle_leaf, damaged_save::where::interior,
                                           damaged_save::where::first_page),
                         [](const auto& info) {
                             switch (info.param) {
                                 case damaged_save::where::middle_leaf:
                                     return std::string("middle_leaf");
                                 case damaged_save::where::interior:
                                     return std::string("interior");
                                 default:
                                     return std::string("first_page");
                             }
                         });

// A row whose size claims more than SQLite reads ("string or blob too big") is damage like any
// other: the file is set aside once, every other row carried over, and the game saves again.
TEST_F(sqlite_store_test, a_row_too_big_to_read_is_damage_repaired_once) {
    fs::create_directories(folder);
    auto save = damaged_save::make(folder, 3000, damaged_save::where::middle_leaf);
    // In place of the destroyed page, a leaf with one cell claiming 2^30 bytes of payload.
    std::string bytes = read_bytes(file());
    std::size_t page = 0;
    // Pages are numbered from 1, so page n begins at (n - 1) * page_size. The search starts at
    // page 2 and stops at the first page beginning with the filler byte, which is not a valid type
    // for a b-tree page.
    for (std::size_t n = 2; n * damaged_save::page_size <= bytes.size() && page == 0; ++n)
        if (bytes[(n - 1) * damaged_save::page_size] == '\x5a') page = n;
    ASSERT_NE(page, 0u);
    std::string leaf(damaged_save::page_size, '\0');
    const std::size_t cell = 200;
    leaf[0] = 10;  // index leaf
    leaf[4] = 1;   // one cell
    // The page header holds the start of the cell area in bytes 5 and 6, and the first cell
    // pointer follows in bytes 8 and 9, high byte first. For 200 that is 0 and 200 in both places.
    leaf[5] = static_cast<char>(cell >> 8), leaf[6] = static_cast<char>(cell & 0xff);
    leaf[8] = static_cast<char>(cell >> 8), leaf[9] = static_cast<char>(cell & 0xff);
    // Built from a list of characters, so the zero byte at the end counts as part of the string; a
    // plain literal would stop before it.
    const std::string size = {'\x84', '\x80', '\x80', '\x80', '\x00'};  // 2^30
    // Its record: the key "a", the kind "number" and a blob of the rest, on overflow pages.
    const std::string record = {'\x08', '\x0f', '\x19', '\x87', '\xff', '\xff', '\xff', '\x6e',
                                'a',    'n',    'u',    'm',    'b',    'e',    'r'};
    leaf.replace(cell, size.size(), size);
    leaf.replace(cell + size.size(), record.size(), record);
    // The new leaf is exactly one page long, so the file keeps its length and the other pages keep
    // their places.
    bytes.replace((page - 1) * damaged_save::page_size, damaged_save::page_size, leaf);
    write_bytes(file(), bytes);
    {
        sqlite3* db = nullptr;
        sqlite3_open(file().c_str(), &db);
        sqlite3_extended_result_codes(db, 1);
        sqlite3_stmt* s = nullptr;
        sqlite3_prepare_v2(db, "SELECT key, kind, value FROM entries", -1, &s, nullptr);
        int rc;
        // Steps through the rows with SQLite alone until it stops. This proves that the file
        // really triggers the size error and not some other kind of damage.
        while ((rc = sqlite3_step(s)) == SQLITE_ROW) {
        }
        // The extended codes carry detail in their higher bits; the mask leaves the primary code
        // to compare.
        EXPECT_EQ(rc & 0xff, SQLITE_TOOBIG)
            << "the case needs a file SQLite finds too big: " << sqlite3_errstr(rc);
        sqlite3_finalize(s);
        sqlite3_close(db);
    }
    {
        auto s = open();
        expect_values(*s, save.written, save.readable, "first start");
        ASSERT_EQ(log.size(), 1u);
        EXPECT_NE(log.front().find(aside(1).string()), std::string::npos) << log.front();
        // Saving and reopening shows that the repair is done once: the second start reads the new
        // value and adds no line to the log.
        s->set("gems", stored_value::of_number(43));
        s->commit();
    }
    auto s = open();
    EXPECT_EQ(s->get("gems").number, 43);
    EXPECT_EQ(log.size(), 1u) << log.back();
}

// A journal or WAL file of another database lies beside a good save (a backup restored over a
// save whose last commit was cut short): it is set aside as it is and the save opens whole.
// The game's own journal and WAL are still played into the save.
TEST_F(sqlite_store_test, a_journal_or_wal_beside_the_save_is_played_only_when_it_belongs) {
    for (const char* suffix : {"-journal", "-wal"}) {
        const bool wal = std::string(suffix) == "-wal";
        SCOPED_TRACE(suffix);
        fs::remove_all(folder);
        write_save();
        log.clear();
        // Another program's database, caught in the middle of its work: its journal (synchronous
        // off, so every page in it is played), or its WAL before any checkpoint.
        const fs::path other = root / "other.db";
        fs::remove(other);
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(other.c_str(), &db), SQLITE_OK);
        sqlite3_exec(db, wal ? "PRAGMA journal_mode=WAL" : "PRAGMA synchronous=OFF", nullptr, nullptr,
                     nullptr);
        // Leaves four rows, with points 3, 4, 5 and 6, so the other database has pages of its own
        // that would do harm if played into the save.
        ASSERT_EQ(
            sqlite3_exec(db,
                         "CREATE TABLE scores(name TEXT, points INTEGER);"
                         "INSERT INTO scores VALUES('ann', 3); INSERT INTO scores SELECT name, points + 1 "
                         "FROM scores; INSERT INTO scores SELECT name, points + 2 FROM scores;",
                         nullptr, nullptr, nullptr),
            SQLITE_OK);
        if (!wal)
            sqlite3_exec(db, "BEGIN; UPDATE scores SET points = 0; CREATE TABLE more(x);", nullptr, nullptr,
                         nullptr);
        const fs::path side = with_suffix_of(other, suffix);
        ASSERT_TRUE(fs::exists(side));
        // The copy is taken while the other connection is open, since closing it would remove the
        // journal or fold the WAL back. Under this name SQLite takes it for the save's own, for
        // example aca.sqlite-wal.
        fs::copy_file(side, with_suffix_of(file(), suffix));
        const std::string stray = read_bytes(side);
        sqlite3_close(db);  // rolls its transaction back, or checkpoints its WAL: none of ours

        {
            auto s = open();
            for (int i = 0; i < save_keys; ++i)
                ASSERT_TRUE(same_value(s->get(key_name(i)), saved_value(i))) << key_name(i);
            ASSERT_EQ(log.size(), 1u);
            const fs::path kept = with_suffix_of(file(), std::string(suffix) + ".stray-1");
            EXPECT_NE(log.front().find(kept.string()), std::string::npos) << log.front();
            EXPECT_TRUE(read_bytes(kept) == stray) << "the stray file is kept as it was";
            // The file must be gone from the name SQLite looks at; otherwise a later open could
            // still play it into the save.
            EXPECT_FALSE(fs::exists(with_suffix_of(file(), suffix)));
            s->set("energy", stored_value::of_number(10));
            s->commit();
        }
        auto s = open();
        EXPECT_EQ(s->get("energy").number, 10);
        EXPECT_TRUE(same_value(s->get(key_name(4)), saved_value(4)));
        EXPECT_EQ(log.size(), 1u) << log.back();
    }

    // The save's own WAL, left by a program that changed a value and was stopped before it folded
    // the WAL back: the change is read.
    fs::remove_all(folder);
    write_save();
    log.clear();
    const fs::path copy = root / "copy";
    fs::create_directories(copy);
    {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(file().c_str(), &db), SQLITE_OK);
        sqlite3_exec(db, "PRAGMA journal_mode=WAL; UPDATE entries SET value = 99 WHERE key = 'key_2';",
                     nullptr, nullptr, nullptr);
        // Both files are copied before the close, because the last connection to close folds the
        // WAL into the database and deletes it. The copy therefore looks like the folder of a
        // program that was stopped.
        fs::copy_file(file(), copy / "aca.sqlite");
        fs::copy_file(with_suffix_of(file(), "-wal"), copy / "aca.sqlite-wal");
        sqlite3_close(db);
    }
    // open() now works on the copy, where the 99 has to come from the WAL; the original save has
    // had its WAL folded back in by the close above.
    folder = copy;
    auto s = open();
    EXPECT_EQ(s->get(key_name(2)).number, 99);
    EXPECT_TRUE(same_value(s->get(key_name(3)), saved_value(3)));
    EXPECT_TRUE(log.empty()) << log.front();
    for (const auto& entry : fs::directory_iterator(folder))
        EXPECT_EQ(entry.path().string().find("stray"), std::string::npos) << entry.path();
}

// A carry-over cut short is known by its own new file beside the save, never by how many values
// files hold: whole, it becomes the save; half-made, the carry-over starts again from the damaged
// save; an old damaged file never brings back what a save no longer holds.
TEST_F(sqlite_store_test, a_carry_over_cut_short_is_finished_by_the_next_start) {
    const fs::path carry = folder / "aca.sqlite.carry";
    fs::create_directories(folder);
    auto save = damaged_save::make(folder, 2000);
    const std::string damaged = read_bytes(file());

    // Whole: the values are in it, the damaged save is still in its place, or already aside.
    for (bool damaged_in_place : {true, false}) {
        SCOPED_TRACE(damaged_in_place ? "damaged save in place" : "damaged save already aside");
        fs::remove_all(folder);
        fs::create_directories(folder);
        write_bytes(file(), damaged);
        { open(); }
        ASSERT_TRUE(fs::exists(aside(1)));
        // Puts the finished new file back under its working name, as if it had not yet become the
        // save. The next line also returns the damaged file to its place in the case where it had
        // not been moved aside either.
        fs::rename(file(), carry);
        if (damaged_in_place) fs::rename(aside(1), file());
        log.clear();
        auto s = open();
        expect_values(*s, save.written, save.readable, "after the finish");
        ASSERT_EQ(log.size(), 1u);
        EXPECT_NE(log.front().find("cut short"), std::string::npos) << log.front();
        EXPECT_TRUE(read_bytes(aside(1)) == damaged);
        EXPECT_FALSE(fs::exists(carry));
        // Finishing must reuse the work already done: the damaged file ends up aside once, under
        // number 1, in both cases.
        EXPECT_FALSE(fs::exists(aside(2)));
    }

    // Half-made: blank, or with the journal of its one transaction, which rolls it back to nothing.
    for (bool with_journal : {false, true}) {
        SCOPED_TRACE(with_journal ? "carry file with a journal" : "blank carry file");
        fs::remove_all(folder);
        fs::create_directories(folder);
        write_bytes(file(), damaged);
        if (with_journal) {
            // What a kill inside its one transaction leaves: pages spilled into it, and its journal.
            const fs::path making = root / "aca.sqlite.carry";
            sqlite3* db = nullptr;
            ASSERT_EQ(sqlite3_open(making.c_str(), &db), SQLITE_OK);
            ASSERT_EQ(sqlite3_exec(
                          db,
                          "PRAGMA cache_size=2; BEGIN; CREATE TABLE entries(key TEXT PRIMARY KEY NOT NULL, "
                          "kind TEXT NOT NULL, value) WITHOUT ROWID; WITH RECURSIVE c(i) AS (SELECT 1 UNION "
                          "ALL SELECT i + 1 FROM c WHERE i < 3000) INSERT INTO entries SELECT 'k' || i, "
                          "'number', i FROM c;",
                          nullptr, nullptr, nullptr),
                      SQLITE_OK);
            ASSERT_TRUE(fs::exists(with_suffix_of(making, "-journal")));
            fs::copy_file(making, carry);
            fs::copy_file(with_suffix_of(making, "-journal"), with_suffix_of(carry, "-journal"));
            sqlite3_close(db);
        } else {
            write_bytes(carry, "");
        }
        log.clear();
        auto s = open();
        expect_values(*s, save.written, save.readable, "after the new carry-over");
        // The half-made file is set aside, not deleted: the game cannot tell it made it.
        ASSERT_EQ(log.size(), 2u);
        EXPECT_NE(log.front().find("set aside as " + with_suffix_of(carry, ".stray-1").string()),
                  std::string::npos)
            << log.front();
        EXPECT_TRUE(fs::exists(with_suffix_of(carry, ".stray-1")));
        EXPECT_TRUE(read_bytes(aside(1)) == damaged);
        EXPECT_FALSE(fs::exists(carry));
    }

    // An older, bigger damaged file beside a healthy save changes nothing, before or after Delete.
    {
        // The folder is the one left by the last turn above: a healthy save with the damaged file
        // still at aside(1).
        auto s = open();
        s->clear();
    }
    log.clear();
    // The first start finds nothing after the clear and saves gems; the second finds gems and
    // nothing else. If values were taken from the set-aside file, the two absent keys would come
    // back.
    for (int start = 0; start < 2; ++start) {
        auto s = open();
        EXPECT_EQ(s->get("thereIsSave").k, kind::absent);
        EXPECT_EQ(s->get("extra_000100").k, kind::absent);
        if (start == 1) {
            EXPECT_EQ(s->get("gems").number, 1);
        }
        EXPECT_TRUE(log.empty()) << log.front();
        s->set("gems", stored_value::of_number(1));
        s->commit();
    }
    EXPECT_TRUE(read_bytes(aside(1)) == damaged);
    EXPECT_FALSE(fs::exists(aside(2)));
}

// Damage that shows only when a commit writes (the disk failed under a running game): what the
// run holds moves into a new file at once, and the game keeps saving.
TEST_F(sqlite_store_test, damage_found_by_a_commit_carries_the_run_into_a_new_file) {
    fs::create_directories(folder);
    auto s = open();
    // Adding 100000 gives all the numbers six digits, so the keys sort in numeric order, from
    // extra_100000 to extra_102999, and the rows spread evenly over the pages.
    for (int i = 0; i < 3000; ++i) s->set("extra_" + std::to_string(100000 + i), stored_value::of_number(i));
    s->commit();
    std::string bytes = read_bytes(file());
    ASSERT_GT(bytes.size(), 8 * 4096u);
    // Every table page but the first two wrecked behind the store's back, and the file's change
    // counter moved on, as any other writer does, so that the store reads the pages again.
    for (std::size_t at = 2 * 4096; at + 4096 <= bytes.size(); at += 4096)
        std::fill(bytes.begin() + at, bytes.begin() + at + 4096, '\x5a');
    // The change counter takes bytes 24 to 27 of the header, high byte first, so this raises its
    // lowest byte. SQLite compares the counter when it locks the file and drops its cached pages
    // if it has moved.
    ++bytes[27];
    {
        // Opened for reading and writing, the file is not truncated, so the running store keeps
        // the same file and never sees it empty.
        std::fstream out(file(), std::ios::binary | std::ios::in | std::ios::out);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }
    // Every seventh key changes, 429 in all, spread over the whole table, so the commit has to
    // visit wrecked pages.
    for (int i = 0; i < 3000; i += 7)
        s->set("extra_" + std::to_string(100000 + i), stored_value::of_number(-i));
    s->commit();
    // The one commit has to find the damage, set the file aside and save the run, all with a
    // single report.
    ASSERT_EQ(log.size(), 1u);
    EXPECT_NE(log.front().find(aside(1).string()), std::string::npos) << log.front();
    s->set("gems", stored_value::of_number(5));
    s->commit();
    s.reset();
    s = open();
    // Key 7 must read -7 and key 8 must read 8. Most of the unchanged rows were on wrecked pages,
    // so they can only have come from the values the running store held in memory.
    for (int i = 0; i < 3000; ++i)
        ASSERT_EQ(s->get("extra_" + std::to_string(100000 + i)).number, i % 7 == 0 ? -i : i) << i;
    EXPECT_EQ(s->get("gems").number, 5);
    EXPECT_EQ(log.size(), 1u) << log.back();
}

}  // namespace
