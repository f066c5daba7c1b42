#pragma once
// The quests screen: its backdrop, the notice board that holds the cards (one variant per page),
// its arrows, the quest cards, the refusal notice and the screen's two timed hints.
#include "assets/kit/art_common.h"

namespace assets {

// An energy battery of five cells, `lit` of them full, a bolt across it; about 164 x 64.
void energy_battery(cairo_t* cr, double cx, double cy, int lit);

void draw_quests_bg(cairo_t* cr, const picture_box& b);
void draw_quest_board(cairo_t* cr, const picture_box& b);
void draw_arrow_up(cairo_t* cr, const picture_box& b);
void draw_arrow_down(cairo_t* cr, const picture_box& b);
void draw_quest_card(cairo_t* cr, const picture_box& b);
void draw_panel_quest_deny(cairo_t* cr, const picture_box& b);
void draw_tutorial_01(cairo_t* cr, const picture_box& b);

}  // namespace assets
