#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "support/harness_extras.h"

namespace {

struct settings_board_test : ::testing::Test {
    game_harness h;
    shell::game_root& doc = *h.doc;

    // The board, over the menu or over the pause board.
    std::shared_ptr<engine::item> board() {
        auto over = pause_board();
        return (over ? over : h.screen().shared_from_this())->find("settings_mc");
    }
    std::shared_ptr<engine::item> pause_board() { return h.screen().find("pause_screen"); }
};

// The board is reached from the main menu and from the pause; its switches are the same ones the
// holder shows, which shows them right again when the board closes; the back key closes it there.
TEST_F(settings_board_test, opens_from_the_menu_and_the_pause_and_the_back_key_closes_it) {
    struct holder {
        const char* what;
        std::function<void()> open;      // shows the holder
        std::function<engine::item*()> switches;  // where the holder's own music button is
    };
    const holder holders[] = {
        {"main menu",
         [this] {
             h.start();
             h.dismiss_sponsor();
         },
         [this] { return &h.screen(); }},
        {"pause",
         [this] {
             doc.screens.add_level(2, &h.screen());
             h.stage->key_down(engine::key::back);
         },
         [this] { return pause_board()->find("mc").get(); }},
    };
    for (const auto& at : holders) {
        SCOPED_TRACE(at.what);
        at.open();
        h.advance(1000);
        auto settings = at.switches()->find("settings_btn");
        ASSERT_NE(settings, nullptr);
        h.tap_at(settings->stage_box().x + 26, settings->stage_box().y + 26);
        h.advance(1000);
        ASSERT_NE(board(), nullptr);
        const bool music = doc.sound_switches().music;
        auto tap = [this](const char* button) {
            auto box = board()->find(button)->stage_box();
            h.tap_at(box.x + box.w / 2, box.y + box.h / 2);
        };
        tap("mc/music_btn");
        EXPECT_EQ(doc.sound_switches().music, !music);
        tap("mc/relaxed_btn");
        EXPECT_TRUE(doc.play_settings.relaxed);
        EXPECT_EQ(board()->find("mc/relaxed_btn")->pic.variant, 1);

        const int exits = h.fake.dev.exits;
        h.stage->key_down(engine::key::back);
        EXPECT_EQ(board(), nullptr);
        EXPECT_EQ(h.fake.dev.exits, exits) << "the back key closed the board, nothing more";
        EXPECT_EQ(at.switches()->find("music_btn")->pic.variant, music ? 2 : 1);
        if (std::string(at.what) == "pause") {
            EXPECT_NE(pause_board(), nullptr) << "the pause it was opened from is still up";
        }
        doc.set_music(true);
        doc.play_settings.relaxed = false;
    }
}

}  // namespace
