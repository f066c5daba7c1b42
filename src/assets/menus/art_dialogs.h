/*
 * Declares drawing functions with one shared signature: each takes the cairo context to paint on
 * and a read-only picture_box describing the picture, and returns nothing, so the paint left on
 * the context is its whole result.
 */
#pragma once
// Popup cards and the buttons that sit on them.
#include "assets/kit/art_common.h"

namespace assets {

void draw_panel_level_locked(cairo_t* cr, const picture_box& b);
void draw_btn_ok(cairo_t* cr, const picture_box& b);
void draw_btn_refill(cairo_t* cr, const picture_box& b);
void draw_tutorial_05_panel(cairo_t* cr, const picture_box& b);
void draw_sponsor_panel(cairo_t* cr, const picture_box& b);
void draw_facebook_panel(cairo_t* cr, const picture_box& b);
void draw_btn_close(cairo_t* cr, const picture_box& b);
void draw_panel_delete_confirm(cairo_t* cr, const picture_box& b);
void draw_btn_keep(cairo_t* cr, const picture_box& b);
void draw_btn_confirm_delete(cairo_t* cr, const picture_box& b);
void draw_save_notice_banner(cairo_t* cr, const picture_box& b);
void draw_turn_phone(cairo_t* cr, const picture_box& b);

}  // namespace assets
