/*
 * Runs the game from scripts of taps, waits and keys and judges each run by its exit status, its
 * log, the files it dumps and the values left in its store. The tests follow a save through its
 * life: written on first play, loaded by the next run, saved again by a key, deleted, and replaced
 * when the store file is damaged. Others check that bad scripts, options and fonts end the run
 * with status 2 and a message naming the cause. Tests that need two runs to share a save use the
 * same temporary folder for both, so the order of the runs matters there.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>

#include "profile/profile.h"
#include "store/sqlite_store.h"
#include "support/run_game.h"

namespace {

// Closes the three sponsor pages of the first main menu, then presses Play.
const char* play_script = "tap 400 240\ntap 400 240\ntap 400 240\ntap play_btn\nwait 1000\n";

// Opens a store just for this call, so the value comes from what the game left on disk and not
// from an object opened earlier. The empty callback drops the store's messages. Call it after the
// run has ended.
platform::stored_value stored(const std::filesystem::path& dir, const std::string& key) {
    store::sqlite_store store(dir / "store", [](const std::string&) {});
    return store.get(key);
}

}  // namespace

TEST(menu_e2e, first_play_writes_a_whole_save_and_the_next_run_loads_it) {
    temp_dir dir;
    auto first =
        run_script(dir.path, std::string(play_script) + "dump " + (dir.path / "a.json").string() + "\n");
    // Everything below reads what this run saved, so a failed run stops the test here and shows
    // its log.
    ASSERT_EQ(first.status, 0) << first.log;
    EXPECT_NE(first.log.find("Game saved."), std::string::npos);
    EXPECT_EQ(first.log.find("Game loaded."), std::string::npos);

    store::sqlite_store store(dir.path / "store", [](const std::string&) {});
    // A profile used only for its list of saved fields, so a field added to that list is checked
    // here without changing the test.
    profile::player_profile names;
    for (auto& f : names.saved_fields())
        EXPECT_NE(store.get(f.key).k, platform::stored_value::kind::absent) << f.key;
    EXPECT_TRUE(store.get("thereIsSave").is_true());
    EXPECT_EQ(store.get("energy").number, 10);
    // A stored false must be told apart from a value that was never written, so the kind is
    // checked before the flag.
    EXPECT_TRUE(store.get("game_started_first_time_ever").is_flag());
    EXPECT_FALSE(store.get("game_started_first_time_ever").flag);
    // Zero after the first play and 1 after the second: starting without a save does not count,
    // loading one does.
    EXPECT_EQ(store.get("totalTimesGameStarted").number, 0);
    EXPECT_NE(read_text(dir.path / "a.json").find("\"screen\":\"level_select\""), std::string::npos);

    // Same folder, so this run finds the save of the first.
    auto second = run_script(dir.path, play_script);
    ASSERT_EQ(second.status, 0) << second.log;
    EXPECT_NE(second.log.find("Game loaded."), std::string::npos);
    EXPECT_NE(second.log.find("Data recognized! It's 1"), std::string::npos) << second.log;
    EXPECT_EQ(stored(dir.path, "totalTimesGameStarted").number, 1);
}

// The key must both save and end the run: 77 is set before it, and the 5 set after it must not
// reach the store.
TEST(menu_e2e, a_key_on_the_level_select_saves_and_ends_the_run) {
    temp_dir dir;
    auto r =
        run_script(dir.path, std::string(play_script) + "set gems 77\nkey other\nset gems 5\nwait 1000\n");
    ASSERT_EQ(r.status, 0) << r.log;
    EXPECT_EQ(stored(dir.path, "gems").number, 77);
}

TEST(menu_e2e, deleting_the_save_ends_the_game_sixty_ticks_later_with_an_empty_store) {
    temp_dir dir;
    // Makes the save that the second run deletes.
    ASSERT_EQ(run_script(dir.path, play_script).status, 0);
    // The question is opened twice. The first time a key closes it, the second time its delete
    // button is tapped. The dumps come 1950 ms and 2050 ms after that tap, so the run has to end
    // between the two.
    auto r = run_script(dir.path,
                        "tap 400 240\ntap 400 240\ntap 400 240\ntap delete_btn\nwait 500\n"
                        "shot " +
                            (dir.path / "confirm.png").string() +
                            "\nkey other\nwait 100\ntap delete_btn\nwait 500\n"
                            "tap delete_confirm/mc/delete_btn\nwait 1950\ndump " +
                            (dir.path / "d.json").string() + "\nwait 100\ndump " +
                            (dir.path / "late.json").string() + "\n");
    ASSERT_EQ(r.status, 0) << r.log;
    EXPECT_TRUE(std::filesystem::exists(dir.path / "confirm.png"));
    // The first and last match are the same when the message appears once, but also when it is
    // missing, as both are then npos. The next check rules that out.
    EXPECT_EQ(r.log.find("Game deleted."), r.log.rfind("Game deleted."))
        << "a key on the question deletes nothing";
    EXPECT_NE(r.log.find("Game deleted."), std::string::npos);
    EXPECT_TRUE(std::filesystem::exists(dir.path / "d.json"));      // 59 ticks: still running
    EXPECT_FALSE(std::filesystem::exists(dir.path / "late.json"));  // the 60th tick ended the run
    EXPECT_EQ(stored(dir.path, "thereIsSave").k, platform::stored_value::kind::absent);
}

TEST(menu_e2e, bad_input_is_refused_before_the_window_opens) {
    temp_dir dir;
    // expected is a piece of the message that names the culprit: the script line, the option or
    // the missing font.
    struct case_ {
        std::string script, flags, expected;
    } cases[] = {
        {"wait 10\ntap 1 2 3\n", "", "line 2"},
        {"jump\n", "", "line 1"},
        {"wait -5\n", "", "line 1"},
        {"clock 7 10:00:00\n", "", "line 1"},
        {"wait 10\n", "--data-dir " + (dir.path / "nowhere").string(), "font"},
        {"wait 10\n", "--seed many", "--seed"},
    };
    for (auto& c : cases) {
        auto r = run_script(dir.path, c.script, c.flags);
        EXPECT_EQ(r.status, 2) << c.script;
        EXPECT_NE(r.log.find(c.expected), std::string::npos) << r.log;
        // A refused run must not get as far as saving.
        EXPECT_EQ(r.log.find("Game saved."), std::string::npos);
    }
}

// A font in --data-dir that cannot serve ends the game at start, saying which file and why; the
// game never draws its words in whatever font the system would pick instead.
TEST(menu_e2e, a_data_dir_whose_font_cannot_serve_ends_the_game_with_status_2) {
    temp_dir dir;
    const std::string real_font =
        read_text(std::filesystem::path(LANE_SOURCE_DIR) / "data" / "fonts" / "DejaVuSans-Bold.ttf");
    // The two cut-down cases are made from this file, so a missing or tiny font would have them
    // test something else.
    ASSERT_GT(real_font.size(), 10000u);
    // Half the file still begins like a real font, and so do its first 12 bytes, which are just
    // the TrueType header. Both must therefore be reported as cut short, while 5000 letters x fail
    // as the wrong kind of file.
    struct case_ {
        const char* what;
        std::string bytes, expected;
    } cases[] = {
        {"empty", "", "empty"},
        {"cut short", real_font.substr(0, real_font.size() / 2), "cut short"},
        {"not a font", std::string(5000, 'x'), "not a TrueType"},
        {"a header and nothing else", real_font.substr(0, 12), "cut short"},
    };
    for (auto& c : cases) {
        // Each case overwrites the same font file, as opening it for writing empties it first.
        const auto data = dir.path / "data";
        std::filesystem::create_directories(data / "fonts");
        std::ofstream(data / "fonts" / "DejaVuSans-Bold.ttf", std::ios::binary) << c.bytes;
        auto r = run_script(dir.path, "wait 10\n", "--data-dir " + data.string());
        EXPECT_EQ(r.status, 2) << c.what << ": " << r.log;
        EXPECT_NE(r.log.find(c.expected), std::string::npos) << c.what << ": " << r.log;
        EXPECT_NE(r.log.find((data / "fonts" / "DejaVuSans-Bold.ttf").string()), std::string::npos) << r.log;
    }
    auto missing = run_script(dir.path, "wait 10\n", "--data-dir " + (dir.path / "nowhere").string());
    EXPECT_EQ(missing.status, 2);
    EXPECT_NE(missing.log.find((dir.path / "nowhere" / "fonts" / "DejaVuSans-Bold.ttf").string()),
              std::string::npos)
        << "the message names the path it looked at: " << missing.log;
}

// The item path has the same form as delete_confirm/mc/delete_btn above, so what stops the run is
// that the item is not on screen, not how the line is written.
TEST(menu_e2e, a_tap_on_an_item_that_is_not_shown_stops_the_run_with_its_line) {
    temp_dir dir;
    auto r = run_script(dir.path, "wait 10\ntap level_locked/mc/ok_btn\n");
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.log.find("line 2"), std::string::npos) << r.log;
}

TEST(menu_e2e, a_damaged_store_is_set_aside_and_the_game_starts_without_a_save) {
    temp_dir dir;
    std::filesystem::create_directories(dir.path / "store");
    // The fixed seed gives the same junk bytes every time, so a failure can be repeated.
    std::mt19937 gen(7);
    std::ofstream junk(dir.path / "store" / "aca.sqlite", std::ios::binary);
    for (int i = 0; i < 5000; ++i) junk.put(static_cast<char>(gen()));
    // Closing writes out what is still buffered, so all 5000 bytes are on disk before the game
    // opens the file.
    junk.close();
    auto r = run_script(dir.path, std::string(play_script) + "dump " + (dir.path / "p.json").string() + "\n");
    ASSERT_EQ(r.status, 0) << r.log;
    EXPECT_EQ(r.log.find("Game loaded."), std::string::npos);
    EXPECT_TRUE(std::filesystem::exists(dir.path / "store" / "aca.sqlite.damaged-1"));
    // A new store must work in place of the damaged one, so this play is saved as usual.
    EXPECT_TRUE(stored(dir.path, "thereIsSave").is_true());
}

TEST(menu_e2e, the_rating_page_is_logged_not_opened_and_only_web_addresses_pass) {
    temp_dir dir;
    const std::string rate = "tap 400 240\ntap 400 240\ntap 400 240\ntap rate_btn\n";
    auto good = run_script(dir.path, rate, "--rating-url https://example.org/rate");
    EXPECT_NE(good.log.find("Opening web page: https://example.org/rate"), std::string::npos) << good.log;
    // A folder of its own, so the refused run starts without anything the first one left behind.
    temp_dir other;
    auto bad = run_script(other.path, rate, "--rating-url file:///etc/passwd");
    EXPECT_EQ(bad.status, 2);
    EXPECT_EQ(bad.log.find("Opening web page"), std::string::npos) << bad.log;
    EXPECT_NE(bad.log.find("--rating-url needs an http or https address"), std::string::npos) << bad.log;
}
