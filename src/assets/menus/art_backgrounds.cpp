/*
 * Paints the full-screen backgrounds and the see-through layers that go over them. A background is
 * built from far to near: sky or grass first, then scenery, then a vignette, and last whatever
 * must stay bright, such as the title or the HUD strip. Base fills follow the box's size while
 * most scenery stands at fixed pixels. The army screen's backdrop uses hud_strip as well, so a
 * change to the strip shows on both screens.
 */
#include "assets/menus/art_backgrounds.h"

#include "assets/kit/art_figures.h"
#include "assets/kit/art_scenery.h"
#include "assets/kit/art_text.h"
#include "assets/kit/art_widgets.h"
#include "language/texts.h"

namespace assets {

using language::tr;

namespace {

// The sky, city and graveyard are placed from this line, but the tent, fence and lawn below have
// their own fixed heights and would not move with it.
constexpr double horizon = 252;

void dusk_sky(cairo_t* cr, double w) {
    // The sky runs 10 past the horizon and the field starts 2 above it, so the overlap leaves no
    // seam.
    cairo_rectangle(cr, 0, 0, w, horizon + 10);
    fill_stops(cr, 0, horizon,
               {{0, hex(0x0e1230)}, {0.45, palette::night}, {0.75, hex(0x5b3f7c)}, {1, hex(0xe07a5f)}});
    cairo_new_path(cr);
    night_stars(cr, {0, 0, w, 170}, 60, 7);
    moon(cr, 748, 58, 28);
}

void dusk_field(cairo_t* cr, double w, double h) {
    // Two rows of buildings give depth: the taller, lighter one goes down first and the lower,
    // darker one in front of it.
    city_skyline(cr, -10, 470, horizon, 64, hex(0x3a2d5e), 3);
    city_skyline(cr, 20, 430, horizon, 40, hex(0x2a2150), 11);
    graveyard(cr, 470, w, horizon, hex(0x261d45));
    cairo_rectangle(cr, 0, horizon - 2, w, 40);
    fill_vertical(cr, horizon, horizon + 36, darker(palette::grass_dark, 0.45),
                  darker(palette::grass_dark, 0.3));
    cairo_new_path(cr);
    tent(cr, 110, 280, 120, 62, mix(hex(0x6f8f3a), palette::night, 0.45));
    fence(cr, 0, w, 284, 30);
    // The lawn starts at 286 and covers the lower edge of the distant grass, which reaches down to
    // 290.
    lawn_lanes(cr, {0, 286, w, h - 286}, 5, 0.4);
    grass_tufts(cr, {0, 295, w, h - 295}, 70, 13, darker(palette::grass_dark, 0.3), 0.5);
    sandbags(cr, 24, 330, 4, 2);
}

void zombie_horde(cairo_t* cr) {
    const figure_look shade = zombie_silhouette(hex(0x141a22));
    struct spot {
        double x, feet, h;
    };
    // Lower feet go with a taller figure, which reads as nearer: feet at 316 stand 50 tall, feet
    // at 398 stand 76.
    for (const spot& z : {spot{770, 318, 56}, spot{650, 355, 66}, spot{740, 398, 76}, spot{600, 316, 50}})
        zombie_figure(cr, z.x, z.feet, z.h, shade);
}

void title_logo(cairo_t* cr, double cx) {
    const double size = fit_size(cr, tr("Lane Defence"), 80, 640);
    draw_text(cr, tr("Lane Defence"), cx, 84,
              {.size = size,
               .fill = lighter(palette::gold, 0.55),
               .fill_bottom = palette::orange,
               .outline = 6.5,
               .shadow = 6});
    ribbon(cr, {cx - 150, 124, 300, 30}, palette::red);
    draw_text(cr, tr("Hold the five lanes!"), cx, 139, {.size = 19});
}

void dirt_path(cairo_t* cr) {
    // cairo_stroke uses up the path, so the route is built anew for every pass. It begins and ends
    // at x = -30, keeping both ends out of sight beyond the left edge.
    auto route = [&] {
        cairo_move_to(cr, -30, 200);
        cairo_curve_to(cr, 150, 150, 260, 240, 420, 196);
        cairo_curve_to(cr, 560, 158, 640, 180, 700, 210);
        cairo_curve_to(cr, 800, 260, 790, 330, 680, 346);
        cairo_curve_to(cr, 540, 366, 440, 300, 300, 338);
        cairo_curve_to(cr, 170, 374, 80, 330, -30, 360);
    };
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    const struct {
        double width;
        rgb colour;
        double alpha;
    } passes[] = {
        {52, darker(palette::grass_dark, 0.3), 0.5}, {44, hex(0xb98452), 1}, {28, hex(0xd6a56f), 1}};
    // The passes go from wide to narrow. Widths 52, 44 and 28 leave a dark edge 4 wide and then a
    // band of darker dirt 8 wide on either side of the light middle.
    for (const auto& p : passes) {
        route();
        set_colour(cr, p.colour, p.alpha);
        cairo_set_line_width(cr, p.width);
        cairo_stroke(cr);
    }
    // Round caps would lengthen the ends of lines stroked later.
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
}

// The upper camp keeps to the corners: the strip over each top icon says what the level sends
// and must read on plain grass.
void camp_edges(cairo_t* cr) {
    tent(cr, 34, 132, 60, 40, hex(0x6f8f3a));
    tent(cr, 766, 132, 58, 38, hex(0x7a8f4a));
    bush(cr, 20, 300, 24);
    bush(cr, 785, 250, 22);
    tent(cr, 720, 470, 110, 56, hex(0x6f8f3a));
    sandbags(cr, 300, 474, 5, 2);
    crate(cr, 420, 448, 24);
    bush(cr, 560, 472, 22);
    fence(cr, 0, 240, 478, 26);
}

}  // namespace

void draw_main_menu_bg(cairo_t* cr, const picture_box& b) {
    dusk_sky(cr, b.w);
    dusk_field(cr, b.w, b.h);
    zombie_horde(cr);
    vignette(cr, b.w, b.h, 0.45);
    title_logo(cr, b.w / 2);
}

void draw_level_select_bg(cairo_t* cr, const picture_box& b) {
    cairo_rectangle(cr, 0, 0, b.w, b.h);
    fill_vertical(cr, 0, b.h, lighter(palette::grass, 0.08), mix(palette::grass, palette::grass_dark, 0.6));
    cairo_new_path(cr);
    scatter rnd(5);
    // The ovals are gathered into one path and filled after the loop, so overlaps get no brighter.
    // This works because cairo's restore brings back the scale but leaves the path alone.
    for (int i = 0; i < 6; ++i) {
        cairo_save(cr);
        cairo_translate(cr, rnd.range(0, b.w), rnd.range(80, b.h));
        cairo_scale(cr, 1, 0.5);
        circle(cr, 0, 0, rnd.range(50, 90));
        cairo_restore(cr);
    }
    set_colour(cr, palette::white, 0.07);
    cairo_fill(cr);
    grass_tufts(cr, {0, 70, b.w, b.h - 70}, 90, 9, palette::grass_dark, 0.55);
    dirt_path(cr);
    camp_edges(cr);
    vignette(cr, b.w, b.h, 0.3);
    hud_strip(cr, b.w);
}

void hud_strip(cairo_t* cr, double w) {
    cairo_rectangle(cr, 0, 0, w, 64);
    fill_fade(cr, {0, 0}, {0, 64}, palette::ink, 0.78, 0.6);
    cairo_new_path(cr);
    // Under the 64 high band comes a faint strip 3 high that softens its edge, then a thin light
    // line at 62, just inside the band.
    cairo_rectangle(cr, 0, 64, w, 3);
    set_colour(cr, palette::ink, 0.3);
    cairo_fill(cr);
    cairo_rectangle(cr, 0, 62, w, 1.5);
    set_colour(cr, palette::white, 0.15);
    cairo_fill(cr);
}

// Black at 0.55 lets 45 percent of the picture beneath show through.
void draw_dim(cairo_t* cr, const picture_box& b) {
    cairo_rectangle(cr, 0, 0, b.w, b.h);
    cairo_set_source_rgba(cr, 0, 0, 0, 0.55);
    cairo_fill(cr);
}

}  // namespace assets
