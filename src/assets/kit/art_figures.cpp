/*
 * Draws two standing figures, a zombie in colour or as a flat silhouette and a soldier, at any
 * height h with the feet on (x, feet_y). Each figure lays down its ground shadow first, then moves
 * the origin to the feet and scales by h, so body coordinates run from 0 at the soles up to about
 * -1 at the top of the head. Parts are painted back to front through a small pen, so the order of
 * the calls decides what overlaps what. h must be above zero, because border widths are divided by
 * it.
 */
#include "assets/kit/art_figures.h"

#include <numbers>

namespace assets {

namespace {

constexpr double pi = std::numbers::pi;

// Drawing happens in a unit-height frame; border widths are given in stage units.
struct figure_pen {
    cairo_t* cr;
    double h;
    bool outlined;

    void limb(point a, point b, double width, rgb c) const {
        cairo_move_to(cr, a.x, a.y);
        cairo_line_to(cr, b.x, b.y);
        if (outlined) {
            // Dividing by h cancels the scale: at h = 100 the border is 0.022 in figure units,
            // which comes out as 2.2 stage units, the same as at any other height.
            stroke_bordered(cr, width, c, outline_width * 0.8 / h);
        } else {
            set_colour(cr, c);
            cairo_set_line_width(cr, width);
            cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
            cairo_stroke(cr);
        }
    }
    // The gradient spans the whole figure from -1 to 0, not the part itself, so a part takes only
    // the slice at its own height: a boot between -0.07 and 0 is almost wholly the bottom colour.
    // Without an outline, bottom is ignored.
    void shape(rgb c, rgb bottom) const {
        if (outlined) {
            fill_vertical(cr, -1, 0, c, bottom);
            stroke_ink(cr, outline_width * 0.8 / h);
        } else {
            set_colour(cr, c);
            cairo_fill(cr);
        }
    }
};

// Flat oval of shade on the ground under a figure.
void feet_shadow(cairo_t* cr, double x, double feet_y, double h) {
    cairo_save(cr);
    cairo_translate(cr, x, feet_y);
    cairo_scale(cr, 1, 0.22);
    circle(cr, 0, 0, h * 0.24);
    // The path survives cairo_restore, so the circle built under the flattened scale stays an
    // oval: 48 wide and about 10.6 high for h = 100.
    cairo_restore(cr);
    set_colour(cr, palette::ink, 0.3);
    cairo_fill(cr);
}

}  // namespace

figure_look zombie_in_colour() {
    return {palette::zombie_green, hex(0x8a5d8f), hex(0x4a5a78), palette::gold, true};
}

figure_look zombie_silhouette(rgb colour) {
    return {colour, colour, colour, hex(0xffe066), false};
}

void zombie_figure(cairo_t* cr, double x, double feet_y, double h, const figure_look& look) {
    feet_shadow(cr, x, feet_y, h);
    cairo_save(cr);
    cairo_translate(cr, x, feet_y);
    cairo_scale(cr, h, h);
    const figure_pen pen{cr, h, look.outlined};
    // The far arm and leg are darkened for depth only in the outlined look; in a silhouette they
    // must match the body or they would stand out from it.
    const rgb skin_back = look.outlined ? darker(look.skin, 0.25) : look.skin;
    const rgb legs_back = look.outlined ? darker(look.trousers, 0.25) : look.trousers;
    pen.limb({0.04, -0.44}, {0.12, -0.04}, 0.11, legs_back);
    pen.limb({0.02, -0.72}, {-0.34, -0.64}, 0.08, skin_back);
    pen.limb({-0.03, -0.44}, {-0.13, -0.04}, 0.11, look.trousers);
    pen.limb({-0.13, -0.03}, {-0.21, -0.03}, 0.07, look.outlined ? palette::ink : look.trousers);
    polygon(cr,
            {{-0.14, -0.82},
             {0.13, -0.8},
             {0.16, -0.4},
             {0.08, -0.35},
             {0.02, -0.42},
             {-0.05, -0.35},
             {-0.16, -0.4}},
            0, 0, 1);
    pen.shape(look.shirt, darker(look.shirt, 0.25));
    circle(cr, -0.07, -0.92, 0.13);
    pen.shape(lighter(look.skin, 0.1), darker(look.skin, 0.15));
    pen.limb({-0.06, -0.74}, {-0.42, -0.74}, 0.085, look.skin);
    for (double ex : {-0.15, -0.06}) {
        // The leading eye at -0.15 gets radius 0.034 and the other 0.028; pupils sit 0.008 further
        // left, towards where the zombie walks.
        circle(cr, ex, -0.93, ex < -0.1 ? 0.034 : 0.028);
        set_colour(cr, look.outlined ? palette::white : look.eyes);
        cairo_fill(cr);
        if (look.outlined) {
            circle(cr, ex - 0.008, -0.93, 0.014);
            set_colour(cr, palette::ink);
            cairo_fill(cr);
        }
    }
    if (look.outlined) {
        cairo_move_to(cr, -0.16, -0.84);
        cairo_line_to(cr, -0.08, -0.85);
        stroke_ink(cr, 2 / h);
    }
    cairo_restore(cr);
}

void soldier_figure(cairo_t* cr, double x, double feet_y, double h) {
    const rgb olive = hex(0x5f7f35);
    const rgb skin = hex(0xf1c27d);
    feet_shadow(cr, x, feet_y, h);
    cairo_save(cr);
    cairo_translate(cr, x, feet_y);
    cairo_scale(cr, h, h);
    const figure_pen pen{cr, h, true};
    pen.limb({0.05, -0.42}, {0.12, -0.05}, 0.11, darker(olive, 0.35));
    pen.limb({-0.04, -0.42}, {-0.1, -0.05}, 0.11, darker(olive, 0.2));
    for (double fx : {-0.1, 0.12}) {
        // Each boot reaches 0.06 behind its leg's end and 0.09 ahead of it, so the toes point
        // right.
        rounded_rect(cr, fx - 0.06, -0.07, 0.15, 0.07, 0.03);
        pen.shape(hex(0x3a2a20), palette::ink);
    }
    rounded_rect(cr, -0.15, -0.8, 0.3, 0.42, 0.07);
    pen.shape(lighter(olive, 0.1), darker(olive, 0.2));
    cairo_rectangle(cr, -0.15, -0.5, 0.3, 0.05);
    pen.shape(hex(0x6b4a2a), hex(0x4a3020));
    circle(cr, 0.01, -0.9, 0.12);
    pen.shape(skin, darker(skin, 0.1));
    circle(cr, 0.07, -0.9, 0.018);
    set_colour(cr, palette::ink);
    cairo_fill(cr);
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0.0, -0.93, 0.15, pi, 2 * pi);
    cairo_close_path(cr);
    pen.shape(olive, darker(olive, 0.3));
    // The brim ends at -0.9, level with the centre of the eye, so it has to come after the eye to
    // cover its upper half.
    rounded_rect(cr, -0.2, -0.95, 0.4, 0.05, 0.025);
    pen.shape(darker(olive, 0.2), darker(olive, 0.4));
    // rifle, then the arm holding it
    rounded_rect(cr, -0.08, -0.67, 0.5, 0.07, 0.02);
    pen.shape(hex(0x54585f), hex(0x2c2f36));
    rounded_rect(cr, -0.12, -0.68, 0.16, 0.1, 0.03);
    pen.shape(hex(0x8a5a32), hex(0x5a3a20));
    pen.limb({-0.02, -0.74}, {0.16, -0.62}, 0.08, lighter(olive, 0.05));
    circle(cr, 0.18, -0.62, 0.045);
    pen.shape(skin, darker(skin, 0.1));
    cairo_restore(cr);
}

}  // namespace assets
