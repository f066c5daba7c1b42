#pragma once
// What the first battle points at: a gold frame around the card to take and the cells to stand on.
#include "assets/kit/art_common.h"

namespace assets {

void draw_hint_card(cairo_t* cr, const picture_box& b);
void draw_hint_cell(cairo_t* cr, const picture_box& b);
void draw_hint_bar(cairo_t* cr, const picture_box& b);
void draw_cell_free(cairo_t* cr, const picture_box& b);
void draw_reach_band(cairo_t* cr, const picture_box& b);

}  // namespace assets
