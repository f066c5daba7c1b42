#include "assets/pictures/art_raster.h"

#include <cstddef>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

#include "assets/pictures/art.h"

namespace assets {

namespace {

// Big pictures (the screen backgrounds, the dimmer) are drawn in bands side by side on as many
// threads: they are most of what a new screen waits for. The number of bands is fixed, so the
// pixels never depend on the machine.
constexpr int band_count = 4;
constexpr int banded_from_px = 200'000;

// Draws rows y0.. of the picture, sized pw x ph, into `band`, whose top row is y0.
void draw_rows(cairo_surface_t* band, const layout::picture_decl& p, int variant, int frame, int pw, int ph,
               int y0) {
    cairo_t* cr = cairo_create(band);
    // The rounding to whole pixels stretches the drawing by under half a pixel to fill them.
    cairo_scale(cr, pw / p.w, ph / p.h);
    cairo_translate(cr, 0, -y0 * p.h / ph);
    draw_picture(cr, std::string(p.art), variant, frame, p.w, p.h);
    cairo_destroy(cr);
    cairo_surface_flush(band);
}

}  // namespace

cairo_surface_t* rasterise_picture(const layout::picture_decl& p, int variant, int frame, double scale) {
    int pw = pixel_size(p.w, scale), ph = pixel_size(p.h, scale);
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, pw, ph);
    if (pw * ph < banded_from_px) {
        draw_rows(s, p, variant, frame, pw, ph, 0);
        return s;
    }
    // Each band draws into an image of its own, over its own rows of the picture's pixels: bands
    // drawing into one shared image touch each other's edge pixels, and the picture came out
    // differently from run to run.
    cairo_surface_flush(s);
    unsigned char* data = cairo_image_surface_get_data(s);
    const int stride = cairo_image_surface_get_stride(s);
    cairo_surface_t* bands[band_count];
    std::vector<std::thread> threads;
    for (int i = 0; i < band_count; ++i) {
        int y0 = ph * i / band_count, y1 = ph * (i + 1) / band_count;
        bands[i] = cairo_image_surface_create_for_data(data + static_cast<std::ptrdiff_t>(y0) * stride,
                                                       CAIRO_FORMAT_ARGB32, pw, y1 - y0, stride);
        try {
            threads.emplace_back(draw_rows, bands[i], std::cref(p), variant, frame, pw, ph, y0);
        } catch (const std::system_error&) {
            // No thread to be had (none left, or a build without threads): this band here.
            draw_rows(bands[i], p, variant, frame, pw, ph, y0);
        }
    }
    for (auto& t : threads) t.join();
    for (auto* band : bands) cairo_surface_destroy(band);
    cairo_surface_mark_dirty(s);
    return s;
}

}  // namespace assets
