#include "assets/pictures/art.h"

#include <cairo.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "assets/pictures/art_raster.h"
#include "layout/pictures.h"

namespace {

std::vector<std::uint32_t> pixels_of(cairo_surface_t* s) {
    const int w = cairo_image_surface_get_width(s), h = cairo_image_surface_get_height(s);
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(w) * h);
    const unsigned char* data = cairo_image_surface_get_data(s);
    const int stride = cairo_image_surface_get_stride(s);
    for (int y = 0; y < h; ++y)
        std::memcpy(&pixels[static_cast<std::size_t>(y) * w], data + y * stride, sizeof(std::uint32_t) * w);
    cairo_surface_destroy(s);
    return pixels;
}

// A declared picture as the game rasterises it, at scale 1.
std::vector<std::uint32_t> rasterise(const layout::picture_decl& p, int variant) {
    return pixels_of(assets::rasterise_picture(p, variant, 0, 1));
}

// Any art id drawn into a box of w x h on a surface of surface_w x surface_h.
std::vector<std::uint32_t> rasterise(const std::string& art, double w, double h, int surface_w,
                                     int surface_h) {
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, surface_w, surface_h);
    cairo_t* cr = cairo_create(s);
    assets::draw_picture(cr, art, 1, 0, w, h);
    cairo_destroy(cr);
    cairo_surface_flush(s);
    return pixels_of(s);
}

int alpha(std::uint32_t px) {
    return static_cast<int>(px >> 24);
}

struct picture_case {
    const layout::picture_decl* decl;
    int variant;
};

std::vector<picture_case> every_variant() {
    std::vector<picture_case> cases;
    for (const auto& p : layout::all_pictures())
        for (int v = p.first; v <= p.variants; ++v) cases.push_back({&p, v});
    return cases;
}

class every_picture : public testing::TestWithParam<picture_case> {};

// Solid means at least half opaque, so the translucent dimmer counts but a faint smudge does not.
TEST_P(every_picture, draws_solid_pixels_in_its_box) {
    const auto pixels = rasterise(*GetParam().decl, GetParam().variant);
    std::size_t solid = 0;
    for (auto px : pixels) solid += alpha(px) >= 128;
    EXPECT_GT(solid, pixels.size() / 100);
}

INSTANTIATE_TEST_SUITE_P(art, every_picture, testing::ValuesIn(every_variant()),
                         [](const testing::TestParamInfo<picture_case>& named) {
                             return std::string(named.param.decl->art) + "_" +
                                    std::to_string(named.param.variant);
                         });

TEST(art, variants_of_a_picture_look_different) {
    for (const auto& p : layout::all_pictures())
        for (int a = p.first; a <= p.variants; ++a)
            for (int b = a + 1; b <= p.variants; ++b)
                EXPECT_NE(rasterise(p, a), rasterise(p, b)) << p.art << " variants " << a << " and " << b;
}

// Big pictures are drawn in bands on several threads; the pixels must not depend on which band
// finishes first (scripted screenshots are compared run to run).
TEST(art, a_big_picture_comes_out_the_same_every_time) {
    for (const char* art : {"quest_board", "quests_bg", "army_page", "main_menu_bg"}) {
        const auto* p = layout::find_picture(art);
        ASSERT_NE(p, nullptr) << art;
        const auto first = pixels_of(assets::rasterise_picture(*p, 1, 0, 1.6));
        for (int again = 0; again < 4; ++again)
            ASSERT_EQ(pixels_of(assets::rasterise_picture(*p, 1, 0, 1.6)), first) << art << " run " << again;
    }
}

TEST(art, unknown_art_draws_nothing) {
    for (const char* art : {"", "no_such_picture", "BTN_PLAY", "btn_play "}) {
        const auto pixels = rasterise(art, 240, 84, 240, 84);
        for (auto px : pixels) ASSERT_EQ(px, 0u) << '"' << art << '"';
    }
}

// A picture asked for a smaller box is fitted into that box, not cut off at its declared size.
TEST(art, picture_fits_the_requested_box) {
    const int w = 240, h = 84;
    const auto pixels = rasterise("btn_play", w / 2, h / 2, w, h);
    std::size_t inside = 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const int a = alpha(pixels[static_cast<std::size_t>(y) * w + x]);
            if (x < w / 2 && y < h / 2)
                inside += a > 0;
            else
                ASSERT_EQ(a, 0) << "at " << x << "," << y;
        }
    EXPECT_GT(inside, static_cast<std::size_t>(w * h / 8));
}

}  // namespace
