// Renders the game's icon from its own art:
//
//   render_icons OUT_DIR NAME SIZE...   the desktop's: OUT_DIR/SIZExSIZE/apps/NAME.png for every size
//   render_icons --web OUT_DIR          the web page's: icon-192.png, icon-512.png (the tile),
//                                       icon-maskable-512.png and apple-touch-icon.png (180 px,
//                                       painted to the edges), favicon.ico (16, 32 and 48 px)
#include <cairo.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "assets/pictures/art_app_icon.h"

namespace {

using bytes = std::vector<unsigned char>;
using drawing = void (*)(cairo_t*, double);

// Draws onto a transparent square px on a side and returns the encoded PNG in memory, so the same
// bytes can go to a file of their own or into ico_of. An empty result means encoding failed.
bytes render_png(drawing draw, int px) {
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, px, px);
    cairo_t* cr = cairo_create(s);
    draw(cr, px);
    cairo_destroy(cr);
    bytes out;
    // Cairo calls this once per chunk, so it appends. It captures nothing because cairo takes a
    // plain C function pointer; the vector arrives through the closure argument instead.
    auto append = [](void* to, const unsigned char* data, unsigned int length) {
        auto* b = static_cast<bytes*>(to);
        b->insert(b->end(), data, data + length);
        return CAIRO_STATUS_SUCCESS;
    };
    // Chunks may have been appended before the failure, so they are dropped to keep empty as the
    // one failure signal.
    if (cairo_surface_write_to_png_stream(s, append, &out) != CAIRO_STATUS_SUCCESS) out.clear();
    cairo_surface_destroy(s);
    return out;
}

bool write(const std::filesystem::path& file, const bytes& data) {
    std::ofstream f(file, std::ios::binary);
    f.write(reinterpret_cast<const char*>(data.data()), static_cast<std::streamsize>(data.size()));
    // Closing before the test flushes the buffer, so a disk that fills up at the last moment is
    // still noticed.
    f.close();
    // Empty data is render_png's failure signal and counts as an error here, even if the file
    // itself opened.
    if (data.empty() || !f) {
        std::fprintf(stderr, "render_icons: cannot write %s\n", file.c_str());
        return false;
    }
    return true;
}

// An icon file holding PNG images, which every browser reads.
bytes ico_of(const std::vector<std::pair<int, bytes>>& images) {
    bytes out;
    // The format is little-endian, so the low byte goes first whatever the host's byte order.
    auto u16 = [&](unsigned v) {
        out.push_back(v & 0xff);
        out.push_back((v >> 8) & 0xff);
    };
    auto u32 = [&](std::uint32_t v) {
        u16(v & 0xffff);
        u16(v >> 16);
    };
    u16(0);
    u16(1);  // an icon
    u16(static_cast<unsigned>(images.size()));
    // Image data starts after the 6 byte header and one 16 byte entry per image. Three images put
    // the first at 54; if that one is 900 bytes long, the second starts at 954.
    std::uint32_t offset = 6 + 16 * static_cast<std::uint32_t>(images.size());
    for (auto& [px, png] : images) {
        // Width and height have one byte each, so sizes up to 255 are stored as they are, and 256
        // becomes 0, which the format reads as 256.
        out.push_back(static_cast<unsigned char>(px));
        out.push_back(static_cast<unsigned char>(px));
        u16(0);   // no palette
        u16(1);   // planes
        u16(32);  // bits a pixel
        u32(static_cast<std::uint32_t>(png.size()));
        u32(offset);
        offset += static_cast<std::uint32_t>(png.size());
    }
    // The data must follow in the same order as the entries, since the offsets were added up in
    // that order.
    for (auto& image : images) out.insert(out.end(), image.second.begin(), image.second.end());
    return out;
}

bool render_web(const std::filesystem::path& out) {
    std::error_code ec;
    // The error code isn't examined, because a folder that couldn't be made shows up as a failed
    // write below.
    std::filesystem::create_directories(out, ec);
    const std::vector<std::pair<int, bytes>> favicons = {{16, render_png(assets::draw_app_icon, 16)},
                                                         {32, render_png(assets::draw_app_icon, 32)},
                                                         {48, render_png(assets::draw_app_icon, 48)}};
    // The && chain stops at the first failed write, so later files are neither rendered nor
    // written.
    return write(out / "icon-192.png", render_png(assets::draw_app_icon, 192)) &&
           write(out / "icon-512.png", render_png(assets::draw_app_icon, 512)) &&
           write(out / "icon-maskable-512.png", render_png(assets::draw_app_icon_full_bleed, 512)) &&
           write(out / "apple-touch-icon.png", render_png(assets::draw_app_icon_full_bleed, 180)) &&
           write(out / "favicon.ico", ico_of(favicons));
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 3 && std::string(argv[1]) == "--web") return render_web(argv[2]) ? 0 : 1;
    if (argc < 4) {
        std::fprintf(stderr, "usage: render_icons OUT_DIR NAME SIZE... | render_icons --web OUT_DIR\n");
        return 2;
    }
    const std::filesystem::path out = argv[1];
    const std::string name = argv[2];
    for (int i = 3; i < argc; ++i) {
        const int px = std::atoi(argv[i]);
        // atoi gives 0 for text, so this also catches arguments that aren't numbers. Sizes are
        // handled one by one, so icons before a bad size are already written.
        if (px < 16 || px > 1024) {
            std::fprintf(stderr, "render_icons: no icon size %s\n", argv[i]);
            return 2;
        }
        const auto dir = out / (std::to_string(px) + "x" + std::to_string(px)) / "apps";
        std::error_code ec;
        std::filesystem::create_directories(dir, ec);
        if (!write(dir / (name + ".png"), render_png(assets::draw_app_icon, px))) return 1;
    }
    return 0;
}
