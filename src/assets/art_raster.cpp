#include "assets/art_raster.h"

#include <cmath>
#include <string>

#include "assets/art.h"

namespace assets {

cairo_surface_t* rasterise_picture(const layout::picture_decl& p, int variant, int frame, double scale) {
    cairo_surface_t* s =
        cairo_image_surface_create(CAIRO_FORMAT_ARGB32, static_cast<int>(std::ceil(p.w * scale)),
                                   static_cast<int>(std::ceil(p.h * scale)));
    cairo_t* cr = cairo_create(s);
    cairo_scale(cr, scale, scale);
    draw_picture(cr, std::string(p.art), variant, frame, p.w, p.h);
    cairo_destroy(cr);
    cairo_surface_flush(s);
    return s;
}

}  // namespace assets
