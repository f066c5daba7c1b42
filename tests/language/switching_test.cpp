// Switching the language on the settings board: the board offers the device's languages by their
// own names, and a switch says every fixed word again at once, keeps the choice in the settings
// file, and is left out where a battle is running.
#include <gtest/gtest.h>

#include "language/current.h"
#include "shell/save_notice.h"
#include "support/harness_extras.h"
#include "support/mo_file.h"

namespace {

// The fake device holds two small catalogs, each lacking some of the board's texts, so the tests
// see both translated words and words left in English. The texts are bound to the process, not to
// the harness, which is why the destructor puts English back for the next test.
struct switching : ::testing::Test {
    // Must stay above `doc`, which is bound to `*h.doc` while the members are initialised in this
    // order.
    game_harness h;
    shell::game_root& doc = *h.doc;
    switching() {
        h.fake.dev.catalogs["de"] = mo_file::make({{"", "Settings", "", {"Einstellungen"}},
                                                   {"", "Music", "", {"Musik"}},
                                                   {"",
                                                    "Reading the save: the game goes on once it is in.",
                                                    "",
                                                    {"Der Spielstand wird gelesen."}}});
        h.fake.dev.catalogs["ja"] =
            mo_file::make({{"", "Settings", "", {"設定"}}}, mo_file::header("nplurals=1; plural=0;"));
    }
    ~switching() override { language::use_english(); }
    // Looked up afresh at each call, so an expectation after a switch reads the board that is on
    // the screen then.
    std::shared_ptr<engine::item> board() { return h.screen().find("settings_mc"); }
};

TEST_F(switching, the_boards_language_line_goes_round_the_devices_languages_and_says_everything_again) {
    h.start();
    h.dismiss_sponsor();
    // A text outside the board: the switch has to reach it as well.
    auto notice = std::make_shared<shell::save_notice>(doc, shell::reading_words);
    h.screen().add_child(notice);
    h.tap("settings_btn");
    h.advance(1000);
    ASSERT_TRUE(board()->find("mc/lang_txt"));
    EXPECT_EQ(board()->find("mc/lang_txt")->text, "English");
    EXPECT_EQ(board()->find("mc/title_txt")->text, "Settings");

    // Each tap moves one step round the ring: en to de, de to ja, ja to en.
    h.tap("settings_mc/mc/lang_btn");
    EXPECT_EQ(h.fake.dev.switches, std::vector<std::string>{"de"});
    EXPECT_EQ(board()->find("mc/lang_txt")->text, "Deutsch");
    EXPECT_EQ(board()->find("mc/title_txt")->text, "Einstellungen");
    EXPECT_EQ(board()->find("mc/music_txt")->text, "Musik");
    EXPECT_EQ(board()->find("mc/effects_txt")->text, "Sound effects");  // not in this catalog
    EXPECT_EQ(notice->find("info_txt")->text, "Der Spielstand wird gelesen.");
    EXPECT_EQ(h.fake.switches.load_settings().text("language"), "de");

    h.tap("settings_mc/mc/lang_txt");  // the name is a button too
    EXPECT_EQ(board()->find("mc/lang_txt")->text, "日本語");
    EXPECT_EQ(board()->find("mc/title_txt")->text, "設定");
    // Not "Musik": a text the new catalog lacks goes back to its English source, not to the words
    // shown before.
    EXPECT_EQ(board()->find("mc/music_txt")->text, "Music");
    h.tap("settings_mc/mc/lang_btn");  // round to the first
    EXPECT_EQ(board()->find("mc/lang_txt")->text, "English");
    EXPECT_EQ(language::current_code(), "en");
    EXPECT_EQ(h.fake.switches.load_settings().text("language"), "en");
    EXPECT_EQ(h.fake.dev.switches, (std::vector<std::string>{"de", "ja", "en"}));
}

TEST_F(switching, a_device_with_english_alone_and_the_board_over_a_battle_have_no_language_line) {
    // Cleared before the start, so that the game finds no language beside English.
    h.fake.dev.catalogs.clear();
    h.start();
    h.dismiss_sponsor();
    h.tap("settings_btn");
    h.advance(1000);
    EXPECT_FALSE(board()->find("mc/lang_btn"));
    EXPECT_EQ(board()->cls, "settings_mc");
    h.tap("settings_mc/mc/ok_btn");
    h.advance(1000);

    // With a second language on the device again, a missing line can only come from the battle
    // below the board.
    h.fake.dev.catalogs["de"] = mo_file::make({});
    doc.screens.add_level(2, &h.screen());
    h.stage->key_down(engine::key::back);
    h.advance(1000);
    h.tap("pause_screen/mc/settings_btn");
    h.advance(1000);
    auto over_battle = h.screen().find("pause_screen/settings_mc");
    ASSERT_TRUE(over_battle);
    EXPECT_FALSE(over_battle->find("mc/lang_btn"));
}

TEST_F(switching, a_language_the_device_cannot_speak_leaves_english_and_keeps_nothing) {
    h.start();
    // Both flags start opposite to what is expected, so a callback that is never called fails the
    // test.
    bool answered = false, spoken = true;
    doc.switch_language("fr", [&](bool ok) {
        answered = true;
        spoken = ok;
    });
    EXPECT_TRUE(answered);
    EXPECT_FALSE(spoken);
    EXPECT_EQ(language::current_code(), "en");
    // Not even "en" is written: the setting stays absent.
    EXPECT_FALSE(h.fake.switches.load_settings().text("language"));
}

}  // namespace
