/*
 * Plays the battle's money shop and pause screen through key presses and taps, and checks what
 * each step leaves behind: balances, sounds, save commits, focus requests and whether the battle
 * runs. The shop is reached through the pause's gold button, so the battle is already halted when
 * it opens. A refused purchase hangs a notice on the shop itself, and the battle stays held until
 * the shop closes. Later tests open the pause over another hold and check that closing the pause
 * does not release that hold.
 */
#include <gtest/gtest.h>

#include <functional>

#include "battle/battle_dialogs.h"
#include "battle_fixture.h"
#include "support/harness_extras.h"

namespace battle_test {
namespace {

struct money_dialog : battle_fixture {
    // Takes the player's own way in: the back key pauses level 2 and the gold button puts the shop
    // in the pause's place. Set the profile's cash before calling, as the shop's text is read
    // straight after.
    std::shared_ptr<engine::item> open_shop() {
        open_level(2);
        h.stage->key_down(engine::key::back);
        tap(dialog("pause_screen")->find("mc/gold_btn"));
        ticks(10);
        return dialog("buy_screen_coins");
    }
    // The number of sounds played so far; sounds_since takes it to leave out what opening the shop
    // has played.
    std::size_t mark() const { return h.fake.sound.plays.size(); }
};

TEST_F(money_dialog, twenty_cash_buy_250_battle_money_and_let_the_battle_run) {
    doc.profile.premium_cash = 20;
    auto shop = open_shop();
    ASSERT_NE(shop, nullptr);
    EXPECT_EQ(shop->find("mc/info_txt")->text, "You have 20 cash");
    // Read once the level is open, so the check holds whatever money level 2 starts with.
    const double money = b->money;
    auto before = mark();
    auto commits = h.fake.save.commits;
    tap(shop->find("mc/refil_btn"));
    EXPECT_EQ(extras::sounds_since(h, before), (std::vector<std::string>{"clicksound", "gemSound"}));
    EXPECT_EQ(b->money, money + 250);
    EXPECT_EQ(doc.profile.premium_cash, 0);
    EXPECT_TRUE(b->running());
    EXPECT_EQ(dialog("buy_screen_coins"), nullptr);
    EXPECT_EQ(h.fake.save.commits, commits);  // the battle never saves
}

TEST_F(money_dialog, short_cash_puts_the_notice_over_it_and_the_battle_stays_halted) {
    // One short of the 20 that the purchase takes, so this is the nearest refusal.
    doc.profile.premium_cash = 19;
    auto shop = open_shop();
    auto before = mark();
    tap(shop->find("mc/refil_btn"));
    EXPECT_TRUE(extras::sounds_since(h, before).empty());
    auto notice = shop->optional_child("cash_menu");
    ASSERT_NE(notice, nullptr);
    ticks(10);
    tap(notice->find("mc/ok_btn"));
    EXPECT_EQ(shop->optional_child("cash_menu"), nullptr);
    EXPECT_EQ(dialog("buy_screen_coins"), shop);  // still waiting beneath
    // Gives a late restart time to show: closing the notice must not release the shop's hold.
    seconds(3);
    EXPECT_FALSE(b->running());
    tap(shop->find("mc/refil_btn"));
    ASSERT_NE(shop->optional_child("cash_menu"), nullptr);  // still refuses
    ticks(10);
    tap(shop->find("cash_menu/mc/ok_btn"));
    auto focus = h.fake.dev.focus_requests;
    tap(shop->find("mc/ok_btn"));
    EXPECT_EQ(h.fake.dev.focus_requests, focus + 1);
    EXPECT_TRUE(b->running());
    EXPECT_EQ(doc.profile.premium_cash, 19);
}

// The back key is honoured over whatever already holds the battle: the pause comes on top, and
// its Continue gives the battle back to that hold, which alone sets it running when it closes.
TEST_F(money_dialog, continue_returns_the_battle_to_the_hold_it_found) {
    struct beneath {
        const char* what;
        std::function<std::shared_ptr<engine::item>()> open;  // the hold, or none
        // Ends the hold; null exactly when open returns null.
        std::function<void(const std::shared_ptr<engine::item>&)> close;
    };
    auto turn_pages = [this](const std::shared_ptr<engine::item>&) { dismiss("tutorial_04"); };
    auto shop_ok = [this](const std::shared_ptr<engine::item>& shop) { tap(shop->find("mc/ok_btn")); };
    const beneath cases[] = {
        {"nothing", [this] { open_level(2); return std::shared_ptr<engine::item>(); }, nullptr},
        {"the first battle's tutorial",
         [this] {
             open_level(1);
             seconds(3);
             return dialog("tutorial_04");
         },
         turn_pages},
        {"the money shop", [this] { return open_shop(); }, shop_ok},
        {"the money shop's cash notice",
         [this] {
             // With no cash the refill is refused, which brings up the notice. The shop is
             // returned rather than the notice, because the shop is what holds the battle.
             doc.profile.premium_cash = 0;
             auto shop = open_shop();
             tap(shop->find("mc/refil_btn"));
             ticks(10);
             return shop;
         },
         [this](const std::shared_ptr<engine::item>& shop) {
             tap(shop->find("cash_menu/mc/ok_btn"));
             EXPECT_FALSE(b->running());  // the shop still holds it
             tap(shop->find("mc/ok_btn"));
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        if (b) b->remove_from_parent();
        auto hold = c.open();
        // Also stops the test when a hold that should have opened did not: open gave null though a
        // close is set.
        ASSERT_EQ(hold == nullptr, c.close == nullptr);
        h.stage->key_down(engine::key::back);
        auto pause = dialog("pause_screen");
        ASSERT_NE(pause, nullptr);
        ticks(1);
        EXPECT_EQ(b->children().back(), pause);
        auto focus = h.fake.dev.focus_requests;
        tap(pause->find("mc/cont_btn"));
        // Exactly one request, counted from just before the tap.
        EXPECT_EQ(h.fake.dev.focus_requests, focus + 1);
        EXPECT_EQ(dialog("pause_screen"), nullptr);
        if (!hold) {
            EXPECT_TRUE(b->running());
            continue;
        }
        EXPECT_FALSE(b->running());
        EXPECT_EQ(hold->parent(), b.get());  // still open beneath
        // Nothing moves under the hold: no zombie comes, however long it stays up.
        auto spawned = spawns.size();
        seconds(60);
        EXPECT_EQ(spawns.size(), spawned);
        EXPECT_FALSE(b->running());
        c.close(hold);
        EXPECT_TRUE(b->running());
        EXPECT_EQ(hold->parent(), nullptr);
    }
}

TEST_F(battle_fixture, the_pause_buttons_give_the_keyboard_focus_back) {
    open_level(2);
    // The order matters: Continue and the shop's OK each leave a battle that can be paused again,
    // while the menu button leaves the level and so comes last.
    for (const char* button : {"mc/cont_btn", "mc/gold_btn", "mc/menu_btn"}) {
        if (!dialog("pause_screen")) h.stage->key_down(engine::key::back);
        auto focus = h.fake.dev.focus_requests;
        tap(dialog("pause_screen")->find(button));
        EXPECT_GE(h.fake.dev.focus_requests, focus + 1) << button;
        if (auto shop = dialog("buy_screen_coins")) tap(shop->find("mc/ok_btn"));
    }
}

}  // namespace
}  // namespace battle_test
