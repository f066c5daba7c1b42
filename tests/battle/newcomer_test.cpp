#include <gtest/gtest.h>

#include "support/newcomer.h"

namespace {

using newcomer::cell;

bool same(const std::vector<cell>& a, const std::vector<cell>& b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (a[i].lane != b[i].lane || a[i].column != b[i].column) return false;
    return true;
}

// The first level's marks are enough to win it: a newcomer who buys a money maker first, slides
// over every coin, and puts each rifleman where the game points as soon as it can pay keeps
// every life, on any random numbers.
TEST(newcomer, who_follows_the_marks_wins_level_1_with_three_lives) {
    for (unsigned long long seed = 1; seed <= 5; ++seed) {
        SCOPED_TRACE(seed);
        auto r = newcomer::play_level(1, seed);
        EXPECT_TRUE(r.won) << r.board;
        EXPECT_EQ(r.lives, 3);
        EXPECT_TRUE(same(r.marked, {{3, 1}, {3, 2}}));
    }
}

// The marks teach, the numbers stay: riflemen put in the middle of the lane still lose level 1.
TEST(newcomer, who_ignores_the_marks_still_meets_the_levels_numbers) {
    newcomer::way middle;
    middle.riflemen = {{3, 5}, {3, 6}};
    middle.follow_marks = false;
    EXPECT_EQ(newcomer::play_level(1, 1, middle).board, "game_over_screen");
}

}  // namespace

namespace {

// Relaxed mode is enough for the campaign's start without upgrades: one money maker first, every
// coin collected, each rifleman near the house on a lane the zombies walk, as soon as it is paid.
TEST(newcomer, in_relaxed_mode_wins_levels_1_to_3_without_upgrades) {
    const std::vector<int> lanes_of[] = {{}, {3}, {3, 2, 4}, {3, 2, 4, 1, 5}};
    for (int level = 1; level <= 3; ++level) {
        newcomer::way w;
        w.riflemen.clear();
        w.most_riflemen = 12;
        w.lanes = lanes_of[level];
        for (unsigned long long seed = 1; seed <= 5; ++seed) {
            SCOPED_TRACE("level " + std::to_string(level) + ", seed " + std::to_string(seed));
            auto normal = newcomer::play_level(level, seed, w);
            auto relaxed = newcomer::play_level(level, seed, w, true);
            EXPECT_TRUE(relaxed.won) << relaxed.board;
            if (level > 1) {
                EXPECT_FALSE(normal.won) << "the normal numbers stay as hard as they were";
            }
        }
    }
}

}  // namespace
