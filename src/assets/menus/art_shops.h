#pragma once
// The shop dialogs: battle money, gems (with the rating reward), the energy refill and the notice
// that the cash is short; their trade and rating buttons and the cash bundle.
#include "assets/kit/art_common.h"

namespace assets {

void draw_panel_shop_coins(cairo_t* cr, const picture_box& b);
void draw_panel_shop_gems(cairo_t* cr, const picture_box& b);
void draw_panel_shop_refill(cairo_t* cr, const picture_box& b);
void draw_panel_cash(cairo_t* cr, const picture_box& b);
void draw_btn_trade_20(cairo_t* cr, const picture_box& b);
void draw_btn_trade_35(cairo_t* cr, const picture_box& b);
void draw_btn_rate_reward(cairo_t* cr, const picture_box& b);
void draw_cash_emblem(cairo_t* cr, const picture_box& b);

}  // namespace assets
