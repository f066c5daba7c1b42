/*
 * Tests the quest list from its entry out of the level select to the start of a quest battle. A
 * press on a card runs through one chain: a won card only clicks, then energy is tested, then the
 * order of the quests, and only after both is the energy taken, saved and the battle opened.
 * Showing the list and leaving it also save, so the tests count commits from a mark taken just
 * before the step they look at.
 */
#include "screens/quests_screen.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/level_screen.h"
#include "support/harness_extras.h"

namespace {

using engine::key;
using strings = std::vector<std::string>;

struct quests_screen_test : ::testing::Test {
    game_harness h;
    shell::game_root& doc = *h.doc;

    // Starts in the level select, since the list is reached through its button. The hint is marked
    // as seen so that it does not play over the other tests.
    void SetUp() override {
        extras::to_level_select(h);
        doc.profile.tutorial_01_shown = true;  // the hint's own test clears it
    }
    // Expects the level select to be up. The reference is good only while the quest list stays on
    // the stage, so tests that leave and return call this again.
    screens::quests_screen& open() {
        h.tap("quests_btn");
        auto& s = dynamic_cast<screens::quests_screen&>(h.screen());
        h.advance(300);  // the list slides in
        return s;
    }
    std::size_t mark() const { return h.fake.sound.plays.size(); }
    strings sounds(std::size_t from) const { return extras::sounds_since(h, from); }
    // The cards on the page shown, by quest number.
    std::vector<int> cards_shown() const {
        // Other children of the panel, such as the arrows, are passed over by the type test. Cards
        // keep the order of the child list.
        std::vector<int> out;
        for (auto& c : h.screen().child("mc")->children())
            if (auto* card = dynamic_cast<screens::quest_card*>(c.get())) out.push_back(card->quest_num());
        return out;
    }
    // Quest numbers have two digits in the item names: 4 gives mc/quest_04 and 12 gives
    // mc/quest_12.
    std::string card(int q) const {
        return std::string("mc/") + (q < 10 ? "quest_0" : "quest_") + std::to_string(q);
    }
    // Pages forward only, until the last card is at least q: for quest 5 one press turns 1 to 4
    // into 5 to 8. A number above 20 would never end the loop, because the last page does not
    // wrap. Each press also clicks, so take a sound mark after this call.
    void page_to(int q) {
        while (cards_shown().back() < q) h.tap("mc/arrow_down");
    }
    engine::item* deny() const { return h.screen().optional_child("quest_deny").get(); }
};

TEST_F(quests_screen_test, showing_saves_writes_the_balances_and_slides_the_list_up_to_15) {
    doc.profile.gems = 7;
    doc.profile.energy = 6;
    doc.profile.player_level = 3;
    doc.profile.experience = 12;
    // Counted before the tap, since it is the showing of the list itself that saves.
    auto commits = h.fake.save.commits;
    h.tap("quests_btn");
    EXPECT_EQ(h.fake.save.commits, commits + 1);
    EXPECT_EQ(extras::text_of(h, "money_txt"), "7");
    EXPECT_EQ(extras::text_of(h, "exp_txt"), "12/90");
    EXPECT_EQ(extras::text_of(h, "energy_txt"), "6/10");
    EXPECT_EQ(extras::text_of(h, "lvl_txt"), "Lv.3");
    std::vector<double> ys;
    // Each sample is taken before the clock moves, so the first is the starting place 465. Every
    // 34 ms takes off one step of 75, until 15 is reached with the seventh.
    for (int i = 0; i < 8; ++i) {
        ys.push_back(h.find("mc")->y);
        h.advance(34);
    }
    EXPECT_EQ(ys, (std::vector<double>{465, 390, 315, 240, 165, 90, 15, 15}));
}

TEST_F(quests_screen_test, pages_of_four_cards_without_wrapping) {
    auto& s = open();
    EXPECT_EQ(s.pages(), 5);
    EXPECT_EQ(cards_shown(), (std::vector<int>{1, 2, 3, 4}));
    auto before = mark();
    h.tap("mc/arrow_up");
    EXPECT_EQ(cards_shown(), (std::vector<int>{1, 2, 3, 4}));
    // Four presses reach the fifth and last page; the other two must change nothing.
    for (int i = 0; i < 6; ++i) h.tap("mc/arrow_down");
    EXPECT_EQ(cards_shown(), (std::vector<int>{17, 18, 19, 20}));
    EXPECT_EQ(extras::variant_of(h, "mc"), 5);
    // One press up and six down. Three of these seven turned no page and clicked all the same.
    EXPECT_EQ(sounds(before).size(), 7u);  // every arrow press clicks, even at the ends
    h.tap("mc/arrow_up");
    EXPECT_EQ(cards_shown(), (std::vector<int>{13, 14, 15, 16}));
    EXPECT_EQ(extras::variant_of(h, "mc"), 4);
}

TEST_F(quests_screen_test, open_cards_show_reward_and_cost_and_won_cards_their_finished_look) {
    // Set before the list is opened, so its card is built as a won one.
    doc.profile.quest_beaten[3] = true;
    open();
    EXPECT_EQ(extras::variant_of(h, card(1)), 1);
    EXPECT_EQ(extras::text_of(h, card(1) + "/reward_txt"), "Reward: 50 XP");
    EXPECT_EQ(extras::text_of(h, card(1) + "/energy_txt"), "1");
    EXPECT_EQ(extras::text_of(h, card(1) + "/num_txt"), "Quest 1");
    EXPECT_EQ(extras::text_of(h, card(1) + "/info_txt"), "4 zombies");
    EXPECT_EQ(extras::variant_of(h, card(3)), 2);
    EXPECT_EQ(extras::text_of(h, card(3) + "/reward_txt"), "");
    page_to(20);
    EXPECT_EQ(extras::text_of(h, card(20) + "/reward_txt"), "Reward: 10000 XP");
    EXPECT_EQ(extras::text_of(h, card(20) + "/info_txt"), "13 zombies");
}

TEST_F(quests_screen_test, a_press_tests_energy_first_then_the_order) {
    // One press on a card: the state before it and what must come of it. The number in deny is
    // also the picture the refusal shows, 1 for energy and 2 for the order.
    struct press_case {
        const char* what;
        int quest;
        double energy;
        std::vector<int> won;
        int deny;  // 0: the quest starts
        double energy_after;
    };
    // Quest 5 fails both tests, with no energy and quest 4 not won, and must get 1. Quest 4 with
    // exactly 1 energy pays its cost and ends at 0. NAN compares false with every number, so a
    // plain test for "less than the cost" would let it through; it must be refused like an empty
    // bar.
    const press_case cases[] = {
        {"quest 1 with a full bar", 1, 10, {}, 0, 9},
        {"quest 2 before quest 1 is won", 2, 10, {}, 2, 10},
        {"no energy, even for quest 1", 1, 0, {}, 1, 0},
        {"exactly the cost", 4, 1, {1, 2, 3}, 0, 0},
        {"no energy and the previous quest not won: energy first", 5, 0, {1, 2}, 1, 0},
        {"a damaged energy that is no number", 1, NAN, {}, 1, NAN},
    };
    for (const auto& c : cases) {
        // All cases share one profile and each ends back in the level select, so the next one can
        // open the list again.
        doc.profile.quest_beaten.fill(false);
        for (int q : c.won) doc.profile.quest_beaten[q] = true;
        doc.profile.energy = c.energy;
        open();
        page_to(c.quest);
        // Both marks are taken after the paging, because the arrows click and the showing of the
        // list commits.
        auto before = mark();
        auto commits = h.fake.save.commits;
        h.tap(card(c.quest));
        EXPECT_EQ(sounds(before).at(0), "clicksound") << c.what;
        // NAN is not equal to itself, so it needs a check of its own.
        if (std::isnan(c.energy_after))
            EXPECT_TRUE(std::isnan(doc.profile.energy)) << c.what;
        else
            EXPECT_EQ(doc.profile.energy, c.energy_after) << c.what;
        // The energy paid is saved before the quest starts; a refusal takes nothing.
        EXPECT_EQ(h.fake.save.commits, commits + (c.deny ? 0 : 1)) << c.what;
        if (c.deny) {
            ASSERT_NE(deny(), nullptr) << c.what;
            EXPECT_EQ(dynamic_cast<screens::quest_deny*>(deny())->num, c.deny) << c.what;
            EXPECT_EQ(extras::variant_of(h, "quest_deny/mc"), c.deny) << c.what;
            h.advance(300);
            h.tap("quest_deny/mc/ok_btn");
            EXPECT_EQ(deny(), nullptr) << c.what;
            EXPECT_EQ(h.screen_class(), "quests_screen") << c.what;
            // A refusal leaves the list open, so it is closed here for the next case.
            h.tap("mc/back_btn");
        } else {
            ASSERT_EQ(h.screen_class(), "level_quest_screen") << c.what;
            auto& b = dynamic_cast<battle::level_screen&>(h.screen());
            EXPECT_EQ(b.quest_num, c.quest) << c.what;
            EXPECT_EQ(b.zombies_amount, profile::quest_battle_of(c.quest).zombies_amount) << c.what;
            EXPECT_EQ(doc.profile.cur_level, 100) << c.what;
            // The battle is taken off by hand, so there is no old screen to hand over in the next
            // line. Do not use b after this.
            b.remove_me();
            doc.screens.add_level_select(nullptr);
        }
    }
}

// A won quest cannot be played again, unlike a won level: the press costs nothing and brings no
// refusal.
TEST_F(quests_screen_test, a_won_card_only_clicks) {
    doc.profile.quest_beaten[1] = true;
    open();
    auto before = mark();
    h.tap(card(1));
    EXPECT_EQ(sounds(before), strings{"clicksound"});
    EXPECT_EQ(h.screen_class(), "quests_screen");
    EXPECT_EQ(deny(), nullptr);
    EXPECT_EQ(doc.profile.energy, 10);
}

TEST_F(quests_screen_test, starting_a_quest_plays_no_sound_of_its_own_and_keeps_the_music) {
    open();
    auto before = mark();
    h.tap(card(1));
    // The click of the card is allowed. Only the start sound that an ordinary level plays must be
    // missing.
    for (auto& s : sounds(before)) EXPECT_NE(s, "LevelStartSound");
    EXPECT_EQ(extras::theme_volume(h), 0.45);
    EXPECT_EQ(h.stage->children().size(), 2u);  // the threshold clock and the battle
}

TEST_F(quests_screen_test, the_refusal_for_energy_leads_to_the_refill_which_updates_the_bar) {
    doc.profile.energy = 0;
    // Pays for the refill in the dialog further down.
    doc.profile.premium_cash = 35;
    open();
    h.tap(card(1));
    h.advance(300);
    auto before = mark();
    h.tap("quest_deny/mc/refil_btn");
    EXPECT_TRUE(sounds(before).empty());
    EXPECT_EQ(deny(), nullptr);
    ASSERT_NE(h.screen().optional_child("buy_screen_refill"), nullptr);
    h.advance(300);
    h.tap("buy_screen_refill/mc/refil_btn");
    EXPECT_EQ(doc.profile.energy, 10);
    // The bar is right without opening the list again, so the refill has to tell the screen below
    // it about the new energy.
    EXPECT_EQ(extras::text_of(h, "energy_txt"), "10/10");
    h.tap(card(1));
    EXPECT_EQ(h.screen_class(), "level_quest_screen");
}

TEST_F(quests_screen_test, the_refusal_for_order_has_no_refill_to_offer) {
    open();
    h.tap(card(2));
    h.advance(300);
    auto refill = h.find("quest_deny/mc/refil_btn");
    EXPECT_FALSE(refill->visible);
    auto box = refill->stage_box();
    // Taps by place, 10 inside the top right corner of where the hidden button lies, to show that
    // it takes no taps while invisible.
    h.tap_at(box.x + box.w - 10, box.y + 10);
    EXPECT_EQ(h.screen().optional_child("buy_screen_refill"), nullptr);
    ASSERT_NE(deny(), nullptr);
    h.tap("quest_deny/mc/ok_btn");
    EXPECT_EQ(deny(), nullptr);
}

TEST_F(quests_screen_test, back_is_silent_and_saves_and_any_key_saves_and_ends_the_game) {
    open();
    auto before = mark();
    auto commits = h.fake.save.commits;
    h.tap("mc/back_btn");
    EXPECT_EQ(h.screen_class(), "level_select");
    EXPECT_EQ(h.fake.save.commits, commits + 1);
    EXPECT_TRUE(sounds(before).empty());

    open();
    h.tap(card(1));  // pays 1 energy and leaves: start again
    // Leaves the battle straight for the level select, without going through its pause dialog.
    doc.screens.add_level_select(&h.screen());
    open();
    // Taken anew, because opening the list and paying for the quest have both committed since.
    commits = h.fake.save.commits;
    extras::press_key(h, key::back);
    EXPECT_EQ(h.fake.dev.exits, 1);
    EXPECT_EQ(h.fake.save.commits, commits + 1);
}

TEST_F(quests_screen_test, the_hint_holds_fades_turns_its_page_and_leaves_once_per_profile) {
    doc.profile.tutorial_01_shown = false;
    // Taps directly instead of calling open(), whose 300 ms would use up ticks of the count below.
    h.tap("quests_btn");
    auto hint = h.screen().child("tutorial_01");
    ASSERT_NE(hint, nullptr);
    EXPECT_TRUE(doc.profile.tutorial_01_shown);
    // The hint lies over the list without blocking it.
    EXPECT_FALSE(hint->takes_taps);
    // Moves in steps of 1 ms until exactly n more ticks have run, as the fade is counted in ticks.
    auto ticks_from_now = [&](int n) {
        auto end = h.clock.ticks() + n;
        while (h.clock.ticks() < end) h.advance(1);
    };
    // The hint holds for 61 ticks and loses 0.03 with each one after that, so the 62nd gives 0.97.
    ticks_from_now(61);
    EXPECT_EQ(hint->opacity, 1);
    ticks_from_now(1);
    EXPECT_NEAR(hint->opacity, 0.97, 1e-9);
    // Thirty steps in all: 1 - 30 * 0.03 = 0.1. The page turns only below 0.1, which takes one
    // more tick, so a page lasts 92 ticks.
    ticks_from_now(29);
    EXPECT_EQ(hint->pic.variant, 1);
    EXPECT_NEAR(hint->opacity, 0.1, 1e-9);  // not yet below 0.1
    ticks_from_now(1);
    EXPECT_EQ(hint->pic.variant, 2);
    EXPECT_EQ(hint->opacity, 1);
    // The second page repeats the first: 61 ticks of holding and 30 of fading leave it at the
    // limit, and the next tick removes it.
    ticks_from_now(61 + 30);
    EXPECT_NE(hint->parent(), nullptr);
    ticks_from_now(1);
    EXPECT_EQ(hint->parent(), nullptr);

    h.tap("mc/back_btn");
    h.tap("quests_btn");
    // On later visits the item still exists but is set aside at x 1000, so looking it up by name
    // keeps working.
    EXPECT_EQ(h.screen().child("tutorial_01")->x, 1000);
}

}  // namespace
