#pragma once
// The game's icon for the desktop: the application menu, the launcher and the package.
typedef struct _cairo cairo_t;

namespace assets {

// Draws the icon filling the square (0,0)-(size,size) in cr's units.
void draw_app_icon(cairo_t* cr, double size);

}  // namespace assets
