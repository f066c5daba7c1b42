#pragma once
// Small people for menu scenery: a shambling zombie and a rifleman, standing on (x, feet_y).
#include "assets/kit/art_common.h"

namespace assets {

struct figure_look {
    rgb skin, shirt, trousers;
    rgb eyes;
    bool outlined;  // false: one flat silhouette
};

figure_look zombie_in_colour();
figure_look zombie_silhouette(rgb colour);

// The zombie walks left, arms stretched out.
void zombie_figure(cairo_t* cr, double x, double feet_y, double h, const figure_look& look);
// The soldier faces right with his rifle raised.
void soldier_figure(cairo_t* cr, double x, double feet_y, double h);

}  // namespace assets
