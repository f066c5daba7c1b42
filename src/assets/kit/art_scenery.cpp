/*
 * Draws landscape pieces straight onto the caller's cairo context, each built back to front from
 * plain paths. The pieces keep nothing between calls; what they do share is the context, so the
 * current path has to be used up or dropped before the next shape begins, or that shape would be
 * painted together with the old one. The scattered pieces take their random values from one
 * generator started from the seed, so adding, removing or reordering a draw changes the rest of
 * the picture for that seed.
 */
#include "assets/kit/art_scenery.h"

#include <cmath>
#include <numbers>

namespace assets {

namespace {
constexpr double pi = std::numbers::pi;
}

void night_stars(cairo_t* cr, rect area, int count, std::uint32_t seed) {
    scatter rnd(seed);
    for (int i = 0; i < count; ++i) {
        const double x = area.x + rnd.next() * area.w;
        const double y = area.y + rnd.next() * area.h;
        const double r = rnd.range(0.6, 1.6);
        // Opacity falls with depth, from 1 at the top of the area to 0.3 at its bottom; a star
        // halfway down gets 0.65.
        const double fade = 1 - (y - area.y) / area.h * 0.7;
        // Only dots take a further random value, for their brightness. Moving this limit therefore
        // also moves the stars that come after.
        if (r > 1.4)
            sparkle(cr, x, y, r * 2.6, 0.8 * fade);
        else {
            circle(cr, x, y, r);
            set_colour(cr, palette::white, rnd.range(0.4, 0.9) * fade);
            cairo_fill(cr);
        }
    }
}

void moon(cairo_t* cr, double cx, double cy, double r) {
    // The halo is three faint discs on top of each other. Nearest the moon all three overlap and
    // add up to about 0.17 opacity, while the outermost ring has just 0.06.
    for (double k : {2.2, 1.7, 1.3}) {
        circle(cr, cx, cy, r * k);
        set_colour(cr, hex(0xfff3c4), 0.06);
        cairo_fill(cr);
    }
    circle(cr, cx, cy, r);
    fill_vertical(cr, cy - r, cy + r, hex(0xfffbe6), hex(0xf3dc9a));
    // The fill leaves the disc in the path; without this the first crater's fill would cover the
    // whole moon again.
    cairo_new_path(cr);
    // Offsets and sizes are in units of r, so craters scale with the moon. For r = 40 the first
    // lies 14 left and 8 up, with radius 8.8. The loop's 4 has to match both arrays.
    const point craters[] = {{-0.35, -0.2}, {0.25, 0.3}, {0.3, -0.35}, {-0.1, 0.45}};
    const double sizes[] = {0.22, 0.16, 0.1, 0.09};
    for (int i = 0; i < 4; ++i) {
        circle(cr, cx + craters[i].x * r, cy + craters[i].y * r, sizes[i] * r);
        set_colour(cr, hex(0xd9bf7a), 0.55);
        cairo_fill(cr);
    }
}

void city_skyline(cairo_t* cr, double x0, double x1, double base_y, double max_h, rgb colour,
                  std::uint32_t seed) {
    scatter rnd(seed);
    double x = x0;
    // Each turn advances by at least 18, the narrowest width 22 less the largest overlap 4, so the
    // loop ends. The last building is not cut off and can reach past x1 by almost its whole width.
    while (x < x1) {
        const double w = rnd.range(22, 48);
        const double h = rnd.range(0.35, 1.0) * max_h;
        const double top = base_y - h;
        cairo_rectangle(cr, x, top, w, h + 2);
        // The roof joins the wall's path, so one fill paints both. It adds 0.45 of the width on
        // top: a building 40 wide gets a roof 18 high, which can rise above max_h.
        if (rnd.next() < 0.3) {  // pointed roof
            cairo_move_to(cr, x, top);
            cairo_line_to(cr, x + w / 2, top - w * 0.45);
            cairo_line_to(cr, x + w, top);
            cairo_close_path(cr);
        }
        set_colour(cr, colour);
        cairo_fill(cr);
        // Windows sit on a grid 10 across and 11 down. The limits keep a 4 x 5 window more than 3
        // away from the right wall and from base_y; a building 30 wide has two columns, at 5 and
        // 15. Every grid place takes a random value, lit or not.
        for (double wy = top + 6; wy < base_y - 8; wy += 11)
            for (double wx = x + 5; wx < x + w - 7; wx += 10)
                if (rnd.next() < 0.16) {
                    cairo_rectangle(cr, wx, wy, 4, 5);
                    set_colour(cr, palette::gold, 0.75);
                    cairo_fill(cr);
                }
        // A negative value makes the next building overlap this one, a positive one leaves a gap
        // of up to 6.
        x += w + rnd.range(-4, 6);
    }
}

void graveyard(cairo_t* cr, double x0, double x1, double base_y, rgb colour) {
    const double w = x1 - x0;
    cairo_move_to(cr, x0, base_y + 4);
    cairo_curve_to(cr, x0 + w * 0.25, base_y - 36, x0 + w * 0.7, base_y - 44, x1, base_y - 26);
    cairo_line_to(cr, x1, base_y + 4);
    cairo_close_path(cr);
    set_colour(cr, colour);
    cairo_fill(cr);
    // tombstones and crosses along the hill
    const double at[] = {0.16, 0.3, 0.43, 0.57, 0.7, 0.84};
    for (int i = 0; i < 6; ++i) {
        const double x = x0 + at[i] * w;
        const double t = at[i];
        // Ground height at this spot: a sine hump of 30 plus a slope rising 18 to the right. At t
        // = 0.3 it is about 28 above base_y. It is worked out apart from the hill's curve, so a
        // change to that curve needs a matching change here.
        const double ground = base_y + 2 - 30 * std::sin(pi * t) - 18 * t;
        if (i % 2 == 0) {
            // Without a new sub-path the arc would be joined by a line to the end of the previous
            // cross.
            cairo_new_sub_path(cr);
            cairo_arc(cr, x, ground - 16, 7, pi, 2 * pi);
            cairo_line_to(cr, x + 7, ground + 2);
            cairo_line_to(cr, x - 7, ground + 2);
            cairo_close_path(cr);
        } else {
            cairo_rectangle(cr, x - 2, ground - 24, 4, 26);
            // The bar crosses the upright in the same path; both run the same way round, so
            // cairo's default winding rule fills the crossing too.
            cairo_rectangle(cr, x - 8, ground - 18, 16, 4);
        }
    }
    set_colour(cr, colour);
    cairo_fill(cr);
    // bare tree
    const double tx = x0 + w * 0.93;
    // This is a little below the hill's edge here, so the foot of the trunk melts into the hill of
    // the same colour.
    const double ty = base_y - 24;
    // Trunk, branches and twig are separate open lines in one path, each starting on the line it
    // grows from, and are stroked together.
    cairo_move_to(cr, tx, ty);
    cairo_curve_to(cr, tx - 2, ty - 30, tx + 4, ty - 50, tx - 2, ty - 70);
    cairo_move_to(cr, tx, ty - 40);
    cairo_curve_to(cr, tx - 12, ty - 48, tx - 20, ty - 50, tx - 26, ty - 62);
    cairo_move_to(cr, tx + 1, ty - 52);
    cairo_curve_to(cr, tx + 10, ty - 58, tx + 16, ty - 60, tx + 20, ty - 72);
    cairo_move_to(cr, tx - 14, ty - 50);
    cairo_line_to(cr, tx - 12, ty - 62);
    set_colour(cr, colour);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_width(cr, 5);
    cairo_stroke(cr);
    // The cap is set on the caller's context with no save around it, so it is put back to butt by
    // hand; later strokes would otherwise get round ends.
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
}

void fence(cairo_t* cr, double x0, double x1, double base_y, double h) {
    const rgb wood = hex(0x9a6a3c);
    // Rails are centred at 30% and 68% of the height and come first, so the posts cover them where
    // they cross.
    for (double k : {0.3, 0.68}) {
        cairo_rectangle(cr, x0, base_y - h * k - 3, x1 - x0, 6);
        fill_vertical(cr, base_y - h * k - 3, base_y - h * k + 3, lighter(wood, 0.1), darker(wood, 0.2));
        stroke_ink(cr, 2);
    }
    // all posts as one shape: one gradient and one outline for the lot
    for (double x = x0 + 8; x < x1; x += 34) {
        // Posts are 8 wide with a tip 4 high, one every 34. A fence from 0 to 100 gets them at 8,
        // 42 and 76.
        cairo_move_to(cr, x - 4, base_y);
        cairo_line_to(cr, x - 4, base_y - h + 4);
        cairo_line_to(cr, x, base_y - h);
        cairo_line_to(cr, x + 4, base_y - h + 4);
        cairo_line_to(cr, x + 4, base_y);
        cairo_close_path(cr);
    }
    fill_vertical(cr, base_y - h, base_y, lighter(wood, 0.15), darker(wood, 0.15));
    stroke_ink(cr, 2);
}

void lawn_lanes(cairo_t* cr, rect area, int count, double dusk) {
    const double lane_h = area.h / count;
    for (int i = 0; i < count; ++i) {
        const double y = area.y + i * lane_h;
        cairo_rectangle(cr, area.x, y, area.w, lane_h);
        const rgb lawn = mix(palette::grass, palette::grass_dark, i % 2 == 0 ? 0.25 : 0.5);
        // Each lane down takes 12% of dusk less than the first: with dusk 0.5 the first lane is
        // mixed halfway to night, the fifth by 0.26.
        const rgb c = mix(lawn, palette::night, dusk * (1 - 0.12 * i));
        fill_vertical(cr, y, y + lane_h, lighter(c, 0.05), darker(c, 0.05));
        cairo_new_path(cr);
        cairo_rectangle(cr, area.x, y, area.w, 2);
        set_colour(cr, palette::white, 0.08);
        cairo_fill(cr);
    }
}

void tent(cairo_t* cr, double cx, double base_y, double w, double h, rgb cloth) {
    const double half = w / 2;
    drop_shadow(
        cr, [&] { cairo_rectangle(cr, cx - half - 4, base_y - 3, w + 8, 5); }, 2, 0.35);
    cairo_move_to(cr, cx - half, base_y);
    cairo_line_to(cr, cx, base_y - h);
    cairo_line_to(cr, cx + half, base_y);
    cairo_close_path(cr);
    fill_vertical(cr, base_y - h, base_y, lighter(cloth, 0.15), darker(cloth, 0.2));
    stroke_ink(cr);
    // right side in shade
    cairo_move_to(cr, cx, base_y - h);
    // The shade reaches from the tip to the right part of the foot, 15 to 50 right of the centre
    // for a tent 100 wide.
    cairo_line_to(cr, cx + half, base_y);
    cairo_line_to(cr, cx + half * 0.3, base_y);
    cairo_close_path(cr);
    set_colour(cr, palette::ink, 0.2);
    cairo_fill(cr);
    // open flap
    cairo_move_to(cr, cx, base_y - h * 0.62);
    // The flap's foot ends at 0.28 of the half width, just inside the shade's 0.3, so its fill
    // never runs into the shade.
    cairo_line_to(cr, cx - half * 0.28, base_y);
    cairo_line_to(cr, cx + half * 0.28, base_y);
    cairo_close_path(cr);
    fill_solid(cr, darker(cloth, 0.6));
    stroke_ink(cr, 2);
    cairo_move_to(cr, cx, base_y - h);
    cairo_line_to(cr, cx, base_y - h - 8);
    stroke_ink(cr, 3);
}

void sandbags(cairo_t* cr, double x, double base_y, int count, int rows) {
    const double bw = 22, bh = 12;
    const rgb sand = hex(0xcfae73);
    for (int row = 0; row < rows; ++row) {
        // Each row has one bag fewer and starts half a bag further in: 5 bags and 3 rows give 5, 4
        // and 3. Bags and rows overlap by 2, and the upper row is painted over the lower.
        const int n = count - row;
        const double y = base_y - bh - row * (bh - 2);
        const double x0 = x + row * bw / 2;
        for (int i = 0; i < n; ++i) rounded_rect(cr, x0 + i * (bw - 2), y, bw, bh, bh / 2);
        fill_vertical(cr, y, y + bh, lighter(sand, 0.2), darker(sand, 0.2));
        stroke_ink(cr, 2);
    }
}

void crate(cairo_t* cr, double x, double y, double s) {
    const rgb wood = hex(0xb07a45);
    rounded_rect(cr, x, y, s, s, 2);
    fill_vertical(cr, y, y + s, lighter(wood, 0.15), darker(wood, 0.15));
    stroke_ink(cr, 2.2);
    rounded_rect(cr, x + 4, y + 4, s - 8, s - 8, 1);
    // Starts a second sub-path, so the inner frame and the diagonal plank share one stroke.
    cairo_move_to(cr, x + 4, y + 4);
    cairo_line_to(cr, x + s - 4, y + s - 4);
    set_colour(cr, darker(wood, 0.45));
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
}

void bush(cairo_t* cr, double cx, double base_y, double r) {
    // Centres in units of r. The lower two discs, of radius 0.62 r, dip 0.27 r under base_y.
    const point blobs[] = {{-0.6, -0.35}, {0.6, -0.35}, {0, -0.7}};
    auto shape = [&] {
        for (const auto& b : blobs) circle(cr, cx + b.x * r, base_y + b.y * r, r * 0.62);
    };
    drop_shadow(cr, shape, 3, 0.3);
    // a wide outline under the fill leaves only the outer edge of the clump inked
    shape();
    stroke_ink(cr, 3.6);
    shape();
    fill_vertical(cr, base_y - 1.4 * r, base_y, lighter(palette::grass, 0.15), palette::grass_dark);
    cairo_new_path(cr);
    circle(cr, cx - r * 0.2, base_y - r * 0.95, r * 0.22);
    set_colour(cr, palette::white, 0.25);
    cairo_fill(cr);
}

void grass_tufts(cairo_t* cr, rect area, int count, std::uint32_t seed, rgb colour, double alpha) {
    scatter rnd(seed);
    for (int i = 0; i < count; ++i) {
        const double x = area.x + rnd.next() * area.w;
        const double y = area.y + rnd.next() * area.h;
        const double s = rnd.range(4, 7);
        // filled one by one: a single path spread over the picture costs more to scan
        polygon(cr, {{-0.6, 0}, {-1, -0.9}, {-0.2, -0.1}, {0, -1.3}, {0.2, -0.1}, {1, -0.9}, {0.6, 0}}, x, y,
                s);
        set_colour(cr, colour, alpha);
        cairo_fill(cr);
    }
}

void vignette(cairo_t* cr, double w, double h, double alpha) {
    // four edge fades instead of a radial gradient, which is slow to rasterise
    const double dy = h * 0.2, dx = w * 0.12;
    // Where two bands meet in a corner their darkness adds up: with alpha 0.5 the very corner gets
    // 0.7.
    cairo_rectangle(cr, 0, 0, w, dy);
    fill_fade(cr, {0, 0}, {0, dy}, palette::ink, alpha, 0);
    cairo_new_path(cr);
    cairo_rectangle(cr, 0, h - dy, w, dy);
    fill_fade(cr, {0, h}, {0, h - dy}, palette::ink, alpha, 0);
    cairo_new_path(cr);
    cairo_rectangle(cr, 0, 0, dx, h);
    fill_fade(cr, {0, 0}, {dx, 0}, palette::ink, alpha * 0.8, 0);
    cairo_new_path(cr);
    cairo_rectangle(cr, w - dx, 0, dx, h);
    fill_fade(cr, {w, 0}, {w - dx, 0}, palette::ink, alpha * 0.8, 0);
    // Dropping the last band leaves no path behind for the caller's next shape.
    cairo_new_path(cr);
}

}  // namespace assets
