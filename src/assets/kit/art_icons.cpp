/*
 * Draws small icons from cairo paths, with nearly all measures given as fractions of the size s
 * around the centre (cx, cy), so one routine serves many sizes. The usual step is to build a path,
 * fill it with a helper that keeps the path, then stroke it in ink, which clears it for the next
 * part. Where no stroke follows such a fill, the path has to be dropped by hand before the next
 * shape. Layers go from back to front, and the shield icons share one path routine, drawn at full
 * size for the rim and smaller for the face.
 */
#include "assets/kit/art_icons.h"

#include <algorithm>
#include <numbers>

#include "assets/kit/art_text.h"
#include "language/texts.h"

namespace assets {

using language::trc;

namespace {

constexpr double pi = std::numbers::pi;

// Fills the current path with a vertical gradient over the icon's square, then outlines it.
void fill_and_outline(cairo_t* cr, double cy, double s, rgb top, rgb bottom) {
    fill_vertical(cr, cy - s / 2, cy + s / 2, top, bottom);
    // The ink thins out on small icons: s = 20 gives 1.8 units, while from about s = 31 upwards
    // the standard 2.75 applies.
    stroke_ink(cr, std::min(outline_width, s * 0.09));
}

}  // namespace

void sparkle(cairo_t* cr, double cx, double cy, double r, double alpha) {
    star_path(cr, cx, cy, r, r * 0.28, 4);
    set_colour(cr, palette::white, alpha);
    cairo_fill(cr);
}

void icon_gem(cairo_t* cr, double cx, double cy, double s) {
    const rgb base = palette::cyan;
    polygon(cr, {{-0.46, -0.12}, {-0.25, -0.38}, {0.25, -0.38}, {0.46, -0.12}, {0, 0.42}}, cx, cy, s);
    fill_vertical(cr, cy - s / 2, cy + s / 2, lighter(base, 0.35), darker(base, 0.25));
    // The fill kept the gem's outline in the path, so it must be dropped here, or the next facet's
    // fill would paint the whole gem again. The same holds after each facet below.
    cairo_new_path(cr);
    // facets: a bright crown and a shaded right side
    polygon(cr, {{-0.25, -0.38}, {0.25, -0.38}, {0.14, -0.12}, {-0.14, -0.12}}, cx, cy, s);
    fill_solid(cr, lighter(base, 0.6));
    cairo_new_path(cr);
    polygon(cr, {{0.14, -0.12}, {0.46, -0.12}, {0, 0.42}}, cx, cy, s);
    fill_solid(cr, darker(base, 0.3));
    cairo_new_path(cr);
    polygon(cr, {{-0.46, -0.12}, {-0.14, -0.12}, {0, 0.42}}, cx, cy, s);
    fill_solid(cr, lighter(base, 0.2));
    cairo_new_path(cr);
    // The outline is built a second time and inked last, so the facets cannot cover the inner half
    // of the line. The middle triangle and the two crown corners have no facet and still show the
    // first gradient.
    polygon(cr, {{-0.46, -0.12}, {-0.25, -0.38}, {0.25, -0.38}, {0.46, -0.12}, {0, 0.42}}, cx, cy, s);
    stroke_ink(cr, std::min(outline_width, s * 0.09));
    sparkle(cr, cx - s * 0.18, cy - s * 0.26, s * 0.14);
}

// The heap is wider than s: the lower gems are 0.8 s in size and centred 0.45 s to each side, so
// for s = 100 it spans about 164 units. The full-size gem comes last to lie on top.
void gem_heap(cairo_t* cr, double cx, double cy, double s) {
    icon_gem(cr, cx - s * 0.45, cy + s * 0.2, s * 0.8);
    icon_gem(cr, cx + s * 0.45, cy + s * 0.22, s * 0.8);
    icon_gem(cr, cx, cy - s * 0.15, s);
}

void icon_star(cairo_t* cr, double cx, double cy, double s) {
    // Half the outline falls outside the path, so the radius is cut by that much: s = 40 gives
    // 18.625. s must be larger than outline_width, or the radius is no longer positive.
    const double r = s * 0.5 - outline_width / 2;
    star_path(cr, cx, cy + s * 0.04, r, r * 0.5);
    fill_and_outline(cr, cy, s, lighter(palette::gold, 0.45), mix(palette::gold, palette::orange, 0.7));
    cairo_save(cr);
    cairo_translate(cr, cx - s * 0.12, cy - s * 0.06);
    cairo_scale(cr, 1, 0.6);
    circle(cr, 0, 0, s * 0.1);
    // Restoring before the fill ends the squashed scale but keeps the path, leaving a flat oval
    // glint.
    cairo_restore(cr);
    set_colour(cr, palette::white, 0.7);
    cairo_fill(cr);
}

void icon_star_empty(cairo_t* cr, double cx, double cy, double s) {
    // Radius and centre match those in icon_star, so an empty and a full star of the same s cover
    // each other exactly when swapped.
    const double r = s * 0.5 - outline_width / 2;
    star_path(cr, cx, cy + s * 0.04, r, r * 0.5);
    fill_solid(cr, palette::ink, 0.45);
    stroke_ink(cr, std::min(outline_width, s * 0.09));
    star_path(cr, cx, cy + s * 0.04, r * 0.62, r * 0.31);
    set_colour(cr, palette::white, 0.18);
    cairo_fill(cr);
}

void icon_lightning(cairo_t* cr, double cx, double cy, double s) {
    polygon(cr,
            {{0.02, -0.48},
             {0.34, -0.48},
             {0.14, -0.12},
             {0.36, -0.12},
             {-0.18, 0.5},
             {-0.04, 0.04},
             {-0.3, 0.04}},
            cx, cy, s);
    fill_and_outline(cr, cy, s, lighter(palette::gold, 0.55), mix(palette::gold, palette::orange, 0.8));
    polygon(cr, {{0.06, -0.42}, {0.2, -0.42}, {-0.06, 0.0}, {-0.2, 0.0}}, cx, cy, s);
    set_colour(cr, palette::white, 0.55);
    cairo_fill(cr);
}

void icon_helmet(cairo_t* cr, double cx, double cy, double s) {
    const rgb olive = hex(0x6f8f3a);
    const double w = std::min(outline_width, s * 0.08);
    const double base = cy + s * 0.16;
    // dome
    cairo_new_sub_path(cr);
    // Cairo angles grow clockwise with y pointing down, so pi to 2 pi runs over the top and gives
    // the upper half circle; closing it draws the flat base.
    cairo_arc(cr, cx, base, s * 0.4, pi, 2 * pi);
    cairo_close_path(cr);
    fill_vertical(cr, base - s * 0.4, base, lighter(olive, 0.3), darker(olive, 0.2));
    stroke_ink(cr, w);
    // band round the dome, then the brim
    cairo_save(cr);
    cairo_new_sub_path(cr);
    cairo_arc(cr, cx, base, s * 0.4, pi, 2 * pi);
    cairo_close_path(cr);
    // The band is a plain rectangle as wide as the icon, and the dome-shaped clip trims its ends
    // to the curve. The restore below must follow, or the brim would be clipped as well.
    cairo_clip(cr);
    cairo_rectangle(cr, cx - s / 2, base - s * 0.12, s, s * 0.08);
    set_colour(cr, darker(olive, 0.35));
    cairo_fill(cr);
    cairo_restore(cr);
    // The brim is inset by half the line width on both sides, so that with its outline it is
    // exactly s wide.
    rounded_rect(cr, cx - s * 0.5 + w / 2, base - s * 0.02, s - w, s * 0.14, s * 0.07);
    fill_vertical(cr, base, base + s * 0.12, olive, darker(olive, 0.35));
    stroke_ink(cr, w);
    // emblem and shine
    star_path(cr, cx, base - s * 0.24, s * 0.1, s * 0.045);
    fill_solid(cr, palette::gold);
    stroke_ink(cr, w * 0.5);
    cairo_arc(cr, cx, base, s * 0.3, pi * 1.12, pi * 1.4);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    set_colour(cr, palette::white, 0.5);
    cairo_set_line_width(cr, s * 0.055);
    cairo_stroke(cr);
    // The line cap belongs to the context and outlasts this function, so it goes back to cairo's
    // default.
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
}

void icon_scroll(cairo_t* cr, double cx, double cy, double s) {
    const double w = std::min(outline_width, s * 0.09);
    rounded_rect(cr, cx - s * 0.3, cy - s * 0.36, s * 0.6, s * 0.72, s * 0.04);
    fill_vertical(cr, cy - s * 0.36, cy + s * 0.36, lighter(palette::parchment, 0.3), palette::parchment);
    stroke_ink(cr, w);
    for (int i = 0; i < 3; ++i) {
        double y = cy - s * 0.14 + i * s * 0.13;
        cairo_move_to(cr, cx - s * 0.18, y);
        // The third line stops at 0.06 s instead of 0.18 s, like the short last line of a
        // paragraph. All three are stroked as one path.
        cairo_line_to(cr, cx + s * (i == 2 ? 0.06 : 0.18), y);
    }
    set_colour(cr, palette::brown, 0.8);
    cairo_set_line_width(cr, s * 0.05);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
    for (double y : {-0.4, 0.4}) {
        // The rollers are centred at 0.4 s above and below and are 0.16 s thick, so they hide the
        // sheet's edges at 0.36 s and must be drawn after it.
        rounded_rect(cr, cx - s * 0.42, cy + y * s - s * 0.08, s * 0.84, s * 0.16, s * 0.08);
        fill_vertical(cr, cy + y * s - s * 0.08, cy + y * s + s * 0.08, hex(0xe8c98f), hex(0xb98a4e));
        stroke_ink(cr, w);
    }
    circle(cr, cx + s * 0.2, cy + s * 0.24, s * 0.08);
    fill_solid(cr, palette::red);
    stroke_ink(cr, w * 0.7);
}

void icon_padlock(cairo_t* cr, double cx, double cy, double s) {
    const double w = std::min(outline_width, s * 0.09);
    cairo_move_to(cr, cx - s * 0.22, cy);
    cairo_line_to(cr, cx - s * 0.22, cy - s * 0.16);
    // The arc starts where the left leg ends and finishes above the right leg, so the shackle is
    // one unbroken line. Its feet reach down to cy, and the body, which starts 0.06 s higher,
    // covers them.
    cairo_arc(cr, cx, cy - s * 0.16, s * 0.22, pi, 2 * pi);
    cairo_line_to(cr, cx + s * 0.22, cy);
    stroke_bordered(cr, s * 0.1, hex(0xc9ced8), w);
    rounded_rect(cr, cx - s * 0.36, cy - s * 0.06, s * 0.72, s * 0.52, s * 0.1);
    // The shifted centre and half size fit the gradient to the body, from -0.05 s to 0.45 s. They
    // also halve the limit on the ink: at s = 40 the body's outline is 1.8 units and the shackle's
    // border 2.75.
    fill_and_outline(cr, cy + s * 0.2, s * 0.5, lighter(palette::gold, 0.35),
                     mix(palette::gold, palette::orange, 0.75));
    circle(cr, cx, cy + s * 0.14, s * 0.07);
    polygon(cr, {{-0.04, 0}, {0.04, 0}, {0.06, 0.18}, {-0.06, 0.18}}, cx, cy + s * 0.14, s);
    fill_solid(cr, palette::ink);
    cairo_new_path(cr);
    top_highlight(cr, cx - s * 0.3, cy - s * 0.02, s * 0.6, s * 0.12, s * 0.06, 0.45);
}

void icon_trash(cairo_t* cr, double cx, double cy, double s) {
    const double w = std::min(outline_width, s * 0.09);
    const rgb metal = hex(0xeef1f6);
    polygon(cr, {{-0.3, -0.2}, {0.3, -0.2}, {0.24, 0.46}, {-0.24, 0.46}}, cx, cy, s);
    fill_and_outline(cr, cy, s, metal, hex(0xb8bfcc));
    for (double x : {-0.11, 0.0, 0.11}) {
        cairo_move_to(cr, cx + x * s, cy - s * 0.08);
        // The lower ends are drawn in by a tenth so the ribs follow the taper of the can: for s =
        // 100 the outer ones go from 11 to 9.9 units off centre.
        cairo_line_to(cr, cx + x * s * 0.9, cy + s * 0.36);
    }
    set_colour(cr, palette::ink, 0.55);
    cairo_set_line_width(cr, s * 0.05);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
    rounded_rect(cr, cx - s * 0.12, cy - s * 0.46, s * 0.24, s * 0.14, s * 0.04);
    fill_solid(cr, metal);
    stroke_ink(cr, w);
    rounded_rect(cr, cx - s * 0.4, cy - s * 0.36, s * 0.8, s * 0.13, s * 0.05);
    // The gradient covers the whole icon rather than the lid, which lies between 14% and 27% of
    // the way down and so stays close to white.
    fill_and_outline(cr, cy, s, palette::white, hex(0xc8cdd8));
}

void icon_arrow_left(cairo_t* cr, double cx, double cy, double s) {
    polygon(
        cr,
        {{-0.46, 0}, {-0.02, -0.4}, {-0.02, -0.15}, {0.42, -0.15}, {0.42, 0.15}, {-0.02, 0.15}, {-0.02, 0.4}},
        cx, cy, s);
    fill_and_outline(cr, cy, s, palette::white, hex(0xdde3ee));
}

void icon_play(cairo_t* cr, double cx, double cy, double s) {
    polygon(cr, {{-0.3, -0.42}, {0.42, 0}, {-0.3, 0.42}}, cx, cy, s);
    // The triangle's bounding box is centred 0.06 s right of cx and its centroid 0.06 s left of
    // it, so cx falls midway between the two.
    fill_and_outline(cr, cy, s, palette::white, hex(0xdde3ee));
}

void icon_music(cairo_t* cr, double cx, double cy, double s) {
    const double w = std::min(outline_width, s * 0.09);
    // the two stems and the beam as one shape, then the heads
    polygon(cr,
            {{-0.2, 0.28},
             {-0.2, -0.3},
             {0.36, -0.42},
             {0.36, 0.18},
             {0.28, 0.18},
             {0.28, -0.22},
             {-0.12, -0.14},
             {-0.12, 0.28}},
            cx, cy, s);
    fill_and_outline(cr, cy, s, palette::white, hex(0xdde3ee));
    for (const point head : {point{-0.28, 0.3}, point{0.2, 0.2}}) {
        cairo_save(cr);
        cairo_translate(cr, cx + head.x * s, cy + head.y * s);
        cairo_rotate(cr, -0.4);
        cairo_scale(cr, 1, 0.72);
        circle(cr, 0, 0, s * 0.14);
        // The tilt and squash shape only the path. Undoing them before the stroke keeps the ink
        // equally thick all round the oval head.
        cairo_restore(cr);
        fill_solid(cr, palette::white);
        stroke_ink(cr, w);
    }
}

void icon_speaker(cairo_t* cr, double cx, double cy, double s) {
    const double w = std::min(outline_width, s * 0.09);
    polygon(cr, {{-0.44, -0.14}, {-0.24, -0.14}, {0.02, -0.38}, {0.02, 0.38}, {-0.24, 0.14}, {-0.44, 0.14}},
            cx, cy, s);
    fill_and_outline(cr, cy, s, palette::white, hex(0xdde3ee));
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    for (double r : {0.2, 0.36}) {
        cairo_new_path(cr);
        cairo_arc(cr, cx + 0.06 * s, cy, r * s, -0.8, 0.8);
        set_colour(cr, palette::ink);
        cairo_set_line_width(cr, s * 0.1 + w);
        // The wave is stroked twice along one path, so the path has to be preserved here. At s =
        // 40 the ink is 6.75 wide and the white 4, leaving 1.375 of ink showing on either side.
        cairo_stroke_preserve(cr);
        set_colour(cr, palette::white);
        cairo_set_line_width(cr, s * 0.1);
        cairo_stroke(cr);
    }
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
}

// Runs clockwise from the top left corner, with a top edge that sags slightly in the middle and a
// tip 0.48 s below the centre. The caller must fill, stroke or clip the path afterwards.
void shield_path(cairo_t* cr, double cx, double cy, double s) {
    cairo_new_sub_path(cr);
    cairo_move_to(cr, cx - 0.4 * s, cy - 0.4 * s);
    cairo_curve_to(cr, cx - 0.15 * s, cy - 0.34 * s, cx + 0.15 * s, cy - 0.34 * s, cx + 0.4 * s,
                   cy - 0.4 * s);
    cairo_line_to(cr, cx + 0.4 * s, cy + 0.02 * s);
    cairo_curve_to(cr, cx + 0.38 * s, cy + 0.28 * s, cx + 0.14 * s, cy + 0.4 * s, cx, cy + 0.48 * s);
    cairo_curve_to(cr, cx - 0.14 * s, cy + 0.4 * s, cx - 0.38 * s, cy + 0.28 * s, cx - 0.4 * s,
                   cy + 0.02 * s);
    cairo_close_path(cr);
}

void shield_frame(cairo_t* cr, double cx, double cy, double s) {
    shield_path(cr, cx, cy, s);
    fill_and_outline(cr, cy, s, lighter(palette::gold, 0.4), mix(palette::gold, palette::orange, 0.7));
}

void icon_shield(cairo_t* cr, double cx, double cy, double s) {
    shield_frame(cr, cx, cy, s);
    // A face at 0.74 of the size leaves the gold frame visible as a rim, about 10 units wide at
    // the sides for s = 100.
    shield_path(cr, cx, cy, s * 0.74);
    fill_vertical(cr, cy - s * 0.3, cy + s * 0.36, lighter(palette::sky_blue, 0.15), palette::night_light);
    cairo_new_path(cr);
    for (double y : {-0.08, 0.1}) {
        // The ends lie 0.1 s below the middle point, so both chevrons point upwards.
        cairo_move_to(cr, cx - s * 0.18, cy + (y + 0.1) * s);
        cairo_line_to(cr, cx, cy + y * s);
        cairo_line_to(cr, cx + s * 0.18, cy + (y + 0.1) * s);
    }
    stroke_bordered(cr, s * 0.07, palette::gold, s * 0.035);
}

void icon_lane_shield(cairo_t* cr, double cx, double cy, double s) {
    shield_frame(cr, cx, cy, s);
    cairo_save(cr);
    shield_path(cr, cx, cy, s * 0.74);
    cairo_clip(cr);
    for (int i = 0; i < 5; ++i) {
        // Five bands of 0.14 s reach from -0.3 s to 0.4 s, enough to cover the inner shield, which
        // spans about -0.296 s to 0.355 s. The clip cuts them to its shape.
        const double y = cy - 0.3 * s + i * 0.14 * s;
        cairo_rectangle(cr, cx - s / 2, y, s, 0.14 * s);
        set_colour(cr, mix(palette::grass, palette::grass_dark, i % 2 ? 0.6 : 0.1));
        cairo_fill(cr);
    }
    cairo_restore(cr);
    // Clipping used up the path, so the inner shield is built again for its outline, which is
    // inked after the clip is lifted so that its full width shows. This line is 2 units wide at
    // any s.
    shield_path(cr, cx, cy, s * 0.74);
    stroke_ink(cr, 2);
    star_path(cr, cx, cy - 0.02 * s, 0.15 * s, 0.07 * s);
    fill_solid(cr, palette::gold);
    stroke_ink(cr, 2);
}

void icon_cross(cairo_t* cr, double cx, double cy, double s) {
    const double d = s * 0.28;
    cairo_move_to(cr, cx - d, cy - d);
    cairo_line_to(cr, cx + d, cy + d);
    cairo_move_to(cr, cx + d, cy - d);
    cairo_line_to(cr, cx - d, cy + d);
    // Both diagonals go into a single path and are bordered together. The bar scales with s, 6.8
    // units at s = 40, but the border keeps its default of 2.75 at every size; the plus and the
    // check mark work the same way.
    stroke_bordered(cr, s * 0.17, palette::white);
}

void icon_plus(cairo_t* cr, double cx, double cy, double s) {
    const double d = s * 0.3;
    cairo_move_to(cr, cx - d, cy);
    cairo_line_to(cr, cx + d, cy);
    cairo_move_to(cr, cx, cy - d);
    cairo_line_to(cr, cx, cy + d);
    stroke_bordered(cr, s * 0.17, palette::white);
}

// Draws only the letter, set slightly right of and below the centre, so any badge behind it has to
// be painted by the caller beforehand.
void icon_facebook(cairo_t* cr, double cx, double cy, double s) {
    // TRANSLATORS: the one letter on the icon of the game's page on a social network.
    draw_text(cr, trc("page icon", "f"), cx + s * 0.04, cy + s * 0.06, {.size = s * 0.95, .shadow = 0});
}

void icon_cash(cairo_t* cr, double cx, double cy, double s) {
    const rgb note = hex(0x4caf50);
    const double w = std::min(outline_width, s * 0.09);
    const double hw = s * 0.48, hh = s * 0.27;
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    // From here on, coordinates are relative to the middle of the note and turned about 9 degrees
    // anticlockwise, so the border, disc and sign all tilt together until the restore at the end.
    cairo_rotate(cr, -0.16);
    // a second note peeking out behind
    rounded_rect(cr, -hw + s * 0.05, -hh - s * 0.09, 2 * hw, 2 * hh, s * 0.05);
    fill_solid(cr, darker(note, 0.25));
    stroke_ink(cr, w);
    rounded_rect(cr, -hw, -hh, 2 * hw, 2 * hh, s * 0.05);
    fill_vertical(cr, -hh, hh, lighter(note, 0.35), darker(note, 0.1));
    stroke_ink(cr, w);
    rounded_rect(cr, -hw + s * 0.07, -hh + s * 0.07, 2 * hw - s * 0.14, 2 * hh - s * 0.14, s * 0.03);
    set_colour(cr, darker(note, 0.35), 0.8);
    // The thin inner lines never drop below 0.8 units: at s = 20 the scaled width would be 0.7.
    cairo_set_line_width(cr, std::max(0.8, s * 0.035));
    cairo_stroke(cr);
    circle(cr, 0, 0, s * 0.15);
    fill_solid(cr, lighter(note, 0.55));
    // The solid fill left the disc in the path, so this stroke rings the same circle without
    // building it again.
    cairo_set_line_width(cr, std::max(0.8, s * 0.035));
    set_colour(cr, darker(note, 0.35));
    cairo_stroke(cr);
    draw_text(cr, "$", 0, s * 0.01,
              {.size = s * 0.24, .fill = darker(note, 0.45), .outline = 0, .shadow = 0});
    cairo_restore(cr);
}

void icon_check(cairo_t* cr, double cx, double cy, double s) {
    cairo_move_to(cr, cx - s * 0.32, cy + s * 0.02);
    cairo_line_to(cr, cx - s * 0.08, cy + s * 0.26);
    cairo_line_to(cr, cx + s * 0.34, cy - s * 0.24);
    // Both arms form one continuous line, so the corner at the bottom is a join rather than two
    // separate ends.
    stroke_bordered(cr, s * 0.17, palette::white);
}

}  // namespace assets
