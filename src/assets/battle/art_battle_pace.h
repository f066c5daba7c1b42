#pragma once
// What the battle HUD shows of its pace: the x2 button, and the bar of the level's progress with
// the flag where its last zombies start and the banner that announces them.
#include "assets/kit/art_common.h"

namespace assets {

void draw_btn_speed(cairo_t* cr, const picture_box& b);
void draw_progress_bar(cairo_t* cr, const picture_box& b);
void draw_progress_fill(cairo_t* cr, const picture_box& b);
void draw_progress_flag(cairo_t* cr, const picture_box& b);
void draw_last_zombies_banner(cairo_t* cr, const picture_box& b);

}  // namespace assets
