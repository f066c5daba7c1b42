/*
 * Turns a picture's name into strokes on a cairo context. A constant table pairs names with
 * drawing functions from the battle, menu and unit art, and draw_picture looks a name up twice: in
 * the layout declarations for its size, then in the table for its function. The function works in
 * declared units while clip and scale fit its output to the requested box, so a picture needs both
 * a declaration and a table entry to appear. rasterise_picture may run this code on several
 * threads at once for one big picture, each with its own context, so a drawing must not write to
 * state shared between calls.
 */
#include "assets/pictures/art.h"

#include <cairo.h>

#include <string_view>

#include "assets/battle/art_battle_pace.h"
#include "assets/battle/art_battle_panels.h"
#include "assets/battle/art_battlefield.h"
#include "assets/battle/art_hints.h"
#include "assets/menus/art_army.h"
#include "assets/menus/art_backgrounds.h"
#include "assets/menus/art_dialogs.h"
#include "assets/menus/art_field_guide.h"
#include "assets/menus/art_menus.h"
#include "assets/menus/art_quests.h"
#include "assets/menus/art_shops.h"
#include "assets/units/art_units.h"
#include "layout/pictures.h"

namespace assets {

namespace {

using draw_fn = void (*)(cairo_t*, const picture_box&);

// One row of the lookup table. Both members are plain constant values, which lets the whole table
// be built at compile time and read from several threads without a lock.
struct art_entry {
    // Views a string literal, which lives for the whole run; a view of a temporary string would
    // dangle.
    std::string_view art;
    draw_fn draw;
};

// The name must equal the one passed to draw_picture exactly, including case. The search runs from
// the top and stops at the first match, so a second row with the same name would never be reached.
// Two names may share a function: btn_menu and btn_menu_wide both use draw_btn_menu, which gets
// the box declared for whichever name was asked for.
constexpr art_entry drawings[] = {
    {"main_menu_bg", draw_main_menu_bg},
    {"btn_play", draw_btn_play},
    {"btn_delete", draw_btn_delete},
    {"btn_rate", draw_btn_rate},
    {"btn_fb", draw_btn_fb},
    {"btn_music", draw_btn_music},
    {"btn_effects", draw_btn_effects},
    {"btn_settings", draw_btn_settings},
    {"btn_relaxed_switch", draw_btn_relaxed_switch},
    {"btn_full_screen", draw_btn_full_screen},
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
    {"btn_close", draw_btn_close},
    {"panel_delete_confirm", draw_panel_delete_confirm},
    {"btn_keep", draw_btn_keep},
    {"btn_confirm_delete", draw_btn_confirm_delete},
    {"save_notice_banner", draw_save_notice_banner},
    {"turn_phone", draw_turn_phone},
    {"battle_bg", draw_battle_bg},
    {"field_cell", draw_field_cell},
    {"slot_bar", draw_slot_bar},
    {"card_soldier_1", draw_card_soldier_1},
    {"card_soldier_2", draw_card_soldier_2},
    {"card_soldier_3", draw_card_soldier_3},
    {"card_soldier_4", draw_card_soldier_4},
    {"card_soldier_5", draw_card_soldier_5},
    {"card_soldier_6", draw_card_soldier_6},
    {"card_soldier_7", draw_card_soldier_7},
    {"btn_slot_page", draw_btn_slot_page},
    {"card_cover", draw_card_cover},
    {"cover_gauge", draw_cover_gauge},
    {"error_mark", draw_error_mark},
    {"hint_card", draw_hint_card},
    {"hint_cell", draw_hint_cell},
    {"hint_bar", draw_hint_bar},
    {"cell_free", draw_cell_free},
    {"reach_band", draw_reach_band},
    {"battle_hud", draw_battle_hud},
    {"lives", draw_lives},
    {"btn_add_money", draw_btn_add_money},
    {"btn_pause", draw_btn_pause},
    {"btn_speed", draw_btn_speed},
    {"progress_bar", draw_progress_bar},
    {"progress_fill", draw_progress_fill},
    {"progress_flag", draw_progress_flag},
    {"last_zombies_banner", draw_last_zombies_banner},
    {"panel_field_guide", draw_panel_field_guide},
    {"btn_guide", draw_btn_guide},
    {"guide_unknown", draw_guide_unknown},
    {"level_sends", draw_level_sends},
    {"panel_battle", draw_panel_battle},
    {"panel_level_done", draw_panel_level_done},
    {"panel_game_over", draw_panel_game_over},
    {"panel_unlocked", draw_panel_unlocked},
    {"panel_reward", draw_panel_reward},
    {"stars", draw_stars},
    {"btn_continue", draw_btn_continue},
    {"btn_menu", draw_btn_menu},
    {"btn_menu_wide", draw_btn_menu},
    {"btn_gold", draw_btn_gold},
    {"btn_restart", draw_btn_restart},
    {"btn_replay", draw_btn_replay},
    {"btn_relaxed", draw_btn_relaxed},
    {"btn_next_level", draw_btn_next_level},
    {"tutorial_02_panel", draw_tutorial_02_panel},
    {"tutorial_04_panel", draw_tutorial_04_panel},
    {"btn_tutorial_next", draw_btn_tutorial_next},
    {"zombie_01", draw_zombie_01},
    {"zombie_02", draw_zombie_02},
    {"soldier_01", draw_soldier_01},
    {"soldier_03", draw_soldier_03},
    {"soldier_04", draw_soldier_04},
    {"soldier_06", draw_soldier_06},
    {"bomb_02", draw_bomb_02},
    {"bomb_05", draw_bomb_05},
    {"blast_area", draw_blast_area},
    {"money_maker", draw_money_maker},
    {"bullet_01", draw_bullet_01},
    {"bullet_02", draw_bullet_02},
    {"bullet_03", draw_bullet_03},
    {"money_pickup", draw_money_pickup},
    {"gem_pickup", draw_gem_pickup},
    {"explosion", draw_explosion},
    {"impact", draw_impact},
    {"gem_indicator", draw_gem_indicator},
    {"army_bg", draw_army_bg},
    {"army_page", draw_army_page},
    {"upgrade_bar", draw_upgrade_bar},
    {"upgrade_fill", draw_upgrade_fill},
    {"btn_plus", draw_btn_plus},
    {"arrow_left", draw_arrow_left},
    {"arrow_right", draw_arrow_right},
    {"tutorial_03_panel", draw_tutorial_03_panel},
    {"quests_bg", draw_quests_bg},
    {"quest_board", draw_quest_board},
    {"arrow_up", draw_arrow_up},
    {"arrow_down", draw_arrow_down},
    {"quest_card", draw_quest_card},
    {"panel_quest_deny", draw_panel_quest_deny},
    {"tutorial_01", draw_tutorial_01},
    {"panel_shop_coins", draw_panel_shop_coins},
    {"panel_shop_gems", draw_panel_shop_gems},
    {"panel_shop_refill", draw_panel_shop_refill},
    {"panel_cash", draw_panel_cash},
    {"btn_trade_20", draw_btn_trade_20},
    {"btn_trade_35", draw_btn_trade_35},
    {"btn_rate_reward", draw_btn_rate_reward},
    {"cash_emblem", draw_cash_emblem},
};

}  // namespace

void draw_picture(cairo_t* cr, const std::string& art, int variant, int frame, double w, double h) {
    const layout::picture_decl* decl = layout::find_picture(art);
    // A zero width or height would give cairo a scale it cannot invert, which puts the context
    // into a lasting error state, so such boxes stop here along with undeclared names.
    if (!decl || w <= 0 || h <= 0) return;
    for (const auto& entry : drawings) {
        if (entry.art != art) continue;
        // Each drawing is laid out for its declared box; other boxes get it stretched to fit.
        cairo_save(cr);
        // The clip is set before the scale, so it is measured in the caller's units and equals the
        // requested box; whatever a drawing paints past its edges is cut off.
        cairo_rectangle(cr, 0, 0, w, h);
        cairo_clip(cr);
        // A picture declared 200 x 100 and asked for at 300 x 100 gets factors 1.5 and 1, so its
        // right edge at 200 lands on 300. rasterise_picture passes the declared size, so there
        // both factors are 1 and the density comes from the context's own scale.
        cairo_scale(cr, w / decl->w, h / decl->h);
        cairo_new_path(cr);
        // curves flattened to within a third of a pixel: invisible, and half the cost of the default
        cairo_set_tolerance(cr, 0.3);
        // The drawing receives the declared size, not w and h; passing those would apply the
        // stretch twice. Variant and frame go through unchecked.
        entry.draw(cr, {decl->w, decl->h, variant, frame});
        // Undoes the clip, scale and tolerance together, leaving the caller's settings as they
        // were.
        cairo_restore(cr);
        return;
    }
}

}  // namespace assets
