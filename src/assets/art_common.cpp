#include "assets/art_common.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace assets {

rgb mix(rgb a, rgb b, double t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

void set_colour(cairo_t* cr, rgb c, double alpha) {
    cairo_set_source_rgba(cr, c.r, c.g, c.b, alpha);
}

void rounded_rect(cairo_t* cr, double x, double y, double w, double h, double r) {
    constexpr double quarter = std::numbers::pi / 2;
    r = std::min(r, std::min(w, h) / 2);
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w - r, y + r, r, -quarter, 0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, quarter);
    cairo_arc(cr, x + r, y + h - r, r, quarter, 2 * quarter);
    cairo_arc(cr, x + r, y + r, r, 2 * quarter, 3 * quarter);
    cairo_close_path(cr);
}

void circle(cairo_t* cr, double cx, double cy, double r) {
    cairo_new_sub_path(cr);
    cairo_arc(cr, cx, cy, r, 0, 2 * std::numbers::pi);
    cairo_close_path(cr);
}

void polygon(cairo_t* cr, std::initializer_list<point> pts, double cx, double cy, double s) {
    cairo_new_sub_path(cr);
    for (const auto& p : pts) cairo_line_to(cr, cx + p.x * s, cy + p.y * s);
    cairo_close_path(cr);
}

void star_path(cairo_t* cr, double cx, double cy, double r_outer, double r_inner, int points) {
    cairo_new_sub_path(cr);
    for (int i = 0; i < points * 2; ++i) {
        double a = -std::numbers::pi / 2 + i * std::numbers::pi / points;
        double r = i % 2 == 0 ? r_outer : r_inner;
        cairo_line_to(cr, cx + r * std::cos(a), cy + r * std::sin(a));
    }
    cairo_close_path(cr);
}

void fill_solid(cairo_t* cr, rgb c, double alpha) {
    set_colour(cr, c, alpha);
    cairo_fill_preserve(cr);
}

void fill_vertical(cairo_t* cr, double y0, double y1, rgb top, rgb bottom, double alpha) {
    cairo_pattern_t* g = cairo_pattern_create_linear(0, y0, 0, y1);
    cairo_pattern_add_color_stop_rgba(g, 0, top.r, top.g, top.b, alpha);
    cairo_pattern_add_color_stop_rgba(g, 1, bottom.r, bottom.g, bottom.b, alpha);
    cairo_set_source(cr, g);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(g);
}

void fill_fade(cairo_t* cr, point from, point to, rgb c, double alpha_from, double alpha_to) {
    cairo_pattern_t* g = cairo_pattern_create_linear(from.x, from.y, to.x, to.y);
    cairo_pattern_add_color_stop_rgba(g, 0, c.r, c.g, c.b, alpha_from);
    cairo_pattern_add_color_stop_rgba(g, 1, c.r, c.g, c.b, alpha_to);
    cairo_set_source(cr, g);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(g);
}

void stroke_ink(cairo_t* cr, double width) {
    set_colour(cr, palette::ink);
    cairo_set_line_width(cr, width);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
}

void stroke_bordered(cairo_t* cr, double width, rgb c, double border) {
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    set_colour(cr, palette::ink);
    cairo_set_line_width(cr, width + 2 * border);
    cairo_stroke_preserve(cr);
    set_colour(cr, c);
    cairo_set_line_width(cr, width);
    cairo_stroke(cr);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
}

void top_highlight(cairo_t* cr, double x, double y, double w, double h, double r, double alpha) {
    rounded_rect(cr, x, y, w, h, r);
    fill_fade(cr, {0, y}, {0, y + h}, palette::white, alpha, alpha * 0.15);
    cairo_new_path(cr);
}

double scatter::next() {
    state_ = state_ * 1664525u + 1013904223u;
    return (state_ >> 8) / static_cast<double>(1u << 24);
}

}  // namespace assets
