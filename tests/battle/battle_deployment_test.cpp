// Deployment: field cells, soldier cards on the two-page slot bar, the card-7 cover, the error marker.
#include <algorithm>
#include <cmath>
#include <set>

#include "battle/battle_fixture.h"
#include "battle/card_veil.h"
#include "battle/field_cell.h"
#include "battle/slot_bar.h"
#include "battle/soldier_slot.h"

namespace {

using battle_test::battle_fixture;

// Adds lookups for what deployment touches: the field cells by lane and column, the cards by
// soldier type and the cover over card 7. Each call searches the item tree afresh, so a result
// shows the battle as it stands at that moment, and a battle must be open first.
class deployment : public battle_fixture {
protected:
    std::vector<std::shared_ptr<battle::field_cell>> cells() const {
        std::vector<std::shared_ptr<battle::field_cell>> out;
        for (auto& c : b->children())
            if (auto cell = std::dynamic_pointer_cast<battle::field_cell>(c)) out.push_back(cell);
        return out;
    }
    // The cell of a lane (1..5) and column (1..9).
    std::shared_ptr<battle::field_cell> cell(int lane, int column) const {
        // Relies on the battle holding its cells lane by lane, nine to a lane: lane 3, column 4 is
        // 2 * 9 + 4 - 1 = 21. Keep the column within 1..9, since column 10 of lane 1 would give
        // index 9, the first cell of lane 2.
        return cells()[(lane - 1) * 9 + column - 1];
    }
    battle::slot_bar& bar() const { return *dynamic_cast<battle::slot_bar*>(b->slot_bar_item()); }
    // Goes by path through the bar's children, so it finds a card while its page is up. For a card
    // of the other page use bar().card(type).
    std::shared_ptr<engine::item> card(int type) const {
        return b->find("some_mc/slot_0" + std::to_string(type));
    }
    // Looks at direct children and returns the first match. Null means there is none, which the
    // tests use to check that a marker or cover is absent.
    static std::shared_ptr<engine::item> find_cls(const engine::item& in, const std::string& cls) {
        for (auto& c : in.children())
            if (c->cls == cls) return c;
        return nullptr;
    }
    std::shared_ptr<engine::item> find_cls(const std::string& cls) const { return find_cls(*b, cls); }
    std::shared_ptr<engine::item> cover() const { return find_cls(bar(), "cover_mc"); }
};

TEST_F(deployment, every_cell_of_every_battle_puts_its_soldier_on_a_lane) {
    for (int level = 0; level <= 10; ++level) {
        if (b) b->remove_me();
        // Level 0 stands for the quest battle, so one loop checks its field along with the ten
        // campaign levels.
        level ? open_level(level) : open_quest(1);
        auto all = cells();
        ASSERT_EQ(all.size(), 45u) << level;
        // A set drops equal points, so it ends up as large as the list of cells just when no two
        // cells place a soldier on the same spot.
        std::set<std::pair<double, double>> points;
        for (auto& c : all) {
            auto p = c->placement_point();
            EXPECT_NE(battle::lane_of(p.y), -1) << "level " << level << " cell at " << c->x << "," << c->y;
            EXPECT_GE(p.x, 70);
            EXPECT_LE(p.x, 700);
            points.insert({p.x, p.y});
        }
        EXPECT_EQ(points.size(), all.size()) << "two cells of level " << level << " share a place";
    }
}

struct place_case {
    const char* name;
    int type;
    double money;
    bool placed;
    double money_after;
    // Must be heard exactly once, whether the tap places a soldier or is refused.
    const char* sound;
};

class placing : public deployment, public ::testing::WithParamInterface<place_case> {};

TEST_P(placing, a_tapped_cell_charges_the_price_and_places_or_shows_its_error) {
    const auto& c = GetParam();
    doc.profile.unlocked_soldiers = 6;
    open_level(2);
    b->money = c.money;
    // The selection is set directly, without a card. A card would refuse a type the money does not
    // cover, and the cell's own price check would not be reached.
    b->sel_soldier = c.type;
    auto target = cell(3, 4);
    tap(target);
    EXPECT_EQ(b->money, c.money_after);
    // Both outcomes use up the selection; the occupied cell in a later test is the case that keeps
    // it.
    EXPECT_EQ(b->sel_soldier, 0);
    EXPECT_EQ(sounds(c.sound), 1);
    auto marker = find_cls("error_01");
    if (c.placed) {
        ASSERT_EQ(b->soldiers_array.size(), 1u);
        auto& s = *b->soldiers_array[0];
        EXPECT_EQ(s.cls, "soldier_0" + std::to_string(c.type));
        EXPECT_EQ(s.x, target->placement_point().x);
        EXPECT_EQ(s.y, 310);
        EXPECT_EQ(s.parent(), b.get());
        EXPECT_EQ(marker, nullptr);
        EXPECT_EQ(cover() != nullptr, c.type == 7);
    } else {
        EXPECT_TRUE(b->soldiers_array.empty());
        ASSERT_NE(marker, nullptr);
        // The marker takes the position of the cell itself, while a soldier goes to the cell's
        // placement point.
        EXPECT_EQ(marker->x, target->x);
        EXPECT_EQ(marker->y, target->y);
        EXPECT_EQ(cover(), nullptr);
    }
}

// The prices follow from the money left: 250 - 50 = 200 for type 2 and 60 - 10 = 50 for type 7.
// The first two rows mark the border for type 1: 100 pays exactly, 99 is refused and stays
// untouched.
INSTANTIATE_TEST_SUITE_P(
    cases, placing,
    ::testing::Values(place_case{"rifleman_for_exactly_its_price", 1, 100, true, 0, "soldierDeploy"},
                      place_case{"rifleman_one_short", 1, 99, false, 99, "errorSound2"},
                      place_case{"bomb", 2, 250, true, 50, "soldierDeploy"},
                      place_case{"frost_gunner", 4, 50, true, 0, "soldierDeploy"},
                      place_case{"heavy_gunner_short", 6, 199, false, 199, "errorSound2"},
                      place_case{"money_maker_digs_in_and_covers_its_card", 7, 60, true, 10, "shovelSound"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(deployment, an_occupied_cell_keeps_the_selection_for_the_next_free_one) {
    open_level(2);
    b->money = 500;
    tap(card(1));
    tap(cell(2, 1));
    ASSERT_EQ(b->soldiers_array.size(), 1u);
    tap(card(1));
    tap(cell(2, 1));
    EXPECT_EQ(b->soldiers_array.size(), 1u);
    // The refused tap costs nothing and leaves type 1 selected, so the tap on the next cell places
    // it without another visit to the card: 500, then 400, then 300.
    EXPECT_EQ(b->sel_soldier, 1);
    EXPECT_EQ(b->money, 400);
    tap(cell(2, 2));
    EXPECT_EQ(b->soldiers_array.size(), 2u);
    EXPECT_EQ(b->money, 300);

    // No selection: a tap does nothing. A cell is free again once its soldier has left.
    tap(cell(2, 3));
    EXPECT_EQ(b->soldiers_array.size(), 2u);
    b->soldiers_array[0]->remove_me();
    EXPECT_TRUE(cell(2, 1)->check_if_field_is_empty());
    b->sel_soldier = 1;
    tap(cell(2, 1));
    // Two entries and the new one make three: the soldier that left is still in the array, so its
    // entry alone must not keep the cell occupied.
    EXPECT_EQ(b->soldiers_array.size(), 3u);
}

TEST_F(deployment, cells_whose_anchors_round_to_one_point_count_as_one_cell) {
    open_level(2);
    // Two extra cells besides the battle's own, built by hand because the test needs positions
    // with fractions.
    auto a = std::make_shared<battle::field_cell>(doc, [this](int t) { return fakes().soldier(game, t); });
    auto c = std::make_shared<battle::field_cell>(doc, [this](int t) { return fakes().soldier(game, t); });
    b->add_child(a);
    b->add_child(c);
    a->x = 700.2;  // anchor 735.2, 149: placed at 735, 150
    a->y = 74;
    c->x = 700.9;  // anchor 735.9, 149.5: cut to the same point
    c->y = 74.5;
    EXPECT_EQ(a->placement_point().x, 735);
    EXPECT_EQ(a->placement_point().y, 150);
    EXPECT_EQ(c->placement_point().x, 735);
    EXPECT_EQ(c->placement_point().y, 150);
    b->sel_soldier = 4;
    // Called directly because the two cells overlap almost wholly and a tap, which goes by
    // position, might land on the other one.
    a->on_click();
    ASSERT_EQ(b->soldiers_array.size(), 1u);
    // This cell placed nothing itself. It counts as occupied because the first cell's soldier
    // stands on the point both share.
    EXPECT_FALSE(c->check_if_field_is_empty());
}

struct shown_case {
    // A double, as in the profile, so that a row can hold NaN, a negative or a far too high count.
    double unlocked;
    std::set<int> shown;
};

TEST_F(deployment, cards_show_for_the_unlocked_types_and_hidden_ones_take_no_taps) {
    // A count of n shows types 1 to n, at most 6, and type 7 is there in every row. NaN and -4
    // fall back to type 1, and 99 shows the same cards as 6.
    const shown_case cases[] = {{1, {1, 7}},
                                {2, {1, 2, 7}},
                                {3, {1, 2, 3, 7}},
                                {5, {1, 2, 3, 4, 5, 7}},
                                {6, {1, 2, 3, 4, 5, 6, 7}},
                                {99, {1, 2, 3, 4, 5, 6, 7}},
                                {std::nan(""), {1, 7}},
                                {-4, {1, 7}}};
    for (const auto& c : cases) {
        if (b) b->remove_me();
        doc.profile.unlocked_soldiers = c.unlocked;
        open_level(4);
        bar().next_click();  // page 2 comes on screen and decides
        for (int t = 1; t <= 7; ++t) {
            auto& slot = bar().card(t);
            bool shown = c.shown.count(t) > 0;
            EXPECT_EQ(slot.opacity, shown ? 1 : 0) << "type " << t << " at " << c.unlocked;
            EXPECT_EQ(slot.takes_taps, shown) << "type " << t << " at " << c.unlocked;
        }
        // NaN is unequal even to itself, so its row needs the second condition.
        EXPECT_TRUE(doc.profile.unlocked_soldiers == c.unlocked ||
                    std::isnan(c.unlocked));  // read, not repaired
    }
}

TEST_F(deployment, a_card_selects_when_the_money_covers_its_price) {
    doc.profile.unlocked_soldiers = 3;
    open_level(2);
    b->money = 150;
    tap(card(3));
    EXPECT_EQ(b->sel_soldier, 3);
    EXPECT_EQ(card(3)->pic.variant, 2);
    tap(card(2));  // 200: too dear
    // A refused card also drops the earlier selection of type 3, although the picture of card 3
    // stays as it was.
    EXPECT_EQ(b->sel_soldier, 0);
    EXPECT_EQ(sounds("errorSound2"), 1);
    EXPECT_EQ(card(3)->pic.variant, 2);  // a refused card changes no picture
    tap(card(7));
    EXPECT_EQ(b->sel_soldier, 7);
    EXPECT_EQ(card(3)->pic.variant, 1);
    EXPECT_EQ(card(7)->pic.variant, 2);
    EXPECT_EQ(b->money, 150);  // selecting is free

    doc.profile.unlocked_soldiers = 1;
    b->remove_me();
    open_level(1);
    tap(card(2));  // hidden: the tap reaches no card
    EXPECT_EQ(b->sel_soldier, 0);
    // The count runs over the whole test, so 1 is still the earlier refusal: the hidden card did
    // not even sound an error.
    EXPECT_EQ(sounds("errorSound2"), 1);
}

// A price the money does not cover reads red, and turns back as soon as the money grows, while
// the battle runs or stands; the colour never decides a tap.
TEST_F(deployment, a_card_price_reads_red_while_the_money_falls_short) {
    doc.profile.unlocked_soldiers = 3;
    open_level(2);
    // Any colour but opaque white counts as short, which leaves the exact shade of red open.
    auto short_of = [&](int type) { return card(type)->child("price_txt")->style.color != 0xffffffff; };
    b->money = 140;
    // The colour follows the money on a display tick, so every change of money needs a tick before
    // it is read.
    ticks(1);
    EXPECT_FALSE(short_of(1));  // 100
    EXPECT_TRUE(short_of(3));   // 150
    EXPECT_TRUE(short_of(2));   // 200
    b->money = 150;
    ticks(1);
    EXPECT_FALSE(short_of(3));
    EXPECT_TRUE(short_of(2));
    b->halt();
    b->money = 40;
    ticks(1);
    EXPECT_TRUE(short_of(1));
    EXPECT_TRUE(short_of(7));  // 50
    b->resume();
    tap(card(7));  // refused as before: the red price changes no rule
    EXPECT_EQ(b->sel_soldier, 0);
    EXPECT_EQ(sounds("errorSound2"), 1);
}

TEST_F(deployment, the_page_button_swaps_the_cards_and_clears_the_selection) {
    doc.profile.unlocked_soldiers = 6;
    open_level(2);
    tap(card(1));
    ASSERT_EQ(b->sel_soldier, 1);
    tap(b->find("some_mc/next_btn"));
    EXPECT_EQ(bar().page(), 2);
    EXPECT_EQ(bar().pic.variant, 2);
    EXPECT_EQ(b->sel_soldier, 0);
    // The bar keeps all seven cards but is the parent of those on the current page alone.
    for (int t = 1; t <= 7; ++t)
        EXPECT_EQ(bar().card(t).parent() == &bar(), battle::page_of_card(t) == 2) << "type " << t;
    tap(card(4));
    EXPECT_EQ(b->sel_soldier, 4);
    EXPECT_EQ(card(4)->pic.variant, 2);
    tap(b->find("some_mc/next_btn"));
    EXPECT_EQ(bar().page(), 1);
    EXPECT_EQ(card(1)->pic.variant, 1);
    EXPECT_EQ(b->find("some_mc/slot_04"), nullptr);
}

TEST_F(deployment, the_money_maker_covers_card_7_until_14_running_seconds_have_refilled_it) {
    open_level(2);
    b->money = 200;
    tap(card(7));
    tap(cell(1, 1));
    auto veil = std::dynamic_pointer_cast<battle::card_veil>(cover());
    ASSERT_NE(veil, nullptr);
    EXPECT_EQ(bar().cover_obj, veil);
    EXPECT_EQ(veil->x, card(7)->x);
    EXPECT_EQ(veil->y, card(7)->y);
    tap(card(7));  // the veil takes the tap
    // After paying 50 of the 200 the money would cover another one, so it is the veil and not the
    // price that stops this tap.
    EXPECT_EQ(b->sel_soldier, 0);

    seconds(3);
    // The gauge grows by 5 each running second: 35 after 3, 40 after 4 and 85 after 13. The 14th
    // second removes the veil.
    EXPECT_EQ(veil->gauge().h, 35);
    bar().next_click();
    // With card 7's page away the veil is moved off screen, first to 1500 and at the next second
    // to -300, while its gauge keeps filling.
    EXPECT_EQ(veil->x, 1500);
    seconds(1);
    EXPECT_EQ(veil->x, -300);
    b->halt();
    seconds(5);
    EXPECT_EQ(veil->gauge().h, 40);  // it waits while the battle is halted
    b->resume();
    bar().next_click();
    EXPECT_EQ(veil->x, card(7)->x);
    seconds(9);
    EXPECT_EQ(veil->gauge().h, 85);
    EXPECT_EQ(veil->parent(), &bar());
    seconds(1);
    EXPECT_EQ(veil->parent(), nullptr);
    tap(card(7));
    EXPECT_EQ(b->sel_soldier, 7);
}

TEST_F(deployment, the_error_marker_fades_to_half_and_goes_after_a_second) {
    open_level(2);
    b->money = 10;
    // Set directly, since the card itself would refuse type 1 at a money of 10.
    b->sel_soldier = 1;
    tap(cell(4, 5));
    auto marker = find_cls("error_01");
    ASSERT_NE(marker, nullptr);
    EXPECT_EQ(marker->opacity, 1);
    // Stops one millisecond before the half second, so the fade is shown to be a single step at
    // 500 and not a gradual one.
    h.advance(499);
    EXPECT_EQ(marker->opacity, 1);
    h.advance(1);
    EXPECT_EQ(marker->opacity, 0.5);
    h.advance(500);
    EXPECT_EQ(marker->parent(), nullptr);
}

TEST_F(deployment, the_slot_bar_is_in_front_while_the_battle_runs_and_at_the_back_while_halted) {
    open_level(2);
    b->add_child(std::make_shared<engine::item>("late_arrival"));
    ticks(1);
    // The last child is the one in front. The late arrival was added behind the bar in the list,
    // and one tick is enough to put the bar last again.
    EXPECT_EQ(b->children().back().get(), b->slot_bar_item());
    b->halt();
    ticks(1);
    EXPECT_EQ(b->children().front().get(), b->slot_bar_item());
}

}  // namespace
