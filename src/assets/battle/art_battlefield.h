#pragma once
// The battle screen itself: the field and its cells, the HUD strip, lives, the slot bar with its
// soldier cards, the refill veil and the error cross.
#include "assets/kit/art_common.h"

namespace assets {

void draw_battle_bg(cairo_t* cr, const picture_box& b);
void draw_field_cell(cairo_t* cr, const picture_box& b);
void draw_slot_bar(cairo_t* cr, const picture_box& b);
void draw_card_soldier_1(cairo_t* cr, const picture_box& b);
void draw_card_soldier_2(cairo_t* cr, const picture_box& b);
void draw_card_soldier_3(cairo_t* cr, const picture_box& b);
void draw_card_soldier_4(cairo_t* cr, const picture_box& b);
void draw_card_soldier_5(cairo_t* cr, const picture_box& b);
void draw_card_soldier_6(cairo_t* cr, const picture_box& b);
void draw_card_soldier_7(cairo_t* cr, const picture_box& b);
void draw_btn_slot_page(cairo_t* cr, const picture_box& b);
void draw_card_cover(cairo_t* cr, const picture_box& b);
void draw_cover_gauge(cairo_t* cr, const picture_box& b);
void draw_error_mark(cairo_t* cr, const picture_box& b);
void draw_battle_hud(cairo_t* cr, const picture_box& b);
void draw_lives(cairo_t* cr, const picture_box& b);
void draw_btn_add_money(cairo_t* cr, const picture_box& b);
void draw_btn_pause(cairo_t* cr, const picture_box& b);

// A sack of gold with coins spilling out, sitting on (cx, base_y), s wide.
void gold_sack(cairo_t* cr, double cx, double base_y, double s);
// The arrow of the page button; points right unless `back`.
void icon_arrow(cairo_t* cr, double cx, double cy, double s, bool back);

}  // namespace assets
