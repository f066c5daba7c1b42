// A player mashing the screen: taps, slides, back presses and pauses at random moments through
// whole battles, over the real units. Nothing may crash (the sanitizer build watches) and money,
// lives, the selection and the profile's gems stay sane throughout.
#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "battle/level_screen.h"
#include "support/game_harness.h"

namespace {

struct masher {
    game_harness h;
    std::mt19937 gen;
    explicit masher(unsigned seed) : gen(seed) {}

    double uniform(double lo, double hi) { return std::uniform_real_distribution<>(lo, hi)(gen); }

    // Now and then the player finds the way out of the dialog in front: its OK, Next or Continue.
    void close_a_dialog() {
        auto* screen = h.doc->screens.shown_screen();
        if (!screen || screen->children().empty()) return;
        engine::item* front = screen->children().back().get();
        while (!front->children().empty() && front->children().back()->cls == "cash_menu")
            front = front->children().back().get();
        for (const char* way : {"mc/ok_btn", "mc/next_btn", "mc/cont_btn"})
            if (auto b = front->find(way); b && b->shown()) {
                auto box = b->stage_box();
                h.tap_at(box.x + box.w / 2, box.y + box.h / 2);
                return;
            }
    }

    void one_action() {
        int what = std::uniform_int_distribution<>(0, 39)(gen);
        double x = uniform(-20, 820), y = uniform(-20, 500);
        if (what < 12) {
            h.tap_at(x, y);
        } else if (what < 15) {
            h.stage->pointer_down(x, y);
            for (int i = 0; i < 8; ++i) h.stage->pointer_move(x + i * 12, y + i * 3);
            h.stage->pointer_up(x + 96, y + 24);
        } else if (what == 15) {
            h.stage->key_down(engine::key::back);
        } else if (what == 16) {
            h.stage->focus(false);
            h.stage->focus(true);
        } else if (what == 17) {
            close_a_dialog();
        }
        h.advance(std::uniform_int_distribution<>(0, 900)(gen));
    }
};

// Every item on the stage whose picture can play is on a list of animations (the stage's, or the
// battle's for what plays on the battle clock): the lists are kept as items join and leave, so a
// frame count set after joining would go unplayed.
bool all_animations_listed(const engine::item& at) {
    if (at.pic.frames > 1 && !at.animation_listed()) return false;
    for (auto& c : at.children())
        if (!all_animations_listed(*c)) return false;
    return true;
}

}  // namespace

TEST(random_taps, never_break_a_battle_or_the_profile) {
    for (unsigned seed : {1u, 2u, 3u, 4u}) {
        masher m(seed);
        auto& doc = *m.h.doc;
        doc.profile.unlocked_soldiers = 6;
        const int level = static_cast<int>(seed * 2 + 1);
        double gems_before = doc.profile.gems;
        int in_battle = 0, zombies_seen = 0;
        for (int step = 0; step < 1500; ++step) {
            // A battle left by the pause menu or ended is started again, until the last stretch,
            // which mashes whatever the menus show after the battle has been left mid-fight.
            bool fighting = dynamic_cast<battle::level_screen*>(doc.screens.shown_screen()) != nullptr;
            if (step < 1200 && !fighting) doc.screens.add_level(level, doc.screens.shown_screen());
            if (step == 1200 && fighting) doc.screens.add_level_select(doc.screens.shown_screen());
            m.one_action();
            if (auto* b = dynamic_cast<battle::level_screen*>(doc.screens.shown_screen())) {
                ASSERT_GE(b->money, 0) << "seed " << seed << " step " << step;
                ASSERT_EQ(b->money, std::trunc(b->money));
                ASSERT_GE(b->lives, 0);
                ASSERT_LE(b->lives, 3);
                ASSERT_GE(b->sel_soldier, 0);
                ASSERT_LE(b->sel_soldier, 7);
                ++in_battle;
                zombies_seen = std::max(zombies_seen, static_cast<int>(b->zombies_array.size()));
            }
            ASSERT_TRUE(all_animations_listed(*m.h.stage)) << "seed " << seed << " step " << step;
            ASSERT_GE(doc.profile.gems, gems_before);
            gems_before = doc.profile.gems;
        }
        EXPECT_GT(in_battle, 1000) << "seed " << seed;
        EXPECT_GT(zombies_seen, 0) << "seed " << seed << " never reached the zombies";
    }
}
