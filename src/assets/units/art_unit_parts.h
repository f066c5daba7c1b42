#pragma once
// What the drawings of the battle's units share between their files: the helpers every unit's
// picture uses, and the soldier types at rest that cards and panels show.
#include <initializer_list>

#include "assets/kit/art_common.h"

namespace assets {

// Outline width of a unit drawn at its battle size, in figure units.
constexpr double unit_ink = 1.5;

// Outline width in figure units for a figure drawn s times its battle size: thin on the field,
// never heavier than the menus' outlines when drawn large.
double ink_at(double s);

// Moves to a unit's feet, the middle of its box's bottom edge. Units are small and drawn dozens of
// times over, so they take the faster antialiasing and coarser curves: at their size the
// difference cannot be seen, and it halves their start-up cost.
void enter_feet(cairo_t* cr, const picture_box& b);

// An X of half-width e: the eyes of the fallen.
void cross_path(cairo_t* cr, point c, double e);

// A closed path through the points, in the current frame as they are.
void trace(cairo_t* cr, std::initializer_list<point> pts);

// At rest with the feet on the origin, outlined `ink` wide.
void shooter_at_rest(cairo_t* cr, int type, double ink);  // soldier types 1, 3, 4 and 6
void bomb_shape(cairo_t* cr, bool frost, double ink);     // types 2 and 5 (frost)
void money_tree(cairo_t* cr, double phase, double ink);   // type 7; its coins sway with phase

}  // namespace assets
