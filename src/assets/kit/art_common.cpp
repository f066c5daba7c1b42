/*
 * Provides the path, fill and stroke primitives that the pictures are drawn with. Path helpers
 * only add closed subpaths, so several shapes can be gathered before one paint. The fill helpers
 * keep the path, so that a border can follow, while the ink and bordered strokes consume it. All
 * ramps go through fill_along, which picks between a cairo gradient and a small stretched image by
 * direction and size on the device. Colour, line width and joins stay set on the context
 * afterwards, so callers should set what they rely on.
 */
#include "assets/kit/art_common.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numbers>
#include <span>
#include <vector>

namespace assets {

rgb mix(rgb a, rgb b, double t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

void set_colour(cairo_t* cr, rgb c, double alpha) {
    cairo_set_source_rgba(cr, c.r, c.g, c.b, alpha);
}

void rounded_rect(cairo_t* cr, double x, double y, double w, double h, double r) {
    constexpr double quarter = std::numbers::pi / 2;
    // Limits the radius to half the shorter side, so opposite corners can't overlap: a 100 by 20
    // box asked for 15 gets 10 and becomes a pill.
    r = std::min(r, std::min(w, h) / 2);
    // Starting a new subpath stops the first arc from being joined by a line to whatever point was
    // current before.
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w - r, y + r, r, -quarter, 0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, quarter);
    cairo_arc(cr, x + r, y + h - r, r, quarter, 2 * quarter);
    cairo_arc(cr, x + r, y + r, r, 2 * quarter, 3 * quarter);
    cairo_close_path(cr);
}

void top_rounded_rect(cairo_t* cr, double x, double y, double w, double h, double r) {
    constexpr double quarter = std::numbers::pi / 2;
    // Only the top corners are round, so the radius may use the full height: a 40 by 10 box asked
    // for 15 gets 10, where rounded_rect would give 5.
    r = std::min(r, std::min(w / 2, h));
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w - r, y + r, r, -quarter, 0);
    cairo_line_to(cr, x + w, y + h);
    cairo_line_to(cr, x, y + h);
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
    // After a new subpath there is no current point, so the first line_to acts as a move_to.
    for (const auto& p : pts) cairo_line_to(cr, cx + p.x * s, cy + p.y * s);
    cairo_close_path(cr);
}

void star_path(cairo_t* cr, double cx, double cy, double r_outer, double r_inner, int points) {
    cairo_new_sub_path(cr);
    for (int i = 0; i < points * 2; ++i) {
        // Starts at the top and steps half a point at a time: five points make ten corners 36
        // degrees apart, outer and inner by turns.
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

struct shade {
    double at;
    rgb c;
    double alpha;
};

// Needs at least one stop, in ascending order. Positions outside the stops take the nearest end's
// shade; with stops at 0, 0.5 and 1, t = 0.75 lies halfway between the last two.
shade shade_at(std::span<const shade> stops, double t) {
    if (t <= stops.front().at) return stops.front();
    for (std::size_t i = 1; i < stops.size(); ++i)
        if (t <= stops[i].at) {
            const shade& a = stops[i - 1];
            const shade& b = stops[i];
            const double k = b.at > a.at ? (t - a.at) / (b.at - a.at) : 1;
            return {t, mix(a.c, b.c, k), a.alpha + (b.alpha - a.alpha) * k};
        }
    return stops.back();
}

// Over a few thousand pixels pixman composites gradient sources slowly; a tiny image of the
// colours, stretched over the shape with bilinear filtering, gives the same ramp several times
// faster. Small shapes keep the plain gradient, which is cheaper to set up.
bool large_on_device(cairo_t* cr) {
    constexpr double large_area = 40000;  // device pixels
    double left, top, right, bottom;
    cairo_path_extents(cr, &left, &top, &right, &bottom);
    double w = right - left, h = bottom - top;
    // The threshold is in device pixels, so the scale counts: a 100 by 100 shape drawn at scale 2
    // covers 40000 and is large. Flipped axes give negative lengths, hence the absolute value
    // below.
    cairo_user_to_device_distance(cr, &w, &h);
    return std::abs(w * h) >= large_area;
}

cairo_pattern_t* gradient_pattern(point from, point to, std::span<const shade> stops) {
    cairo_pattern_t* g = cairo_pattern_create_linear(from.x, from.y, to.x, to.y);
    for (const auto& st : stops)
        cairo_pattern_add_color_stop_rgba(g, st.at, st.c.r, st.c.g, st.c.b, st.alpha);
    return g;
}

// Only for from->to along an axis: the image is a column (or row) of texels, scaled along it.
cairo_pattern_t* ramp_pattern(point from, point to, std::span<const shade> stops) {
    const bool two_ends = stops.size() == 2 && stops.front().at == 0 && stops.back().at == 1;
    // Two texels are enough for a plain two-colour ramp, since bilinear filtering blends linearly
    // between them. Other sets of stops are sampled at 32 points, so a stop may shift slightly.
    const int n = two_ends ? 2 : 32;
    const bool vertical = from.x == to.x;
    cairo_surface_t* texels =
        cairo_image_surface_create(CAIRO_FORMAT_ARGB32, vertical ? 1 : n, vertical ? n : 1);
    unsigned char* data = cairo_image_surface_get_data(texels);
    const int stride = cairo_image_surface_get_stride(texels);
    for (int i = 0; i < n; ++i) {
        const shade sh = shade_at(stops, static_cast<double>(i) / (n - 1));
        // ARGB32 holds colours already multiplied by alpha, so each channel is scaled by it: white
        // at alpha 0.5 becomes 128 in all four channels.
        auto channel = [&](double v) { return static_cast<std::uint32_t>(std::lround(v * sh.alpha * 255)); };
        const std::uint32_t px =
            channel(1) << 24 | channel(sh.c.r) << 16 | channel(sh.c.g) << 8 | channel(sh.c.b);
        std::memcpy(data + (vertical ? i * stride : i * 4), &px, sizeof px);
    }
    // The pixels were written behind cairo's back, so it must be told before it reads the surface.
    cairo_surface_mark_dirty(texels);
    cairo_pattern_t* p = cairo_pattern_create_for_surface(texels);
    // The pattern holds its own reference, so the surface lives on until the pattern is destroyed.
    cairo_surface_destroy(texels);
    // texel centres sit on from and to; the other axis is padded, so any scale will do
    const double along_from = vertical ? from.y : from.x;
    // The matrix maps drawing coordinates to texels. For two texels from y = 10 to 110, k = 0.01
    // and the offset is 0.5 - 0.1 = 0.4, so the ends land on 0.5 and 1.5.
    const double k = (n - 1) / (vertical ? to.y - from.y : to.x - from.x);
    cairo_matrix_t m;
    if (vertical)
        cairo_matrix_init(&m, 1, 0, 0, k, 0, 0.5 - k * along_from);
    else
        cairo_matrix_init(&m, k, 0, 0, 1, 0.5 - k * along_from, 0);
    cairo_pattern_set_matrix(p, &m);
    cairo_pattern_set_extend(p, CAIRO_EXTEND_PAD);
    cairo_pattern_set_filter(p, CAIRO_FILTER_BILINEAR);
    return p;
}

void fill_along(cairo_t* cr, point from, point to, std::span<const shade> stops) {
    // A ramp without length has no direction and would make ramp_pattern divide by zero; nothing
    // is filled and the path stays.
    if (from.x == to.x && from.y == to.y) return;
    // pixman's fast scaling wants the image the right way round: run ramps downwards or rightwards
    if (to.y < from.y || to.x < from.x) {
        // Reversing the list and mirroring each position keeps the stops ascending, as shade_at
        // needs: 0, 0.3, 1 become 0, 0.7, 1.
        std::vector<shade> reversed(stops.rbegin(), stops.rend());
        for (auto& st : reversed) st.at = 1 - st.at;
        fill_along(cr, to, from, reversed);
        return;
    }
    // A slanted ramp can't be made from a single row or column of texels, so it takes the gradient
    // at any size.
    const bool along_axis = from.x == to.x || from.y == to.y;
    cairo_pattern_t* p =
        along_axis && large_on_device(cr) ? ramp_pattern(from, to, stops) : gradient_pattern(from, to, stops);
    cairo_set_source(cr, p);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(p);
}

}  // namespace

void fill_vertical(cairo_t* cr, double y0, double y1, rgb top, rgb bottom, double alpha) {
    const shade stops[] = {{0, top, alpha}, {1, bottom, alpha}};
    fill_along(cr, {0, y0}, {0, y1}, stops);
}

void fill_stops(cairo_t* cr, double y0, double y1, std::initializer_list<colour_stop> stops) {
    std::vector<shade> shades;
    for (const auto& st : stops) shades.push_back({st.at, st.c, 1});
    fill_along(cr, {0, y0}, {0, y1}, shades);
}

void fill_fade(cairo_t* cr, point from, point to, rgb c, double alpha_from, double alpha_to) {
    const shade stops[] = {{0, c, alpha_from}, {1, c, alpha_to}};
    fill_along(cr, from, to, stops);
}

cairo_surface_t* tile_surface(cairo_t* cr, double size, double& px_per_unit) {
    double dx = size, dy = 0;
    cairo_user_to_device_distance(cr, &dx, &dy);
    // Measures the tile along the transformed x axis, so rotation doesn't change its size, and
    // rounds to whole pixels, at least one. A size of 10 at scale 1.26 gives 13 pixels and
    // px_per_unit 1.3; drawing with that value rather than 1.26 makes the pattern fill the tile
    // exactly. The caller must destroy the surface.
    const int px = std::max(1, static_cast<int>(std::lround(std::hypot(dx, dy))));
    px_per_unit = px / size;
    return cairo_image_surface_create(CAIRO_FORMAT_ARGB32, px, px);
}

void fill_with_tile(cairo_t* cr, cairo_surface_t* tile) {
    // The tile is laid on device pixels one to one, which keeps pixman on its fast untransformed
    // repeat (a scaled pattern would resample every pixel).
    cairo_pattern_t* p = cairo_pattern_create_for_surface(tile);
    cairo_pattern_set_extend(p, CAIRO_EXTEND_REPEAT);
    cairo_save(cr);
    // Cairo fixes a source to the matrix in force when it is set, so the identity has to come
    // first. The path is already in device space and doesn't move. Tiles count from the device
    // origin, so neighbouring shapes line up.
    cairo_identity_matrix(cr);
    cairo_set_source(cr, p);
    cairo_fill_preserve(cr);
    cairo_restore(cr);
    cairo_pattern_destroy(p);
}

void stroke_ink(cairo_t* cr, double width) {
    set_colour(cr, palette::ink);
    cairo_set_line_width(cr, width);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
}

// Lays a wider ink line first and the colour over its middle, leaving a border on each side: width
// 2 with border 1.2 gives ink 4.4 wide. Dashes apply to both passes. The cap goes back to butt at
// the end, while the round join stays.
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
    // two solid layers: much cheaper to composite than a fading gradient
    rounded_rect(cr, x, y, w, h, r);
    set_colour(cr, palette::white, alpha * 0.45);
    cairo_fill(cr);
    // The upper part gets both layers: for alpha 0.18 they are 0.081 and 0.099, together about
    // 0.172, against 0.081 lower down.
    rounded_rect(cr, x + 1, y + 1, w - 2, h * 0.45, std::min(r, h * 0.22));
    set_colour(cr, palette::white, alpha * 0.55);
    cairo_fill(cr);
}

double scatter::next() {
    state_ = state_ * 1664525u + 1013904223u;
    // Drops the low bits, which are the least random in this kind of generator. With a 32-bit
    // state 24 bits remain, so the result runs from 0 to just below 1.
    return (state_ >> 8) / static_cast<double>(1u << 24);
}

}  // namespace assets
