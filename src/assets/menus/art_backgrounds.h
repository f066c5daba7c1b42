#pragma once
// Full-screen backgrounds: main menu, camp map, generic menu screen, and the dialog dimmer.
#include "assets/kit/art_common.h"

namespace assets {

void draw_main_menu_bg(cairo_t* cr, const picture_box& b);
void draw_level_select_bg(cairo_t* cr, const picture_box& b);
// The dark band under the menus' top HUD pills, across a picture w wide.
void hud_strip(cairo_t* cr, double w);
void draw_dim(cairo_t* cr, const picture_box& b);

}  // namespace assets
