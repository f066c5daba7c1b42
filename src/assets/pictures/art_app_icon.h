#pragma once
// The game's icon: the desktop's application menu, the launcher and the package, and the web
// page's home-screen icons and favicon.
typedef struct _cairo cairo_t;

namespace assets {

// Draws the icon filling the square (0,0)-(size,size) in cr's units: a rounded tile with a margin,
// the way desktop icons look.
void draw_app_icon(cairo_t* cr, double size);

// The same picture painted to every edge, with what matters inside the middle circle of 80% of
// the size: for launchers that cut their own shape out of the icon (Android's masks, iOS's
// rounded corners).
void draw_app_icon_full_bleed(cairo_t* cr, double size);

}  // namespace assets
