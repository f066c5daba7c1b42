/*
 * Checks that each listed picture has a positive size and a unique art name.
 */
#include <gtest/gtest.h>

#include "layout/pictures.h"

TEST(layout_pictures, every_picture_has_a_box) {
    for (const auto& p : layout::all_pictures()) {
        EXPECT_GT(p.w, 0) << p.art;
        EXPECT_GT(p.h, 0) << p.art;
        EXPECT_EQ(layout::find_picture(p.art), &p);
    }
}
