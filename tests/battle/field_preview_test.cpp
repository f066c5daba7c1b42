#include <gtest/gtest.h>

#include "battle/level_screen.h"
#include "support/harness_extras.h"
#include "support/newcomer.h"

namespace {

// With a card selected the free cells are marked; a pointer on a cell shows the soldier's ghost
// with its reach, as far as the placed soldier will reach; the tap there still places it.
TEST(field_preview, marks_the_free_cells_and_shows_the_reach_where_the_pointer_is) {
    game_harness h;
    extras::to_level_select(h);
    h.doc->profile.unlocked_soldiers = 3;
    h.doc->profile.soldier_range[3] = 4;
    h.doc->screens.add_level(2, &h.screen());
    auto& b = dynamic_cast<battle::level_screen&>(h.screen());
    b.money = 1000;
    auto preview = b.find("field_preview");
    ASSERT_NE(preview, nullptr);
    auto marked = [&] {
        int n = 0;
        for (const auto& c : b.children())
            if (c->cls == "field_mc" && c->optional_child("cell_free_mc")) ++n;
        return n;
    };
    EXPECT_EQ(marked(), 0);
    auto* cell = newcomer::field_cell_at(b, {3, 2});
    for (const auto& [type, reach] : {std::pair{1, 150.0}, std::pair{3, 500.0}, std::pair{2, 150.0}}) {
        SCOPED_TRACE(type);
        newcomer::tap_item(h, b.find("some_mc/slot_0" + std::to_string(type)).get());
        EXPECT_EQ(marked(), 45);
        auto box = cell->stage_box();
        h.stage->pointer_move(0, 0);
        h.stage->pointer_move(box.x + box.w / 2, box.y + box.h / 2);
        ASSERT_FALSE(preview->children().empty());
        auto ghost = preview->children().back();
        EXPECT_TRUE(ghost->visible);
        EXPECT_EQ(ghost->cls, "soldier_0" + std::to_string(type));
        EXPECT_EQ(ghost->y, battle::lane_y[2]);
        const bool bomb = type == 2;
        auto shown = bomb ? ghost->child("range") : ghost->children().front();
        EXPECT_EQ(shown->w, reach);
        // Turning the bar's page clears the selection, and the marks and ghost go with it.
        newcomer::tap_item(h, b.find("some_mc/next_btn").get());
        newcomer::tap_item(h, b.find("some_mc/next_btn").get());
        EXPECT_EQ(marked(), 0);
        EXPECT_TRUE(preview->children().empty());
    }
    // The tap on the cell places as always, and its mark goes.
    newcomer::tap_item(h, b.find("some_mc/slot_01").get());
    newcomer::tap_item(h, cell);
    EXPECT_EQ(b.soldiers_array.size(), 1u);
    EXPECT_EQ(marked(), 0);
}

}  // namespace
