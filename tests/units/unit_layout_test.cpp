#include <gtest/gtest.h>

#include "layout/pictures.h"

namespace {

// The units wait for given pictures of their animations (a zombie's 10th while dying, a
// soldier's 10th while firing and 20th while falling, a pickup's 21st); a shorter animation
// would leave them waiting for ever.
TEST(unit_pictures, animations_are_long_enough_for_what_the_units_wait_for) {
    struct {
        const char* art;
        int variants, frames;
    } needs[] = {{"zombie_01", 2, 10},    {"zombie_02", 2, 10},  {"soldier_01", 4, 20},
                 {"soldier_03", 4, 20},   {"soldier_04", 4, 20}, {"soldier_06", 4, 20},
                 {"money_pickup", 1, 21}, {"gem_pickup", 1, 21}, {"explosion", 1, 2}};
    for (auto n : needs) {
        const auto* p = layout::find_picture(n.art);
        ASSERT_NE(p, nullptr) << n.art;
        EXPECT_GE(p->variants, n.variants) << n.art;
        EXPECT_GE(p->frames, n.frames) << n.art;
    }
}

}  // namespace
