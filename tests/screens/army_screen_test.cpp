/*
 * Plays the upgrade screen through a game harness: taps go in by path, and the checks read back
 * the profile, the texts and picture variants on the stage, the sounds played and the values on
 * disk. SetUp stops at level select, so what a test writes to the profile before open() is what
 * the screen first shows, while a balance changed later is picked up on the next display tick.
 * Bought steps change the profile at once but reach the disk only when the screen is left or a key
 * ends the game.
 */
#include "screens/army_screen.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "layout/layout.h"
#include "screens/shop_dialogs.h"
#include "support/harness_extras.h"

namespace {

using engine::key;
using strings = std::vector<std::string>;

struct army_screen_test : ::testing::Test {
    game_harness h;
    // Refers into the harness, so h has to be declared first: members are initialised in the order
    // they are declared.
    shell::game_root& doc = *h.doc;

    // With the flag set, the tutorial panel stays away from tests that let time run on this
    // screen.
    void SetUp() override {
        extras::to_level_select(h);
        doc.profile.tutorial_03_shown = true;  // the tests that want it clear the flag first
    }
    // The cast is to a reference, so it throws if the tap led to any other screen, and the test
    // ends there instead of reading the wrong one.
    screens::army_screen& open() {
        h.tap("army_btn");
        return dynamic_cast<screens::army_screen&>(h.screen());
    }
    // Taken before a tap and handed to sounds(), which then returns just what that tap played.
    std::size_t mark() const { return h.fake.sound.plays.size(); }
    strings sounds(std::size_t from) const { return extras::sounds_since(h, from); }
    std::string price(int i) const { return extras::text_of(h, "mc/exp_" + std::to_string(i)); }
    // The bar's picture variant is the level it shows, from 0 to 5.
    int bar(int i) const { return extras::variant_of(h, "mc/bar_" + std::to_string(i)); }
    // Left first, then right. Variant 1 is an arrow that can still page, 2 one at its end.
    std::vector<int> arrows() const {
        return {extras::variant_of(h, "mc/arrow_left"), extras::variant_of(h, "mc/arrow_right")};
    }
};

TEST_F(army_screen_test, showing_clears_the_new_soldier_marker_and_writes_the_balances) {
    // Set before open(), so that the check below proves that showing the screen clears it.
    doc.profile.new_soldier = true;
    doc.profile.gems = 12;
    doc.profile.experience = 40.5;
    auto& army = open();
    EXPECT_FALSE(doc.profile.new_soldier);
    EXPECT_EQ(army.cur_sol, 1);
    EXPECT_EQ(extras::variant_of(h, "mc"), 1);
    EXPECT_EQ(extras::text_of(h, "money_txt"), "12");
    EXPECT_EQ(extras::text_of(h, "exp_txt"), "40.5/90");
    // A fresh rifleman: health 1, range 1, damage 2.
    EXPECT_EQ((std::vector<int>{bar(1), bar(2), bar(3)}), (std::vector<int>{1, 1, 2}));
    // A price belongs to the step from the current level to the next, so these hold for the fresh
    // levels above only.
    EXPECT_EQ((strings{price(1), price(2), price(3)}), (strings{"100 gems", "200 gems", "350 gems"}));
}

TEST_F(army_screen_test, arrows_page_through_the_unlocked_types_without_wrapping) {
    struct paging_case {
        const char* what;
        double unlocked;
        int last;  // the last type paging right reaches
    };
    const paging_case cases[] = {
        {"only the rifleman", 1, 1},
        {"four types", 4, 4},
        {"all six", 6, 6},
        {"a damaged count of 0 still shows the rifleman", 0, 1},
        {"a damaged count of 99 stops at the sixth", 99, 6},
        {"a damaged count that is no number", NAN, 1},
    };
    // All cases share one harness. Leaving by the back button at the end lets the next open() read
    // the new unlocked count.
    for (const auto& c : cases) {
        doc.profile.unlocked_soldiers = c.unlocked;
        auto& army = open();
        EXPECT_EQ(arrows(), (std::vector<int>{2, c.last > 1 ? 1 : 2})) << c.what;
        // With four types unlocked, eight presses to the right move from 1 to 4, which is three
        // moves and so three sounds.
        auto before = mark();
        // Eight presses are more than the five moves that six types allow, so the spare ones would
        // show up a page that wraps round.
        for (int i = 0; i < 8; ++i) h.tap("mc/arrow_right");
        EXPECT_EQ(army.cur_sol, c.last) << c.what;
        EXPECT_EQ(extras::variant_of(h, "mc"), c.last) << c.what;
        EXPECT_EQ(arrows(), (std::vector<int>{c.last > 1 ? 1 : 2, 2})) << c.what;
        // Only the presses that moved the page clicked.
        EXPECT_EQ(sounds(before).size(), static_cast<std::size_t>(c.last - 1)) << c.what;
        for (int i = 0; i < 8; ++i) h.tap("mc/arrow_left");
        EXPECT_EQ(army.cur_sol, 1) << c.what;
        h.tap("back_btn");
    }
}

TEST_F(army_screen_test, an_upgrade_step_charges_its_price_and_raises_the_level) {
    doc.profile.gems = 100;
    // The level arrays are indexed by type number, and type 1 is the rifleman.
    doc.profile.soldier_health[1] = 1;
    open();
    // Counted after open(), so that a save made on the way in does not matter.
    auto commits = h.fake.save.commits;
    auto before = mark();
    h.tap("mc/plus_1");
    EXPECT_EQ(sounds(before), strings{"cashSound"});  // and no click
    // The balance equals the price here: exactly enough pays, and nothing is left.
    EXPECT_EQ(doc.profile.gems, 0);
    EXPECT_EQ(doc.profile.soldier_health[1], 2);
    EXPECT_EQ(bar(1), 2);
    EXPECT_EQ(price(1), "300 gems");
    EXPECT_EQ(extras::text_of(h, "money_txt"), "0");
    EXPECT_EQ(h.fake.save.commits, commits);  // saved only on leaving

    h.tap("back_btn");
    EXPECT_EQ(h.screen_class(), "level_select");
    EXPECT_EQ(extras::on_disk(h, "soldier_01_health").number, 2);
    EXPECT_EQ(extras::on_disk(h, "gems").number, 0);
}

// Each row sets one level and the balance, pages to the type and taps one plus. The price text
// alone does not decide a refusal: several damaged levels show a price that 5000 gems would cover,
// and the step is still refused.
TEST_F(army_screen_test, refused_steps_change_nothing_and_make_no_sound) {
    struct refusal_case {
        const char* what;
        int type;
        int plus;
        double level;
        double gems;
        const char* price;
    };
    // The damaged level 2.5 shows 300 gems, the price of the step from level 2, while a negative
    // level and one that is no number both show 0 gems.
    const refusal_case cases[] = {
        {"99 gems for a 100 gem step", 1, 1, 1, 99, "100 gems"},
        {"a level at the top", 1, 2, 5, 5000, "MAX"},
        {"a step the type never takes", 2, 1, 0, 5000, "N/A"},
        {"a damaged level above the top", 1, 3, 7, 5000, "MAX"},
        {"a damaged negative level", 1, 1, -2, 5000, "0 gems"},
        {"a damaged level between two", 1, 1, 2.5, 5000, "300 gems"},
        {"a damaged level that is no number", 1, 1, NAN, 5000, "0 gems"},
        {"a damaged balance that is no number", 1, 1, 1, NAN, "100 gems"},
    };
    for (const auto& c : cases) {
        doc.profile.unlocked_soldiers = 6;
        doc.profile.gems = c.gems;
        // A reference into the profile, so the same name sets the level before the tap and reads
        // it back after. Plus 1 is health, 2 range and 3 damage.
        double& level = c.plus == 1   ? doc.profile.soldier_health[c.type]
                        : c.plus == 2 ? doc.profile.soldier_range[c.type]
                                      : doc.profile.soldier_damage[c.type];
        level = c.level;
        open();
        // The screen opens on type 1, so type 2 takes one press. All six types are unlocked above
        // to let the paging through.
        for (int t = 1; t < c.type; ++t) h.tap("mc/arrow_right");
        EXPECT_EQ(price(c.plus), c.price) << c.what;
        auto before = mark();
        h.tap("mc/plus_" + std::to_string(c.plus));
        EXPECT_TRUE(sounds(before).empty()) << c.what;
        // NaN is unequal even to itself, so an equality check would fail on a value that was left
        // alone.
        if (std::isnan(c.level))
            EXPECT_TRUE(std::isnan(level)) << c.what;
        else
            EXPECT_EQ(level, c.level) << c.what;
        if (std::isnan(c.gems))
            EXPECT_TRUE(std::isnan(doc.profile.gems)) << c.what;
        else
            EXPECT_EQ(doc.profile.gems, c.gems) << c.what;
        // The bar is clamped while the profile keeps the damaged value: level 7 draws as 5, and -2
        // as 0.
        EXPECT_EQ(bar(c.plus), profile::clamped_index(c.level, 0, 5)) << c.what;
        h.tap("back_btn");
    }
}

TEST_F(army_screen_test, the_bomb_range_climbs_from_three_to_max) {
    doc.profile.unlocked_soldiers = 2;
    doc.profile.gems = 5000;
    open();
    h.tap("mc/arrow_right");
    EXPECT_EQ((strings{price(1), price(2), price(3)}), (strings{"N/A", "400 gems", "N/A"}));
    EXPECT_EQ((std::vector<int>{bar(1), bar(2), bar(3)}), (std::vector<int>{0, 3, 0}));
    // Looked up anew on each call, since the opacity changes with the page and with each step
    // bought.
    auto plus = [&](int i) { return h.find("mc/plus_" + std::to_string(i))->opacity; };
    EXPECT_LT(plus(1), 1);  // steps no balance could pay stand at rest
    EXPECT_EQ(plus(2), 1);
    EXPECT_LT(plus(3), 1);
    // The bomb has no health nor damage of its own: those rows are left out, the blast's stays.
    auto row_shown = [&](int i) { return h.find("mc/plus_" + std::to_string(i))->visible; };
    EXPECT_EQ((std::vector<bool>{row_shown(1), row_shown(2), row_shown(3)}), (std::vector<bool>{false, true, false}));
    // Row visibility has to be set again for each page; rows hidden for the bomb would otherwise
    // stay hidden for the rifleman.
    h.tap("mc/arrow_left");
    EXPECT_TRUE(row_shown(1) && row_shown(3)) << "the rifleman has all three";
    h.tap("mc/arrow_right");
    h.tap("mc/plus_2");
    EXPECT_EQ(price(2), "500 gems");
    h.tap("mc/plus_2");
    EXPECT_EQ(price(2), "MAX");
    EXPECT_EQ(bar(2), 5);
    EXPECT_LT(plus(2), 1);
    // A tap at the top level is refused, so the range stays at 5 and only the two steps are paid
    // for: 5000 - 400 - 500 leaves 4100.
    h.tap("mc/plus_2");
    EXPECT_EQ(doc.profile.soldier_range[2], 5);
    EXPECT_EQ(doc.profile.gems, 5000 - 400 - 500);
}

TEST_F(army_screen_test, its_tutorial_comes_once_per_profile_on_the_46th_tick) {
    // SetUp has set this flag, and it must be clear before the screen opens for the tutorial to
    // come.
    doc.profile.tutorial_03_shown = false;
    auto& army = open();
    // At 30 ticks a second, 45 ticks take 1500 ms. The 34 ms further down are just over one tick
    // more.
    h.advance(45 * 1000 / 30);
    EXPECT_EQ(army.timer, 45);
    EXPECT_EQ(army.optional_child("tutorial_03"), nullptr);
    h.advance(34);
    EXPECT_EQ(army.timer, 46);
    ASSERT_NE(army.optional_child("tutorial_03"), nullptr);
    EXPECT_TRUE(doc.profile.tutorial_03_shown);
    h.advance(2000);
    EXPECT_EQ(army.timer, 46);  // the count stopped for good
    EXPECT_EQ(h.find("tutorial_03/mc")->y, 35);

    auto before = mark();
    // The first two presses turn the page and the third closes the panel, each with a click.
    for (int page = 1; page <= 3; ++page) {
        EXPECT_EQ(extras::variant_of(h, "tutorial_03/mc"), page);
        h.tap("tutorial_03/mc/next_btn");
    }
    EXPECT_EQ(army.optional_child("tutorial_03"), nullptr);
    EXPECT_EQ(sounds(before), (strings{"clicksound", "clicksound", "clicksound"}));

    h.tap("back_btn");
    // Ninety ticks go by on this second visit, well past the 46th, and the flag in the profile
    // keeps the panel away.
    auto& again = open();
    h.advance(3000);
    EXPECT_EQ(again.optional_child("tutorial_03"), nullptr);
}

TEST_F(army_screen_test, the_gem_button_opens_the_gem_dialog_and_bought_gems_show_after_it) {
    doc.profile.premium_cash = 20;
    open();
    auto before = mark();
    h.tap("gems_btn");
    EXPECT_EQ(sounds(before), strings{"clicksound"});
    ASSERT_NE(h.screen().optional_child("buy_screen_gems"), nullptr);
    h.advance(500);
    h.tap("buy_screen_gems/mc/refil_btn");
    EXPECT_EQ(h.screen().optional_child("buy_screen_gems"), nullptr);
    EXPECT_EQ(doc.profile.gems, 3);
    EXPECT_EQ(extras::text_of(h, "money_txt"), "3");
}

TEST_F(army_screen_test, any_key_saves_and_ends_the_game) {
    doc.profile.gems = 100;
    doc.profile.soldier_health[1] = 1;
    open();
    h.tap("mc/plus_1");
    // The step bought above is only in memory at this point, so the way out by key has to write
    // the save as the back button does.
    extras::press_key(h, key::other);
    EXPECT_EQ(h.fake.dev.exits, 1);
    EXPECT_EQ(extras::on_disk(h, "soldier_01_health").number, 2);
}

}  // namespace

namespace {

// The plus and its price look unaffordable exactly when the tap would refuse, and follow the gem
// balance when it changes under the screen, a shop over it included.
TEST_F(army_screen_test, the_affordable_look_follows_the_gem_balance) {
    struct look_case {
        const char* what;
        double gems;
        std::vector<int> pluses;  // health 100, range 200, damage 350 gems
    };
    // Variant 1 is a plus that can be paid for, 2 one that cannot. 99.5 gems count as enough for
    // the 100 gem step although 99 are refused in the test of refused steps, so comparing the
    // balance plainly with the price would fail that row.
    const look_case cases[] = {
        {"nothing pays", 5, {2, 2, 2}},
        {"one short of the cheapest still pays it", 99.5, {1, 2, 2}},
        {"two of three", 200, {1, 1, 2}},
        {"all of them", 1000, {1, 1, 1}},
    };
    // Opened once for all rows: the balance changes under a screen that is already showing, and a
    // tick has to bring the looks up to date.
    open();
    for (const auto& c : cases) {
        doc.profile.gems = c.gems;
        h.advance(40);  // one display tick
        std::vector<int> pluses;
        for (int i = 1; i <= 3; ++i) {
            pluses.push_back(extras::variant_of(h, "mc/plus_" + std::to_string(i)));
            // The price colour and the plus are separate items, so each row checks that they
            // agree.
            const bool red = h.find("mc/exp_" + std::to_string(i))->style.color == layout::price_short_color;
            EXPECT_EQ(red, pluses.back() == 2) << c.what << ", row " << i;
        }
        EXPECT_EQ(pluses, c.pluses) << c.what;
        EXPECT_EQ(extras::text_of(h, "money_txt"), profile::num(c.gems)) << c.what;
    }

    // A refused tap stays silent and changes nothing; a paid one turns the next price red.
    doc.profile.gems = 150;
    // 150 gems pay for health at 100 but not for range at 200. Buying health leaves 50, and its
    // next step costs 300, so that plus goes to variant 2.
    h.advance(40);
    auto before = mark();
    h.tap("mc/plus_2");
    EXPECT_TRUE(sounds(before).empty());
    EXPECT_EQ(doc.profile.gems, 150);
    h.tap("mc/plus_1");
    EXPECT_EQ(doc.profile.gems, 50);
    EXPECT_EQ(extras::variant_of(h, "mc/plus_1"), 2);

    // The gem shop over the screen pays three gems: the looks follow before it closes.
    doc.profile.premium_cash = 20;
    doc.profile.gems = 197;  // range still costs 200
    h.advance(40);
    EXPECT_EQ(extras::variant_of(h, "mc/plus_2"), 2);
    h.tap("gems_btn");
    h.advance(300);
    // 197 + 3 is exactly the 200 that range costs. The dialog is still open here, so the screen
    // beneath must go on following the balance.
    doc.profile.gems += 3;  // as a trade on the shop would
    h.advance(40);
    EXPECT_EQ(extras::variant_of(h, "mc/plus_2"), 1);
}

}  // namespace

namespace {

// A bought step shows itself, as decoration only: the balance text and the bar hold the new values
// at once, a count-down over the text and a filling segment play and then leave.
TEST_F(army_screen_test, a_bought_step_celebrates_over_texts_that_already_hold_the_new_values) {
    doc.profile.gems = 250;
    open();
    h.tap("mc/plus_1");
    EXPECT_EQ(doc.profile.gems, 150);
    EXPECT_EQ(extras::text_of(h, "money_txt"), "150");
    EXPECT_EQ(bar(1), 2);
    auto count = h.screen().optional_child("gems_count");
    ASSERT_NE(count, nullptr);
    // The count starts from the old balance, 250, while the text below it already says 150.
    EXPECT_EQ(count->text, "250");
    ASSERT_NE(h.find("mc/upgrade_fill"), nullptr);
    h.advance(200);
    // Part of the way through, the count must lie between the two balances and never run below the
    // new one.
    EXPECT_LT(std::stod(count->text), 250);
    EXPECT_GE(std::stod(count->text), 150);
    h.advance(1000);
    EXPECT_EQ(h.screen().optional_child("gems_count"), nullptr);
    EXPECT_EQ(h.find("mc")->optional_child("upgrade_fill"), nullptr);
    // The text must end at full opacity once the count has left, or the balance would stay faded.
    EXPECT_EQ(h.find("money_txt")->opacity, 1);
    EXPECT_EQ(doc.profile.gems, 150);

    // Paging away mid-way ends it at once.
    doc.profile.gems = 1000;
    doc.profile.unlocked_soldiers = 2;
    h.advance(40);
    h.tap("mc/plus_2");
    h.tap("mc/arrow_right");
    // No time is advanced after the arrow is tapped, so paging itself has to remove the count and
    // restore the text, not the end of the animation.
    EXPECT_EQ(h.screen().optional_child("gems_count"), nullptr);
    EXPECT_EQ(h.find("money_txt")->opacity, 1);
}

}  // namespace
