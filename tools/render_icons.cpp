// Renders the game's desktop icon as PNGs in a hicolor theme tree:
//
//   render_icons OUT_DIR NAME SIZE...   writes OUT_DIR/SIZExSIZE/apps/NAME.png for every size
#include <cairo.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "assets/art_app_icon.h"

namespace {

bool render(const std::filesystem::path& file, int px) {
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, px, px);
    cairo_t* cr = cairo_create(s);
    assets::draw_app_icon(cr, px);
    cairo_destroy(cr);
    const bool ok = cairo_surface_write_to_png(s, file.c_str()) == CAIRO_STATUS_SUCCESS;
    cairo_surface_destroy(s);
    if (!ok) std::fprintf(stderr, "render_icons: cannot write %s\n", file.c_str());
    return ok;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 4) {
        std::fprintf(stderr, "usage: render_icons OUT_DIR NAME SIZE...\n");
        return 2;
    }
    const std::filesystem::path out = argv[1];
    const std::string name = argv[2];
    for (int i = 3; i < argc; ++i) {
        const int px = std::atoi(argv[i]);
        if (px < 16 || px > 1024) {
            std::fprintf(stderr, "render_icons: no icon size %s\n", argv[i]);
            return 2;
        }
        const auto dir = out / (std::to_string(px) + "x" + std::to_string(px)) / "apps";
        std::error_code ec;
        std::filesystem::create_directories(dir, ec);
        if (!render(dir / (name + ".png"), px)) return 1;
    }
    return 0;
}
