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

#include "assets/kit/art_text.h"
#include "assets/pictures/art_raster.h"
#include "layout/pictures.h"

namespace {

// Each default leaves a usable run. With no arguments, only the contact sheet is written, at one
// pixel per logical unit. An empty each_dir or mocks_dir switches that output off.
struct options {
    double scale = 1;
    std::string out = "art_sheet.png";
    std::string each_dir;
    std::string mocks_dir;
};

// Every option takes a value, so arguments are consumed in pairs and a lone trailing one is
// refused. An option given twice keeps its last value. False means the caller should print the
// usage line.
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
    // atof gives 0 for text that isn't a number, so this test rejects "--scale abc" as well as
    // zero and negative scales. The drawing code divides by scale and multiplies surface sizes by
    // it, so it relies on this.
    return o.scale > 0;
}

// Paints a rendered picture at (x, y) in logical units of a context scaled by scale.
void paint_at(cairo_t* cr, cairo_surface_t* pic, double x, double y, double scale) {
    // The save and restore pair keeps the translation, the inverse scale and the source surface
    // from leaking into whatever the caller draws next.
    cairo_save(cr);
    cairo_translate(cr, x, y);
    // The picture already holds output pixels, so the context's own scale has to be cancelled or
    // it would be applied twice. At scale 2, a picture placed at (280, 250) starts at pixel (560,
    // 500) and is copied one pixel to one. The translation comes first so that x and y stay in
    // logical units.
    cairo_scale(cr, 1 / scale, 1 / scale);
    cairo_set_source_surface(cr, pic, 0, 0);
    cairo_paint(cr);
    cairo_restore(cr);
}

// Looks a picture up by name, renders its frame 0 at the output scale and paints it. The scale
// must be the one already set on cr, because paint_at cancels exactly that factor. The rendered
// surface belongs to this function and is released after painting.
void place(cairo_t* cr, std::string_view art, int variant, double x, double y, double scale) {
    const layout::picture_decl* p = layout::find_picture(art);
    // An unknown name draws nothing and reports nothing, so a misspelt or renamed picture shows up
    // only as a gap in the mock-up.
    if (!p) return;
    cairo_surface_t* pic = assets::rasterise_picture(*p, variant, 0, scale);
    paint_at(cr, pic, x, y, scale);
    cairo_surface_destroy(pic);
}

// The variant and frame are named only when the picture has more than one, which keeps single
// pictures' labels short. A picture "a" with 3 variants, 1 frame and size 96 by 80 gives "a v2
// 96x80" for variant 2.
std::string label_of(const layout::picture_decl& p, int variant, int frame) {
    std::string s(p.art);
    if (p.variants > 1) s += " v" + std::to_string(variant);
    if (p.frames > 1) s += " f" + std::to_string(frame);
    char size[32];
    // %g drops trailing zeros, so a whole size prints as 96 and a fractional one as 96.5. The size
    // is in logical units and doesn't change with --scale.
    std::snprintf(size, sizeof size, "  %gx%g", p.w, p.h);
    return s + size;
}

// The two greys let transparent parts of a picture be told from painted ones. It covers the whole
// surface, so it has to run before any picture is drawn.
void checkerboard(cairo_t* cr, double w, double h) {
    cairo_set_source_rgb(cr, 0.78, 0.78, 0.8);
    cairo_paint(cr);
    cairo_set_source_rgb(cr, 0.7, 0.7, 0.73);
    // Odd rows start 16 units in and squares repeat every 32, which makes the pattern alternate.
    // At y = 16 the first square is at x = 16, at y = 32 it is back at 0. Squares that run past
    // the right or bottom edge are clipped by the surface.
    for (double y = 0; y < h; y += 16)
        for (double x = std::fmod(y / 16, 2) * 16; x < w; x += 32) cairo_rectangle(cr, x, y, 16, 16);
    // All the squares form one path filled in a single call, which also clears the path before the
    // first picture's frame is stroked.
    cairo_fill(cr);
}

// The surface stays the caller's to destroy, whether or not the write succeeds. Cairo hands back
// an error surface instead of null when creation fails, and writing such a surface fails too, so
// creation errors are reported here as well.
bool write_png(cairo_surface_t* s, const std::string& path) {
    if (cairo_surface_write_to_png(s, path.c_str()) != CAIRO_STATUS_SUCCESS) {
        std::fprintf(stderr, "art_sheet: cannot write %s\n", path.c_str());
        return false;
    }
    return true;
}

// Lays pictures out left to right in rows, with the same placement code in both passes. Anything
// that changes x, y or row_h must stay outside the drawing branches, or the measured height would
// no longer match what is drawn.
bool contact_sheet(const options& o) {
    constexpr double sheet_w = 1720, pad = 14, label_h = 20;
    // first pass measures the height, second draws
    double height = 0;
    for (int pass = 0; pass < 2; ++pass) {
        cairo_surface_t* sheet = nullptr;
        cairo_t* cr = nullptr;
        if (pass == 1) {
            // The height is known only now, from pass 0. The layout stays in logical units and
            // only the surface grows: at scale 1.5 the sheet is 2580 pixels wide.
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
                    // A picture may reach x = 1706 and no further. When it would pass that, the
                    // row closes and the next one starts below the tallest cell of the row just
                    // ended.
                    if (x + p.w > sheet_w - pad) {
                        x = pad;
                        y += row_h + pad;
                        row_h = 0;
                    }
                    if (cr) {
                        cairo_surface_t* pic = assets::rasterise_picture(p, v, f, o.scale);
                        paint_at(cr, pic, x, y, o.scale);
                        // This saves the bare picture, without checkerboard, frame or label. Names
                        // carry the variant and frame even when there is only one, so files of the
                        // same art don't overwrite each other. The folder isn't created here and
                        // has to exist.
                        if (!o.each_dir.empty())
                            write_png(pic, o.each_dir + "/" + std::string(p.art) + "_" + std::to_string(v) +
                                               "_" + std::to_string(f) + ".png");
                        cairo_surface_destroy(pic);
                        // The outline is centred half a unit outside the picture, so a line one
                        // unit wide covers x - 1 to x on the left and leaves the picture's own
                        // edge pixels visible.
                        cairo_rectangle(cr, x - 0.5, y - 0.5, p.w + 1, p.h + 1);
                        cairo_set_source_rgba(cr, 0.2, 0.2, 0.3, 0.5);
                        cairo_set_line_width(cr, 1);
                        cairo_stroke(cr);
                        cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL,
                                               CAIRO_FONT_WEIGHT_NORMAL);
                        cairo_set_font_size(cr, 12);
                        cairo_set_source_rgb(cr, 0.1, 0.1, 0.15);
                        // The text baseline sits 14 units under the picture, inside the 20 that
                        // label_h reserves, which leaves 6 for descenders.
                        cairo_move_to(cr, x, y + p.h + 14);
                        cairo_show_text(cr, label_of(p, v, f).c_str());
                    }
                    // A cell is at least 150 wide so that labels under small pictures have room. A
                    // 60 wide picture at x = 14 puts the next one at 14 + 150 + 14 = 178.
                    x += std::max(p.w, 150.0) + pad;
                    row_h = std::max(row_h, p.h + label_h);
                }
        // Adds the last row, which no wrap has closed, and the bottom margin. Pass 0 leaves this
        // value for pass 1 to size the surface.
        height = y + row_h + pad;
        if (cr) {
            cairo_destroy(cr);
            const bool ok = write_png(sheet, o.out);
            cairo_surface_destroy(sheet);
            return ok;
        }
    }
    // Pass 1 returns from inside the loop, so this line only satisfies the return type.
    return false;
}

// Words the game itself writes on top of pictures, for the mock-ups only.
void game_text(cairo_t* cr, std::string_view text, double x, double y, double size,
               assets::align anchor = assets::align::centre) {
    assets::draw_text(cr, text, x, y, {.size = size, .anchor = anchor});
}

// Dark ink words the game writes on parchment.
void ink_words(cairo_t* cr, std::string_view text, double x, double y, double size,
               assets::align anchor = assets::align::centre) {
    assets::draw_text(cr, text, x, y, {.size = size, .fill = {0.106, 0.106, 0.184}, .outline = 0, .shadow = 0,
                                       .anchor = anchor});
}

// The mock-up functions use a logical canvas of 800 by 480 and paint in call order, so backgrounds
// come first and anything later covers what is already there. The s they receive is the scale
// already set on cr, passed on so place can render at that resolution.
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
        // Ten icons in two rows of five, 142 apart. Index 7 lands in column 2 of the second row,
        // at x = 75 + 2 * 142 = 359 and y = 280.
        const double x = 75 + (i % 5) * 142, y = i < 5 ? 140 : 280;
        place(cr, "level_icon", variants[i], x, y, s);
        game_text(cr, std::to_string(i + 1), x + 56, y + 46, 40);
        // Only index 4 has variant 4 in the table, so one icon gets the extra line and the marker.
        // Both follow from the variant, so changing the table moves them along.
        if (variants[i] == 4) {
            game_text(cr, "Lv. 3", x + 56, y + 92, 14);
            place(cr, "marker_new", 1, x + 50, y - 10, s);
        }
    }
    // Same x as the eighth icon and 10 units above its top, so it has to be moved by hand if the
    // grid changes.
    place(cr, "marker_new_zombie", 1, 75 + 142 * 2, 270, s);
    place(cr, "btn_army", 1, 20, 408, s);
    place(cr, "btn_quests", 1, 610, 408, s);
}

// Reuses a whole screen as the backdrop, then dims it, then adds the dialog. Sums such as 160 + 70
// are the panel's origin plus an offset inside the panel, so moving the panel means changing the
// first term everywhere.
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

void mock_army(cairo_t* cr, double s) {
    place(cr, "army_bg", 1, 0, 0, s);
    place(cr, "btn_back", 1, 10, 4, s);
    place(cr, "hud_exp", 1, 190, 10, s);
    game_text(cr, "40/90", 286, 32, 18);
    place(cr, "hud_gems", 1, 596, 10, s);
    place(cr, "hud_plus", 1, 734, 12, s);
    game_text(cr, "120", 680, 32, 19);
    // The page's origin. Everything placed on the page adds px and py, so the page and its
    // contents move together, while the top bar above keeps absolute positions.
    const double px = 40, py = 68;
    place(cr, "army_page", 1, px, py, s);
    const int levels[3] = {1, 0, 5};
    const char* prices[3] = {"100 gems", "50 gems", "MAX"};
    const double rows[3] = {40, 132, 224};
    // levels, prices and rows are parallel arrays, one entry per upgrade row. For i = 1 the bar
    // uses variant 0 and sits at (370, 226), from 68 + 132 + 26.
    for (int i = 0; i < 3; ++i) {
        place(cr, "upgrade_bar", levels[i], px + 330, py + rows[i] + 26, s);
        ink_words(cr, prices[i], px + 445, py + rows[i] + 70, 17);
        place(cr, "btn_plus", 1, px + 590, py + rows[i] + 14, s);
    }
    place(cr, "arrow_left", 2, px + 8, py + 150, s);
    place(cr, "arrow_right", 1, px + 656, py + 150, s);
}

void mock_army_tutorial(cairo_t* cr, double s) {
    mock_army(cr, s);
    place(cr, "dim", 1, 0, 0, s);
    place(cr, "tutorial_03_panel", 2, 140, 35, s);
    assets::draw_paragraph(cr, "Tap + to raise a soldier's health, range or damage.", 400, 35 + 255, 440,
                           {.size = 20, .fill = {0.106, 0.106, 0.184}, .outline = 0, .shadow = 0}, 26);
    place(cr, "btn_tutorial_next", 1, 140 + 370, 35 + 330, s);
}

void mock_quests(cairo_t* cr, double s) {
    place(cr, "quests_bg", 1, 0, 0, s);
    // Shifts the board, its cards, the arrows and the back button together. The top bar pieces and
    // the tutorial picture don't use it.
    const double by = 15;
    place(cr, "quest_board", 2, 0, by, s);
    place(cr, "btn_back", 1, 10, by - 11, s);
    place(cr, "arrow_up", 1, 712, by + 92, s);
    place(cr, "arrow_down", 1, 712, by + 318, s);
    place(cr, "hud_level", 1, 84, 10, s);
    game_text(cr, "Lv.4", 155, 32, 19);
    place(cr, "hud_exp", 1, 190, 10, s);
    game_text(cr, "40/90", 286, 32, 18);
    place(cr, "hud_energy", 1, 350, 10, s);
    game_text(cr, "7/10", 438, 32, 19);
    place(cr, "hud_gems", 1, 596, 10, s);
    game_text(cr, "120", 680, 32, 19);
    const int zombies[4] = {9, 11, 12, 14};
    for (int i = 0; i < 4; ++i) {
        const int q = 5 + i;
        const bool won = i < 2;
        // Cards are 88 apart, with tops at 85, 173, 261 and 349.
        const double x = 130, y = by + 70 + i * 88;
        place(cr, "quest_card", won ? 2 : 1, x, y, s);
        ink_words(cr, "Quest " + std::to_string(q), x + 80, y + 24, 22, assets::align::left);
        assets::draw_text(cr, std::to_string(zombies[i]) + " zombies", x + 80, y + 55,
                          {.size = 16, .fill = {0.54, 0.35, 0.2}, .outline = 0, .shadow = 0,
                           .anchor = assets::align::left});
        // The first two cards, quests 5 and 6, stop here, so reward and count appear only on the
        // others. Quest 7 shows 50 + 25 * 7 = 225 exp.
        if (won) continue;
        ink_words(cr, "Reward: " + std::to_string(50 + 25 * q) + " exp", x + 374, y + 39, 18);
        game_text(cr, "1", x + 512, y + 39, 22);
    }
    place(cr, "tutorial_01", 1, 180, 414, s);
}

void mock_quest_deny(cairo_t* cr, double s) {
    mock_quests(cr, s);
    place(cr, "dim", 1, 0, 0, s);
    place(cr, "panel_quest_deny", 1, 160, 15, s);
    place(cr, "btn_ok", 1, 160 + 70, 15 + 302, s);
    place(cr, "btn_refill", 1, 160 + 260, 15 + 302, s);
}

void mock_quest_locked(cairo_t* cr, double s) {
    mock_quests(cr, s);
    place(cr, "dim", 1, 0, 0, s);
    place(cr, "panel_quest_deny", 2, 160, 15, s);
    place(cr, "btn_ok", 1, 160 + 165, 15 + 302, s);
}

// A shop dialog's panel and its close button, resting over the dimmed screen.
void shop_panel(cairo_t* cr, double s, const char* panel) {
    place(cr, "dim", 1, 0, 0, s);
    place(cr, panel, 1, 160, 15, s);
    place(cr, "btn_close", 1, 160 + 414, 15 + 10, s);
}

void mock_shop_coins(cairo_t* cr, double s) {
    place(cr, "battle_bg", 1, 0, 0, s);
    shop_panel(cr, s, "panel_shop_coins");
    ink_words(cr, "You have 40", 160 + 240, 15 + 252, 24);
    place(cr, "btn_trade_20", 1, 160 + 145, 15 + 310, s);
}

void mock_shop_gems(cairo_t* cr, double s) {
    mock_army(cr, s);
    shop_panel(cr, s, "panel_shop_gems");
    ink_words(cr, "40", 160 + 244, 15 + 252, 24, assets::align::left);
    place(cr, "btn_trade_20", 1, 160 + 40, 15 + 310, s);
    place(cr, "btn_rate_reward", 1, 160 + 250, 15 + 310, s);
}

// Shows the same panel as mock_shop_gems with variant 2 of the reward button and a balance of 0,
// over a different backdrop.
void mock_shop_gems_rated(cairo_t* cr, double s) {
    mock_level_select(cr, s);
    shop_panel(cr, s, "panel_shop_gems");
    ink_words(cr, "0", 160 + 244, 15 + 252, 24, assets::align::left);
    place(cr, "btn_trade_20", 1, 160 + 40, 15 + 310, s);
    place(cr, "btn_rate_reward", 2, 160 + 250, 15 + 310, s);
}

void mock_shop_refill(cairo_t* cr, double s) {
    mock_quests(cr, s);
    shop_panel(cr, s, "panel_shop_refill");
    ink_words(cr, "120", 160 + 244, 15 + 252, 24, assets::align::left);
    place(cr, "btn_trade_35", 1, 160 + 145, 15 + 310, s);
}

void mock_cash(cairo_t* cr, double s) {
    mock_level_select(cr, s);
    place(cr, "dim", 1, 0, 0, s);
    place(cr, "panel_cash", 1, 160, 15, s);
    assets::draw_paragraph(cr, "You need more cash for this trade. Cash buys battle money, gems and energy.",
                           400, 15 + 166, 390, {.size = 21, .fill = {0.106, 0.106, 0.184}, .outline = 0, .shadow = 0},
                           28);
    place(cr, "cash_emblem", 1, 160 + 165, 15 + 250, s);
    place(cr, "btn_ok", 1, 160 + 165, 15 + 340, s);
}

// Draws each table row onto a fresh surface, so no state carries over between screens. A new
// mock-up is written only once it has a row here, and the name becomes the file name.
bool mocks(const options& o) {
    const struct {
        const char* name;
        void (*draw)(cairo_t*, double);
    } screens[] = {{"mock_main_menu", mock_main_menu},
                   {"mock_level_select", mock_level_select},
                   {"mock_dialog", mock_dialog},
                   {"mock_sponsor", mock_sponsor},
                   {"mock_army", mock_army},
                   {"mock_army_tutorial", mock_army_tutorial},
                   {"mock_quests", mock_quests},
                   {"mock_quest_deny", mock_quest_deny},
                   {"mock_quest_locked", mock_quest_locked},
                   {"mock_shop_coins", mock_shop_coins},
                   {"mock_shop_gems", mock_shop_gems},
                   {"mock_shop_gems_rated", mock_shop_gems_rated},
                   {"mock_shop_refill", mock_shop_refill},
                   {"mock_cash", mock_cash}};
    bool ok = true;
    for (const auto& screen : screens) {
        cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, static_cast<int>(800 * o.scale),
                                                        static_cast<int>(480 * o.scale));
        cairo_t* cr = cairo_create(s);
        cairo_scale(cr, o.scale, o.scale);
        screen.draw(cr, o.scale);
        cairo_destroy(cr);
        // The write stands left of && so that it runs even after an earlier failure; one bad file
        // doesn't stop the rest, but still makes the result false.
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
    // The mock-ups are attempted even when the contact sheet failed, again because the call comes
    // first. The exit code is 1 if either failed, and 2 is kept for bad arguments.
    if (!o.mocks_dir.empty()) ok = mocks(o) && ok;
    return ok ? 0 : 1;
}
