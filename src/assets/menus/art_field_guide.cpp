#include "assets/menus/art_field_guide.h"

#include "assets/kit/art_text.h"
#include "assets/kit/art_widgets.h"

namespace assets {

namespace {

// A closed book seen from the front: a red cover, pale page edges and a gold skull-less badge.
void book(cairo_t* cr, double cx, double cy, double s) {
    rounded_rect(cr, cx - s * 0.32, cy - s * 0.4, s * 0.64, s * 0.8, s * 0.06);
    fill_vertical(cr, cy - s * 0.4, cy + s * 0.4, lighter(palette::red, 0.15), darker(palette::red, 0.3));
    stroke_ink(cr, 2);
    cairo_rectangle(cr, cx + s * 0.22, cy - s * 0.36, s * 0.07, s * 0.72);
    fill_solid(cr, palette::parchment);
    cairo_move_to(cr, cx - s * 0.22, cy - s * 0.4);
    cairo_line_to(cr, cx - s * 0.22, cy + s * 0.4);
    set_colour(cr, palette::ink, 0.5);
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
    circle(cr, cx, cy - s * 0.06, s * 0.13);
    fill_solid(cr, palette::gold);
    stroke_ink(cr, 1.4);
}

// One small zombie head: green for the walker, grey with a helmet for the armoured one.
void zombie_head(cairo_t* cr, double cx, double cy, double r, bool armoured) {
    circle(cr, cx, cy, r);
    fill_solid(cr, armoured ? palette::grey : palette::zombie_green);
    stroke_ink(cr, 1.4);
    if (armoured) {
        cairo_arc(cr, cx, cy - r * 0.1, r * 1.05, 3.14159, 0);
        cairo_close_path(cr);
        fill_solid(cr, darker(palette::grey, 0.35));
        stroke_ink(cr, 1.2);
    }
    for (double side : {-1.0, 1.0}) {
        circle(cr, cx + side * r * 0.38, cy + r * 0.1, r * 0.16);
        fill_solid(cr, palette::red);
    }
}

}  // namespace

void draw_panel_field_guide(cairo_t* cr, const picture_box& b) {
    card(cr, {8, 8, b.w - 16, b.h - 16}, 56, palette::brown);
    // the picture's frame on the left page, the numbers' wells on the right
    parchment_well(cr, {30, 74, 170, 210}, 14);
    for (int i = 0; i < 8; ++i)
        parchment_well(cr, {226, 152.0 + i * 32, b.w - 252, 28}, 8, {0.06, 0.4, 0.2, 0.5});
}

void draw_btn_guide(cairo_t* cr, const picture_box& b) {
    const point c = round_button(cr, b.w / 2, b.h / 2 - 1.5, b.h / 2 - 3.5, palette::sky_blue);
    book(cr, c.x, c.y, b.h * 0.7);
}

// The shape of someone not yet known: a dark figure with a big "?".
void draw_guide_unknown(cairo_t* cr, const picture_box& b) {
    const double cx = b.w / 2;
    circle(cr, cx, b.h * 0.22, b.w * 0.2);
    rounded_rect(cr, cx - b.w * 0.28, b.h * 0.38, b.w * 0.56, b.h * 0.58, b.w * 0.12);
    set_colour(cr, palette::ink, 0.85);
    cairo_fill_preserve(cr);
    cairo_new_path(cr);
    circle(cr, cx, b.h * 0.22, b.w * 0.2);
    rounded_rect(cr, cx - b.w * 0.28, b.h * 0.38, b.w * 0.56, b.h * 0.58, b.w * 0.12);
    set_colour(cr, palette::grey, 1);
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);
    draw_text(cr, "?", cx, b.h * 0.6, {.size = b.w * 0.45, .fill = palette::gold, .outline = 2, .shadow = 0});
}

// Variant (kinds - 1) * 3 + lanes: kinds 1 walkers, 2 armoured, 3 both; lanes 1 the middle lane,
// 2 the middle three, 3 all five.
void draw_level_sends(cairo_t* cr, const picture_box& b) {
    const int kinds = (b.variant - 1) / 3 + 1, lanes = (b.variant - 1) % 3 + 1;
    rounded_rect(cr, 1, 1, b.w - 2, b.h - 2, (b.h - 2) / 2);
    set_colour(cr, palette::ink, 0.6);
    cairo_fill(cr);
    const double r = b.h * 0.3;
    double x = 4 + r + 2;
    if (kinds != 2) {
        zombie_head(cr, x, b.h / 2, r, false);
        x += 2 * r + 4;
    }
    if (kinds != 1) zombie_head(cr, x, b.h / 2, r, true);
    // the five lanes, top to bottom, as five bars from left to right: lit where zombies come
    const double bar_w = 8, gap = 4, left = b.w - 8 - 5 * bar_w - 4 * gap;
    for (int lane = 0; lane < 5; ++lane) {
        bool lit = lanes == 3 || lane == 2 || (lanes == 2 && lane >= 1 && lane <= 3);
        rounded_rect(cr, left + lane * (bar_w + gap), 5, bar_w, b.h - 10, 2);
        fill_solid(cr, lit ? palette::red : palette::grey, lit ? 1 : 0.3);
    }
}

}  // namespace assets
