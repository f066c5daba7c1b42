/*
 * Checks the guide that opens over the main menu or level select: which units it reveals, how its
 * pages turn, who receives a key and when its picture stops asking for frames. The guide is a
 * child of the current screen, so the fixture finds it afresh through that screen and needs it
 * open. The unlocked counts in the profile decide whether a page names its unit or shows an
 * outline, and the tests tell the two apart by the name text, which is "?" on an outline.
 */
#include "screens/field_guide.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "battle/level_screen.h"
#include "layout/layout.h"
#include "support/harness_extras.h"

namespace {

struct guide_fixture : ::testing::Test {
    game_harness h;
    shell::game_root& doc = *h.doc;

    screens::field_guide& open_guide() {
        h.tap("guide_btn");
        return guide();
    }
    // Call this only while the guide is open, as the child is dereferenced without a check.
    screens::field_guide& guide() {
        return dynamic_cast<screens::field_guide&>(*h.screen().child("field_guide"));
    }
    std::string text(const std::string& part) { return guide().find("mc/" + part)->text; }
    // The classes of the pages that show their unit, in page order.
    std::vector<std::string> known_pages() {
        // Turns through all the pages and leaves the guide on the last one. The picture's art name
        // stands for the unit, since an outline carries a shared one.
        std::vector<std::string> known;
        auto& g = guide();
        for (int p = 1; p <= g.pages(); ++p) {
            g.show_page(p);
            if (text("name_txt") != "?") known.push_back(g.find("mc/figure_mc")->pic.art);
        }
        return known;
    }
};

// What the outlines hide: a unit the profile has not unlocked or met shows no name, no picture
// of its own and no numbers; and each opens with the field the battles raise.
TEST_F(guide_fixture, a_unit_not_yet_unlocked_or_met_is_an_outline_until_then) {
    struct known_case {
        double soldiers, zombies;
        std::vector<std::string> shown;
        const char* why;
    };
    // The counts run along each side's list: three soldiers add bomb_02 and soldier_03 to the
    // first card, and two zombies add zombie_02. The money maker depends on neither count. Counts
    // of -4 and 0 give the same pages as 1 and 1.
    const known_case cases[] = {
        {1,
         1,
         {"soldier_01", "money_maker", "zombie_01"},
         "a new profile: the first card, the money maker, the walker"},
        {3,
         1,
         {"soldier_01", "money_maker", "bomb_02", "soldier_03", "zombie_01"},
         "two unlocks: the bomb and the sniper"},
        {6,
         2,
         {"soldier_01", "money_maker", "bomb_02", "soldier_03", "soldier_04", "bomb_05", "soldier_06",
          "zombie_01", "zombie_02"},
         "everything unlocked and met"},
        {-4, 0, {"soldier_01", "money_maker", "zombie_01"}, "a damaged save's numbers read as the least"},
    };
    extras::to_level_select(h);
    for (const auto& c : cases) {
        doc.profile.unlocked_soldiers = c.soldiers;
        doc.profile.unlocked_zombies = c.zombies;
        // Opened after the counts are set, and closed by the back key at the end of the row, so
        // each row starts with a newly opened guide.
        open_guide();
        EXPECT_EQ(known_pages(), c.shown) << c.why;
        for (int p = 1; p <= guide().pages(); ++p) {
            guide().show_page(p);
            if (text("name_txt") != "?") continue;
            EXPECT_EQ(guide().find("mc/figure_mc")->pic.art, "guide_unknown") << c.why;
            for (int row = 1; row <= layout::guide_rows; ++row)
                EXPECT_EQ(text("value_" + std::to_string(row)), "") << c.why << ", page " << p;
        }
        extras::press_key(h, engine::key::back);
    }
}

// The armoured zombie's page opens once one has walked onto a battlefield.
TEST_F(guide_fixture, the_armoured_zombie_opens_once_a_battle_has_sent_one) {
    extras::to_level_select(h);
    // Reads the pages and then closes the guide, so the guide must be opened again before each
    // call.
    auto armoured_known = [&] {
        auto known = known_pages();
        extras::press_key(h, engine::key::back);
        return std::find(known.begin(), known.end(), "zombie_02") != known.end();
    };
    open_guide();
    EXPECT_FALSE(armoured_known());
    doc.screens.add_level(2, doc.screens.shown_screen());
    auto* b = dynamic_cast<battle::level_screen*>(doc.screens.shown_screen());
    ASSERT_NE(b, nullptr);
    // Runs the battle a second at a time until the count rises. The limit of 120 steps keeps the
    // test from hanging if no armoured zombie comes, and the last check then fails.
    for (int s = 0; s < 120 && doc.profile.unlocked_zombies < 2; ++s) h.advance(1000);
    doc.screens.add_level_select(b);
    extras::close_tutorial(h);
    open_guide();
    EXPECT_TRUE(armoured_known());
}

TEST_F(guide_fixture, arrows_and_sideways_swipes_turn_the_pages_round) {
    extras::to_main_menu(h);
    auto& g = open_guide();
    const int last = g.pages();
    struct turn {
        const char* how;
        double x1, y1, x2, y2;  // a slide; a tap where both ends meet
        int page_after;
    };
    // The rows run in order on one guide, each starting from the page the row before left. The
    // short slide covers 40 across, and the downward one goes 70 across against 250 down, so both
    // leave the page alone.
    const turn turns[] = {
        {"back from the first page to the last", 0, 0, 0, 0, last},
        {"a swipe to the left: the next page, round to the first", 600, 300, 300, 310, 1},
        {"a swipe to the right: the one before", 300, 300, 600, 290, last},
        {"a slide too short is no swipe", 500, 300, 460, 300, last},
        {"a slide mostly downward is no swipe", 400, 150, 470, 400, last},
    };
    for (const auto& t : turns) {
        // A start at x 0 marks the row that uses the arrow button instead of a slide.
        if (t.x1 == 0) {
            h.tap("field_guide/mc/prev_btn");
        } else {
            h.stage->pointer_down(t.x1, t.y1);
            h.stage->pointer_move((t.x1 + t.x2) / 2, (t.y1 + t.y2) / 2);
            h.stage->pointer_up(t.x2, t.y2);
        }
        EXPECT_EQ(g.page(), t.page_after) << t.how;
    }
    // The slides ended on the last page, so one step forward has to come round to page 1.
    h.tap("field_guide/mc/next_btn");
    EXPECT_EQ(g.page(), 1);
    EXPECT_EQ(text("page_txt"), "1 / " + std::to_string(last));
}

// While the guide is open a key closes it and nothing more; the next one is the screen's again.
TEST_F(guide_fixture, a_key_closes_the_guide_before_it_can_end_the_game) {
    for (bool from_menu : {true, false}) {
        // A harness of its own for each round, because the second key ends the game.
        game_harness fresh;
        from_menu ? extras::to_main_menu(fresh) : extras::to_level_select(fresh);
        fresh.tap("guide_btn");
        ASSERT_NE(fresh.screen().optional_child("field_guide"), nullptr);
        extras::press_key(fresh, engine::key::back);
        EXPECT_EQ(fresh.screen().optional_child("field_guide"), nullptr);
        EXPECT_EQ(fresh.fake.dev.exits, 0);
        extras::press_key(fresh, engine::key::back);
        EXPECT_EQ(fresh.fake.dev.exits, 1);
    }
    extras::to_main_menu(h);
    open_guide();
    h.tap("field_guide/mc/close_btn");
    EXPECT_EQ(h.screen().optional_child("field_guide"), nullptr);
}

// The picture plays its cycle once on opening and on a tap, then the page asks for no frames.
TEST_F(guide_fixture, a_still_page_asks_for_no_frames_once_its_picture_has_played) {
    extras::to_main_menu(h);
    // Lets the menu settle first, so that any tick due after this comes from the guide.
    h.advance(10000);
    ASSERT_TRUE(h.clock.idle());
    auto& g = open_guide();
    auto& figure = *g.find("mc/figure_mc");
    EXPECT_TRUE(figure.pic.playing);
    EXPECT_FALSE(h.clock.idle());
    int ticks = 0;
    // Jumps from one due tick to the next and counts them. The limit of 100 ends the loop if the
    // picture never stops.
    while (!h.clock.idle() && ticks < 100) {
        h.advance(h.clock.next_tick_due() - h.clock.now());
        ++ticks;
    }
    // The first frame is already up when the guide opens, so a cycle of n frames takes n - 1
    // ticks.
    EXPECT_EQ(ticks, figure.pic.frames - 1);  // the rifleman's firing cycle, once
    EXPECT_FALSE(figure.pic.playing);
    // Stricter than idle(): no timer is waiting either, so nothing would wake the loop.
    EXPECT_EQ(h.clock.next_due(), engine::scheduler::never_due);
    h.tap("field_guide/mc/figure_mc");
    EXPECT_FALSE(h.clock.idle());
    h.advance(2000);
    EXPECT_TRUE(h.clock.idle());
}

}  // namespace
