#include "assets/art_raster.h"

#include <string>
#include <system_error>
#include <thread>
#include <vector>

#include "assets/art.h"

namespace assets {

namespace {

// Big pictures (the screen backgrounds, the dimmer) are drawn in bands side by side on as many
// threads: they are most of what a new screen waits for. The number of bands is fixed, so the
// pixels never depend on the machine.
constexpr int band_count = 4;
constexpr int banded_from_px = 200'000;

void draw_rows(cairo_surface_t* s, const layout::picture_decl& p, int variant, int frame, int y0, int rows) {
    int pw = cairo_image_surface_get_width(s), ph = cairo_image_surface_get_height(s);
    cairo_surface_t* band = cairo_surface_create_for_rectangle(s, 0, y0, pw, rows);
    cairo_t* cr = cairo_create(band);
    // The rounding to whole pixels stretches the drawing by under half a pixel to fill them.
    cairo_scale(cr, pw / p.w, ph / p.h);
    cairo_translate(cr, 0, -y0 * p.h / ph);
    draw_picture(cr, std::string(p.art), variant, frame, p.w, p.h);
    cairo_destroy(cr);
    cairo_surface_flush(band);
    cairo_surface_destroy(band);
}

}  // namespace

cairo_surface_t* rasterise_picture(const layout::picture_decl& p, int variant, int frame, double scale) {
    int pw = pixel_size(p.w, scale), ph = pixel_size(p.h, scale);
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, pw, ph);
    if (pw * ph < banded_from_px) {
        draw_rows(s, p, variant, frame, 0, ph);
    } else {
        std::vector<std::thread> bands;
        for (int i = 0; i < band_count; ++i) {
            int y0 = ph * i / band_count, y1 = ph * (i + 1) / band_count;
            try {
                bands.emplace_back(draw_rows, s, std::cref(p), variant, frame, y0, y1 - y0);
            } catch (const std::system_error&) {
                // No thread to be had (none left, or a build without threads): this band here.
                draw_rows(s, p, variant, frame, y0, y1 - y0);
            }
        }
        for (auto& t : bands) t.join();
    }
    cairo_surface_mark_dirty(s);
    return s;
}

}  // namespace assets
