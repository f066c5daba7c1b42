// The bombs, plain and frost, with their blast area and the explosion they end in, and the money
// tree that grows coins.
#include <algorithm>
#include <cmath>
#include <numbers>

#include "assets/kit/art_battle_common.h"
#include "assets/kit/art_icons.h"
#include "assets/units/art_unit_parts.h"
#include "assets/units/art_units.h"

namespace assets {

namespace {

constexpr double pi = std::numbers::pi;

}  // namespace

// Both bombs share this drawing, with the feet at the origin and up negative. The body is a circle
// of radius 15 centred at y = -17, so it spans -32 to -2, and the highlight, cap, fuse and spark
// are placed from cy and r to follow it if it moves. The icicles and crystals use fixed
// coordinates and would have to be moved by hand.
void bomb_shape(cairo_t* cr, bool frost, double ink) {
    const double r = 15, cy = -17;
    ground_shadow(cr, 0, -1, 16, 3.5);
    circle(cr, 0, cy, r);
    if (frost)
        fill_vertical(cr, cy - r, cy + r, hex(0xe6f6ff), hex(0x6fa8d8));
    else
        fill_vertical(cr, cy - r, cy + r, hex(0x4a4f60), hex(0x15161f));
    stroke_ink(cr, ink);
    if (frost) {  // ice crystals
        for (const point& c : {point{-5, -12}, point{6, -20}, point{-1, -26}}) {
            // Each crystal is three lines through one centre at 0, 60 and 120 degrees, which gives
            // six arms of length 3.2. All three crystals gather in one path and are stroked
            // together.
            for (int i = 0; i < 3; ++i) {
                const double a = i * pi / 3;
                cairo_move_to(cr, c.x - 3.2 * std::cos(a), c.y - 3.2 * std::sin(a));
                cairo_line_to(cr, c.x + 3.2 * std::cos(a), c.y + 3.2 * std::sin(a));
            }
        }
        set_colour(cr, palette::white, 0.95);
        cairo_set_line_width(cr, 1.2);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_stroke(cr);
        // The cap style stays in the cairo state after a stroke, so it is put back here for the
        // strokes that follow.
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
        trace(cr, {{-9, -5}, {-6, -5.5}, {-7.5, -1.8}});  // icicles under the belly
        trace(cr, {{4, -4.2}, {8, -5.2}, {6, -1.5}});
        set_colour(cr, lighter(palette::cyan, 0.5));
        cairo_fill_preserve(cr);
        stroke_ink(cr, ink * 0.6);
    }
    // The highlight is a circle squashed to 0.55 of its height and tilted. Cairo keeps a path as
    // it was transformed when added, so the ellipse survives the restore and is then filled in the
    // plain frame.
    cairo_save(cr);
    cairo_translate(cr, -5.5, cy - 6);
    cairo_rotate(cr, -0.6);
    cairo_scale(cr, 1, 0.55);
    circle(cr, 0, 0, 4.5);
    cairo_restore(cr);
    set_colour(cr, palette::white, frost ? 0.8 : 0.35);
    cairo_fill(cr);
    // cap, fuse and its spark
    cairo_save(cr);
    // The tilt applies to the cap's path alone. Its gradient and outline come after the restore,
    // so the shading runs straight down from -35 to -30 instead of leaning with the cap.
    cairo_translate(cr, 4, cy - r + 1);
    cairo_rotate(cr, 0.5);
    rounded_rect(cr, -3.5, -3.5, 7, 4.5, 1);
    cairo_restore(cr);
    fill_vertical(cr, cy - r - 3, cy - r + 2, hex(0xd8dde6), hex(0x7a828f));
    stroke_ink(cr, ink);
    cairo_move_to(cr, 6, cy - r - 1.5);
    cairo_curve_to(cr, 9, cy - r - 6, 12, cy - r - 4, 12.5, cy - r - 9);
    stroke_bordered(cr, 1.4, hex(0xd8b98a), ink * 0.6);
    // The fuse ends at (12.5, -41), and the spark sits just beyond it at (12.8, -42). Moving the
    // end of the curve means moving both the burst and the sparkle.
    burst(cr, 12.8, cy - r - 10, 5, palette::orange, hex(0xfff3a0), 7, 0.2);
    sparkle(cr, 16.5, cy - r - 13.5, 2.4);
}

// The movement depends on phase through sines and cosines of whole turns, so phases 0 and 1 give
// the same picture and the loop has no jump.
void money_tree(cairo_t* cr, double phase, double ink) {
    const rgb clay = hex(0xc8643c);
    ground_shadow(cr, 0, -1, 15, 3);
    // trunk and branches
    cairo_move_to(cr, 0, -14);
    cairo_curve_to(cr, -1, -22, 2, -28, 0, -36);
    // Each move_to starts a new branch within the same path, so that trunk and branches are
    // bordered together in one call.
    cairo_move_to(cr, 0, -26);
    cairo_curve_to(cr, -4, -29, -7, -31, -9, -36);
    cairo_move_to(cr, 0.5, -29);
    cairo_curve_to(cr, 4, -31, 7, -33, 9, -38);
    stroke_bordered(cr, 2.6, hex(0x7a4a26), ink * 0.8);
    // leafy crown
    auto crown = [&] {
        for (const point& c : {point{-10, -38}, point{10, -40}, point{0, -46}, point{-5, -50}, point{6, -51}})
            circle(cr, c.x, c.y, 8);
    };
    // The crown is filled and outlined, then traced and filled again. The first outline runs round
    // all five circles, and the second fill covers the arcs that lie inside their neighbours,
    // leaving ink round the outer edge of the whole clump.
    crown();
    // With the winding rule, overlapping circles traced in the same direction fill solidly. The
    // even-odd rule would leave holes where two of them overlap.
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    fill_vertical(cr, -58, -30, lighter(palette::grass, 0.2), palette::grass_dark);
    stroke_ink(cr, ink);
    crown();
    fill_vertical(cr, -58, -30, lighter(palette::grass, 0.2), palette::grass_dark);
    // Drops the crown path left from the second fill, so that the highlight's fill doesn't cover
    // the whole crown.
    cairo_new_path(cr);
    circle(cr, -4, -51, 3);
    set_colour(cr, palette::white, 0.3);
    cairo_fill(cr);
    // coins hanging like fruit, swaying
    const point coins[] = {{-11, -36}, {9, -37}, {-2, -44}, {5, -50}, {-8, -48}};
    for (int i = 0; i < 5; ++i) {
        // The offset of 1.3 radians per coin keeps them from swinging in step. Each moves up to
        // 1.2 sideways, and abs makes it sink by up to 0.6 at either end of the swing.
        const double sway = std::sin(2 * pi * phase + i * 1.3);
        coin(cr, coins[i].x + 1.2 * sway, coins[i].y + 0.6 * std::abs(sway), 3.8,
             0.75 + 0.25 * std::cos(2 * pi * phase + i));
    }
    // The sparkle visits the coins in turn, a fifth of the loop each: phase 0.5 gives index 2, the
    // coin at (-2, -44). The remainder keeps a phase of exactly 1 inside the array.
    const point& shine = coins[static_cast<int>(phase * 5) % 5];
    sparkle(cr, shine.x + 2, shine.y - 2.5, 3.2);
    // the pot
    trace(cr, {{-10, -15}, {10, -15}, {7.5, 0}, {-7.5, 0}});
    fill_vertical(cr, -15, 0, lighter(clay, 0.15), darker(clay, 0.25));
    stroke_ink(cr, ink);
    // The rim spans -18.5 to -13.5 and is drawn after the pot, so it covers the pot's top edge at
    // -15 and the foot of the trunk at -14.
    rounded_rect(cr, -12, -18.5, 24, 5, 1.5);
    fill_vertical(cr, -18.5, -13.5, lighter(clay, 0.3), clay);
    stroke_ink(cr, ink);
    star_path(cr, 0, -7.5, 3, 1.4);
    set_colour(cr, palette::gold);
    cairo_fill(cr);
}

void draw_bomb_02(cairo_t* cr, const picture_box& b) {
    enter_feet(cr, b);
    bomb_shape(cr, false, 2);
}

void draw_bomb_05(cairo_t* cr, const picture_box& b) {
    enter_feet(cr, b);
    bomb_shape(cr, true, 2);
}

void draw_blast_area(cairo_t* cr, const picture_box& b) {
    // The margin of 3 leaves room for the outline: half of its 3.5 width, 1.75, falls outside the
    // radius and still fits in the box.
    const double cx = b.w / 2, cy = b.h / 2, r = std::min(b.w, b.h) / 2 - 3;
    circle(cr, cx, cy, r);
    set_colour(cr, palette::red, 0.2);
    cairo_fill_preserve(cr);
    set_colour(cr, palette::red, 0.75);
    cairo_set_line_width(cr, 3.5);
    cairo_stroke(cr);
    circle(cr, cx, cy, r * 0.62);
    set_colour(cr, palette::red, 0.14);
    cairo_fill_preserve(cr);
    const double dash[] = {7, 6};
    cairo_set_dash(cr, dash, 2, 0);
    set_colour(cr, lighter(palette::red, 0.4), 0.5);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    // Turns dashing off again, because the pattern would otherwise stay in the cairo state for
    // later strokes.
    cairo_set_dash(cr, nullptr, 0, 0);
}

void draw_money_maker(cairo_t* cr, const picture_box& b) {
    enter_feet(cr, b);
    money_tree(cr, loop_phase("money_maker", b.frame), 1.6);
}

// The blast fills its box, which the bomb sets to the area it damaged: a shock ring runs out to
// the edge over a scorched disc, the fireball burns down inside it, and the smoke clears.
void draw_explosion(cairo_t* cr, const picture_box& b) {
    const double t = progress(b.frame, last_drawn_frame("explosion"));
    if (t >= 1) return;  // the smoke has cleared
    // Offsets and line widths are multiplied by k, so the blast keeps its proportions at other
    // sizes. A box 150 across gives a reach of 73 and a k of 1.
    const double cx = b.w / 2, cy0 = b.h / 2, reach = std::min(b.w, b.h) / 2 - 2, k = reach / 73;
    // the area that was hit: a scorched, glowing disc that cools to nothing
    const double scorch = 1 - smooth(std::clamp((t - 0.35) / 0.65, 0.0, 1.0));
    circle(cr, cx, cy0, reach);
    set_colour(cr, palette::orange, 0.32 * scorch);
    cairo_fill(cr);
    // the shock ring reaches the edge of the area early and fades there
    const double ring_t = ease_out(std::min(1.0, t / 0.3));
    // The ring starts to fade at t = 0.15, before it arrives at the edge at 0.3, and is gone by
    // 0.6. Its final radius is 3k short of reach to make room for half of the 7k stroke.
    const double ring = 1 - smooth(std::clamp((t - 0.15) / 0.45, 0.0, 1.0));
    if (ring > 0) {
        circle(cr, cx, cy0, reach * (0.45 + 0.55 * ring_t) - 3 * k);
        set_colour(cr, hex(0xfff3a0), 0.9 * ring);
        cairo_set_line_width(cr, 7 * k);
        cairo_stroke_preserve(cr);
        set_colour(cr, palette::orange, 0.8 * ring);
        cairo_set_line_width(cr, 3 * k);
        cairo_stroke(cr);
    }
    // The fireball swells from 0.5 towards 0.8 of reach by t = 0.25, then shrinks to nothing by
    // 0.65. At a reach of 73 that is from 36.5 to 58.4.
    const double fire = reach * (0.5 + 0.3 * ease_out(std::min(1.0, t / 0.25))) *
                        (1 - smooth(std::clamp((t - 0.25) / 0.4, 0.0, 1.0)));
    const double smoke_r = reach * (0.4 + 0.35 * ease_out(t));
    // The smoke fades in by t = 0.15, holds until 0.45 and thins out to the end, so it outlasts
    // the fire.
    const double smoke = std::min(1.0, t / 0.15) * (1 - smooth(std::clamp((t - 0.45) / 0.55, 0.0, 1.0)));
    // Smoke and fire drift up by 16k over the whole blast, while the scorch, ring and debris stay
    // centred on cy0.
    const double cy = cy0 - 16 * k * t;
    puff(cr, cx - 8 * k, cy + 4 * k, smoke_r * 0.85, hex(0x3e3e4a), 0.85 * smoke, 11);
    puff(cr, cx + 10 * k, cy - 8 * k, smoke_r * 0.75, hex(0x5e5e6c), 0.85 * smoke, 12);
    if (fire > 1) {
        puff(cr, cx, cy + 2 * k, fire, palette::red, 1, 13);
        puff(cr, cx, cy, fire * 0.78, palette::orange, 1, 14);
        puff(cr, cx + 2 * k, cy - 3 * k, fire * 0.5, palette::gold, 1, 15);
        circle(cr, cx + k, cy - 2 * k, fire * 0.24);
        set_colour(cr, hex(0xfff8d8));
        cairo_fill(cr);
    }
    // The generator starts from the same seed in each frame, so a given chip keeps its angle,
    // distance factor and size and flies out in a straight line. Adding or reordering range calls
    // in the loop changes the whole scatter.
    scatter rnd(17);
    for (int i = 0; i < 12; ++i) {  // debris and embers flying out to the edge
        const double a = rnd.range(-pi, pi);
        const double d = reach * (0.45 + 0.5 * ease_out(t)) * rnd.range(0.8, 1.0);
        const double s = rnd.range(2.2, 3.8) * k;
        rounded_rect(cr, cx + d * std::cos(a) - s / 2, cy0 + d * std::sin(a) - s / 2, s, s, 0.5);
        set_colour(cr, i % 3 == 0 ? palette::gold : palette::ink, 1 - t);
        cairo_fill(cr);
    }
    // The first frame alone gets a bright double burst, drawn last so that it covers the smoke and
    // fire.
    if (b.frame == 0) {
        burst(cr, cx, cy0, reach * 0.95, palette::orange, hex(0xfff3a0), 14);
        burst(cr, cx, cy0, reach * 0.65, hex(0xfff3a0), palette::white, 10, 0.3);
    }
}

}  // namespace assets
