#include "assets/battle/art_battle_pace.h"

#include "assets/kit/art_text.h"
#include "assets/kit/art_widgets.h"
#include "language/texts.h"

namespace assets {

using language::trc;

// Variant 1 at the battle's own pace (a dim single arrow), 2 at double speed (two gold arrows).
void draw_btn_speed(cairo_t* cr, const picture_box& b) {
    const bool fast = b.variant == 2;
    const point c =
        round_button(cr, b.w / 2, b.h / 2 - 1.5, b.w / 2 - 3.5, fast ? palette::gold : palette::sky_blue);
    const double s = b.w * 0.16;
    for (int i = 0; i < (fast ? 2 : 1); ++i) {
        const double x = c.x - (fast ? s * 0.9 : s * 0.4) + i * s * 1.1;
        cairo_move_to(cr, x, c.y - s - 4);
        cairo_line_to(cr, x + s, c.y - 4);
        cairo_line_to(cr, x, c.y + s - 4);
        cairo_close_path(cr);
        fill_solid(cr, fast ? palette::orange : palette::white);
        stroke_ink(cr, 1.6);
    }
    draw_text(cr, fast ? trc("battle speed", "x2") : trc("battle speed", "x1"), c.x, c.y + b.h * 0.24,
              {.size = b.h * 0.27, .outline = 1.6, .shadow = 0});
}

// A dark rounded trough; the fill is laid over it, stretched to the share of the level beaten.
void draw_progress_bar(cairo_t* cr, const picture_box& b) {
    rounded_rect(cr, 1, 1, b.w - 2, b.h - 2, (b.h - 2) / 2);
    set_colour(cr, palette::ink, 0.75);
    cairo_fill_preserve(cr);
    set_colour(cr, palette::parchment, 0.9);  // a pale rim, so the bar reads over grass and shadow
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
}

void draw_progress_fill(cairo_t* cr, const picture_box& b) {
    rounded_rect(cr, 2.5, 2.5, b.w - 5, b.h - 5, (b.h - 5) / 2);
    fill_vertical(cr, 2.5, b.h - 2.5, palette::zombie_green, palette::grass_dark);
}

// A small red pennant on a pole, standing on the bar where the last zombies start.
void draw_progress_flag(cairo_t* cr, const picture_box& b) {
    const double pole = 4;
    cairo_move_to(cr, pole, b.h - 1);
    cairo_line_to(cr, pole, 2);
    stroke_bordered(cr, 2, palette::white, 1.2);
    cairo_move_to(cr, pole + 1, 2);
    cairo_line_to(cr, b.w - 1, 6);
    cairo_line_to(cr, pole + 1, 10);
    cairo_close_path(cr);
    fill_solid(cr, palette::red);
    stroke_ink(cr, 1.2);
}

void draw_last_zombies_banner(cairo_t* cr, const picture_box& b) {
    rounded_rect(cr, 2, 2, b.w - 4, b.h - 4, 12);
    fill_vertical(cr, 2, b.h - 2, lighter(palette::red, 0.1), darker(palette::red, 0.35), 0.94);
    stroke_ink(cr);
}

}  // namespace assets
