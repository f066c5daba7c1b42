#pragma once
// Landscape pieces shared by the backgrounds and the story pictures in popups.
#include "assets/kit/art_common.h"
#include "assets/kit/art_widgets.h"

namespace assets {

void night_stars(cairo_t* cr, rect area, int count, std::uint32_t seed);
void moon(cairo_t* cr, double cx, double cy, double r);
// Row of buildings standing on base_y, a few windows lit.
void city_skyline(cairo_t* cr, double x0, double x1, double base_y, double max_h, rgb colour,
                  std::uint32_t seed);
// Hill with tombstones, crosses and a bare tree.
void graveyard(cairo_t* cr, double x0, double x1, double base_y, rgb colour);
// Wooden fence standing on base_y.
void fence(cairo_t* cr, double x0, double x1, double base_y, double h);
// Alternating lawn stripes, one per lane; dusk (0..1) darkens them, the far lanes most.
void lawn_lanes(cairo_t* cr, rect area, int count, double dusk = 0);
void tent(cairo_t* cr, double cx, double base_y, double w, double h, rgb cloth);
// A stack of sandbags, rows of count bags narrowing upwards, bottom row resting on base_y.
void sandbags(cairo_t* cr, double x, double base_y, int count, int rows);
void crate(cairo_t* cr, double x, double y, double s);
void bush(cairo_t* cr, double cx, double base_y, double r);
void grass_tufts(cairo_t* cr, rect area, int count, std::uint32_t seed, rgb colour, double alpha);
// Darkening towards the edges of a w x h picture.
void vignette(cairo_t* cr, double w, double h, double alpha);

}  // namespace assets
