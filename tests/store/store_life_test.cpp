// The store beside other programs: a second copy of the game that only reads, a file another
// program holds while the game opens it, and the lock that tells the copies apart.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <thread>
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

// Delete while another program holds the file: nothing is said to be deleted that is not, a mark
// beside the save keeps the delete, and the rows go as soon as the file is free: at the end of the
// run if it comes free in time, else at the next start, before anything is read.
TEST_F(store_life, a_delete_on_a_held_file_is_finished_when_it_is_free) {
    const fs::path mark = folder / "aca.sqlite.delete";
    for (bool free_before_the_end : {true, false}) {
        SCOPED_TRACE(free_before_the_end ? "freed while the run ends" : "held past the end");
        fs::remove_all(folder);
        log.clear();
        {
            auto s = open();
            s->set("gems", stored_value::of_number(55));
            ASSERT_TRUE(s->commit());
        }
        sqlite3* holder = nullptr;
        ASSERT_EQ(sqlite3_open((folder / "aca.sqlite").c_str(), &holder), SQLITE_OK);
        auto s = open();
        ASSERT_EQ(sqlite3_exec(holder, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
        s->clear();
        EXPECT_FALSE(s->cleared());
        EXPECT_TRUE(fs::is_regular_file(mark));
        EXPECT_EQ(lines_with("the delete finishes"), 1u);
        std::thread release;
        if (free_before_the_end)
            release = std::thread([holder] {
                std::this_thread::sleep_for(std::chrono::milliseconds(500));
                sqlite3_exec(holder, "ROLLBACK", nullptr, nullptr, nullptr);
            });
        s.reset();
        if (release.joinable()) release.join();
        EXPECT_EQ(lines_with("Game deleted."), free_before_the_end ? 1u : 0u);
        EXPECT_EQ(fs::exists(mark), !free_before_the_end);
        sqlite3_exec(holder, "ROLLBACK", nullptr, nullptr, nullptr);
        sqlite3_close(holder);

        log.clear();
        auto next = open();
        EXPECT_EQ(next->get("gems").k, stored_value::kind::absent);
        EXPECT_FALSE(fs::exists(mark));
        EXPECT_EQ(lines_with("the delete of the last run is finished"), free_before_the_end ? 0u : 1u);
        next.reset();
        EXPECT_EQ(open()->get("gems").k, stored_value::kind::absent) << "the rows are gone from the file";
    }
}

// The lock another process takes on `folder`, as a second copy of the game would, in a child
// that is stopped if it takes too long (nothing may wait on the lock file, a pipe included).
store::store_lock::state lock_in_another_process(const fs::path& folder) {
    pid_t child = fork();
    if (child == 0) {
        alarm(60);
        _exit(static_cast<int>(store::store_lock(folder).status()));
    }
    int status = 0;
    waitpid(child, &status, 0);
    if (!WIFEXITED(status)) return store::store_lock::state::unavailable;
    return static_cast<store::store_lock::state>(WEXITSTATUS(status));
}

// A cleaner removes the lock file while the game runs, or puts another file in its place: a
// second copy still finds the save held.
TEST_F(store_life, a_removed_or_replaced_lock_file_lets_no_second_writer_in) {
    store::store_lock first(folder);
    ASSERT_EQ(first.status(), store::store_lock::state::held);
    const fs::path lock_file = folder / store::store_lock::file_name;
    fs::remove(lock_file);
    EXPECT_EQ(lock_in_another_process(folder), store::store_lock::state::held_elsewhere);
    std::ofstream(lock_file) << "";
    EXPECT_EQ(lock_in_another_process(folder), store::store_lock::state::held_elsewhere);
}

// A lock file that cannot be used for any reason but another copy holding it makes the copy
// read-only, with the reason to say; none of them makes it wait.
TEST_F(store_life, a_lock_file_that_cannot_be_used_refuses_the_lock_at_once) {
    const fs::path lock_file = folder / store::store_lock::file_name;
    struct lock_case {
        const char* what;
        std::function<void()> make;
        bool as_root_too;
    } cases[] = {
        {"a pipe", [&] { ASSERT_EQ(::mkfifo(lock_file.c_str(), 0644), 0); }, true},
        {"a folder", [&] { fs::create_directory(lock_file); }, true},
        {"a link to nowhere", [&] { fs::create_symlink(folder / "nowhere", lock_file); }, true},
        {"a link to itself", [&] { fs::create_symlink(lock_file, lock_file); }, true},
        {"a link to a file",
         [&] {
             std::ofstream(folder / "elsewhere") << "";
             fs::create_symlink(folder / "elsewhere", lock_file);
         },
         true},
        {"a file no one may read",
         [&] {
             std::ofstream(lock_file) << "";
             fs::permissions(lock_file, fs::perms::none);
         },
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        if (!c.as_root_too && geteuid() == 0) continue;  // root reads it anyway
        fs::remove_all(folder);
        fs::create_directories(folder);
        c.make();
        EXPECT_EQ(lock_in_another_process(folder), store::store_lock::state::refused);
        store::store_lock here(folder);
        EXPECT_EQ(here.status(), store::store_lock::state::refused);
        EXPECT_NE(here.why().find(lock_file.string()), std::string::npos) << here.why();
        EXPECT_FALSE(fs::exists(folder / "nowhere"));
        std::error_code ec;
        fs::permissions(lock_file, fs::perms::owner_all, ec);
    }
}

}  // namespace
