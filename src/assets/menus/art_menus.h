/*
 * Each function paints one picture on the given context, laid out from the box's w and h; pictures
 * with several looks pick one by the box's variant.
 */
#pragma once
// Buttons, HUD pills, markers and level icons of the main menu and the camp screen.
#include "assets/kit/art_common.h"

namespace assets {

void draw_btn_play(cairo_t* cr, const picture_box& b);
// Variant 2 says the save is gone, 3 that it is still going; other values give the red, usable
// look.
void draw_btn_delete(cairo_t* cr, const picture_box& b);
void draw_btn_rate(cairo_t* cr, const picture_box& b);
void draw_btn_fb(cairo_t* cr, const picture_box& b);
void draw_btn_music(cairo_t* cr, const picture_box& b);
void draw_btn_settings(cairo_t* cr, const picture_box& b);
void draw_btn_relaxed_switch(cairo_t* cr, const picture_box& b);
void draw_btn_full_screen(cairo_t* cr, const picture_box& b);
void draw_btn_effects(cairo_t* cr, const picture_box& b);
void draw_hud_gems(cairo_t* cr, const picture_box& b);
void draw_hud_plus(cairo_t* cr, const picture_box& b);
void draw_hud_exp(cairo_t* cr, const picture_box& b);
void draw_hud_energy(cairo_t* cr, const picture_box& b);
void draw_hud_level(cairo_t* cr, const picture_box& b);
void draw_btn_back(cairo_t* cr, const picture_box& b);
void draw_btn_army(cairo_t* cr, const picture_box& b);
void draw_btn_quests(cairo_t* cr, const picture_box& b);
void draw_marker_new(cairo_t* cr, const picture_box& b);
void draw_marker_new_zombie(cairo_t* cr, const picture_box& b);
// Variants 1 to 3 are won levels with that many stars, 4 is open, and anything higher shows a
// padlock.
void draw_level_icon(cairo_t* cr, const picture_box& b);

}  // namespace assets
