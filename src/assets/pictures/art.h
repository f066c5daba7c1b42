#pragma once
#include <string>

typedef struct _cairo cairo_t;

namespace assets {

// Draws one picture into cr, filling the box (0,0)-(w,h) in logical stage units; cr is already
// scaled for the output density. variant counts from 1, frame from 0. Unknown art draws nothing.
void draw_picture(cairo_t* cr, const std::string& art, int variant, int frame, double w, double h);

}  // namespace assets
