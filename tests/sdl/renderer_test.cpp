// The renderer keeps the stage texture between frames and draws again only what changed. These
// tests hold it to that: an unchanged stage costs no drawing, every kind of change is seen
// although screens write item fields directly, and an incrementally drawn frame has exactly the
// pixels of a whole redraw, also after random play through battles.
#include "sdl/renderer.h"

#include <SDL.h>
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <random>
#include <set>

#include "assets/pictures/art_raster.h"
#include "battle/level_screen.h"
#include "layout/pictures.h"
#include "support/game_harness.h"

namespace {

using engine::item;

// One software renderer on a hidden dummy window, as script mode has.
struct sdl_session {
    SDL_Window* window = nullptr;
    SDL_Renderer* r = nullptr;
    sdl_session() {
        SDL_Init(SDL_INIT_VIDEO);
        TTF_Init();
        window = SDL_CreateWindow("test", 0, 0, 800, 480, SDL_WINDOW_HIDDEN);
        r = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE);
    }
    ~sdl_session() {
        SDL_DestroyRenderer(r);
        SDL_DestroyWindow(window);
        TTF_Quit();
        SDL_Quit();
    }
};

std::unique_ptr<sdl::renderer> make_renderer(sdl_session& s, double scale) {
    return std::make_unique<sdl::renderer>(s.r, scale, LANE_SOURCE_DIR "/data/fonts/DejaVuSans-Bold.ttf");
}

std::shared_ptr<item> picture(const std::string& art, double x, double y) {
    auto it = std::make_shared<item>();
    it->x = x;
    it->y = y;
    it->pic.art = art;
    const auto* decl = layout::find_picture(art);
    it->w = decl->w;
    it->h = decl->h;
    it->pic.frames = decl->frames;
    return it;
}

// A small screen: a background, a button with a marker on it, a zombie that walks, a label.
struct scene {
    std::shared_ptr<engine::stage> st = engine::stage::create();
    std::shared_ptr<item> back = picture("main_menu_bg", 0, 0);
    std::shared_ptr<item> button = picture("btn_play", 100, 120);
    std::shared_ptr<item> marker = picture("marker_new", 20, 10);
    std::shared_ptr<item> zombie = picture("zombie_01", 500, 200);
    std::shared_ptr<item> label = std::make_shared<item>();
    scene() {
        label->is_text = true;
        label->text = "Zombies: 1/20";
        label->x = 300;
        label->y = 40;
        label->w = 240;
        label->h = 30;
        button->add_child(marker);
        for (auto& it : {back, button, zombie, label}) st->add_child(it);
    }
};

struct renderer_test : ::testing::Test {
    sdl_session sdl;
    std::unique_ptr<sdl::renderer> draw = make_renderer(sdl, 1.6);

    // The frame as drawn so far against the same stage drawn again from nothing.
    void expect_same_as_whole_redraw(const engine::item& st, const std::string& what) {
        auto incremental = draw->pixels();
        draw->redraw_all();
        draw->draw(st);
        auto whole = draw->pixels();
        ASSERT_FALSE(whole.empty());
        std::size_t differ = 0;
        for (std::size_t i = 0; i < whole.size(); ++i) differ += incremental[i] != whole[i];
        EXPECT_EQ(differ, 0u) << what << ": pixels that differ from a whole redraw";
    }
};

TEST_F(renderer_test, an_unchanged_stage_draws_nothing) {
    scene s;
    EXPECT_TRUE(draw->draw(*s.st));
    auto frames = draw->stats().frames;
    for (int i = 0; i < 5; ++i) EXPECT_FALSE(draw->draw(*s.st));
    // Writes that leave the picture as it was change nothing either.
    s.button->x = s.button->x;
    s.label->text = std::string("Zombies: 1/20");
    s.zombie->pic.playing = false;
    EXPECT_FALSE(draw->draw(*s.st));
    EXPECT_EQ(draw->stats().frames, frames);
}

// Around the stage of a window of another shape stands a blurred copy of it, made again only now
// and then while the stage changes: once the stage rests, one more frame brings it up to date and
// then nothing is drawn, as in a window of the stage's own shape.
TEST_F(renderer_test, a_window_of_another_shape_comes_to_rest_too) {
    SDL_SetWindowSize(sdl.window, 1280, 720);
    auto wide = make_renderer(sdl, 1.5);
    scene s;
    for (int i = 0; i < 5; ++i) {
        s.zombie->x -= 3;
        ASSERT_TRUE(wide->draw(*s.st));
        wide->present();
    }
    const auto frames = wide->stats().frames;
    int presents = 0;
    while (wide->draw(*s.st) && presents < 10) {
        wide->present();
        ++presents;
    }
    EXPECT_EQ(presents, 1);  // the blurred copy brought up to date, once
    EXPECT_FALSE(wide->draw(*s.st));
    EXPECT_EQ(wide->stats().frames, frames);  // the stage itself was not drawn again
}

TEST_F(renderer_test, every_kind_of_change_is_drawn_and_matches_a_whole_redraw) {
    struct change {
        const char* what;
        std::function<void(scene&)> apply;
    };
    const change changes[] = {
        {"moved", [](scene& s) { s.zombie->x -= 3; }},
        {"moved with its parent", [](scene& s) { s.button->y += 10; }},
        {"moved inside its parent", [](scene& s) { s.marker->x += 4; }},
        {"faded", [](scene& s) { s.button->opacity = 0.5; }},
        {"parent faded", [](scene& s) { s.button->opacity = 0.2; }},
        {"hidden", [](scene& s) { s.marker->visible = false; }},
        {"shown again", [](scene& s) { s.marker->visible = true; }},
        {"next animation frame", [](scene& s) { s.zombie->pic.frame = 12; }},
        {"another variant", [](scene& s) { s.zombie->goto_variant(2); }},
        {"another picture", [](scene& s) { s.marker->pic.art = "marker_new_zombie"; }},
        {"re-texted", [](scene& s) { s.label->text = "Zombies: 2/20"; }},
        {"text recoloured", [](scene& s) { s.label->style.color = 0xffff4040; }},
        {"text resized", [](scene& s) { s.label->style.size = 28; }},
        {"box resized", [](scene& s) { s.zombie->w = 60; }},
        {"added", [](scene& s) { s.st->add_child(picture("btn_ok", 600, 380)); }},
        {"added inside", [](scene& s) { s.button->add_child(picture("btn_close", 0, 0)); }},
        {"removed", [](scene& s) { s.zombie->remove_from_parent(); }},
        {"raised", [](scene& s) { s.st->set_child_index(s.back.get(), 3); }},
        {"lowered", [](scene& s) { s.st->set_child_index(s.label.get(), 0); }},
        {"moved off the stage", [](scene& s) { s.button->x = -400; }},
    };
    scene s;
    draw->draw(*s.st);
    for (const auto& c : changes) {
        c.apply(s);
        EXPECT_TRUE(draw->draw(*s.st)) << c.what;
        expect_same_as_whole_redraw(*s.st, c.what);
        EXPECT_FALSE(draw->draw(*s.st)) << c.what << ", drawn again";
    }
}

TEST_F(renderer_test, a_walking_zombie_redraws_only_around_itself) {
    scene s;
    draw->draw(*s.st);
    auto before = draw->stats().pixels;
    s.zombie->x -= 2;
    draw->draw(*s.st);
    const auto* z = layout::find_picture("zombie_01");
    double most = (z->w * 1.6 + 4) * (z->h * 1.6 + 2) * 1.2;
    EXPECT_LT(static_cast<double>(draw->stats().pixels - before), most);
    expect_same_as_whole_redraw(*s.st, "walked");
}

// Random taps, slides and waits through battles: after every step the incrementally kept frame
// must equal a whole redraw.
TEST_F(renderer_test, incremental_frames_match_whole_redraws_through_random_play) {
    // Seeds 1 and 2 fight battles; seed 3 wanders the menus, the army and quests screens and
    // their dialogs.
    for (unsigned seed : {1u, 2u, 3u}) {
        game_harness h;
        h.start();
        h.doc->profile.unlocked_soldiers = 6;
        h.doc->profile.exp_tutorial_shown = true;
        std::mt19937 gen(seed);
        auto pick = [&](double lo, double hi) { return std::uniform_real_distribution<>(lo, hi)(gen); };
        draw = make_renderer(sdl, seed == 2 ? 1.25 : 1);
        std::set<std::string> screens;
        for (int step = 0; step < 120; ++step) {
            if (step == 5 && seed < 3)
                h.doc->screens.add_level(static_cast<int>(seed) + 1, h.doc->screens.shown_screen());
            if (seed == 3 && step % 40 == 5) h.doc->screens.add_army_screen(h.doc->screens.shown_screen());
            if (seed == 3 && step % 40 == 25) h.doc->screens.add_quests_screen(h.doc->screens.shown_screen());
            if (auto* b = dynamic_cast<battle::level_screen*>(h.doc->screens.shown_screen())) b->money = 1000;
            double x = pick(0, 800), y = pick(0, 480);
            if (gen() % 4 == 0) {
                h.stage->pointer_down(x, y);
                for (int i = 0; i < 6; ++i) h.stage->pointer_move(x + i * 10, y + i * 4);
                h.stage->pointer_up(x + 60, y + 24);
            } else {
                h.tap_at(x, y);
            }
            h.advance(std::uniform_int_distribution<>(0, 700)(gen));
            screens.insert(h.screen_class());
            draw->draw(*h.stage);
            if (step % 6 == 5) {
                expect_same_as_whole_redraw(*h.stage,
                                            "seed " + std::to_string(seed) + " step " + std::to_string(step));
                if (HasFailure()) return;
            }
        }
        if (seed == 3) {
            EXPECT_TRUE(screens.count("army_screen") && screens.count("quests_screen"));
        }
    }
}

// Textures are made at the size they are drawn at, so no copy is scaled: 70 units at 1.6 are 112
// pixels, not the 113 that rounding up 112.00000000000001 gives.
TEST(pixel_size, is_the_nearest_whole_pixel_at_every_density) {
    EXPECT_EQ(assets::pixel_size(70, 1.6), 112);
    EXPECT_EQ(assets::pixel_size(800, 1.6), 1280);
    EXPECT_EQ(assets::pixel_size(44, 2.75), 121);
    EXPECT_EQ(assets::pixel_size(70, 1.25), 88);  // 87.5, the half rounded away from zero
    for (double density : {1.0, 1.25, 1.5, 1.6, 2.0, 2.75, 3.0})
        for (const auto& p : layout::all_pictures()) {
            EXPECT_LE(std::abs(assets::pixel_size(p.w, density) - p.w * density), 0.5 + 1e-9) << p.art;
            if (p.w * p.h > 20000) continue;  // the big ones cost time and show nothing new
            auto* s = assets::rasterise_picture(p, 1, 0, density);
            EXPECT_EQ(cairo_image_surface_get_width(s), assets::pixel_size(p.w, density)) << p.art;
            EXPECT_EQ(cairo_image_surface_get_height(s), assets::pixel_size(p.h, density)) << p.art;
            cairo_surface_destroy(s);
        }
}

TEST_F(renderer_test, a_battle_is_drawn_without_one_scaled_copy) {
    for (double density : {1.0, 1.25, 1.6, 2.75}) {
        draw = make_renderer(sdl, density);
        game_harness h;
        h.start();
        h.doc->profile.exp_tutorial_shown = true;
        h.doc->screens.add_level(2, h.doc->screens.shown_screen());
        h.advance(30000);
        draw->draw(*h.stage);
        EXPECT_GT(draw->stats().copies, 50u) << density;
        EXPECT_EQ(draw->stats().scaled_copies, 0u) << "at " << density;
    }
}

}  // namespace

// One word or number too wide or too tall for its box is drawn smaller, down to the smallest
// English text's size and no further; a text with spaces wraps instead and keeps its size.
TEST(text_fitting, a_word_too_big_for_its_box_shrinks_to_fit_but_never_below_the_smallest_text) {
    auto size_at = [](int px) { return std::pair{px * 10, px + px / 2}; };  // ten letters, a tall font
    EXPECT_EQ(sdl::fitting_px("9.999/9.999", 19, 1, 200, 44, size_at), 19);  // fits as it is
    EXPECT_EQ(sdl::fitting_px("9.999/9.999", 19, 1, 160, 44, size_at), 16);
    EXPECT_EQ(sdl::fitting_px("9.999/9.999", 19, 1, 190, 22, size_at), 15);  // too tall
    EXPECT_EQ(sdl::fitting_px("9.999/9.999", 19, 1, 40, 44, size_at), 13);   // no smaller than 13 units
    EXPECT_EQ(sdl::fitting_px("9.999/9.999", 38, 2, 80, 88, size_at), 26);   // at a density of 2
    EXPECT_EQ(sdl::fitting_px("9.999 gems", 19, 1, 40, 44, size_at), 19);
    EXPECT_EQ(sdl::fitting_px("two\nlines", 19, 1, 40, 44, size_at), 19);
    EXPECT_EQ(sdl::fitting_px("small", 10, 1, 40, 44, size_at), 10);  // already below the floor
}
