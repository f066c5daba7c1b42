// Every button takes a fingertip's touch: on the smallest phone played on (740x360 at density 3,
// the stage 600x360 CSS pixels there) 44 CSS pixels are 58.7 stage units. Each screen and dialog
// is opened as a player would open it, and every button on it is touched all around its touch
// area: each touch reaches it, unless it lands on another button's own picture.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "layout/layout.h"
#include "support/harness_extras.h"

namespace {

// 360 CSS pixels show 480 stage units, 0.75 for each unit. The 360.0 matters: with two integers
// the division would give 0.
constexpr double least_touch = 44 / (360.0 / 480);

bool is_button(const engine::item& it) {
    // A tap handler alone is not enough: an item that does not show a press is left out, and so is
    // one with an empty box, which has nothing to aim at.
    return it.on_tap && it.shows_press && it.w > 0 && it.h > 0;
}

void buttons_in(const std::shared_ptr<engine::item>& at, std::vector<std::shared_ptr<engine::item>>& out) {
    // Stops at a hidden or fully transparent item together with everything inside it, since the
    // player sees none of it as a button.
    if (!at->visible || at->opacity <= 0) return;
    if (is_button(*at)) out.push_back(at);
    // This flag shuts off the children but not the item, so the item has already been added above.
    if (!at->children_take_taps) return;
    for (const auto& c : at->children()) buttons_in(c, out);
}

// The touch area of a button: its box grown evenly to the least touch size.
engine::rect touch_area(const engine::item& b) {
    auto box = b.stage_box();
    // Half of what is missing goes to each side. With a least size of 58, a box 40 wide grows by 9
    // on the left and 9 on the right; a box already wider gets 0 and keeps its size.
    const double gx = std::max(0.0, b.touch_min - box.w) / 2, gy = std::max(0.0, b.touch_min - box.h) / 2;
    return {box.x - gx, box.y - gy, box.w + 2 * gx, box.h + 2 * gy};
}

bool reaches(engine::stage& st, double x, double y, const engine::item* b) {
    // A touch hits the topmost item, which may be a label or picture inside the button, so the
    // search climbs through the parents until it meets b or runs out.
    for (auto at = st.hit(x, y); at; at = at->parent() ? at->parent()->shared_from_this() : nullptr)
        if (at.get() == b) return true;
    return false;
}

// Whether a touch there went to another button whose own touch area holds the point: where two
// buttons' areas meet, one of them takes it.
bool taken_by_a_neighbour(engine::stage& st, const engine::item* b, double x, double y) {
    // Climbs the same way, but looks for a button other than b. The area check matters: a button
    // that got the touch without its own area holding the point does not excuse the miss.
    for (auto at = st.hit(x, y); at; at = at->parent() ? at->parent()->shared_from_this() : nullptr)
        if (at.get() != b && is_button(*at) && touch_area(*at).contains(x, y)) return true;
    return false;
}

// The names of the buttons some touch within 44 CSS pixels of their middle misses.
std::vector<std::string> short_touches(game_harness& h) {
    std::vector<std::shared_ptr<engine::item>> buttons;
    for (const auto& c : h.stage->children()) buttons_in(c, buttons);
    std::vector<std::string> missed;
    for (const auto& b : buttons) {
        const auto box = b->stage_box();
        // A button whose middle already goes to something else is covered, so it is passed over
        // and not reported as missed.
        if (!reaches(*h.stage, box.x + box.w / 2, box.y + box.h / 2, b.get())) continue;  // under a dialog
        // 58.67 / 2 - 0.5 is about 28.8, so the points lie just inside the edge of the least area
        // and rounding at the edge cannot decide the result.
        const double half = least_touch / 2 - 0.5;  // a fingertip around the middle, whatever the box
        const double cx = box.x + box.w / 2, cy = box.y + box.h / 2;
        // Three columns by three rows: the middle, the four sides and the four corners of the
        // square.
        for (double fx : {-1.0, 0.0, 1.0})
            for (double fy : {-1.0, 0.0, 1.0}) {
                const double x = cx + fx * half, y = cy + fy * half;
                // The right and bottom edges, 800 and 480, already count as outside.
                if (x < 0 || y < 0 || x >= 800 || y >= 480) continue;  // off the stage
                if (!reaches(*h.stage, x, y, b.get()) && !taken_by_a_neighbour(*h.stage, b.get(), x, y)) {
                    missed.push_back(b->name + " at " + std::to_string(static_cast<int>(x)) + "," +
                                     std::to_string(static_cast<int>(y)));
                    // Leaves just the inner loop, so a button is listed once at most for each
                    // column, and at most three times in all.
                    break;
                }
            }
    }
    return missed;
}

struct place {
    const char* name;
    // Takes a fresh harness from the start of the game to the place to be tested.
    std::function<void(game_harness&)> open;
};

class tap_targets : public ::testing::TestWithParam<place> {};

TEST_P(tap_targets, every_button_takes_a_fingertip_all_around) {
    game_harness h;
    h.doc->profile.unlocked_soldiers = 6;
    GetParam().open(h);
    h.advance(10000);  // panels slid in, hints gone
    EXPECT_EQ(short_touches(h), std::vector<std::string>{});
}

void to_battle(game_harness& h, int level) {
    h.doc->profile.exp_tutorial_shown = true;
    extras::to_level_select(h);
    h.doc->screens.add_level(level, h.doc->screens.shown_screen());
}

INSTANTIATE_TEST_SUITE_P(
    screens_and_dialogs, tap_targets,
    ::testing::Values(place{"main_menu", [](game_harness& h) { extras::to_main_menu(h); }},
                      place{"facebook_popup",
                            [](game_harness& h) {
                                extras::to_main_menu(h);
                                h.tap("fb_btn");
                            }},
                      place{"delete_confirm",
                            [](game_harness& h) {
                                extras::to_main_menu(h);
                                h.tap("delete_btn");
                            }},
                      place{"level_select", [](game_harness& h) { extras::to_level_select(h); }},
                      place{"field_guide",
                            [](game_harness& h) {
                                extras::to_level_select(h);
                                h.tap("guide_btn");
                            }},
                      place{"level_locked",
                            [](game_harness& h) {
                                extras::to_level_select(h);
                                h.doc->profile.energy = 0;
                                h.tap("icon_1");
                            }},
                      place{"gem_shop",
                            [](game_harness& h) {
                                extras::to_level_select(h);
                                h.tap("gems_btn");
                            }},
                      place{"army_screen",
                            [](game_harness& h) {
                                h.doc->profile.tutorial_03_shown = true;
                                extras::to_level_select(h);
                                h.tap("army_btn");
                            }},
                      place{"army_tutorial",
                            [](game_harness& h) {
                                extras::to_level_select(h);
                                h.tap("army_btn");
                            }},
                      place{"quests_screen",
                            [](game_harness& h) {
                                extras::to_level_select(h);
                                h.tap("quests_btn");
                            }},
                      place{"quest_deny",
                            [](game_harness& h) {
                                extras::to_level_select(h);
                                h.tap("quests_btn");
                                h.advance(2000);
                                h.tap("mc/quest_02");
                            }},
                      place{"battle", [](game_harness& h) { to_battle(h, 2); }},
                      place{"battle_tutorial",
                            [](game_harness& h) {
                                extras::to_level_select(h);
                                h.doc->screens.add_level(1, h.doc->screens.shown_screen());
                                h.advance(3100);
                            }},
                      place{"pause",
                            [](game_harness& h) {
                                to_battle(h, 2);
                                h.stage->key_down(engine::key::back);
                            }},
                      place{"quest_battle",
                            [](game_harness& h) {
                                extras::to_level_select(h);
                                h.doc->screens.add_level_quest(profile::quest_battle_of(1),
                                                               h.doc->screens.shown_screen());
                            }},
                      place{"settings",
                            [](game_harness& h) {
                                extras::to_main_menu(h);
                                h.tap("settings_btn");
                            }},
                      place{"battle_money",
                            [](game_harness& h) {
                                extras::to_level_select(h);
                                h.doc->screens.add_level_quest(profile::quest_battle_of(1),
                                                               h.doc->screens.shown_screen());
                                h.tap("add_btn");
                            }}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace

namespace {

// The battle's top row (the slot bar's page button, the pause and the quest battles' "+") keeps
// each touch square to its own button: a tap between two of them is never a tap on both.
TEST(battle_top_row, no_two_buttons_share_a_touch_square) {
    for (bool quest : {false, true}) {
        SCOPED_TRACE(quest ? "quest battle" : "campaign battle");
        game_harness h;
        extras::to_level_select(h);
        if (quest)
            h.doc->screens.add_level_quest(profile::quest_battle_of(1), h.doc->screens.shown_screen());
        else
            h.doc->screens.add_level(2, h.doc->screens.shown_screen());
        std::vector<std::shared_ptr<engine::item>> row;
        for (const char* name : {"some_mc/next_btn", "pause_btn", "add_btn"})
            if (auto b = h.screen().find(name)) row.push_back(b);
        ASSERT_EQ(row.size(), quest ? 3u : 2u);
        for (std::size_t i = 0; i < row.size(); ++i)
            for (std::size_t j = i + 1; j < row.size(); ++j) {
                auto a = touch_area(*row[i]), b = touch_area(*row[j]);
                const double across = std::min(a.x + a.w, b.x + b.w) - std::max(a.x, b.x);
                const double down = std::min(a.y + a.h, b.y + b.h) - std::max(a.y, b.y);
                EXPECT_FALSE(across > 0 && down > 0) << row[i]->name << " and " << row[j]->name;
            }
    }
}

}  // namespace
