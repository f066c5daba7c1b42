#include "assets/pictures/art_app_icon.h"

#include "assets/kit/art_figures.h"
#include "assets/kit/art_icons.h"
#include "assets/kit/art_scenery.h"

namespace assets {

namespace {

// The icon is laid out on a 100-unit square; the tile leaves the small margin desktop icons keep.
constexpr double box = 100;
constexpr rect tile = {4, 4, 92, 92};
constexpr double corner = 20;
constexpr double horizon = 64;

void tile_path(cairo_t* cr) {
    rounded_rect(cr, tile.x, tile.y, tile.w, tile.h, corner);
}

// A night over the five lanes, the way every battle starts, filling `area`; the moon, the zombie
// and the shield stand where the tile icon has them, drawn `k` times as large about the middle.
void night_scene(cairo_t* cr, rect area, double k) {
    auto at = [k](double v) { return box / 2 + (v - box / 2) * k; };
    const double sky_end = at(horizon);
    cairo_rectangle(cr, area.x, area.y, area.w, sky_end - area.y);
    fill_stops(cr, area.y, sky_end, {{0, hex(0x0e1230)}, {0.65, palette::night_light}, {1, hex(0x7a4f8c)}});
    cairo_new_path(cr);
    night_stars(cr, {area.x, area.y, area.w, sky_end - area.y - 12 * k}, 12, 5);
    moon(cr, at(77), at(23), 8 * k);
    lawn_lanes(cr, {area.x, sky_end, area.w, area.y + area.h - sky_end}, 5, 0.4);
    // A zombie walks up its lane towards the shield.
    zombie_figure(cr, at(84), at(84), 34 * k, zombie_silhouette(hex(0x141a2e)));
}

void shield(cairo_t* cr, double k) {
    icon_lane_shield(cr, box / 2, box / 2 + (54 - box / 2) * k, 64 * k);
}

}  // namespace

void draw_app_icon(cairo_t* cr, double size) {
    cairo_save(cr);
    cairo_scale(cr, size / box, size / box);
    drop_shadow(
        cr, [&] { tile_path(cr); }, 1.5, 0.35);

    cairo_save(cr);
    tile_path(cr);
    cairo_clip(cr);
    night_scene(cr, tile, 1);
    cairo_restore(cr);

    shield(cr, 1);

    tile_path(cr);
    stroke_ink(cr, 3);
    cairo_restore(cr);
}

void draw_app_icon_full_bleed(cairo_t* cr, double size) {
    // Masks keep at least the circle of 80% of the size: the figures shrink into it.
    constexpr double k = 0.78;
    cairo_save(cr);
    cairo_scale(cr, size / box, size / box);
    cairo_rectangle(cr, 0, 0, box, box);
    cairo_clip(cr);
    night_scene(cr, {0, 0, box, box}, k);
    shield(cr, k);
    cairo_restore(cr);
}

}  // namespace assets
