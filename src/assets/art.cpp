/*
 * Draws a picture by name: draw_picture looks up the size the layout declares for it and the
 * function that paints it, then runs that function with cairo scaled so the declared box fills the
 * requested one. The painters work in declared units and are not told the size asked for. An
 * unknown name or an empty box draws nothing and reports no error.
 */
#include "assets/art.h"

#include <cairo.h>

#include <string_view>

#include "assets/art_backgrounds.h"
#include "assets/art_dialogs.h"
#include "assets/art_menus.h"
#include "layout/pictures.h"

namespace assets {

namespace {

using draw_fn = void (*)(cairo_t*, const picture_box&);

struct art_entry {
    std::string_view art;
    draw_fn draw;
};

// Searched from the top by exact name, so the first match wins. A name also needs a declaration
// that layout::find_picture can find, or draw_picture stops before it gets here.
constexpr art_entry drawings[] = {
    {"main_menu_bg", draw_main_menu_bg},
    {"btn_play", draw_btn_play},
    {"btn_delete", draw_btn_delete},
    {"btn_rate", draw_btn_rate},
    {"btn_fb", draw_btn_fb},
    {"level_select_bg", draw_level_select_bg},
    {"hud_gems", draw_hud_gems},
    {"hud_plus", draw_hud_plus},
    {"hud_exp", draw_hud_exp},
    {"hud_energy", draw_hud_energy},
    {"hud_level", draw_hud_level},
    {"btn_back", draw_btn_back},
    {"btn_army", draw_btn_army},
    {"btn_quests", draw_btn_quests},
    {"marker_new", draw_marker_new},
    {"marker_new_zombie", draw_marker_new_zombie},
    {"level_icon", draw_level_icon},
    {"dim", draw_dim},
    {"panel_level_locked", draw_panel_level_locked},
    {"btn_ok", draw_btn_ok},
    {"btn_refill", draw_btn_refill},
    {"tutorial_05_panel", draw_tutorial_05_panel},
    {"sponsor_panel", draw_sponsor_panel},
    {"facebook_panel", draw_facebook_panel},
    {"panel_shop", draw_panel_shop},
    {"btn_close", draw_btn_close},
    {"screen_bg", draw_screen_bg},
};

}  // namespace

void draw_picture(cairo_t* cr, const std::string& art, int variant, int frame, double w, double h) {
    const layout::picture_decl* decl = layout::find_picture(art);
    if (!decl || w <= 0 || h <= 0) return;
    for (const auto& entry : drawings) {
        if (entry.art != art) continue;
        // Each drawing is laid out for its declared box; other boxes get it stretched to fit.
        cairo_save(cr);
        // Clipped before scaling, so this rectangle is in the caller's units and a painter that
        // strays past its box leaves the surroundings alone.
        cairo_rectangle(cr, 0, 0, w, h);
        cairo_clip(cr);
        cairo_scale(cr, w / decl->w, h / decl->h);
        cairo_new_path(cr);
        // curves flattened to within a third of a pixel: invisible, and half the cost of the default
        cairo_set_tolerance(cr, 0.3);
        entry.draw(cr, {decl->w, decl->h, variant, frame});
        cairo_restore(cr);
        return;
    }
}

}  // namespace assets
