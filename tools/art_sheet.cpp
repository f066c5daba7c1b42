// Renders every picture onto one labelled contact sheet, optionally one PNG per picture and a few
// screen mock-ups, so the art can be judged at a chosen output scale.
//
//   art_sheet [--scale S] [--out sheet.png] [--each DIR] [--mocks DIR]
#include <cairo.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "assets/art_raster.h"
#include "assets/art_text.h"
#include "layout/pictures.h"

namespace {

struct options {
    double scale = 1;
    std::string out = "art_sheet.png";
    std::string each_dir;
    std::string mocks_dir;
};

bool parse(int argc, char** argv, options& o) {
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (i + 1 >= argc) return false;
        const char* value = argv[++i];
        if (arg == "--scale")
            o.scale = std::atof(value);
        else if (arg == "--out")
            o.out = value;
        else if (arg == "--each")
            o.each_dir = value;
        else if (arg == "--mocks")
            o.mocks_dir = value;
        else
            return false;
    }
    return o.scale > 0;
}

// Paints a rendered picture at (x, y) in logical units of a context scaled by scale.
void paint_at(cairo_t* cr, cairo_surface_t* pic, double x, double y, double scale) {
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_scale(cr, 1 / scale, 1 / scale);
    cairo_set_source_surface(cr, pic, 0, 0);
    cairo_paint(cr);
    cairo_restore(cr);
}

void place(cairo_t* cr, std::string_view art, int variant, double x, double y, double scale) {
    const layout::picture_decl* p = layout::find_picture(art);
    if (!p) return;
    cairo_surface_t* pic = assets::rasterise_picture(*p, variant, 0, scale);
    paint_at(cr, pic, x, y, scale);
    cairo_surface_destroy(pic);
}

std::string label_of(const layout::picture_decl& p, int variant, int frame) {
    std::string s(p.art);
    if (p.variants > 1) s += " v" + std::to_string(variant);
    if (p.frames > 1) s += " f" + std::to_string(frame);
    char size[32];
    std::snprintf(size, sizeof size, "  %gx%g", p.w, p.h);
    return s + size;
}

void checkerboard(cairo_t* cr, double w, double h) {
    cairo_set_source_rgb(cr, 0.78, 0.78, 0.8);
    cairo_paint(cr);
    cairo_set_source_rgb(cr, 0.7, 0.7, 0.73);
    for (double y = 0; y < h; y += 16)
        for (double x = std::fmod(y / 16, 2) * 16; x < w; x += 32) cairo_rectangle(cr, x, y, 16, 16);
    cairo_fill(cr);
}

bool write_png(cairo_surface_t* s, const std::string& path) {
    if (cairo_surface_write_to_png(s, path.c_str()) != CAIRO_STATUS_SUCCESS) {
        std::fprintf(stderr, "art_sheet: cannot write %s\n", path.c_str());
        return false;
    }
    return true;
}

bool contact_sheet(const options& o) {
    constexpr double sheet_w = 1720, pad = 14, label_h = 20;
    // first pass measures the height, second draws
    double height = 0;
    for (int pass = 0; pass < 2; ++pass) {
        cairo_surface_t* sheet = nullptr;
        cairo_t* cr = nullptr;
        if (pass == 1) {
            sheet = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, static_cast<int>(sheet_w * o.scale),
                                               static_cast<int>(height * o.scale));
            cr = cairo_create(sheet);
            cairo_scale(cr, o.scale, o.scale);
            checkerboard(cr, sheet_w, height);
        }
        double x = pad, y = pad, row_h = 0;
        for (const auto& p : layout::all_pictures())
            for (int v = p.first; v <= p.variants; ++v)
                for (int f = 0; f < p.frames; ++f) {
                    if (x + p.w > sheet_w - pad) {
                        x = pad;
                        y += row_h + pad;
                        row_h = 0;
                    }
                    if (cr) {
                        cairo_surface_t* pic = assets::rasterise_picture(p, v, f, o.scale);
                        paint_at(cr, pic, x, y, o.scale);
                        if (!o.each_dir.empty())
                            write_png(pic, o.each_dir + "/" + std::string(p.art) + "_" + std::to_string(v) +
                                               "_" + std::to_string(f) + ".png");
                        cairo_surface_destroy(pic);
                        cairo_rectangle(cr, x - 0.5, y - 0.5, p.w + 1, p.h + 1);
                        cairo_set_source_rgba(cr, 0.2, 0.2, 0.3, 0.5);
                        cairo_set_line_width(cr, 1);
                        cairo_stroke(cr);
                        cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL,
                                               CAIRO_FONT_WEIGHT_NORMAL);
                        cairo_set_font_size(cr, 12);
                        cairo_set_source_rgb(cr, 0.1, 0.1, 0.15);
                        cairo_move_to(cr, x, y + p.h + 14);
                        cairo_show_text(cr, label_of(p, v, f).c_str());
                    }
                    x += std::max(p.w, 150.0) + pad;
                    row_h = std::max(row_h, p.h + label_h);
                }
        height = y + row_h + pad;
        if (cr) {
            cairo_destroy(cr);
            const bool ok = write_png(sheet, o.out);
            cairo_surface_destroy(sheet);
            return ok;
        }
    }
    return false;
}

// Words the game itself writes on top of pictures, for the mock-ups only.
void game_text(cairo_t* cr, std::string_view text, double x, double y, double size,
               assets::align anchor = assets::align::centre) {
    assets::draw_text(cr, text, x, y, {.size = size, .anchor = anchor});
}

void mock_main_menu(cairo_t* cr, double s) {
    place(cr, "main_menu_bg", 1, 0, 0, s);
    place(cr, "btn_play", 1, 280, 250, s);
    place(cr, "btn_delete", 1, 20, 410, s);
    place(cr, "btn_fb", 1, 570, 410, s);
    place(cr, "btn_rate", 1, 630, 410, s);
}

void mock_level_select(cairo_t* cr, double s) {
    place(cr, "level_select_bg", 1, 0, 0, s);
    place(cr, "btn_back", 1, 8, 4, s);
    place(cr, "hud_level", 1, 84, 10, s);
    game_text(cr, "7", 150, 32, 22);
    place(cr, "hud_exp", 1, 190, 10, s);
    game_text(cr, "1250", 275, 32, 20);
    place(cr, "hud_gems", 1, 352, 10, s);
    game_text(cr, "48", 427, 32, 20);
    place(cr, "hud_plus", 1, 484, 12, s);
    place(cr, "hud_energy", 1, 540, 10, s);
    game_text(cr, "8/10", 620, 32, 20);
    place(cr, "hud_plus", 1, 684, 12, s);
    const int variants[10] = {3, 2, 3, 1, 4, 5, 5, 5, 5, 5};
    for (int i = 0; i < 10; ++i) {
        const double x = 75 + (i % 5) * 142, y = i < 5 ? 140 : 280;
        place(cr, "level_icon", variants[i], x, y, s);
        game_text(cr, std::to_string(i + 1), x + 56, y + 46, 40);
        if (variants[i] == 4) {
            game_text(cr, "Lv. 3", x + 56, y + 92, 14);
            place(cr, "marker_new", 1, x + 50, y - 10, s);
        }
    }
    place(cr, "marker_new_zombie", 1, 75 + 142 * 2, 270, s);
    place(cr, "btn_army", 1, 20, 408, s);
    place(cr, "btn_quests", 1, 610, 408, s);
}

void mock_dialog(cairo_t* cr, double s) {
    mock_level_select(cr, s);
    place(cr, "dim", 1, 0, 0, s);
    place(cr, "panel_level_locked", 2, 160, 15, s);
    place(cr, "btn_ok", 1, 160 + 70, 15 + 306, s);
    place(cr, "btn_refill", 1, 160 + 260, 15 + 306, s);
}

void mock_sponsor(cairo_t* cr, double s) {
    mock_main_menu(cr, s);
    place(cr, "dim", 1, 0, 0, s);
    place(cr, "sponsor_panel", 3, 140, 15, s);
    place(cr, "btn_rate", 1, 140 + 185, 15 + 330, s);
}

bool mocks(const options& o) {
    const struct {
        const char* name;
        void (*draw)(cairo_t*, double);
    } screens[] = {{"mock_main_menu", mock_main_menu},
                   {"mock_level_select", mock_level_select},
                   {"mock_dialog", mock_dialog},
                   {"mock_sponsor", mock_sponsor}};
    bool ok = true;
    for (const auto& screen : screens) {
        cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, static_cast<int>(800 * o.scale),
                                                        static_cast<int>(480 * o.scale));
        cairo_t* cr = cairo_create(s);
        cairo_scale(cr, o.scale, o.scale);
        screen.draw(cr, o.scale);
        cairo_destroy(cr);
        ok = write_png(s, o.mocks_dir + "/" + screen.name + ".png") && ok;
        cairo_surface_destroy(s);
    }
    return ok;
}

}  // namespace

int main(int argc, char** argv) {
    options o;
    if (!parse(argc, argv, o)) {
        std::fprintf(stderr, "usage: art_sheet [--scale S] [--out sheet.png] [--each DIR] [--mocks DIR]\n");
        return 2;
    }
    bool ok = contact_sheet(o);
    if (!o.mocks_dir.empty()) ok = mocks(o) && ok;
    return ok ? 0 : 1;
}
