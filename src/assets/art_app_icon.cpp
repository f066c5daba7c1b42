#include "assets/art_app_icon.h"

#include "assets/art_figures.h"
#include "assets/art_icons.h"
#include "assets/art_scenery.h"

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

}  // namespace

void draw_app_icon(cairo_t* cr, double size) {
    cairo_save(cr);
    cairo_scale(cr, size / box, size / box);
    drop_shadow(
        cr, [&] { tile_path(cr); }, 1.5, 0.35);

    // A night over the five lanes, the way every battle starts.
    cairo_save(cr);
    tile_path(cr);
    cairo_clip(cr);
    cairo_rectangle(cr, tile.x, tile.y, tile.w, horizon - tile.y);
    fill_stops(cr, tile.y, horizon, {{0, hex(0x0e1230)}, {0.65, palette::night_light}, {1, hex(0x7a4f8c)}});
    cairo_new_path(cr);
    night_stars(cr, {tile.x, tile.y, tile.w, horizon - tile.y - 12}, 12, 5);
    moon(cr, 77, 23, 8);
    lawn_lanes(cr, {tile.x, horizon, tile.w, tile.y + tile.h - horizon}, 5, 0.4);
    // A zombie walks up its lane towards the shield.
    zombie_figure(cr, 84, 84, 34, zombie_silhouette(hex(0x141a2e)));
    cairo_restore(cr);

    icon_lane_shield(cr, 50, 54, 64);

    tile_path(cr);
    stroke_ink(cr, 3);
    cairo_restore(cr);
}

}  // namespace assets
