/*
 * Draws translucent and gold-framed overlay marks for cards, cells, a band and a bar. Each picture
 * is laid out from the origin and sized by the box's w and h. The shapes come from the shared path
 * helpers, and fills that keep the path let one outline serve both fill and border.
 */
#include "assets/battle/art_hints.h"

#include <cairo.h>

namespace assets {

namespace {

// A bright frame of dashes, gold inside an ink border, that reads on turf and on wood alike.
void dashed_frame(cairo_t* cr, double x, double y, double w, double h, double r) {
    rounded_rect(cr, x, y, w, h, r);
    const double dashes[] = {9, 5};
    // The round caps set by stroke_bordered lengthen each dash by half the line width at both
    // ends: the gold, 4 wide, leaves gaps of 5 - 4 = 1, while the ink, 7.2 wide, closes them.
    cairo_set_dash(cr, dashes, 2, 0);
    stroke_bordered(cr, 4, palette::gold, 1.6);
    // Dashes stay set on the context after a stroke; left on, they would break up the outline that
    // arrow_down strokes next in draw_hint_cell.
    cairo_set_dash(cr, nullptr, 0, 0);
}

// A gold arrow pointing down at (cx, tip_y).
void arrow_down(cairo_t* cr, double cx, double tip_y, double s) {
    cairo_move_to(cr, cx, tip_y);
    cairo_line_to(cr, cx - s * 0.5, tip_y - s * 0.55);
    cairo_line_to(cr, cx - s * 0.2, tip_y - s * 0.55);
    cairo_line_to(cr, cx - s * 0.2, tip_y - s);
    cairo_line_to(cr, cx + s * 0.2, tip_y - s);
    cairo_line_to(cr, cx + s * 0.2, tip_y - s * 0.55);
    cairo_line_to(cr, cx + s * 0.5, tip_y - s * 0.55);
    cairo_close_path(cr);
    set_colour(cr, palette::gold);
    cairo_fill_preserve(cr);
    stroke_ink(cr, 1.6);
}

}  // namespace

void draw_hint_card(cairo_t* cr, const picture_box& b) {
    dashed_frame(cr, 3, 3, b.w - 6, b.h - 6, 11);
}

void draw_hint_cell(cairo_t* cr, const picture_box& b) {
    rounded_rect(cr, 4, 4, b.w - 8, b.h - 8, 9);
    set_colour(cr, palette::gold, 0.22);
    cairo_fill(cr);
    dashed_frame(cr, 4, 4, b.w - 8, b.h - 8, 9);
    arrow_down(cr, b.w / 2, b.h * 0.62, 26);
}

void draw_cell_free(cairo_t* cr, const picture_box& b) {
    rounded_rect(cr, 3, 3, b.w - 6, b.h - 6, 9);
    set_colour(cr, palette::white, 0.3);
    cairo_fill_preserve(cr);
    set_colour(cr, palette::white, 0.9);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
}

void draw_reach_band(cairo_t* cr, const picture_box& b) {
    rounded_rect(cr, 1, b.h * 0.35, b.w - 2, b.h * 0.6, 8);
    fill_fade(cr, {0, 0}, {b.w, 0}, palette::gold, 0.55, 0.15);
    rounded_rect(cr, 1, b.h * 0.35, b.w - 2, b.h * 0.6, 8);
    set_colour(cr, palette::gold, 0.8);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
}

void draw_hint_bar(cairo_t* cr, const picture_box& b) {
    rounded_rect(cr, 1.5, 1.5, b.w - 3, b.h - 3, 12);
    set_colour(cr, darker(palette::night, 0.5), 0.85);
    cairo_fill_preserve(cr);
    stroke_bordered(cr, 2, palette::gold, 1.2);
}

}  // namespace assets
