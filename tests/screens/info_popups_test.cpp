/*
 * Checks the two popups of the main menu: the sponsor panel, which is there from the start and
 * turns a page at each press, and the facebook panel, which opens from its button and closes at
 * the first press. Both take presses that land on the buttons beneath them, so the tests tap Play
 * through a popup and check that the menu is still the shown screen.
 */
#include "screens/info_popups.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "screens/main_menu.h"
#include "support/harness_extras.h"

namespace {

using strings = std::vector<std::string>;

struct sponsor_popup : ::testing::Test {
    game_harness h;
    void SetUp() override {
        h.start();
        h.advance(500);  // slid in
    }
    // Null once the popup has closed. It is looked up on each call, so no pointer is kept past the
    // closing.
    engine::item* popup() const { return h.screen().optional_child("sponsor_mc").get(); }
    int page() const { return extras::variant_of(h, "sponsor_mc/mc"); }
    std::size_t mark() const { return h.fake.sound.plays.size(); }
    screens::main_menu& menu() { return dynamic_cast<screens::main_menu&>(h.screen()); }
};

TEST_F(sponsor_popup, each_press_turns_a_page_and_the_press_on_the_last_closes_it) {
    ASSERT_NE(popup(), nullptr);
    auto pages = dynamic_cast<screens::sponsor_mc*>(popup())->pages();
    ASSERT_EQ(pages, 3);  // the panel's artwork has three pages
    EXPECT_EQ(page(), 1);
    EXPECT_EQ(h.find("sponsor_mc/mc")->y, 15);
    auto before = mark();
    h.tap("play_btn");  // where Play lies under the popup: the popup takes it
    EXPECT_EQ(page(), 2);
    EXPECT_EQ(h.screen_class(), "main_menu");
    h.tap_at(400, 240);
    EXPECT_EQ(page(), 3);
    // The menu's flag stays set through all the pages and clears only when the popup closes.
    EXPECT_TRUE(menu().tut_on_screen);
    h.tap_at(10, 10);
    EXPECT_EQ(popup(), nullptr);
    EXPECT_FALSE(menu().tut_on_screen);
    EXPECT_EQ(extras::sounds_since(h, before), (strings{"clicksound", "clicksound", "clicksound"}));

    // The menu answers again.
    h.tap("play_btn");
    EXPECT_EQ(h.screen_class(), "level_select");
}

TEST_F(sponsor_popup, its_rate_button_opens_the_rating_page_and_counts_as_a_press) {
    h.tap("sponsor_mc/mc/rate_btn");
    // Default settings supply the expected address, so the test does not repeat it.
    EXPECT_EQ(h.fake.dev.pages, strings{shell::game_root::settings{}.rating_url});
    EXPECT_EQ(page(), 2);
    // The rate button moved the panel to page 2 and this press moves it to 3, so the next one
    // opens the rating page and also closes the popup. That makes three clicks in all.
    h.tap_at(400, 240);
    h.tap("sponsor_mc/mc/rate_btn");  // on the last page
    EXPECT_EQ(h.fake.dev.pages.size(), 2u);
    EXPECT_EQ(popup(), nullptr);
    EXPECT_EQ(h.fake.sound.count("clicksound"), 3);
}

TEST_F(sponsor_popup, its_rate_button_gives_no_gems_and_sets_no_flag) {
    h.tap("sponsor_mc/mc/rate_btn");
    h.dismiss_sponsor();
    EXPECT_FALSE(h.doc->profile.game_rated);
    EXPECT_TRUE(h.fake.save.staged.empty());
    h.tap("play_btn");
    EXPECT_EQ(h.doc->profile.gems, 0);
}

TEST_F(sponsor_popup, presses_count_while_it_slides_in) {
    // The fixture's own game has already waited 500 ms for the panel, so this needs a new one that
    // has not advanced at all.
    game_harness fresh;
    fresh.start();
    fresh.tap_at(400, 240);
    EXPECT_EQ(extras::variant_of(fresh, "sponsor_mc/mc"), 2);
}

TEST(facebook_popup, a_press_anywhere_closes_it_without_a_sound_even_while_it_slides_in) {
    // Before any tick, about one tick in, and long after the panel has come to rest, which takes
    // six ticks or 200 ms.
    for (int wait_ms : {0, 34, 1000}) {
        game_harness h;
        extras::to_main_menu(h);
        h.tap("fb_btn");
        ASSERT_NE(h.screen().optional_child("facebook_popup"), nullptr);
        h.advance(wait_ms);
        auto before = h.fake.sound.plays.size();
        h.tap("play_btn");  // lies under the popup
        EXPECT_EQ(h.screen().optional_child("facebook_popup"), nullptr) << wait_ms;
        EXPECT_EQ(h.screen_class(), "main_menu") << wait_ms;
        EXPECT_TRUE(extras::sounds_since(h, before).empty()) << wait_ms;
        EXPECT_TRUE(h.fake.dev.pages.empty());
    }
}

TEST(info_popups, the_facebook_panel_slides_up_75_a_tick_and_rests_at_15) {
    game_harness h;
    h.start();
    h.dismiss_sponsor();
    h.tap("fb_btn");
    auto fb_panel = h.find("facebook_popup/mc");
    std::vector<double> ys;
    // Steps to each due tick exactly, for one reading per tick. From 390, five moves of 75 reach
    // 15 on the sixth tick, and the seventh reading shows that it stays there.
    for (int i = 0; i < 7; ++i) {
        h.advance(h.clock.next_tick_due() - h.clock.now());
        ys.push_back(fb_panel->y);
    }
    EXPECT_EQ(ys, (std::vector<double>{390, 315, 240, 165, 90, 15, 15}));
}

}  // namespace
