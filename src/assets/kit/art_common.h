#pragma once
// Shared drawing vocabulary for every picture: the palette, colour mixing, rounded shapes,
// gradient fills, ink outlines and cheap drop shadows.
#include <cairo.h>

#include <cstdint>
#include <initializer_list>

namespace assets {

// The box a picture fills, in logical stage units, and which variant (from 1) and frame (from 0).
struct picture_box {
    double w, h;
    int variant = 1;
    int frame = 0;
};

struct rgb {
    double r, g, b;
};

constexpr rgb hex(std::uint32_t v) {
    return {((v >> 16) & 0xff) / 255.0, ((v >> 8) & 0xff) / 255.0, (v & 0xff) / 255.0};
}

namespace palette {
inline constexpr rgb ink = hex(0x1b1b2f);
inline constexpr rgb night = hex(0x1d2b53);
inline constexpr rgb night_light = hex(0x2f4a8a);
inline constexpr rgb sky_blue = hex(0x3b78d8);
inline constexpr rgb orange = hex(0xff9f1c);
inline constexpr rgb grass = hex(0x6abe30);
inline constexpr rgb grass_dark = hex(0x3e8e2a);
inline constexpr rgb gold = hex(0xffd23f);
inline constexpr rgb red = hex(0xe43b44);
inline constexpr rgb cyan = hex(0x3ec6ff);
inline constexpr rgb parchment = hex(0xf4e4c1);
inline constexpr rgb brown = hex(0x8a5a32);
inline constexpr rgb brown_ink = hex(0x4a3020);
inline constexpr rgb grey = hex(0x8d93a3);
inline constexpr rgb purple = hex(0x7b3fa8);
inline constexpr rgb zombie_green = hex(0x9bd35a);
inline constexpr rgb facebook_blue = hex(0x3b5998);
inline constexpr rgb white = {1, 1, 1};
}  // namespace palette

// Standard ink outline around shapes.
inline constexpr double outline_width = 2.75;

rgb mix(rgb a, rgb b, double t);
inline rgb lighter(rgb c, double t) {
    return mix(c, palette::white, t);
}
inline rgb darker(rgb c, double t) {
    return mix(c, rgb{0, 0, 0}, t);
}
void set_colour(cairo_t* cr, rgb c, double alpha = 1);

struct point {
    double x, y;
};

// Paths (they only build the path).
void rounded_rect(cairo_t* cr, double x, double y, double w, double h, double r);
void circle(cairo_t* cr, double cx, double cy, double r);
// Rounded at the top corners only.
void top_rounded_rect(cairo_t* cr, double x, double y, double w, double h, double r);
// A closed polygon of unit-box points (-0.5..0.5), placed at (cx, cy) and scaled by s.
void polygon(cairo_t* cr, std::initializer_list<point> pts, double cx, double cy, double s);
void star_path(cairo_t* cr, double cx, double cy, double r_outer, double r_inner, int points = 5);

// Fills keep the path so an outline can follow.
void fill_solid(cairo_t* cr, rgb c, double alpha = 1);
void fill_vertical(cairo_t* cr, double y0, double y1, rgb top, rgb bottom, double alpha = 1);
// Vertical gradient through several stops (offset 0..1, colour), opaque.
struct colour_stop {
    double at;
    rgb c;
};
void fill_stops(cairo_t* cr, double y0, double y1, std::initializer_list<colour_stop> stops);
// Fills the path with a square tile of about size units repeated; draw_tile paints one tile in
// units. The tile is rendered once at the output density, a whole number of pixels wide.
template <class Tile>
void fill_tiled(cairo_t* cr, double size, Tile&& draw_tile);
// One colour fading in opacity from one point to another; keeps the path.
void fill_fade(cairo_t* cr, point from, point to, rgb c, double alpha_from, double alpha_to);
// Strokes the path in ink and clears it.
void stroke_ink(cairo_t* cr, double width = outline_width);
// A thick line in colour c with an ink border around it; clears the path.
void stroke_bordered(cairo_t* cr, double width, rgb c, double border = outline_width);

// Shadow under a shape: the path drawn offset downwards in translucent ink.
template <class Path>
void drop_shadow(cairo_t* cr, Path&& path, double dy, double alpha = 0.3) {
    cairo_save(cr);
    cairo_translate(cr, 0, dy);
    path();
    set_colour(cr, palette::ink, alpha);
    cairo_fill(cr);
    cairo_restore(cr);
}

cairo_surface_t* tile_surface(cairo_t* cr, double size, double& px_per_unit);
void fill_with_tile(cairo_t* cr, cairo_surface_t* tile);

template <class Tile>
void fill_tiled(cairo_t* cr, double size, Tile&& draw_tile) {
    double px_per_unit = 1;
    cairo_surface_t* tile = tile_surface(cr, size, px_per_unit);
    cairo_t* tcr = cairo_create(tile);
    cairo_scale(tcr, px_per_unit, px_per_unit);
    draw_tile(tcr);
    cairo_destroy(tcr);
    fill_with_tile(cr, tile);
    cairo_surface_destroy(tile);
}

// Gloss across the top part of a rounded shape: translucent white, stronger at the top.
void top_highlight(cairo_t* cr, double x, double y, double w, double h, double r, double alpha = 0.35);

// Repeatable pseudo-random numbers so scattered details look the same every start.
class scatter {
public:
    explicit scatter(std::uint32_t seed) : state_(seed * 2654435761u + 1) {}
    double next();  // 0..1
    double range(double lo, double hi) { return lo + (hi - lo) * next(); }

private:
    std::uint32_t state_;
};

}  // namespace assets
