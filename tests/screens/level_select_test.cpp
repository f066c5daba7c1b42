/*
 * Plays the level select through a simulated game: the harness taps items by name, moves a fake
 * clock, and hands back texts, picture variants, sounds and stored values. The fixture enters the
 * screen before each of its tests. Most of them then write straight into the profile and let the
 * one-second refresh carry the change to the screen, so a check made before that refresh still
 * sees the old picture. The tutorial tests work without the fixture, because they need to watch
 * the first entry from the main menu themselves.
 */
#include "screens/level_select.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "support/harness_extras.h"

namespace {

using engine::key;
using strings = std::vector<std::string>;

struct level_select_test : ::testing::Test {
    game_harness h;
    // Bound to the profile owner inside h, so h has to stay declared above it: members are
    // initialised in the order of declaration.
    shell::game_root& doc = *h.doc;

    void SetUp() override { extras::to_level_select(h); }
    // Lets the screen's one-second refresh pick up profile changes.
    void refresh() { h.advance(1000); }
    // The number of sounds played so far. A test takes it before an action and passes it to
    // sounds_since, which leaves out what SetUp and earlier steps played.
    std::size_t mark() const { return h.fake.sound.plays.size(); }
    std::string icon(int n) const { return "icon_" + std::to_string(n); }
    // Element n - 1 belongs to level n. Pictures 1 to 3 are a won level with that many stars, 4 is
    // an open level and 5 a closed one.
    std::vector<int> pictures() const {
        std::vector<int> v;
        for (int n = 1; n <= 10; ++n) v.push_back(extras::variant_of(h, icon(n)));
        return v;
    }
    // Null when no popup is up. The pointer is only borrowed from the screen, so ask again after
    // each tap instead of keeping it.
    engine::item* popup() const { return h.screen().optional_child("level_locked").get(); }
    void settle() { h.advance(500); }  // lets a popup finish sliding in
};

TEST_F(level_select_test, a_fresh_profile_after_its_first_play) {
    // With nothing won, level 1 is open and the other nine are closed.
    EXPECT_EQ(pictures(), (std::vector<int>{4, 5, 5, 5, 5, 5, 5, 5, 5, 5}));
    EXPECT_EQ(extras::text_of(h, "icon_1/lvl_txt"), "Lv. 0");
    for (int n = 1; n <= 10; ++n) EXPECT_EQ(extras::text_of(h, icon(n) + "/info_txt"), std::to_string(n));
    EXPECT_EQ(extras::text_of(h, "energy_txt"), "10/10");
    EXPECT_EQ(extras::text_of(h, "money_txt"), "0");
    EXPECT_EQ(extras::text_of(h, "exp_txt"), "0/90");
    EXPECT_EQ(extras::text_of(h, "lvl_txt"), "Lv.1");
    // The seconds are not padded here, while the minutes further down are: ten minutes read
    // "10:0s", one second less reads "09:59s".
    EXPECT_EQ(extras::text_of(h, "info_txt"), "10:0s");
    EXPECT_EQ(h.find("new_soldier_mc")->opacity, 1);
    EXPECT_EQ(h.find("new_zombie_mc")->opacity, 1);
    EXPECT_EQ(doc.profile.cur_level, 0);

    // The countdown follows the wall clock and the redraw follows the harness clock, so both have
    // to move. The text drops by one second, not two.
    extras::wall_clock_forward(h, 1);
    refresh();
    EXPECT_EQ(extras::text_of(h, "info_txt"), "09:59s");
}

TEST_F(level_select_test, icons_show_won_open_and_closed_levels) {
    // One state of progress and the ten pictures it must give. Levels beyond the end of stars
    // count as not won.
    struct progress_case {
        const char* what;
        std::vector<double> stars;  // per level from 1; 0 = not won, NAN = won with damaged stars
        std::vector<int> pictures;
    };
    // In the out-of-order case the 3 stands at index 4, so level 5 is won and shows picture 3.
    // Level 6 opens with 4, level 1 stays open as on a fresh profile, and levels 2 to 4 stay
    // closed. In the damaged case NAN and -1 show one star, 7 shows three and 2.5 shows two.
    const progress_case cases[] = {
        {"level 1 won with 2 stars", {2}, {2, 4, 5, 5, 5, 5, 5, 5, 5, 5}},
        {"three won", {3, 1, 2}, {3, 1, 2, 4, 5, 5, 5, 5, 5, 5}},
        {"all won", {1, 2, 3, 1, 2, 3, 1, 2, 3, 3}, {1, 2, 3, 1, 2, 3, 1, 2, 3, 3}},
        {"a level won out of order opens the next one only", {0, 0, 0, 0, 3}, {4, 5, 5, 5, 3, 4, 5, 5, 5, 5}},
        {"damaged stars on a won level stay within the three",
         {NAN, -1, 7, 2.5},
         {1, 1, 3, 2, 4, 5, 5, 5, 5, 5}},
    };
    for (const auto& c : cases) {
        // The cases share one profile, so the wins of the case before must be cleared first.
        doc.profile.level_beaten.fill(false);
        doc.profile.level_stars.fill(0);
        for (std::size_t i = 0; i < c.stars.size(); ++i) {
            // NAN == 0 is false, so a level with damaged stars is not skipped and counts as won.
            if (c.stars[i] == 0) continue;
            // The profile arrays are indexed by level number, from 1, while stars starts at 0:
            // stars[0] goes to slot 1.
            doc.profile.level_beaten[i + 1] = true;
            doc.profile.level_stars[i + 1] = std::isnan(c.stars[i]) ? NAN : c.stars[i];
        }
        refresh();
        EXPECT_EQ(pictures(), c.pictures) << c.what;
        for (int n = 1; n <= 10; ++n) {
            if (c.pictures[n - 1] != 4) continue;
            // The expected label is built from the profile's own level_lvl, so this check holds
            // whatever levels that table asks for.
            EXPECT_EQ(extras::text_of(h, icon(n) + "/lvl_txt"),
                      "Lv. " + profile::num(doc.profile.level_lvl[n]))
                << c.what;
        }
    }
}

TEST_F(level_select_test, the_panel_shows_the_profile_and_refreshes_every_second) {
    doc.profile.gems = 1234;
    doc.profile.experience = 40;
    doc.profile.energy = 8;
    doc.profile.player_level = 12;
    doc.profile.new_soldier = false;
    doc.profile.new_zombie = false;
    // One millisecond short of the first refresh after SetUp. The next advance completes the
    // second, which pins the period to exactly 1000.
    h.advance(999);
    EXPECT_EQ(extras::text_of(h, "money_txt"), "0");  // not yet
    h.advance(1);
    EXPECT_EQ(extras::text_of(h, "money_txt"), "1234");
    // The limit stays at 90 although player_level was set to 12: writing the level directly does
    // not move the experience threshold.
    EXPECT_EQ(extras::text_of(h, "exp_txt"), "40/90");
    EXPECT_EQ(extras::text_of(h, "energy_txt"), "8/10");
    EXPECT_EQ(extras::text_of(h, "lvl_txt"), "Lv.12");
    EXPECT_EQ(h.find("new_soldier_mc")->opacity, 0);
    EXPECT_EQ(h.find("new_zombie_mc")->opacity, 0);

    // The markers must follow the flag in both directions, not only disappear.
    doc.profile.new_zombie = true;
    refresh();
    EXPECT_EQ(h.find("new_zombie_mc")->opacity, 1);
}

TEST_F(level_select_test, the_refresh_ends_with_the_screen) {
    // The screen has to be held here, since the army button takes it off the stage and the text is
    // read from it afterwards.
    auto old = h.screen().shared_from_this();  // kept alive, but off the stage
    h.tap("army_btn");
    doc.profile.gems = 77;
    // Three refresh periods. A timer that outlived its screen would have written 77 into the old
    // text by now.
    h.advance(3000);
    EXPECT_EQ(old->find("money_txt")->text, "0");
}

TEST_F(level_select_test, an_open_level_takes_2_energy_and_saves_them_before_it_starts) {
    auto before = mark();
    h.tap("icon_1");
    EXPECT_EQ(doc.profile.energy, 8);
    EXPECT_EQ(h.screen_class(), "level_1_screen");
    EXPECT_EQ(doc.profile.cur_level, 1);
    // The order counts: the click comes first, then the two sounds of the starting level.
    EXPECT_EQ(extras::sounds_since(h, before), (strings{"clicksound", "LevelStartSound", "levelSound"}));
    EXPECT_EQ(extras::on_disk(h, "energy").number, 8);  // a game ended in the battle has paid

    extras::press_key(h, key::back);  // a battle is left through its pause dialog
    h.tap("pause_screen/mc/menu_btn");
    // Leaving the battle gives nothing back: 10 - 2 stays 8, both in the store and on the bar.
    EXPECT_EQ(extras::on_disk(h, "energy").number, 8);
    EXPECT_EQ(extras::text_of(h, "energy_txt"), "8/10");
}

TEST_F(level_select_test, a_won_level_can_be_played_again_on_the_same_terms) {
    doc.profile.level_beaten[1] = true;
    doc.profile.level_stars[1] = 3;
    doc.profile.level_beaten[2] = true;
    doc.profile.level_stars[2] = 1;
    // Level 2 asks for player level 3, so 3 is just enough. With 2 the press would be refused, as
    // a later test shows.
    doc.profile.player_level = 3;
    refresh();
    h.tap("icon_2");
    EXPECT_EQ(doc.profile.cur_level, 2);
    EXPECT_EQ(doc.profile.energy, 8);
}

// Energy above the bar's 10 is neither cut down nor spent differently: 100 - 2 leaves 98, shown as
// "98/10". That is still at least 20, so the text stays "Energy full.".
TEST_F(level_select_test, with_100_energy_a_level_costs_2_and_the_bar_reads_full) {
    doc.profile.energy = 100;
    refresh();
    EXPECT_EQ(extras::text_of(h, "info_txt"), "Energy full.");
    h.tap("icon_1");
    extras::press_key(h, key::back);  // a battle is left through its pause dialog
    h.tap("pause_screen/mc/menu_btn");
    EXPECT_EQ(extras::text_of(h, "energy_txt"), "98/10");
    EXPECT_EQ(extras::text_of(h, "info_txt"), "Energy full.");
}

// The limit for the text is 20, not the 10 at which the bar reads full: 10 and 19 still show a
// countdown, 20 does not.
TEST_F(level_select_test, the_countdown_shows_below_20_energy) {
    for (auto [energy, text] :
         {std::pair{10.0, "10:0s"}, std::pair{19.0, "10:0s"}, std::pair{20.0, "Energy full."}}) {
        doc.profile.energy = energy;
        refresh();
        EXPECT_EQ(extras::text_of(h, "info_txt"), text) << energy;
    }
}

// Level 1 is not won here, so level 2 is closed. A closed icon gives no explanation, unlike an
// open one whose demands are not met.
TEST_F(level_select_test, a_closed_level_only_clicks) {
    auto before = mark();
    h.tap("icon_2");
    EXPECT_EQ(extras::sounds_since(h, before), strings{"clicksound"});
    EXPECT_EQ(popup(), nullptr);
    EXPECT_EQ(h.screen_class(), "level_select");
    EXPECT_EQ(doc.profile.energy, 10);
}

TEST_F(level_select_test, a_level_above_the_player_level_explains_itself_and_costs_nothing) {
    doc.profile.level_beaten[1] = true;
    doc.profile.level_stars[1] = 2;
    // Winning level 1 opens level 2, which asks for player level 3. A player level of 2 is one
    // short, so the press ends in the popup.
    doc.profile.player_level = 2;
    refresh();
    EXPECT_EQ(extras::text_of(h, "icon_2/lvl_txt"), "Lv. 3");
    auto before = mark();
    h.tap("icon_2");
    ASSERT_NE(popup(), nullptr);
    // Picture 1 of the popup is the refusal for the player level, picture 2 the one for energy.
    EXPECT_EQ(extras::variant_of(h, "level_locked/mc"), 1);
    EXPECT_EQ(doc.profile.energy, 10);
    EXPECT_EQ(h.screen_class(), "level_select");
    EXPECT_EQ(extras::sounds_since(h, before), strings{"clicksound"});

    // The popup slides in, so its buttons are tapped only after it has come to rest.
    settle();
    h.tap("level_locked/mc/refil_btn");  // not offered here
    // The popup still being up shows that the tap on the refill button did nothing at all, not
    // even close it.
    ASSERT_NE(popup(), nullptr);
    EXPECT_EQ(h.screen().optional_child("buy_screen_refill"), nullptr);

    before = mark();
    h.tap("level_locked/mc/ok_btn");
    EXPECT_EQ(popup(), nullptr);
    EXPECT_EQ(extras::sounds_since(h, before), strings{"clicksound"});
}

TEST_F(level_select_test, without_2_energy_the_popup_offers_the_refill_dialog) {
    // One below the price of 2. The refusal must leave this 1 untouched.
    doc.profile.energy = 1;
    refresh();
    h.tap("icon_1");
    ASSERT_NE(popup(), nullptr);
    EXPECT_EQ(extras::variant_of(h, "level_locked/mc"), 2);
    EXPECT_EQ(doc.profile.energy, 1);
    EXPECT_EQ(h.screen_class(), "level_select");

    settle();
    h.tap("level_locked/mc/refil_btn");
    // The refill dialog takes the place of the popup; the two are not up together.
    EXPECT_EQ(popup(), nullptr);
    EXPECT_NE(h.screen().optional_child("buy_screen_refill"), nullptr);
}

// Both demands fail here: level 2 asks for player level 3 against 0, and there is no energy.
// Picture 1 shows which of the two is tested first.
TEST_F(level_select_test, the_player_level_is_checked_before_the_energy) {
    doc.profile.energy = 0;
    doc.profile.player_level = 0;
    doc.profile.level_beaten[1] = true;
    doc.profile.level_stars[1] = 1;
    refresh();
    h.tap("icon_2");
    EXPECT_EQ(extras::variant_of(h, "level_locked/mc"), 1);
}

TEST_F(level_select_test, the_buttons_lead_to_their_screens_and_dialogs) {
    // A button and what must be up after it. The two gem buttons open a dialog over the level
    // select, so the screen class stays the same for them.
    struct way {
        const char* button;
        const char* screen;
        const char* dialog;
    };
    for (const auto& w :
         {way{"back_btn", "main_menu", ""}, way{"army_btn", "army_screen", ""},
          way{"quests_btn", "quests_screen", ""}, way{"gems_btn", "level_select", "buy_screen_gems"},
          way{"get_gems_btn", "level_select", "buy_screen_gems"}}) {
        // A new game for each button, since most of them leave the screen and the next button
        // would not be there.
        game_harness g;
        extras::to_level_select(g);
        auto before = g.fake.sound.plays.size();
        g.tap(w.button);
        EXPECT_EQ(g.screen_class(), w.screen) << w.button;
        // Only the first sound is tested, because the screen that opens may add its own. With no
        // sound at all, at() throws and the test fails.
        EXPECT_EQ(extras::sounds_since(g, before).at(0), "clicksound") << w.button;
        if (*w.dialog) {
            EXPECT_NE(g.screen().optional_child(w.dialog), nullptr) << w.button;
        }
    }
}

TEST_F(level_select_test, the_army_button_answers_under_the_new_soldier_marker) {
    auto army = h.find("army_btn")->stage_box();
    auto marker = h.find("new_soldier_mc")->stage_box();
    // Without an overlap the point worked out below would not lie on both items, so the test stops
    // here.
    ASSERT_TRUE(army.overlaps(marker));
    // A point on both: the marker is drawn over the button's corner.
    double x = std::max(army.x, marker.x) + 2, y = std::max(army.y, marker.y) + 2;
    // The larger of the two left edges and the larger of the two top edges give the top left
    // corner of the shared area; the 2 steps inside it. The button has to get the tap through the
    // marker.
    h.tap_at(x, y);
    EXPECT_EQ(h.screen_class(), "army_screen");
}

TEST_F(level_select_test, any_key_saves_and_ends_the_game_even_under_a_popup) {
    // Too little energy for level 1, so the tap on its icon brings up the popup the key is then
    // pressed under.
    doc.profile.energy = 1;
    refresh();
    h.tap("icon_1");
    // Changed after the last save, so finding 321 in the store proves that the key itself saved.
    doc.profile.gems = 321;
    h.fake.dev.lines.clear();
    extras::press_key(h, key::other);
    EXPECT_EQ(h.fake.dev.lines, strings{"Game saved."});
    EXPECT_EQ(extras::on_disk(h, "gems").number, 321);
    EXPECT_EQ(h.fake.dev.exits, 1);
}

// The welcome panel of the level select, shown once per profile.
TEST(level_select_tutorial, shown_at_the_first_entry_and_closed_by_a_tap_anywhere) {
    game_harness h;
    extras::to_main_menu(h);
    h.tap("play_btn");
    ASSERT_NE(h.screen().optional_child("tutorial_05"), nullptr);
    EXPECT_TRUE(h.doc->profile.tutorial_05_shown);
    EXPECT_FALSE(extras::on_disk(h, "tutorial_05_shown").flag);  // the entry saved just before it showed

    // A tap on an icon under it only closes the panel.
    auto before = h.fake.sound.plays.size();
    // The panel needs time to slide in before it is tapped.
    h.advance(300);
    h.tap("icon_1");
    EXPECT_EQ(h.screen().optional_child("tutorial_05"), nullptr);
    EXPECT_EQ(h.screen_class(), "level_select");
    EXPECT_EQ(h.doc->profile.energy, 10);
    // The panel swallows the tap: neither its own closing nor the icon below makes a click.
    EXPECT_EQ(extras::sounds_since(h, before), strings{});

    // Later entries in the run do not show it, and the next save keeps the flag.
    h.tap("army_btn");
    h.tap("back_btn");
    EXPECT_EQ(h.screen().optional_child("tutorial_05"), nullptr);
    // The flag was set after the first entry's save, so it can reach the store only with a later
    // one.
    EXPECT_TRUE(extras::on_disk(h, "tutorial_05_shown").flag);
}

TEST(level_select_tutorial, its_panel_slides_up_to_rest_at_15) {
    game_harness h;
    extras::to_main_menu(h);
    h.tap("play_btn");
    auto panel = h.find("tutorial_05/mc");
    std::vector<double> ys;
    for (int i = 0; i < 8; ++i) {
        // Moves exactly to the next tick, so each sample sees one step of the slide: 75 per tick
        // from 390 down to 15, where it stops.
        h.advance(h.clock.next_tick_due() - h.clock.now());
        ys.push_back(panel->y);
    }
    EXPECT_EQ(ys, (std::vector<double>{390, 315, 240, 165, 90, 15, 15, 15}));
}

TEST(level_select_tutorial, a_profile_that_saw_it_does_not_see_it_again) {
    game_harness h;
    h.doc->profile.tutorial_05_shown = true;
    // Play loads the save again, so the flag has to be in the store and not only in memory.
    h.doc->save_file.save();
    extras::to_main_menu(h);
    h.tap("play_btn");
    EXPECT_EQ(h.screen().optional_child("tutorial_05"), nullptr);
}

}  // namespace
