#include <gtest/gtest.h>

#include "battle/battle_dialogs.h"
#include "battle_fixture.h"
#include "support/harness_extras.h"

namespace battle_test {
namespace {

struct money_dialog : battle_fixture {
    std::shared_ptr<engine::item> open_shop() {
        open_level(2);
        h.stage->key_down(engine::key::back);
        tap(dialog("pause_screen")->find("mc/gold_btn"));
        ticks(10);
        return dialog("buy_screen_coins");
    }
    std::size_t mark() const { return h.fake.sound.plays.size(); }
};

TEST_F(money_dialog, twenty_cash_buy_250_battle_money_and_let_the_battle_run) {
    doc.profile.premium_cash = 20;
    auto shop = open_shop();
    ASSERT_NE(shop, nullptr);
    EXPECT_EQ(shop->find("mc/info_txt")->text, "You have 20 cash");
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

// The back key is honoured over a dialog that already halts the battle: the pause comes on top,
// and its Continue sets the battle running with the halting dialog still beneath.
TEST_F(money_dialog, the_back_key_over_it_brings_the_pause_on_top_whose_continue_runs_the_battle) {
    auto shop = open_shop();
    auto focus = h.fake.dev.focus_requests;
    h.stage->key_down(engine::key::back);
    auto pause = dialog("pause_screen");
    ASSERT_NE(pause, nullptr);
    ticks(1);
    EXPECT_EQ(b->children().back(), pause);
    EXPECT_FALSE(b->running());
    tap(pause->find("mc/cont_btn"));
    EXPECT_EQ(h.fake.dev.focus_requests, focus + 1);
    EXPECT_TRUE(b->running());
    EXPECT_EQ(dialog("buy_screen_coins"), shop);
}

TEST_F(battle_fixture, the_back_key_over_the_first_battles_tutorial_opens_the_pause_on_top) {
    open_level(1);
    seconds(3);
    auto tut = dialog("tutorial_04");
    ASSERT_NE(tut, nullptr);
    h.stage->key_down(engine::key::back);
    auto pause = dialog("pause_screen");
    ASSERT_NE(pause, nullptr);
    ticks(1);
    EXPECT_EQ(b->children().back(), pause);
    tap(pause->find("mc/cont_btn"));
    EXPECT_TRUE(b->running());
    EXPECT_EQ(dialog("pause_screen"), nullptr);
    EXPECT_EQ(dialog("tutorial_04"), tut);  // still open, the battle running beneath it
}

TEST_F(battle_fixture, the_pause_buttons_give_the_keyboard_focus_back) {
    open_level(2);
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
