#include "assets/art_raster.h"

#include <string>

#include "assets/art.h"

namespace assets {

cairo_surface_t* rasterise_picture(const layout::picture_decl& p, int variant, int frame, double scale) {
    int pw = pixel_size(p.w, scale), ph = pixel_size(p.h, scale);
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, pw, ph);
    cairo_t* cr = cairo_create(s);
    // The rounding to whole pixels stretches the drawing by under half a pixel to fill them.
    cairo_scale(cr, pw / p.w, ph / p.h);
    draw_picture(cr, std::string(p.art), variant, frame, p.w, p.h);
    cairo_destroy(cr);
    cairo_surface_flush(s);
    return s;
}

}  // namespace assets
