// The store beside other programs: a second copy of the game that only reads, a file another
// program holds while the game opens it, and the lock that tells the copies apart.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "store/sqlite_store.h"
#include "store/store_lock.h"
#include "support/run_game.h"

namespace {

namespace fs = std::filesystem;
using platform::stored_value;
using access = store::sqlite_store::access;

// Gives a test its own temporary folder and the lines its stores log. `dir` must stay declared
// before `folder`, which is built from its path. "save" is not made here: the store or the lock
// under test has to create it.
struct store_life : ::testing::Test {
    temp_dir dir;
    fs::path folder = dir.path / "save";
    std::vector<std::string> log;

    std::unique_ptr<store::sqlite_store> open(access how = access::read_write) {
        return std::make_unique<store::sqlite_store>(
            folder, [this](const std::string& line) { log.push_back(line); }, how);
    }
    // A snapshot by name and content, so comparing two shows an added, removed or altered file
    // alike, side files included. The folder must exist, or the iterator throws.
    std::map<std::string, std::string> files() const {
        std::map<std::string, std::string> out;
        for (auto& e : fs::directory_iterator(folder))
            out[e.path().filename().string()] = read_text(e.path());
        return out;
    }
    std::size_t lines_with(const std::string& words) const {
        return std::count_if(log.begin(), log.end(),
                             [&](const std::string& l) { return l.find(words) != std::string::npos; });
    }
};

TEST_F(store_life, a_read_only_store_reads_the_save_and_writes_nothing_whatever_the_file) {
    {
        // This scope closes the writing store before the snapshot, so what it does on closing
        // cannot be taken for a change made by the reader.
        auto s = open();
        s->set("gems", stored_value::of_number(40));
        ASSERT_TRUE(s->commit());
    }
    const auto saved = files();
    auto s = open(access::read_only);
    EXPECT_FALSE(s->writable());
    EXPECT_EQ(s->get("gems").number, 40);
    s->set("gems", stored_value::of_number(77));
    EXPECT_FALSE(s->commit()) << "a commit that writes nothing says so";
    EXPECT_EQ(s->get("gems").number, 77) << "the copy plays on with its own values";
    s->clear();
    // Closed before the comparison, so a write made by the destructor would show too.
    s.reset();
    EXPECT_TRUE(files() == saved);

    // A damaged file is left for the copy that holds it to repair.
    std::ofstream(folder / "aca.sqlite", std::ios::binary | std::ios::trunc) << std::string(4096, 'x');
    const auto damaged = files();
    s = open(access::read_only);
    s->set("gems", stored_value::of_number(5));
    s->commit();
    s.reset();
    EXPECT_TRUE(files() == damaged) << "nothing set aside, nothing carried over";

    // No save at all: none is made.
    fs::remove(folder / "aca.sqlite");
    s = open(access::read_only);
    s->set("gems", stored_value::of_number(5));
    s->commit();
    s.reset();
    EXPECT_FALSE(fs::exists(folder / "aca.sqlite"));
}

TEST_F(store_life, a_file_held_elsewhere_is_read_once_free_and_a_commit_meanwhile_waits_for_it) {
    {
        auto s = open();
        s->set("gems", stored_value::of_number(55));
        ASSERT_TRUE(s->commit());
    }
    sqlite3* holder = nullptr;
    ASSERT_EQ(sqlite3_open((folder / "aca.sqlite").c_str(), &holder), SQLITE_OK);
    // EXCLUSIVE takes the lock at this statement rather than at a first write, so the file is held
    // before the store opens it.
    ASSERT_EQ(sqlite3_exec(holder, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);

    auto s = open();
    EXPECT_FALSE(s->readable());
    EXPECT_EQ(s->get("gems").k, stored_value::kind::absent) << "nothing of the save is known yet";
    s->set("game_rated", stored_value::of_flag(true));
    EXPECT_FALSE(s->commit());
    EXPECT_FALSE(s->commit());
    EXPECT_EQ(lines_with("held by another program; the game reads it"), 1u);
    EXPECT_EQ(lines_with("written once it is free"), 1u) << "said once, however many saves wait";

    sqlite3_exec(holder, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(holder);
    // The same store is asked again, without reopening: 55 must come from the file, and the staged
    // flag must survive that read.
    EXPECT_TRUE(s->readable());
    EXPECT_EQ(s->get("gems").number, 55) << "the save, not a blank one";
    EXPECT_TRUE(s->get("game_rated").is_true()) << "what was staged meanwhile stands over it";
    s->set("gems", stored_value::of_number(60));
    EXPECT_TRUE(s->commit());
    // Closing first means the next store's values come from the file, not from this one's memory.
    s.reset();
    auto again = open();
    EXPECT_EQ(again->get("gems").number, 60);
    EXPECT_TRUE(again->get("game_rated").is_true());
}

TEST_F(store_life, one_lock_holds_a_folder_until_it_is_let_go) {
    auto first = std::make_unique<store::store_lock>(folder);
    EXPECT_EQ(first->status(), store::store_lock::state::held);
    const auto made = files();
    {
        // Both locks live in one process, so a lock owned by the process as a whole, as POSIX
        // record locks are, would be granted here and fail the test.
        store::store_lock second(folder);
        EXPECT_EQ(second.status(), store::store_lock::state::held_elsewhere);
    }
    EXPECT_TRUE(files() == made) << "the copy that finds it held changes nothing";
    first.reset();
    // A temporary lock lasts to the end of its statement, long enough to read the status, and then
    // lets the folder go.
    EXPECT_EQ(store::store_lock(folder).status(), store::store_lock::state::held);

    // A path that cannot be a folder has to be told apart from a folder another copy holds.
    std::ofstream(dir.path / "a_file") << "not a folder";
    EXPECT_EQ(store::store_lock(dir.path / "a_file").status(), store::store_lock::state::unavailable);
}

}  // namespace
