/*
 * Turns frame numbers into animation positions and paints the shaped pieces that battle pictures
 * are built from. The timing half reads frame counts from the picture declarations and yields
 * fractions that the easing curves and lerp can bend and apply. The painting half adds a path,
 * fills it with a helper that keeps it, then strokes it, which clears it. Where a fill is the last
 * use of a kept path, the path has to be dropped by hand before the next shape. Squeezed shapes
 * are traced under a temporary matrix that is restored before painting, so outlines keep an even
 * width.
 */
#include "assets/kit/art_battle_common.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "layout/pictures.h"

namespace assets {

namespace {

constexpr double pi = std::numbers::pi;

const layout::picture_decl* decl_of(std::string_view art) {
    return layout::find_picture(art);
}

}  // namespace

// Wraps with the remainder, so the phase comes back to 0 and doesn't reach 1: with 8 frames, frame
// 10 gives 2 / 8 = 0.25. An unknown picture counts as one frame and stays at phase 0.
double loop_phase(std::string_view art, int frame) {
    const auto* d = decl_of(art);
    const int frames = d ? std::max(1, d->frames) : 1;
    return static_cast<double>(frame % frames) / frames;
}

// A done_frame of 0 or less counts as already finished, which also avoids dividing by zero. With
// done_frame 12, frame 6 gives 0.5 and frame 20 is held at 1.
double progress(int frame, int done_frame) {
    return done_frame <= 0 ? 1 : std::clamp(static_cast<double>(frame) / done_frame, 0.0, 1.0);
}

int last_drawn_frame(std::string_view art) {
    const auto* d = decl_of(art);
    if (!d) return 0;
    // the same rounding the renderer uses to pick the frame a drawing stands for
    const int n = d->drawings();
    // This is (n - 1) * frames / n rounded up: 10 frames shared by 4 drawings give (30 + 3) / 4 =
    // 8, the first whole frame at or past 7.5.
    return ((n - 1) * d->frames + n - 1) / n;
}

double ease_in(double t) {
    return t * t;
}
double ease_out(double t) {
    return 1 - (1 - t) * (1 - t);
}
double smooth(double t) {
    return t * t * (3 - 2 * t);
}
double lerp(double a, double b, double t) {
    return a + (b - a) * t;
}
point lerp(point a, point b, double t) {
    return {lerp(a.x, b.x, t), lerp(a.y, b.y, t)};
}

// Squeezes a circle of radius rx by ry / rx, so neither radius may be zero. Cairo stores path
// points already transformed, so the oval keeps its shape after the restore.
void ground_shadow(cairo_t* cr, double cx, double y, double rx, double ry, double alpha) {
    cairo_save(cr);
    cairo_translate(cr, cx, y);
    cairo_scale(cr, 1, ry / rx);
    circle(cr, 0, 0, rx);
    cairo_restore(cr);
    set_colour(cr, palette::ink, alpha);
    cairo_fill(cr);
}

void coin(cairo_t* cr, double cx, double cy, double r, double turn) {
    // The lower limit keeps an edge-on coin visible and the scale in disc away from zero, which
    // would put the context into an error state.
    turn = std::clamp(turn, 0.12, 1.0);
    const double ink = std::min(outline_width, r * 0.17);
    auto disc = [&](double k) {
        cairo_save(cr);
        cairo_translate(cr, cx, cy);
        cairo_scale(cr, turn, 1);
        circle(cr, 0, 0, r * k);
        cairo_restore(cr);
    };
    if (turn < 0.95) {  // the coin's edge shows as it spins
        cairo_save(cr);
        // The edge slides further right the narrower the coin gets: with r = 20 and turn = 0.5 it
        // moves 20 * 0.16 * 0.5 = 1.6.
        cairo_translate(cr, r * 0.16 * (1 - turn), 0);
        disc(1);
        cairo_restore(cr);
        fill_solid(cr, darker(palette::orange, 0.25));
        stroke_ink(cr, ink);
    }
    disc(1);
    fill_vertical(cr, cy - r, cy + r, lighter(palette::gold, 0.3), mix(palette::gold, palette::orange, 0.85));
    stroke_ink(cr, ink);
    disc(0.68);
    fill_vertical(cr, cy - r, cy + r, mix(palette::gold, palette::orange, 0.6), lighter(palette::gold, 0.35));
    // The fill above kept the inner disc as the current path; without clearing it, the star's fill
    // would paint that disc too.
    cairo_new_path(cr);
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, turn, 1);
    star_path(cr, 0, r * 0.04, r * 0.42, r * 0.19);
    cairo_restore(cr);
    set_colour(cr, darker(palette::orange, 0.12), 0.85);
    cairo_fill(cr);
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, turn, 1);
    // With y pointing down, these angles run along the upper left of the rim.
    cairo_arc(cr, 0, 0, r * 0.82, pi * 1.1, pi * 1.45);
    cairo_restore(cr);
    set_colour(cr, palette::white, 0.7);
    cairo_set_line_width(cr, r * 0.13);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
}

void icon_coin(cairo_t* cr, double cx, double cy, double s) {
    // The spare unit leaves room for the half of the outline that falls outside the radius: s = 24
    // gives r = 11, whose outline is at most 1.87 wide.
    coin(cr, cx, cy, s / 2 - 1);
}

void heart(cairo_t* cr, double cx, double cy, double s, bool lit) {
    auto shape = [&] {
        cairo_move_to(cr, cx, cy + 0.42 * s);
        cairo_curve_to(cr, cx - 0.14 * s, cy + 0.3 * s, cx - 0.5 * s, cy + 0.06 * s, cx - 0.5 * s,
                       cy - 0.14 * s);
        cairo_curve_to(cr, cx - 0.5 * s, cy - 0.42 * s, cx - 0.1 * s, cy - 0.5 * s, cx, cy - 0.24 * s);
        cairo_curve_to(cr, cx + 0.1 * s, cy - 0.5 * s, cx + 0.5 * s, cy - 0.42 * s, cx + 0.5 * s,
                       cy - 0.14 * s);
        cairo_curve_to(cr, cx + 0.5 * s, cy + 0.06 * s, cx + 0.14 * s, cy + 0.3 * s, cx, cy + 0.42 * s);
        cairo_close_path(cr);
    };
    const double w = std::min(outline_width, s * 0.1);
    shape();
    if (lit) {
        fill_vertical(cr, cy - 0.45 * s, cy + 0.42 * s, lighter(palette::red, 0.3),
                      darker(palette::red, 0.25));
        stroke_ink(cr, w);
        cairo_save(cr);
        cairo_translate(cr, cx - 0.24 * s, cy - 0.2 * s);
        cairo_rotate(cr, -0.6);
        cairo_scale(cr, 1, 0.6);
        circle(cr, 0, 0, 0.12 * s);
        cairo_restore(cr);
        set_colour(cr, palette::white, 0.75);
        cairo_fill(cr);
    } else {
        fill_solid(cr, palette::ink, 0.55);
        stroke_ink(cr, w);
        cairo_save(cr);
        // Shrinks the second heart to 0.55 about its own centre, set 0.02 s lower; moving by -cx,
        // -cy first lets shape use its usual coordinates.
        cairo_translate(cr, cx, cy + s * 0.02);
        cairo_scale(cr, 0.55, 0.55);
        cairo_translate(cr, -cx, -cy);
        shape();
        cairo_restore(cr);
        set_colour(cr, palette::white, 0.12);
        cairo_fill(cr);
    }
}

void burst(cairo_t* cr, double cx, double cy, double r, rgb outer, rgb core, int points, double turn) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_rotate(cr, turn);
    star_path(cr, 0, 0, r, r * 0.5, points);
    cairo_restore(cr);
    set_colour(cr, outer, 0.95);
    cairo_fill(cr);
    // The core's 0.42 r lies inside the star's notches at 0.5 r, so the outer colour shows all
    // round it.
    circle(cr, cx, cy, r * 0.42);
    set_colour(cr, core);
    cairo_fill(cr);
}

// Fades can run down to zero, where nothing is drawn. The lobes reach at most 0.45 r + 0.55 r = r
// from the centre, and the same seed gives the same puff.
void puff(cairo_t* cr, double cx, double cy, double r, rgb c, double alpha, std::uint32_t seed) {
    if (alpha <= 0 || r <= 0) return;
    scatter rnd(seed);
    circle(cr, cx, cy, r * 0.62);
    for (int i = 0; i < 5; ++i) {
        const double a = 2 * pi * (i + rnd.range(-0.2, 0.2)) / 5;
        const double d = r * rnd.range(0.32, 0.45);
        circle(cr, cx + d * std::cos(a), cy + d * std::sin(a), r * rnd.range(0.42, 0.55));
    }
    // All six circles are filled in one go, so a translucent colour doesn't build up where they
    // overlap. They run the same way round, so the winding rule fills the overlaps, where even-odd
    // would leave holes.
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    set_colour(cr, c, alpha);
    cairo_fill(cr);
}

void light_from_above(cairo_t* cr, double y0, double y1, double strength) {
    cairo_pattern_t* g = cairo_pattern_create_linear(0, y0, 0, y1);
    cairo_pattern_add_color_stop_rgba(g, 0, 1, 1, 1, strength);
    cairo_pattern_add_color_stop_rgba(g, 0.45, 1, 1, 1, 0);
    cairo_pattern_add_color_stop_rgba(g, 0.6, 0, 0, 0, 0);
    cairo_pattern_add_color_stop_rgba(g, 1, 0, 0, 0, strength);
    cairo_save(cr);
    // Atop paints only where the surface already has paint and leaves its transparency as it was,
    // so the empty area around a picture stays empty.
    cairo_set_operator(cr, CAIRO_OPERATOR_ATOP);
    cairo_set_source(cr, g);
    // The band covers x from -1000 to 1000 in the current coordinates; parts of a picture beyond
    // that get no light.
    cairo_rectangle(cr, -1000, y0, 2000, y1 - y0);
    cairo_fill(cr);
    cairo_restore(cr);
    cairo_pattern_destroy(g);
}

void wood_board(cairo_t* cr, rect r, double radius, rgb wood) {
    auto shape = [&] { rounded_rect(cr, r.x, r.y, r.w, r.h, radius); };
    drop_shadow(cr, shape, 5, 0.4);
    shape();
    fill_solid(cr, wood);
    cairo_new_path(cr);
    // planks of slightly different shades with dark seams; they stop short of the rounded corners
    const double plank = std::clamp(r.h / 5, 14.0, 26.0), inset = 4;
    // Seeding from the size gives a board the same grain each time it is drawn, so it doesn't
    // flicker between frames.
    scatter rnd(static_cast<std::uint32_t>(r.w * 7 + r.h));
    int i = 0;
    for (double y = r.y + plank; y < r.y + r.h - plank * 0.5; y += plank, ++i) {
        if (i % 2 == 0) {
            // The last plank is cut to stay inside the inset: on a board 58 high the third seam is
            // at 42, and the plank of 14 is trimmed to 58 - 4 - 42 = 12.
            cairo_rectangle(cr, r.x + inset, y, r.w - 2 * inset, std::min(plank, r.y + r.h - inset - y));
            set_colour(cr, darker(wood, 0.08));
            cairo_fill(cr);
        }
        cairo_rectangle(cr, r.x + inset, y - 0.8, r.w - 2 * inset, 1.6);
        set_colour(cr, darker(wood, 0.5), 0.6);
        cairo_fill(cr);
        const double x = r.x + rnd.range(0.1, 0.6) * r.w;
        cairo_rectangle(cr, x, y + plank * rnd.range(0.3, 0.7), rnd.range(0.15, 0.3) * r.w, 1.2);
        set_colour(cr, lighter(wood, 0.3), 0.35);
        cairo_fill(cr);
    }
    top_highlight(cr, r.x + 5, r.y + 3, r.w - 10, std::min(r.h * 0.3, 18.0), std::max(2.0, radius - 4), 0.18);
    // The planks used up the path, so it is traced again; stroking last lays the border over the
    // highlight and the fill's edge.
    shape();
    stroke_ink(cr, 3);
}

void parchment_sheet(cairo_t* cr, rect r, double radius) {
    rounded_rect(cr, r.x, r.y + 2, r.w, r.h, radius);
    set_colour(cr, palette::ink, 0.35);
    cairo_fill(cr);
    rounded_rect(cr, r.x, r.y, r.w, r.h, radius);
    fill_solid(cr, lighter(palette::parchment, 0.2));
    stroke_ink(cr, 2.2);
    rounded_rect(cr, r.x + 6, r.y + 6, r.w - 12, r.h - 12, std::max(2.0, radius - 5));
    set_colour(cr, darker(palette::parchment, 0.22), 0.7);
    cairo_set_line_width(cr, 1.4);
    cairo_stroke(cr);
}

}  // namespace assets
