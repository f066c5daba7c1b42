/*
 * Drives the gem and refill dialogs, and the cash notice that replaces them when the cash falls
 * short, by tapping as a player would over the level select. The tests write doc.profile directly,
 * open a dialog through the fixture, note the sound list's length or the commit count, tap, and
 * compare what was added since. Cash and energy are plain shared state, so a test that loops over
 * cases sets them again on each pass.
 */
#include "screens/shop_dialogs.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/harness_extras.h"

namespace {

using strings = std::vector<std::string>;

struct shop_test : ::testing::Test {
    game_harness h;
    // Bound from h, so it has to stay declared below it: members are initialised in declaration
    // order.
    shell::game_root& doc = *h.doc;

    void SetUp() override { extras::to_level_select(h); }
    // An index into the growing list of plays; handed to sounds(), it leaves out whatever played
    // while the dialog was being opened.
    std::size_t mark() const { return h.fake.sound.plays.size(); }
    strings sounds(std::size_t from) const { return extras::sounds_since(h, from); }
    // Non-owning and null when the current screen has no such child; compare it at once rather
    // than keep it across a tap.
    engine::item* up(const char* cls) const { return h.screen().optional_child(cls).get(); }
    void open_gems() {
        h.tap("gems_btn");
        h.advance(300);
    }
    // The level select's not-enough-energy notice leads to the refill dialog.
    void open_refill() {
        // Overwrites the energy on every call, so a test that needs another value sets it after
        // opening.
        doc.profile.energy = 1;
        h.tap("icon_1");
        h.advance(300);
        h.tap("level_locked/mc/refil_btn");
        h.advance(300);
    }
};

TEST_F(shop_test, the_gem_trade_with_enough_cash_pays_three_gems_and_saves) {
    // Exactly the price: 20 - 20 leaves 0. The 19 case below covers the other side of the limit.
    doc.profile.premium_cash = 20;
    open_gems();
    EXPECT_EQ(extras::text_of(h, "buy_screen_gems/mc/money_txt"), "20");
    EXPECT_EQ(h.find("buy_screen_gems/mc")->y, 15);
    auto before = mark();
    auto commits = h.fake.save.commits;
    h.tap("buy_screen_gems/mc/refil_btn");
    EXPECT_EQ(sounds(before), (strings{"clicksound", "clicksound", "gemSound"}));
    EXPECT_EQ(doc.profile.premium_cash, 0);
    EXPECT_EQ(doc.profile.gems, 3);
    EXPECT_EQ(h.fake.save.commits, commits + 1);
    EXPECT_EQ(up("buy_screen_gems"), nullptr);
    EXPECT_EQ(up("cash_menu"), nullptr);
}

TEST_F(shop_test, short_cash_hands_every_trade_over_to_the_cash_notice) {
    struct short_case {
        const char* what;
        double cash;
        bool refill;  // else the gem dialog
        strings sounds;
    };
    // Each price is tried at zero and at one short. The gem dialog clicks on a refused trade,
    // while the refill stays silent.
    const short_case cases[] = {
        {"a fresh profile's gem trade", 0, false, {"clicksound"}},
        {"19 for a 20 gem trade", 19, false, {"clicksound"}},
        {"a fresh profile's refill", 0, true, {}},
        {"34 for a 35 refill", 34, true, {}},
    };
    for (const auto& c : cases) {
        doc.profile.premium_cash = c.cash;
        doc.profile.gems = 0;
        const char* cls = c.refill ? "buy_screen_refill" : "buy_screen_gems";
        c.refill ? open_refill() : open_gems();
        auto before = mark();
        auto commits = h.fake.save.commits;
        h.tap(std::string(cls) + "/mc/refil_btn");
        EXPECT_EQ(sounds(before), c.sounds) << c.what;
        EXPECT_EQ(up(cls), nullptr) << c.what;
        // Asserted because the lines below reach inside cash_menu; a failure ends the test,
        // remaining cases included.
        ASSERT_NE(up("cash_menu"), nullptr) << c.what;
        EXPECT_EQ(doc.profile.premium_cash, c.cash) << c.what;
        EXPECT_EQ(doc.profile.gems, 0) << c.what;
        EXPECT_EQ(h.fake.save.commits, commits) << c.what;

        h.advance(300);
        EXPECT_FALSE(h.find("cash_menu/mc/refil_btn")->takes_taps) << c.what;
        EXPECT_EQ(extras::variant_of(h, "cash_menu/mc/refil_btn"), 1) << c.what;
        // Marked afresh: this button closes the notice without a sound, unlike the trade dialogs'
        // own ok_btn.
        before = mark();
        auto focus = h.fake.dev.focus_requests;
        h.tap("cash_menu/mc/ok_btn");
        EXPECT_TRUE(sounds(before).empty()) << c.what;
        EXPECT_EQ(h.fake.dev.focus_requests, focus + 1) << c.what;
        EXPECT_EQ(up("cash_menu"), nullptr) << c.what;
        EXPECT_EQ(h.screen_class(), "level_select") << c.what;
    }
}

TEST_F(shop_test, the_rating_reward_is_paid_once_and_opens_the_page) {
    open_gems();
    EXPECT_EQ(extras::variant_of(h, "buy_screen_gems/mc/rate_btn"), 1);
    auto before = mark();
    auto commits = h.fake.save.commits;
    h.tap("buy_screen_gems/mc/rate_btn");
    // The dialog is still open, so a repeated payment would show as 1000 gems and a second page.
    h.tap("buy_screen_gems/mc/rate_btn");
    EXPECT_EQ(doc.profile.gems, 500);
    EXPECT_TRUE(doc.profile.game_rated);
    EXPECT_EQ(h.fake.dev.pages, strings{doc.config.rating_url});
    EXPECT_TRUE(sounds(before).empty());
    EXPECT_EQ(h.fake.save.commits, commits);
    EXPECT_EQ(extras::variant_of(h, "buy_screen_gems/mc/rate_btn"), 1);  // keeps its look until shown again

    h.tap("buy_screen_gems/mc/ok_btn");
    open_gems();
    EXPECT_EQ(extras::variant_of(h, "buy_screen_gems/mc/rate_btn"), 2);
    // This is a newly opened dialog, so paying once has to outlast the dialog that paid.
    h.tap("buy_screen_gems/mc/rate_btn");
    EXPECT_EQ(doc.profile.gems, 500);
}

TEST_F(shop_test, the_refill_sets_a_full_bar_whatever_the_energy_was) {
    // Starting from 10 tells setting from adding: adding 9 would pass from 1 but give 19 here.
    for (double energy_before : {1.0, 10.0}) {
        doc.profile.premium_cash = 35;
        open_refill();
        // Must follow open_refill, which forces the energy to 1 to bring up the notice.
        doc.profile.energy = energy_before;
        EXPECT_EQ(extras::text_of(h, "buy_screen_refill/mc/money_txt"), "35");
        auto before = mark();
        auto commits = h.fake.save.commits;
        h.tap("buy_screen_refill/mc/refil_btn");
        EXPECT_EQ(sounds(before), (strings{"clicksound", "gemSound"}));
        EXPECT_EQ(doc.profile.energy, 10);
        EXPECT_EQ(doc.profile.premium_cash, 0);
        EXPECT_EQ(h.fake.save.commits, commits + 1);
        EXPECT_EQ(up("buy_screen_refill"), nullptr);
    }
}

// A trade button the cash cannot pay looks it, and a tap still brings the cash notice.
TEST_F(shop_test, a_trade_the_cash_cannot_pay_looks_unaffordable_and_still_gives_the_notice) {
    doc.profile.premium_cash = 19;
    open_gems();
    EXPECT_EQ(extras::variant_of(h, "buy_screen_gems/mc/refil_btn"), 2);
    doc.profile.premium_cash = 20;
    // The look follows the cash while the dialog stays open, once time has moved on.
    h.advance(40);
    EXPECT_EQ(extras::variant_of(h, "buy_screen_gems/mc/refil_btn"), 1);
    doc.profile.premium_cash = 0;
    h.advance(40);
    EXPECT_EQ(extras::variant_of(h, "buy_screen_gems/mc/refil_btn"), 2);
    h.tap("buy_screen_gems/mc/refil_btn");
    EXPECT_NE(up("cash_menu"), nullptr);

    h.tap("cash_menu/mc/ok_btn");
    h.advance(300);
    doc.profile.premium_cash = 35;
    open_refill();
    EXPECT_EQ(extras::variant_of(h, "buy_screen_refill/mc/refil_btn"), 1);
}

TEST_F(shop_test, ok_closes_with_a_click_and_changes_nothing) {
    // Covers both prices, so an unwanted trade would show as 30 or 15.
    doc.profile.premium_cash = 50;
    for (bool refill : {false, true}) {
        refill ? open_refill() : open_gems();
        const char* cls = refill ? "buy_screen_refill" : "buy_screen_gems";
        auto before = mark();
        h.tap(std::string(cls) + "/mc/ok_btn");
        EXPECT_EQ(sounds(before), strings{"clicksound"});
        EXPECT_EQ(up(cls), nullptr);
        EXPECT_EQ(doc.profile.premium_cash, 50);
    }
}

TEST_F(shop_test, a_second_tap_on_a_trade_never_pays_twice) {
    // Enough for two trades: paying twice would leave 0 cash and 6 gems.
    doc.profile.premium_cash = 40;
    open_gems();
    // Taken before the first tap, which closes the dialog; the second then lands on the same spot
    // without looking the button up.
    auto box = h.find("buy_screen_gems/mc/refil_btn")->stage_box();
    h.tap_at(box.x + 5, box.y + 5);
    h.tap_at(box.x + 5, box.y + 5);
    EXPECT_EQ(doc.profile.premium_cash, 20);
    EXPECT_EQ(doc.profile.gems, 3);
}

}  // namespace
