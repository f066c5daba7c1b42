// The files in and beside the save folder as players' machines leave them: a library built
// without secure delete, journals of other runs, lock files that are gone or are no files at all,
// files the game did not make.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "store/salvage.h"
#include "store/sqlite_store.h"
#include "support/damaged_save.h"

namespace {

namespace fs = std::filesystem;
using platform::stored_value;

struct store_files_test : ::testing::Test {
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "lane-store-files-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        folder = pattern;
        file = folder / "aca.sqlite";
    }
    void TearDown() override {
        sqlite3_reset_auto_extension();
        std::error_code ec;
        fs::permissions(folder, fs::perms::owner_all, fs::perm_options::add, ec);
        fs::remove_all(folder, ec);
    }
    std::unique_ptr<store::sqlite_store> open(
        store::sqlite_store::access how = store::sqlite_store::access::read_write) {
        return std::make_unique<store::sqlite_store>(
            folder, [this](const std::string& line) { log.push_back(line); }, how);
    }
    fs::path beside(const std::string& suffix) const { return fs::path(file) += suffix; }
    std::vector<std::string> names() const {
        std::vector<std::string> out;
        for (const auto& e : fs::directory_iterator(folder)) out.push_back(e.path().filename().string());
        std::sort(out.begin(), out.end());
        return out;
    }

    fs::path folder, file;
    std::vector<std::string> log;
};

// Every connection a library opens starts without secure delete, as a build of SQLite made
// without SQLITE_SECURE_DELETE does (the browser's, say).
int without_secure_delete(sqlite3* db, char**, const sqlite3_api_routines*) {
    sqlite3_exec(db, "PRAGMA secure_delete=0", nullptr, nullptr, nullptr);
    return SQLITE_OK;
}

// Delete, then damage to the file's first page: the salvage reads every page no tree reaches, and
// the wiped values must not be on any of them.
TEST_F(store_files_test, a_deleted_value_stays_deleted_after_damage_whatever_the_library) {
    sqlite3_auto_extension(reinterpret_cast<void (*)()>(without_secure_delete));
    {
        auto s = open();
        s->set("gems", stored_value::of_number(888));
        char name[32];
        for (int i = 0; i < 3000; ++i) {
            std::snprintf(name, sizeof name, "wiped_%06d", i);
            s->set(name, stored_value::of_number(i));
        }
        ASSERT_TRUE(s->commit());
        s->clear();
        s->set("gems", stored_value::of_number(5));
        ASSERT_TRUE(s->commit());
    }
    std::string bytes = damaged_save::file_bytes(file);
    ASSERT_GT(bytes.size(), 4096u);
    // The free list's place in the header, and the schema.
    std::fill(bytes.begin() + 32, bytes.begin() + 40, '\x5a');
    std::fill(bytes.begin() + 100, bytes.begin() + 4096, '\x5a');
    damaged_save::write_file_bytes(file, bytes);

    auto s = open();
    EXPECT_EQ(s->get("gems").number, 5);
    EXPECT_EQ(s->get("wiped_000001").k, stored_value::kind::absent);
    EXPECT_EQ(s->get("wiped_002999").k, stored_value::kind::absent);
}

constexpr int save_keys = 112;
constexpr unsigned char journal_magic[] = {0xd9, 0xd5, 0x05, 0xf9, 0x20, 0xa1, 0x63, 0xd7};

std::string key_name(int i) {
    return "key_" + std::to_string(i);
}

// Runs in a forked child: saves generation after generation until it is killed.
[[noreturn]] void save_generations(const fs::path& folder) {
    store::sqlite_store s(folder, {});
    const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    for (double generation = 1000; std::chrono::steady_clock::now() < give_up; ++generation) {
        for (int i = 0; i < save_keys; ++i) s.set(key_name(i), stored_value::of_number(generation));
        s.commit();
    }
    _exit(4);
}

// Runs `what` in a child that is killed if it takes longer than a few seconds (the whole machine
// loaded four times over included): true when it ended by itself with status 0.
bool ends_in_time(const std::function<bool()>& what) {
    pid_t child = fork();
    if (child == 0) {
        alarm(60);
        _exit(what() ? 0 : 1);
    }
    int status = 0;
    waitpid(child, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// The player's backup put back over the save, with the journal of a later run killed in the middle
// of a save still beside it: the journal was written for another state of the file, and playing it
// would mix that run's pages into the backup.
TEST_F(store_files_test, a_killed_runs_journal_beside_a_restored_backup_is_set_aside) {
    {
        auto s = open();
        for (int i = 0; i < save_keys; ++i) s->set(key_name(i), stored_value::of_number(321));
        ASSERT_TRUE(s->commit());
    }
    const std::string backup = damaged_save::file_bytes(file);
    // A save after the backup, so that every journal a kill leaves is of a later state of the file
    // (a kill in the first commit after the backup leaves one that the backup rightly takes).
    {
        auto s = open();
        for (int i = 0; i < save_keys; ++i) s->set(key_name(i), stored_value::of_number(400));
        ASSERT_TRUE(s->commit());
    }
    std::mt19937 rng(99);
    std::uniform_int_distribution<int> delay_us(0, 30000);
    std::string journal;
    for (int round = 0; round < 400 && journal.empty(); ++round) {
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) save_generations(folder);
        std::this_thread::sleep_for(std::chrono::microseconds(delay_us(rng)));
        kill(child, SIGKILL);
        waitpid(child, nullptr, 0);
        // A journal SQLite would play: synced, its magic written.
        std::string bytes = damaged_save::file_bytes(beside("-journal"));
        if (bytes.size() > 4096 &&
            bytes.compare(0, sizeof journal_magic, reinterpret_cast<const char*>(journal_magic),
                          sizeof journal_magic) == 0)
            journal = bytes;
    }
    ASSERT_FALSE(journal.empty()) << "no kill left a journal to play";
    damaged_save::write_file_bytes(file, backup);

    auto s = open();
    for (int i = 0; i < save_keys; ++i) ASSERT_EQ(s->get(key_name(i)).number, 321) << key_name(i);
    ASSERT_EQ(log.size(), 1u);
    EXPECT_NE(log.front().find("does not belong"), std::string::npos) << log.front();
    EXPECT_TRUE(damaged_save::file_bytes(beside("-journal.stray-1")) == journal);
    EXPECT_FALSE(fs::exists(beside("-journal")));
}

// The game deletes nothing it did not make: a user's own file at the name of the folder it checks
// journals in, a "journal" that is no journal, a link at a journal's name, a whole new file beside
// a healthy save. Each is set aside under a name of its own, as it was, and the save is untouched.
TEST_F(store_files_test, files_the_game_did_not_make_are_set_aside_never_deleted) {
    const fs::path elsewhere = folder / "elsewhere";
    struct beside_case {
        const char* what;
        std::function<void(store_files_test&)> make;
        std::string kept_as;  // where what was made must be found afterwards
        std::string kept_bytes;
    } cases[] = {
        {"a user's own aca.sqlite.check beside a WAL file",
         [](store_files_test& t) {
             std::ofstream(t.beside(".check")) << "my notes";
             std::ofstream(t.beside("-wal")) << std::string(600, '\x11');
         },
         ".check.stray-1", "my notes"},
        {"600 random bytes as the journal",
         [](store_files_test& t) {
             std::mt19937 rng(5);
             std::string bytes(600, '\0');
             for (char& c : bytes) c = static_cast<char>(rng());
             damaged_save::write_file_bytes(t.beside("-journal"), bytes);
         },
         "-journal.stray-1", ""},
        {"a link at the journal's name",
         [elsewhere](store_files_test& t) {
             std::ofstream(elsewhere) << "someone's file";
             fs::create_symlink(elsewhere, t.beside("-journal"));
         },
         "-journal.stray-1", "someone's file"},
        {"a whole new file beside a healthy save",
         [](store_files_test& t) {
             fs::copy_file(t.file, t.beside(".carry"));
             auto other = store::sqlite_store(t.folder / "other", {});
         },
         ".carry.stray-1", ""},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(folder);
        fs::create_directories(folder);
        {
            auto s = open();
            s->set("gems", stored_value::of_number(77));
            ASSERT_TRUE(s->commit());
        }
        c.make(*this);
        if (c.kept_bytes.empty() && fs::exists(beside(c.kept_as.substr(0, c.kept_as.find(".stray")))))
            c.kept_bytes = damaged_save::file_bytes(beside(c.kept_as.substr(0, c.kept_as.find(".stray"))));
        log.clear();
        auto s = open();
        EXPECT_EQ(s->get("gems").number, 77);
        EXPECT_TRUE(fs::exists(beside(c.kept_as))) << c.kept_as;
        EXPECT_EQ(damaged_save::file_bytes(beside(c.kept_as)), c.kept_bytes);
        EXPECT_FALSE(fs::exists(beside(".damaged-1")));
        EXPECT_FALSE(log.empty());
        // The save is written as ever, and a next start finds nothing more to set aside.
        s->set("gems", stored_value::of_number(78));
        EXPECT_TRUE(s->commit());
        s.reset();
        log.clear();
        EXPECT_EQ(open()->get("gems").number, 78);
        EXPECT_TRUE(log.empty()) << log.front();
    }
}

// A pipe, a folder or a link to nowhere at the save's name, or at the new file's beside it: the
// game starts at once, never waiting on a pipe nor writing through a link.
TEST_F(store_files_test, no_file_at_the_saves_names_hangs_the_game) {
    for (const char* suffix : {"", ".carry", "-journal"})
        for (const char* kind : {"pipe", "folder", "link to nowhere"}) {
            SCOPED_TRACE(std::string(kind) + " at aca.sqlite" + suffix);
            fs::remove_all(folder);
            fs::create_directories(folder);
            const fs::path at = beside(suffix);
            if (std::string(kind) == "pipe") {
                ASSERT_EQ(::mkfifo(at.c_str(), 0644), 0);
            }
            if (std::string(kind) == "folder") fs::create_directory(at);
            if (std::string(kind) == "link to nowhere") fs::create_symlink(folder / "nowhere", at);
            EXPECT_TRUE(ends_in_time([&] {
                store::sqlite_store s(folder, {});
                s.set("gems", stored_value::of_number(3));
                s.commit();
                return true;
            }));
            EXPECT_FALSE(fs::exists(folder / "nowhere"));
        }
}

// The page of `bytes` that holds the text `key`, from 1; 0 when none does.
std::size_t page_with(const std::string& bytes, const std::string& key) {
    std::size_t at = bytes.find(key);
    return at == std::string::npos ? 0 : at / damaged_save::page_size + 1;
}

// One zeroed sector at the start of the table's page, or its first bytes smashed: its header and
// cell list are gone, its rows are not.
TEST_F(store_files_test, a_zeroed_sector_loses_only_the_rows_it_covered) {
    struct sector_case {
        const char* what;
        std::size_t from, to;  // the bytes of the page destroyed
        char with;
    } cases[] = {
        {"a zeroed sector at the page's start", 0, 512, '\0'},
        {"its first 8 bytes smashed", 0, 8, '\x5a'},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(folder);
        fs::create_directories(folder);
        {
            auto s = open();
            for (int i = 0; i < save_keys; ++i) s->set(key_name(i), stored_value::of_number(i));
            ASSERT_TRUE(s->commit());
        }
        std::string bytes = damaged_save::file_bytes(file);
        const std::size_t page = page_with(bytes, key_name(0));
        ASSERT_EQ(page_with(bytes, key_name(save_keys - 1)), page) << "the rows are on one page";
        const std::size_t start = (page - 1) * damaged_save::page_size;
        std::fill(bytes.begin() + start + c.from, bytes.begin() + start + c.to, c.with);
        damaged_save::write_file_bytes(file, bytes);
        log.clear();
        auto s = open();
        for (int i = 0; i < save_keys; ++i) EXPECT_EQ(s->get(key_name(i)).number, i) << key_name(i);
        EXPECT_FALSE(log.empty());
    }

    // Among thousands of rows: the sector at a leaf's start takes only the rows whose bytes were in it.
    fs::remove_all(folder);
    fs::create_directories(folder);
    damaged_save::save save = damaged_save::make(folder, 5000, damaged_save::where::middle_leaf);
    std::string bytes = damaged_save::file_bytes(file);
    std::size_t leaf = 0;
    for (std::size_t n = 2; n * damaged_save::page_size <= bytes.size() && leaf == 0; ++n)
        if (bytes.compare((n - 1) * damaged_save::page_size, 16, std::string(16, '\x5a')) == 0) leaf = n;
    ASSERT_NE(leaf, 0u);
    // The same save written again, byte for byte, then only that page's first sector zeroed.
    fs::remove_all(folder);
    fs::create_directories(folder);
    {
        auto again = open();
        for (const auto& [key, v] : save.written) again->set(key, v);
        ASSERT_TRUE(again->commit());
    }
    bytes = damaged_save::file_bytes(file);
    const std::size_t start = (leaf - 1) * damaged_save::page_size;
    const std::string sector(bytes, start, 512);
    std::fill(bytes.begin() + start, bytes.begin() + start + 512, '\0');
    damaged_save::write_file_bytes(file, bytes);
    auto s = open();
    int lost = 0;
    for (const auto& [key, v] : save.written) {
        const bool covered = sector.find(key) != std::string::npos;
        if (covered) {
            ++lost;
        } else {
            EXPECT_EQ(s->get(key).number, v.number) << key;
        }
    }
    EXPECT_LT(lost, 40) << "rows lost beyond the sector";
}

// A copy of a row read from the table's tree stands over copies found only by the scan; two
// scanned copies that disagree tell nothing.
TEST_F(store_files_test, scanned_copies_never_override_and_disagreeing_ones_are_unreadable) {
    auto page_of = [&](const std::string& key) {
        std::string bytes = damaged_save::file_bytes(file);
        std::size_t n = page_with(bytes, key);
        return bytes.substr((n - 1) * damaged_save::page_size, damaged_save::page_size);
    };
    {
        auto s = open();
        char name[32];
        for (int i = 0; i < 3000; ++i) {
            std::snprintf(name, sizeof name, "extra_%06d", i);
            s->set(name, stored_value::of_number(i));
        }
        s->set("gems", stored_value::of_number(1));
        s->set("lost", stored_value::of_number(5));
        ASSERT_TRUE(s->commit());
    }
    const std::string gems_then = page_of("gems"), lost_a = page_of("lost");
    {
        auto s = open();
        s->set("gems", stored_value::of_number(2));
        s->set("lost", stored_value::of_number(6));
        ASSERT_TRUE(s->commit());
    }
    const std::string lost_b = page_of("lost");
    {
        auto s = open();
        s->set("lost", stored_value{});
        ASSERT_TRUE(s->commit());
    }
    std::string bytes = damaged_save::file_bytes(file);
    for (std::string page : {gems_then, lost_a, lost_b}) {
        std::fill(page.begin(), page.begin() + 8, '\0');
        bytes += page;
    }
    damaged_save::write_file_bytes(file, bytes);

    const store::value_map found = store::salvage_values(file);
    EXPECT_EQ(found.at("gems").number, 2);
    EXPECT_EQ(found.count("lost"), 0u);
    EXPECT_EQ(found.at("extra_002999").number, 2999);
}

}  // namespace
