#pragma once
// The quests screen: its backdrop, the notice board that holds the cards (one variant per page),
// its arrows, the quest cards, the refusal notice and the screen's two timed hints.
#include "assets/art_common.h"

namespace assets {

void draw_quests_bg(cairo_t* cr, const picture_box& b);
void draw_quest_board(cairo_t* cr, const picture_box& b);
void draw_arrow_up(cairo_t* cr, const picture_box& b);
void draw_arrow_down(cairo_t* cr, const picture_box& b);
void draw_quest_card(cairo_t* cr, const picture_box& b);
void draw_panel_quest_deny(cairo_t* cr, const picture_box& b);
void draw_tutorial_01(cairo_t* cr, const picture_box& b);

}  // namespace assets
