#pragma once
// The field guide: its book, the book button that opens it, the outline of a unit not yet known,
// and the strip over each level icon that tells which zombies the level sends and on which lanes.
#include "assets/kit/art_common.h"

namespace assets {

void draw_panel_field_guide(cairo_t* cr, const picture_box& b);
void draw_btn_guide(cairo_t* cr, const picture_box& b);
void draw_guide_unknown(cairo_t* cr, const picture_box& b);
void draw_level_sends(cairo_t* cr, const picture_box& b);

}  // namespace assets
