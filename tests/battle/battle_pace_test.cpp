// The battle's pace (x1 and x2) and the bar of its progress.
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "battle/card_veil.h"
#include "battle/field_cell.h"
#include "battle/level_progress.h"
#include "battle/level_screen.h"
#include "battle/slot_bar.h"
#include "battle_fixture.h"
#include "layout/layout.h"
#include "support/game_harness.h"
#include "wiring/field_facts.h"
#include "wiring/switchboard.h"

namespace {

using battle_test::battle_fixture;

struct battle_end {
    std::vector<std::string> zombies;  // each zombie sent: its kind and lane, in order
    int gone = 0;                      // of them, how many left the field
    double lives = 0, stars = 0, experience = 0, gems = 0;
    std::int64_t battle_ms = 0, real_ms = 0;
    bool operator==(const battle_end& o) const {
        return zombies == o.zombies && gone == o.gone && lives == o.lives && stars == o.stars &&
               experience == o.experience && gems == o.gems && battle_ms == o.battle_ms;
    }
    friend void PrintTo(const battle_end& e, std::ostream* os) {
        *os << e.zombies.size() << " zombies, " << e.gone << " gone, lives " << e.lives << ", stars "
            << e.stars << ", experience " << e.experience << ", gems " << e.gems << ", " << e.battle_ms
            << " ms of battle, " << e.real_ms << " ms real; sent";
        for (auto& z : e.zombies) *os << " " << z;
    }
};

// Level 2 with real units: riflemen and snipers on the middle lanes' first columns, played until
// it ends, at the given speed.
battle_end play_level_2(int speed) {
    game_harness h;
    auto& doc = *h.doc;
    h.start();
    doc.profile.unlocked_soldiers = 6;
    doc.set_battle_speed(speed);
    doc.screens.add_level(2, doc.screens.shown_screen());
    auto* b = dynamic_cast<battle::level_screen*>(doc.screens.shown_screen());
    if (!b) return {};
    b->money = 100000;
    for (auto& c : b->children())
        if (auto* cell = dynamic_cast<battle::field_cell*>(c.get())) {
            auto p = cell->placement_point();
            if (p.x < 220 && p.y >= 230 && p.y <= 390) {
                b->sel_soldier = p.x < 150 ? 1 : 3;
                cell->on_click();
            }
        }
    const auto real_start = h.clock.now(), battle_start = doc.battle_clock.now();
    // Steps of 100 ms of battle at either speed, so that both stop at the same battle time.
    while (!b->ended() && h.clock.now() - real_start < 600000) h.advance(100 / speed);
    battle_end e;
    for (auto& z : b->zombies_array) {
        e.zombies.push_back(z->cls + "@" + std::to_string(static_cast<int>(z->y)));
        if (z->parent() != b) ++e.gone;
    }
    e.lives = b->lives;
    e.stars = doc.profile.level_stars[2];
    e.experience = b->earned_experience();
    e.gems = b->earned_gems();
    e.battle_ms = doc.battle_clock.now() - battle_start;
    e.real_ms = h.clock.now() - real_start;
    return e;
}

TEST(battle_pace, a_battle_at_double_speed_ends_as_at_its_own_pace_in_half_the_time) {
    auto x1 = play_level_2(1);
    auto x2 = play_level_2(2);
    ASSERT_EQ(x1.zombies.size(), 14u);
    EXPECT_EQ(x1.gone, 14);
    EXPECT_GT(x1.stars, 0);
    EXPECT_EQ(x2, x1);
    EXPECT_EQ(x2.real_ms * 2, x1.real_ms);
}

TEST_F(battle_fixture, the_speed_button_doubles_the_battle_clock_but_not_the_dialogs_or_the_game_clock) {
    open_level(2);
    auto button = b->child("speed_btn");
    EXPECT_EQ(button->pic.variant, 1);
    tap(button);
    EXPECT_EQ(doc.battle_speed(), 2);
    EXPECT_EQ(button->pic.variant, 2);
    auto battle_at = doc.battle_clock.now(), real_at = h.clock.now();
    seconds(3);
    EXPECT_EQ(doc.battle_clock.now() - battle_at, 6000);
    EXPECT_EQ(h.clock.now() - real_at, 3000);
    EXPECT_EQ(b->able_timer, 6);

    // The pause board slides in over as many real ticks as at x1: 450 units at 75 a tick.
    h.stage->key_down(engine::key::back);
    auto pause = dialog("pause_screen");
    ASSERT_NE(pause, nullptr);
    ticks(5);
    EXPECT_GT(pause->child("mc")->y, layout::panel_rest_y);
    ticks(2);
    EXPECT_EQ(pause->child("mc")->y, layout::panel_rest_y);

    // The choice holds for the next battle, and the button there shows it.
    open_level(3);
    EXPECT_EQ(b->child("speed_btn")->pic.variant, 2);
    tap(b->child("speed_btn"));
    EXPECT_EQ(doc.battle_speed(), 1);
}

// Level 2 sends 14 zombies; its last 4 are flagged, and the 11th sent brings the banner.
TEST_F(battle_fixture, the_progress_bar_fills_with_the_zombies_beaten_and_the_banner_greets_the_last) {
    open_level(2);
    auto* bar = b->progress();
    ASSERT_NE(bar, nullptr);
    auto& trough = *bar->child("bar");
    EXPECT_NEAR(bar->child("flag_mc")->x + 4, trough.w * 10 / 14, 1e-9);
    b->able_to_spawn = true;
    struct step {
        int sent, gone;  // gone: killed or walked through, all told
        bool banner;
        const char* why;
    };
    const step steps[] = {
        {3, 0, false, "sent but on the field: nothing beaten"},
        {3, 2, false, "those that left the field count"},
        {10, 3, false, "more sent, one more gone"},
        {11, 3, true, "the first of the last four"},
        {14, 14, false, "every one gone: full; the banner went after its three seconds"},
    };
    std::size_t gone = 0;
    for (const auto& s : steps) {
        while (zombies.size() < static_cast<std::size_t>(s.sent)) {
            b->zombie_timer = b->def().spawn_threshold;
            seconds(1);
        }
        while (gone < static_cast<std::size_t>(s.gone)) zombies[gone++]->remove_me();
        ticks(1);
        EXPECT_NEAR(bar->beaten_share(), static_cast<double>(gone) / 14, 1e-9) << s.why;
        EXPECT_NEAR(bar->child("fill")->w, trough.w * static_cast<double>(gone) / 14, 1e-9) << s.why;
        EXPECT_EQ(bar->banner_shown(), s.banner) << s.why;
    }
    ticks(90);
    EXPECT_FALSE(bar->banner_shown());  // and never comes back
    EXPECT_EQ(b->find("level_info_mc/info_txt")->text.rfind("Zombies: ", 0), 0u);
}

}  // namespace

namespace {

engine::rect touch_square(const engine::item& it) {
    auto box = it.stage_box();
    const double gx = std::max(0.0, it.touch_min - box.w) / 2, gy = std::max(0.0, it.touch_min - box.h) / 2;
    return {box.x - gx, box.y - gy, box.w + 2 * gx, box.h + 2 * gy};
}

// Whatever takes a tap of its own: the buttons, the cards, the field's cells.
void every_button(const engine::item& at, std::vector<const engine::item*>& out) {
    if (at.on_tap && at.w > 0 && at.parent()) out.push_back(&at);
    for (auto& c : at.children()) every_button(*c, out);
}

// The x2 button's fingertip square touches no other tap's square, in the campaign and the quest HUD.
TEST_F(battle_fixture, the_speed_buttons_touch_square_overlaps_no_other_button) {
    for (bool quest : {false, true}) {
        quest ? open_quest(3) : open_level(3);
        std::vector<const engine::item*> buttons;
        every_button(*b, buttons);
        ASSERT_GT(buttons.size(), 45u);  // the 45 cells, the cards, the pause and more
        const auto speed = touch_square(*b->child("speed_btn"));
        EXPECT_GE(speed.w, layout::fingertip);
        for (const auto* other : buttons)
            if (other->name != "speed_btn")
                EXPECT_FALSE(speed.overlaps(touch_square(*other)))
                    << other->name << (quest ? " (quest)" : "");
        b->remove_me();
    }
}

}  // namespace

namespace {

// The speed is kept in the settings file as "speed 1" or "speed 2", beside the switches, and the
// next run starts with it; any other line there reads as the battle's own pace.
TEST(battle_speed, the_choice_is_kept_in_the_settings_file_for_the_next_run) {
    struct kept_case {
        const char* line;  // what the file holds, or null for nothing
        int speed;
    };
    for (auto [line, speed] : {kept_case{nullptr, 1}, kept_case{"2", 2}, kept_case{"1", 1}, kept_case{"7", 1},
                               kept_case{"fast", 1}}) {
        game_harness h;
        if (line) h.fake.switches.others.set_text("speed", line);
        h.doc.reset();  // the next run, over the same settings file
        h.doc = std::make_unique<shell::game_root>(h.fake.services, h.clock, h.stage, wiring::switchboard(),
                                                   shell::game_root::settings{});
        EXPECT_EQ(h.doc->battle_speed(), speed) << (line ? line : "no line");
    }
    game_harness h;
    h.fake.switches.others.set_text("language", "de");
    h.doc->set_battle_speed(2);
    EXPECT_EQ(h.fake.switches.others.text("speed"), "2");
    EXPECT_EQ(h.fake.switches.others.text("language"), "de");  // another feature's line stays
    const int saves = h.fake.switches.saves;
    h.doc->set_battle_speed(2);
    EXPECT_EQ(h.fake.switches.saves, saves);  // nothing to write when nothing changes
    h.doc->set_battle_speed(1);
    EXPECT_EQ(h.fake.switches.others.text("speed"), "1");
}

}  // namespace

namespace {

// The guide's price and card's wait for each card, measured on a battle's cells and slot bar.
TEST_F(battle_fixture, the_guides_prices_and_card_waits_are_what_the_cards_charge_and_wait) {
    doc.profile.unlocked_soldiers = 6;
    open_level(2);
    b->money = 100000;
    auto pages = wiring::field_facts().guide_pages(doc.profile);
    auto number = [](const shell::guide_page& p, const std::string& label) {
        for (auto& n : p.numbers)
            if (n.label == label) return n.value;
        return std::string("(none)");
    };
    for (int type = 1; type <= 7; ++type) {
        const auto page = *std::find_if(pages.begin(), pages.end(), [&](auto& p) {
            return p.unit == "soldier_0" + std::to_string(type);
        });
        battle::field_cell* cell = nullptr;
        for (auto& c : b->children())
            if (auto* f = dynamic_cast<battle::field_cell*>(c.get()); f && f->check_if_field_is_empty())
                cell = f;
        ASSERT_NE(cell, nullptr);
        const double before = b->money;
        b->sel_soldier = type;
        cell->on_click();
        EXPECT_EQ(number(page, "Price"), profile::num(before - b->money)) << page.unit;
        auto* bar = dynamic_cast<battle::slot_bar*>(b->slot_bar_item());
        int waited = 0;
        auto covered = [&] { return bar->cover_obj && bar->cover_obj->parent() == bar; };
        while (covered() && waited < 100) {
            seconds(1);
            ++waited;
        }
        EXPECT_EQ(number(page, "Card's wait"), waited ? std::to_string(waited) + " s" : "none") << page.unit;
    }
}

}  // namespace
