#pragma once
// Pictures rasterised into images, the way the game turns them into textures at start-up.
#include <cairo.h>

#include "layout/pictures.h"

namespace assets {

// One picture drawn into its own ARGB32 image of ceil(w * scale) x ceil(h * scale) pixels.
// The caller owns the surface.
cairo_surface_t* rasterise_picture(const layout::picture_decl& p, int variant, int frame, double scale);

}  // namespace assets
