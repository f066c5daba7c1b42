#pragma once
// Small outlined icons, each drawn centred on (cx, cy) inside an s x s square.
#include "assets/kit/art_common.h"

namespace assets {

using icon_fn = void (*)(cairo_t* cr, double cx, double cy, double s);

void icon_gem(cairo_t* cr, double cx, double cy, double s);
void icon_star(cairo_t* cr, double cx, double cy, double s);
void icon_star_empty(cairo_t* cr, double cx, double cy, double s);
void icon_lightning(cairo_t* cr, double cx, double cy, double s);
void icon_helmet(cairo_t* cr, double cx, double cy, double s);
void icon_scroll(cairo_t* cr, double cx, double cy, double s);
void icon_padlock(cairo_t* cr, double cx, double cy, double s);
void icon_trash(cairo_t* cr, double cx, double cy, double s);
void icon_arrow_left(cairo_t* cr, double cx, double cy, double s);
void icon_play(cairo_t* cr, double cx, double cy, double s);
// Two quavers joined by a beam: music.
void icon_music(cairo_t* cr, double cx, double cy, double s);
// A loudspeaker giving out sound waves: the sound effects.
void icon_speaker(cairo_t* cr, double cx, double cy, double s);
// Heraldic shield outline (path only) and the gold-rimmed shield it makes.
void shield_path(cairo_t* cr, double cx, double cy, double s);
void shield_frame(cairo_t* cr, double cx, double cy, double s);
void icon_shield(cairo_t* cr, double cx, double cy, double s);
// The studio's and the game's emblem: a shield striped with five lanes under a gold star.
void icon_lane_shield(cairo_t* cr, double cx, double cy, double s);
void icon_cross(cairo_t* cr, double cx, double cy, double s);
void icon_plus(cairo_t* cr, double cx, double cy, double s);
void icon_facebook(cairo_t* cr, double cx, double cy, double s);
// The premium cash: a green banknote, tilted a little.
void icon_cash(cairo_t* cr, double cx, double cy, double s);
void icon_check(cairo_t* cr, double cx, double cy, double s);
// Three gems heaped together, the top one size s.
void gem_heap(cairo_t* cr, double cx, double cy, double s);
void sparkle(cairo_t* cr, double cx, double cy, double r, double alpha = 0.9);

}  // namespace assets
