#pragma once
// The army upgrades screen: its training-ground backdrop, the soldier pages with portrait, rows and
// description, the upgrade bars, the plus button, the page arrows and the upgrades tutorial.
#include "assets/kit/art_common.h"

namespace assets {

void draw_army_bg(cairo_t* cr, const picture_box& b);
void draw_army_page(cairo_t* cr, const picture_box& b);
void draw_upgrade_bar(cairo_t* cr, const picture_box& b);
void draw_upgrade_fill(cairo_t* cr, const picture_box& b);
void draw_btn_plus(cairo_t* cr, const picture_box& b);
void draw_arrow_left(cairo_t* cr, const picture_box& b);
void draw_arrow_right(cairo_t* cr, const picture_box& b);
void draw_tutorial_03_panel(cairo_t* cr, const picture_box& b);

}  // namespace assets
