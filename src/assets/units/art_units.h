#pragma once
// The battle's units: zombies, soldiers, bombs, the money tree, bullets, pickups, the blast and
// its area, and the HUD's gem indicator. Each unit stands with its feet on the bottom middle of
// its box; soldiers face right, zombies left. They are drawn by kind in art_zombies.cpp,
// art_shooters.cpp, art_bombs.cpp and art_pickups.cpp, on what art_unit_parts.h shares.
#include "assets/kit/art_common.h"

namespace assets {

void draw_zombie_01(cairo_t* cr, const picture_box& b);
void draw_zombie_02(cairo_t* cr, const picture_box& b);
void draw_soldier_01(cairo_t* cr, const picture_box& b);
void draw_soldier_03(cairo_t* cr, const picture_box& b);
void draw_soldier_04(cairo_t* cr, const picture_box& b);
void draw_soldier_06(cairo_t* cr, const picture_box& b);
void draw_bomb_02(cairo_t* cr, const picture_box& b);
void draw_bomb_05(cairo_t* cr, const picture_box& b);
void draw_blast_area(cairo_t* cr, const picture_box& b);
void draw_money_maker(cairo_t* cr, const picture_box& b);
void draw_bullet_01(cairo_t* cr, const picture_box& b);
void draw_bullet_02(cairo_t* cr, const picture_box& b);
void draw_bullet_03(cairo_t* cr, const picture_box& b);
void draw_money_pickup(cairo_t* cr, const picture_box& b);
void draw_gem_pickup(cairo_t* cr, const picture_box& b);
void draw_explosion(cairo_t* cr, const picture_box& b);
void draw_impact(cairo_t* cr, const picture_box& b);
void draw_gem_indicator(cairo_t* cr, const picture_box& b);

// The unit of soldier type 1..7 standing at rest with its feet on (x, feet_y), drawn s times its
// battle size (for cards and panels).
void soldier_standing(cairo_t* cr, int type, double x, double feet_y, double s);

// A zombie mid-stride, facing left, feet on (x, feet_y), s times its battle size.
void zombie_standing(cairo_t* cr, bool armoured, double x, double feet_y, double s);

}  // namespace assets
