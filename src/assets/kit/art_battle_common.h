#pragma once
// Drawing pieces shared by the battlefield, its dialogs and the units: animation timing, ground
// shadows, coins, hearts, flashes and wooden boards.
#include <string_view>

#include "assets/kit/art_common.h"
#include "assets/kit/art_widgets.h"

namespace assets {

// Where a frame lies in a looping animation of the picture `art`: 0 at frame 0, towards 1 at the end.
double loop_phase(std::string_view art, int frame);
// How far a one-shot animation of `art` has got by frame, reaching 1 at `done_frame` and staying there.
double progress(int frame, int done_frame);
// The first frame of the last drawing of `art`: the frame its one-shot animation ends on.
int last_drawn_frame(std::string_view art);

double ease_in(double t);
double ease_out(double t);
double smooth(double t);
double lerp(double a, double b, double t);
point lerp(point a, point b, double t);

// Flat oval of shade on the ground, centred on (cx, y).
void ground_shadow(cairo_t* cr, double cx, double y, double rx, double ry, double alpha = 0.3);

// Gold coin of radius r; turn (0..1] squeezes it sideways as it spins.
void coin(cairo_t* cr, double cx, double cy, double r, double turn = 1);
void icon_coin(cairo_t* cr, double cx, double cy, double s);
// Heart of width s; unlit ones are dark hollows.
void heart(cairo_t* cr, double cx, double cy, double s, bool lit);
// Spiky burst of light: an outer colour with a pale core.
void burst(cairo_t* cr, double cx, double cy, double r, rgb outer, rgb core, int points, double turn = 0);
// A round puff of smoke or fire: overlapping circles in one colour.
void puff(cairo_t* cr, double cx, double cy, double r, rgb c, double alpha, std::uint32_t seed);

// Light from above over everything drawn so far between heights y0 and y1: lighter at the top,
// darker at the bottom, in one pass instead of a gradient for every part. It tints what is already
// on the surface, so it is only for pictures drawn alone on their own surface.
void light_from_above(cairo_t* cr, double y0, double y1, double strength = 0.18);

// Board of horizontal planks with an ink border.
void wood_board(cairo_t* cr, rect r, double radius, rgb wood);
// Rounded parchment sheet set into a board.
void parchment_sheet(cairo_t* cr, rect r, double radius);

}  // namespace assets
