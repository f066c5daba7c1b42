/*
 * Gives unit drawings their shared feet origin, outline width and path helpers, and draws any
 * soldier type at rest by scaling the canvas and handing over to that type's own drawing.
 */
#include "assets/units/art_units.h"

#include <algorithm>

#include "assets/units/art_unit_parts.h"

namespace assets {

double ink_at(double s) {
    // The two limits meet near s = 1.73; beyond that the canvas scale cancels the division, so at
    // s = 2 the result 1.3 draws 2.6 wide.
    return std::min(unit_ink, 2.6 / s);
}

void enter_feet(cairo_t* cr, const picture_box& b) {
    cairo_set_antialias(cr, CAIRO_ANTIALIAS_FAST);
    cairo_set_tolerance(cr, 0.5);
    cairo_translate(cr, b.w / 2, b.h);
}

void cross_path(cairo_t* cr, point c, double e) {
    cairo_move_to(cr, c.x - e, c.y - e);
    cairo_line_to(cr, c.x + e, c.y + e);
    cairo_move_to(cr, c.x + e, c.y - e);
    cairo_line_to(cr, c.x - e, c.y + e);
}

void trace(cairo_t* cr, std::initializer_list<point> pts) {
    polygon(cr, pts, 0, 0, 1);
}

void soldier_standing(cairo_t* cr, int type, double x, double feet_y, double s) {
    const double ink = ink_at(s);
    cairo_save(cr);
    cairo_set_antialias(cr, CAIRO_ANTIALIAS_FAST);
    cairo_translate(cr, x, feet_y);
    cairo_scale(cr, s, s);
    switch (type) {
        case 2:
        case 5:
            bomb_shape(cr, type == 5, ink * 1.3);
            break;
        case 7:
            money_tree(cr, 0, ink);
            break;
        // Unlisted types also land here.
        default:
            shooter_at_rest(cr, type, ink);
            break;
    }
    cairo_restore(cr);
}

}  // namespace assets
