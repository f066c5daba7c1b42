/*
 * Supplies the shared cairo building blocks of the drawings: path shapes, fills, strokes and a
 * repeatable source of scattered numbers. The shape functions add a closed subpath to the current
 * path, so several can be filled as one. The fills keep that path and the strokes consume it, so a
 * drawing builds a shape, fills it, then strokes it; after a fill with no stroke the caller has to
 * clear the path itself. The exception is top_highlight, which builds and consumes its own shapes.
 */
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
    // A radius beyond half the shorter side would make the corners overlap: a 24 by 5 box asked
    // for a radius of 4 gets 2.5.
    r = std::min(r, std::min(w, h) / 2);
    // Drops the current point; otherwise cairo_arc would draw a line to the corner from wherever
    // the last shape ended.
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
        // Begins straight up, as y grows downwards, and alternates outer and inner corners: five
        // points give ten corners 36 degrees apart.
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

namespace {

// Needs at least one stop, in rising order of position. Outside the stops the end colours hold;
// with stops at 0 and 0.5, t = 0.25 gives an even mix of the two.
rgb colour_at(std::span<const colour_stop> stops, double t) {
    if (t <= stops.front().at) return stops.front().c;
    for (std::size_t i = 1; i < stops.size(); ++i)
        if (t <= stops[i].at) {
            const double span = stops[i].at - stops[i - 1].at;
            return mix(stops[i - 1].c, stops[i].c, span > 0 ? (t - stops[i - 1].at) / span : 1);
        }
    return stops.back().c;
}

void fill_linear(cairo_t* cr, double y0, double y1, std::span<const colour_stop> stops, double alpha) {
    cairo_pattern_t* g = cairo_pattern_create_linear(0, y0, 0, y1);
    for (const auto& st : stops) cairo_pattern_add_color_stop_rgba(g, st.at, st.c.r, st.c.g, st.c.b, alpha);
    cairo_set_source(cr, g);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(g);
}

// Large opaque gradients with a small colour range are drawn as thin solid bands clipped to the
// path: pixman composites gradient sources through big shapes several times slower than solid
// colour, and with at most one colour level between neighbouring bands the steps cannot be seen.
// Each band reaches a little into the next so no background shows at the antialiased seams.
// Small shapes and wide colour ranges keep the real gradient, which is cheaper there.
void fill_gradient(cairo_t* cr, double y0, double y1, std::span<const colour_stop> stops, double alpha) {
    constexpr double min_band_area = 60000;  // device pixels
    constexpr int max_bands = 64;
    double left, top, right, bottom;
    cairo_path_extents(cr, &left, &top, &right, &bottom);
    // Adds up the largest channel change between neighbouring stops, in 8-bit levels: a grey going
    // from 0.2 to 0.3 counts 25.5 and so asks for 26 bands.
    double levels = 0;
    for (std::size_t i = 1; i < stops.size(); ++i) {
        const rgb& a = stops[i - 1].c;
        const rgb& b = stops[i].c;
        levels += 255 * std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
    }
    double dx = right - left, dy = bottom - top;
    cairo_user_to_device_distance(cr, &dx, &dy);
    double gx = 0, gy = y1 - y0;
    cairo_user_to_device_distance(cr, &gx, &gy);
    const double gradient_h = std::hypot(gx, gy);
    // Limits the count so that bands stay about two device pixels high or more. The inner max
    // keeps the upper limit from dropping below the lower one, which std::clamp requires.
    const int bands =
        std::clamp(static_cast<int>(std::ceil(levels)), 1, std::max(1, static_cast<int>(gradient_h / 2)));
    // Translucent colour has to take the plain gradient, because overlapping bands would show as
    // denser lines.
    if (alpha < 1 || y1 <= y0 || bands > max_bands || std::abs(dx * dy) < min_band_area) {
        fill_linear(cr, y0, y1, stops, alpha);
        return;
    }
    const double step = (y1 - y0) / bands;
    // About 1.5 device pixels expressed in user units, limited to one whole step.
    const double overlap = step * std::min(1.0, 1.5 * bands / gradient_h);
    // Clipping consumes the path and cairo_restore does not bring it back, so a copy is kept and
    // put back for the caller's stroke.
    cairo_path_t* path = cairo_copy_path(cr);
    cairo_save(cr);
    cairo_clip(cr);
    for (int i = 0; i < bands; ++i) {
        // The first and last bands reach past the gradient to the edges of the path, as a padded
        // gradient would.
        const double a = i == 0 ? std::min(top, y0) - 1 : y0 + i * step;
        const double b = i == bands - 1 ? std::max(bottom, y1) + 1 : y0 + (i + 1) * step + overlap;
        cairo_rectangle(cr, left - 1, a, right - left + 2, b - a);
        // Sampled at the middle of the band: four bands read 0.125, 0.375, 0.625 and 0.875.
        set_colour(cr, colour_at(stops, (i + 0.5) / bands));
        cairo_fill(cr);
    }
    cairo_restore(cr);
    cairo_new_path(cr);
    cairo_append_path(cr, path);
    cairo_path_destroy(path);
}

}  // namespace

void fill_vertical(cairo_t* cr, double y0, double y1, rgb top, rgb bottom, double alpha) {
    const colour_stop stops[] = {{0, top}, {1, bottom}};
    fill_gradient(cr, y0, y1, stops, alpha);
}

void fill_stops(cairo_t* cr, double y0, double y1, std::initializer_list<colour_stop> stops) {
    fill_gradient(cr, y0, y1, std::span(stops.begin(), stops.size()), 1);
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
    // The wider ink line goes under the coloured one: width 1.4 with a border of 0.9 is first
    // stroked at 3.2, leaving 0.9 on both sides.
    cairo_set_line_width(cr, width + 2 * border);
    cairo_stroke_preserve(cr);
    set_colour(cr, c);
    cairo_set_line_width(cr, width);
    cairo_stroke(cr);
    // Caps go back to cairo's default for later strokes; the round join stays set.
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
}

void top_highlight(cairo_t* cr, double x, double y, double w, double h, double r, double alpha) {
    // two solid layers: much cheaper to composite than a fading gradient
    rounded_rect(cr, x, y, w, h, r);
    set_colour(cr, palette::white, alpha * 0.45);
    cairo_fill(cr);
    rounded_rect(cr, x + 1, y + 1, w - 2, h * 0.45, std::min(r, h * 0.22));
    set_colour(cr, palette::white, alpha * 0.55);
    cairo_fill(cr);
}

// A linear congruential step: the same seed gives the same numbers, so a drawing comes out alike
// each time. The low eight bits, the weakest, are dropped, and a 32-bit state gives a result from
// 0 up to but not including 1.
double scatter::next() {
    state_ = state_ * 1664525u + 1013904223u;
    return (state_ >> 8) / static_cast<double>(1u << 24);
}

}  // namespace assets
