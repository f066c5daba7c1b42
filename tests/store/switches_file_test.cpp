/*
 * Tests the small text file that keeps the music and effects switches, using real files in a
 * temporary folder. `open` builds a new object on the same folder, so a value saved by one and
 * loaded by another has gone through the disk. `write` and `read` bypass the class to plant bad
 * bytes or check the exact text. The shared `log` shows how often a problem was reported.
 */
#include "store/switches_file.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "store/sqlite_store.h"

namespace {

namespace fs = std::filesystem;
using platform::sound_switches;

struct switches_file_test : ::testing::Test {
    void SetUp() override {
        // mkdtemp replaces the X's in place, so `pattern` has to be a writable string and holds
        // the real folder name afterwards.
        std::string pattern = (fs::temp_directory_path() / "lane-switches-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        folder = pattern;
    }
    void TearDown() override {
        std::error_code ec;
        fs::remove_all(folder, ec);
    }
    store::switches_file open(std::function<bool()> may_write = {}) {
        return store::switches_file(
            folder, [this](const std::string& line) { log.push_back(line); }, std::move(may_write));
    }
    fs::path file() const { return folder / store::switches_file::file_name; }
    void write(const std::string& bytes) const { std::ofstream(file(), std::ios::binary) << bytes; }
    std::string read() const {
        std::ifstream in(file(), std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    fs::path folder;
    std::vector<std::string> log;
};

TEST_F(switches_file_test, every_setting_comes_back_as_it_was_saved) {
    for (bool music : {true, false})
        for (bool effects : {true, false}) {
            open().save({music, effects});
            EXPECT_EQ(open().load(), (sound_switches{music, effects}));
        }
    // The loops end on false, false, so that is the state left in the file.
    EXPECT_EQ(read(), "music off\neffects off\n");
    EXPECT_TRUE(log.empty());
}

// Whatever is wrong with the file, sound stays on, and the log has one line about it at most.
TEST_F(switches_file_test, a_missing_or_damaged_file_leaves_sound_on_with_one_line_at_most) {
    struct file_case {
        const char* what;
        std::string bytes;  // empty name: no file at all
        // Decides whether the file is made: the first two rows have the same empty bytes and
        // differ here, with no log line for a missing file and one for an empty file.
        bool exists;
        std::size_t lines;
    } cases[] = {
        {"no file yet (a first run)", "", false, 0},
        {"an empty file", "", true, 1},
        {"binary bytes", std::string("\0\xff\x01music off\n", 13), true, 1},
        {"a huge file that starts right", "music off\neffects off\n" + std::string(1 << 20, 'x'), true, 1},
        {"a word it does not know", "music maybe\neffects off\n", true, 1},
        {"one line missing", "music off\n", true, 1},
    };
    for (const auto& c : cases) {
        std::error_code ec;
        fs::remove(file(), ec);
        if (c.exists) write(c.bytes);
        log.clear();
        // Half a good file is not used: "music off" alone still gives music on.
        EXPECT_EQ(open().load(), (sound_switches{true, true})) << c.what;
        EXPECT_EQ(log.size(), c.lines) << c.what;
    }
}

TEST_F(switches_file_test, a_folder_it_cannot_write_says_so_once_and_the_game_goes_on) {
    fs::remove_all(folder);
    std::ofstream(folder) << "a file where the folder should be";
    auto f = open();
    // Effects go on, off, on, so no save repeats the one before, and three failures still have to
    // share one log line.
    for (int i = 0; i < 3; ++i) f.save({false, i % 2 == 0});
    EXPECT_EQ(log.size(), 1u);
    // Loaded after the log count, so a line from the load is not counted. The result is the
    // default, not the values that failed to save.
    EXPECT_EQ(f.load(), (sound_switches{true, true}));
}

TEST_F(switches_file_test, a_copy_that_may_not_write_leaves_the_file_alone) {
    open().save({false, true});
    auto read_only = open([] { return false; });
    read_only.save({true, false});
    EXPECT_EQ(read(), "music off\neffects on\n");
    EXPECT_EQ(read_only.load(), (sound_switches{false, true}));
    // A refusal by `may_write` is no error, so it leaves no log line.
    EXPECT_TRUE(log.empty());
}

// The save's own handling of the files beside it (setting a damaged file aside, clearing) leaves
// the switches' file as it was.
TEST_F(switches_file_test, the_save_store_never_touches_it) {
    open().save({false, false});
    std::ofstream(folder / "aca.sqlite", std::ios::binary) << std::string(4096, '\x42');
    {
        store::sqlite_store save(folder, [](const std::string&) {});
        save.set("gems", platform::stored_value::of_number(3));
        save.commit();
        save.clear();
        save.commit();
    }
    EXPECT_EQ(read(), "music off\neffects off\n");
    EXPECT_EQ(open().load(), (sound_switches{false, false}));
}

}  // namespace
