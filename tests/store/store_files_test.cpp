// The files in and beside the save folder as players' machines leave them: a library built
// without secure delete, journals of other runs, lock files that are gone or are no files at all,
// files the game did not make.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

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
    std::unique_ptr<store::sqlite_store> open(store::sqlite_store::access how = store::sqlite_store::access::read_write) {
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

}  // namespace
