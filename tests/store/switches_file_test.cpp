/*
 * Checks how the two sound switches and the named settings are kept in a small text file, using
 * real files in a folder made fresh for each test. Tests put bytes, pipes, links or folders at the
 * file's place, or let the store save, and then compare the loaded settings, the exact text on
 * disk, or both. The fixture's open() builds a new store object at each call, so a load after a
 * save tests what is on disk rather than one object's memory. Messages from those objects collect
 * in one log, whose size shows how often a problem was reported.
 */
#include "store/switches_file.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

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
        // mkdtemp replaces the X's in place, so it needs writable text, and the pattern holds the
        // real folder name afterwards. If it fails, the assertion ends SetUp and GoogleTest skips
        // the test body.
        std::string pattern = (fs::temp_directory_path() / "lane-switches-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        folder = pattern;
    }
    void TearDown() override {
        // With an error code a failed removal does not throw. remove_all also takes a plain file,
        // which one test leaves at the folder's path.
        std::error_code ec;
        fs::remove_all(folder, ec);
    }
    // The returned object logs through a captured pointer to this fixture, so it must not outlive
    // the test.
    store::switches_file open(std::function<bool()> may_write = {}) {
        return store::switches_file(
            folder, [this](const std::string& line) { log.push_back(line); }, std::move(may_write));
    }
    fs::path file() const { return folder / store::switches_file::file_name; }
    // Opening the stream truncates, so the bytes replace whatever the file held before.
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
    // The last pair the loops save is off and off, so that is the text left on disk.
    EXPECT_EQ(read(), "music off\neffects off\n");
    EXPECT_TRUE(log.empty());
}

// Whatever is wrong with the file, sound stays on, and the log has one line about it at most.
TEST_F(switches_file_test, a_missing_or_damaged_file_leaves_sound_on_with_one_line_at_most) {
    // The binary case gives its length, 13, because a plain C string would end at the leading zero
    // byte: three odd bytes and the ten of "music off\n". The huge file begins with two good
    // lines, so accepting it on its start alone would turn the sound off and fail.
    struct file_case {
        const char* what;
        std::string bytes;  // empty name: no file at all
        // Tells a missing file from an empty one, as both have empty bytes: the first logs
        // nothing, the second one line.
        bool exists;
        std::size_t lines;
    } cases[] = {
        {"no file yet (a first run)", "", false, 0},
        {"an empty file", "", true, 1},
        {"binary bytes", std::string("\0\xff\x01music off\n", 13), true, 1},
        {"a huge file that starts right", "music off\neffects off\n" + std::string(1 << 20, 'x'), true, 1},
        {"a word it does not know", "music maybe\neffects off\n", true, 1},
        {"one line missing", "music off\n", true, 1},
        {"a switch twice", "music off\neffects off\nmusic on\n", true, 1},
        {"a line with a control byte", "music off\neffects off\nspeed\t2\n", true, 1},
    };
    for (const auto& c : cases) {
        std::error_code ec;
        fs::remove(file(), ec);
        if (c.exists) write(c.bytes);
        log.clear();
        EXPECT_EQ(open().load(), (sound_switches{true, true})) << c.what;
        EXPECT_EQ(log.size(), c.lines) << c.what;
    }
}

TEST_F(switches_file_test, a_folder_it_cannot_write_says_so_once_and_the_game_goes_on) {
    fs::remove_all(folder);
    // A plain file at the folder's path makes every path below it unusable, for root as well,
    // which removing permissions would not do.
    std::ofstream(folder) << "a file where the folder should be";
    auto f = open();
    // All saves go through one object and effects alternates on, off, on, so each save differs
    // from the one before and still only one line is logged.
    for (int i = 0; i < 3; ++i) f.save({false, i % 2 == 0});
    EXPECT_EQ(log.size(), 1u);
    EXPECT_EQ(f.load(), (sound_switches{true, true}));
}

TEST_F(switches_file_test, a_copy_that_may_not_write_leaves_the_file_alone) {
    open().save({false, true});
    auto read_only = open([] { return false; });
    // A refused save is silent: the file keeps the earlier values, loading still works and nothing
    // is logged.
    read_only.save({true, false});
    EXPECT_EQ(read(), "music off\neffects on\n");
    EXPECT_EQ(read_only.load(), (sound_switches{false, true}));
    EXPECT_TRUE(log.empty());
}

// The save's own handling of the files beside it (setting a damaged file aside, clearing) leaves
// the switches' file as it was.
TEST_F(switches_file_test, the_save_store_never_touches_it) {
    open().save({false, false});
    std::ofstream(folder / "aca.sqlite", std::ios::binary) << std::string(4096, '\x42');
    {
        // The store is destroyed at the end of this block, so whatever it does on closing is done
        // before the switches' file is read back.
        store::sqlite_store save(folder, [](const std::string&) {});
        save.set("gems", platform::stored_value::of_number(3));
        save.commit();
        save.clear();
        save.commit();
    }
    EXPECT_EQ(read(), "music off\neffects off\n");
    EXPECT_EQ(open().load(), (sound_switches{false, false}));
}

// Today's two lines read as they always did; named lines after them come back in their order,
// lines this game does not know are written again exactly as they were.
TEST_F(switches_file_test, named_lines_come_back_and_unknown_lines_are_kept) {
    write("music off\neffects on\n");
    platform::settings s = open().load_settings();
    EXPECT_EQ(s.switches(), (sound_switches{false, true}));
    EXPECT_TRUE(s.named.empty());

    // A name ends at the first space and the rest is its value, so the second space after
    // future_thing belongs to the value. "bare" is a line with no value at all.
    write("music on\neffects off\nfuture_thing  two  spaces\nbare\nspeed 3\n");
    s = open().load_settings();
    EXPECT_EQ(s.text("future_thing"), " two  spaces");
    EXPECT_EQ(s.number("speed"), 3);
    // A name already present keeps its place, so speed stays after "bare"; new names go to the end
    // in the order they are set.
    EXPECT_TRUE(s.set_number("speed", 2));
    EXPECT_TRUE(s.set_flag("relaxed", true));
    EXPECT_TRUE(s.set_numbers("losses", {3, 2}));
    EXPECT_TRUE(s.set_text("language", "de"));
    // Refused, because the line break would put a second "music off" line in the file. The next
    // two are refused as well: a name with a space could not be split from its value, and "music"
    // belongs to the switches.
    EXPECT_FALSE(s.set_text("language", "de\nmusic off"));
    EXPECT_FALSE(s.set_text("two words", "x"));
    EXPECT_FALSE(s.set_flag("music", false));
    open().save_settings(s);
    EXPECT_EQ(read(),
              "music on\neffects off\nfuture_thing  two  spaces\nbare\nspeed 2\nrelaxed on\nlosses 3 2\n"
              "language de\n");

    // Switching a sound rewrites the switch and keeps the rest.
    open().save({false, false});
    platform::settings again = open().load_settings();
    EXPECT_EQ(again.switches(), (sound_switches{false, false}));
    EXPECT_EQ(again.named, s.named);
    EXPECT_EQ(again.flag("relaxed"), true);
    EXPECT_EQ(again.numbers("losses"), (std::vector<std::int64_t>{3, 2}));
    EXPECT_EQ(again.text("language"), "de");
    EXPECT_TRUE(log.empty());
}

TEST_F(switches_file_test, typed_values_read_only_what_they_wrote) {
    platform::settings s;
    // The last value has twenty digits, more than a 64-bit integer holds, and must read as no
    // number rather than a wrapped or clamped one.
    for (const char* v : {"", "2x", "2 ", " 2", "2  3", "on", "99999999999999999999"}) {
        s.set_text("speed", v);
        EXPECT_EQ(s.number("speed"), std::nullopt) << '"' << v << '"';
    }
    for (const char* v : {"", "On", "on ", "1", "yes"}) {
        s.set_text("relaxed", v);
        EXPECT_EQ(s.flag("relaxed"), std::nullopt) << '"' << v << '"';
    }
    s.set_text("speed", "-4");
    EXPECT_EQ(s.number("speed"), -4);
    // A single number also reads as a list of one.
    EXPECT_EQ(s.numbers("speed"), (std::vector<std::int64_t>{-4}));
    s.remove("speed");
    EXPECT_EQ(s.text("speed"), std::nullopt);
}

// Whatever stands at the file's name that is not a plain file is read as damaged, at once.
TEST_F(switches_file_test, a_fifo_directory_or_looping_link_never_hangs_the_game) {
    // Opening a pipe for reading normally blocks until a writer comes, so a plain open here would
    // stop the test.
    ASSERT_EQ(::mkfifo(file().c_str(), 0644), 0);
    EXPECT_EQ(open().load(), (sound_switches{true, true}));
    fs::remove(file());
    fs::create_directory(file());
    EXPECT_EQ(open().load(), (sound_switches{true, true}));
    fs::remove(file());
    fs::create_symlink(file(), file());
    EXPECT_EQ(open().load(), (sound_switches{true, true}));
    EXPECT_EQ(log.size(), 3u);
    fs::remove(file());
    // A link to nothing counts as a missing file, not a damaged one: sound is on and no line is
    // logged.
    fs::create_symlink(folder / "nowhere", file());
    log.clear();
    EXPECT_EQ(open().load(), (sound_switches{true, true}));
    EXPECT_TRUE(log.empty());
}

// The file beside it that the new text is written into is always made new: a link there is never
// written through, and a file someone left there is set aside, not overwritten or deleted.
TEST_F(switches_file_test, the_file_it_writes_first_is_never_someone_elses) {
    // += appends to the name itself, where / would name something inside the file.
    const fs::path part = fs::path(file()) += ".new";
    const fs::path elsewhere = folder / "elsewhere.txt";
    std::ofstream(elsewhere) << "precious";
    fs::create_symlink(elsewhere, part);
    open().save({false, true});
    EXPECT_EQ(read(), "music off\neffects on\n");
    std::ifstream in(elsewhere);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "precious");
    EXPECT_TRUE(fs::is_symlink(fs::path(part) += ".stray-1"));

    // The name ending in .stray-1 is still taken by the link from the first save, so this file
    // must go to .stray-2.
    std::ofstream(part) << "a user's own file";
    open().save({true, true});
    EXPECT_EQ(read(), "music on\neffects on\n");
    std::ifstream kept(fs::path(part) += ".stray-2");
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), "a user's own file");
    EXPECT_FALSE(fs::exists(part));
}

}  // namespace
