#pragma once
// The battle's dialogs: the wooden panels (pause, end, unlock, reward), the stars of a won level,
// the buttons on them, and the tutorial boards with a small picture for each page.
#include "assets/art_common.h"

namespace assets {

void draw_panel_battle(cairo_t* cr, const picture_box& b);
void draw_panel_level_done(cairo_t* cr, const picture_box& b);
void draw_panel_game_over(cairo_t* cr, const picture_box& b);
void draw_panel_unlocked(cairo_t* cr, const picture_box& b);
void draw_panel_reward(cairo_t* cr, const picture_box& b);
void draw_stars(cairo_t* cr, const picture_box& b);
void draw_btn_continue(cairo_t* cr, const picture_box& b);
void draw_btn_menu(cairo_t* cr, const picture_box& b);
void draw_btn_gold(cairo_t* cr, const picture_box& b);
void draw_btn_restart(cairo_t* cr, const picture_box& b);
void draw_btn_next_level(cairo_t* cr, const picture_box& b);
void draw_btn_tutorial_next(cairo_t* cr, const picture_box& b);
void draw_tutorial_02_panel(cairo_t* cr, const picture_box& b);
void draw_tutorial_04_panel(cairo_t* cr, const picture_box& b);

}  // namespace assets
