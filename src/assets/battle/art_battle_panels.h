#pragma once
// The battle's dialogs: the wooden panels (pause, end, unlock, reward), the stars of a won level,
// the buttons on them, and the tutorial boards with a small picture for each page.
#include <initializer_list>
#include <string_view>

#include "assets/kit/art_common.h"
#include "assets/kit/art_widgets.h"

namespace assets {

// A gloved hand whose fingertip touches (x, y), with taps rippling round it.
void pointing_hand(cairo_t* cr, double x, double y, double s);
// A flat arrow with an ink border from one point to another.
void flat_arrow(cairo_t* cr, point from, point to, rgb c);

// A tutorial board: a wooden frame, a parchment sheet, the title on a ribbon, page dots, and the
// picture of the shown page (variant) drawn in the scene area.
using scene_fn = void (*)(cairo_t*, const rect&);
// A result board sized to what it says: wood, a ribbon for the title and a parchment sheet.
void result_board(cairo_t* cr, const rect& board, double ribbon_y, rgb ribbon_colour, const rect& sheet);
void tutorial_board(cairo_t* cr, const picture_box& b, std::string_view title, const rect& scene,
                    std::initializer_list<scene_fn> pages);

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
void draw_btn_replay(cairo_t* cr, const picture_box& b);
void draw_btn_relaxed(cairo_t* cr, const picture_box& b);
void draw_btn_next_level(cairo_t* cr, const picture_box& b);
void draw_btn_tutorial_next(cairo_t* cr, const picture_box& b);
void draw_tutorial_02_panel(cairo_t* cr, const picture_box& b);
void draw_tutorial_04_panel(cairo_t* cr, const picture_box& b);

}  // namespace assets
