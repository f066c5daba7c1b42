#pragma once
// Pictures rasterised into images, the way the game turns them into textures at start-up.
#include <cairo.h>

#include <algorithm>
#include <cmath>

#include "layout/pictures.h"

namespace assets {

// The pixels a length of stage units covers at a density: the nearest whole number, so that
// 70 units at 1.6 (112.00000000000001 in doubles) are 112 pixels. Textures are made at this size
// and drawn at it, so no copy is ever scaled.
inline int pixel_size(double units, double scale) {
    return std::max(1, static_cast<int>(std::lround(units * scale)));
}

// One picture drawn into its own ARGB32 image of pixel_size(w) x pixel_size(h), filling it
// exactly. The caller owns the surface.
cairo_surface_t* rasterise_picture(const layout::picture_decl& p, int variant, int frame, double scale);

}  // namespace assets
