#include "assets/menus/art_menus.h"

#include <cairo.h>

#include <cmath>

#include "assets/kit/art_icons.h"
#include "assets/kit/art_text.h"
#include "assets/kit/art_widgets.h"
#include "language/texts.h"

namespace assets {

using language::tr;
using language::trc;

namespace {

constexpr rgb menu_blue = hex(0x3f6fd0);
constexpr rgb rate_gold = hex(0xffb627);

void exp_icon(cairo_t* cr, double cx, double cy, double s) {
    icon_star(cr, cx, cy, s);
    draw_text(cr, tr("XP"), cx, cy + s * 0.08, {.size = s * 0.34, .outline = 1.6, .shadow = 0});
}

struct level_look {
    rgb frame_top, frame_bottom, face;
};

// Won levels (variants 1-3), open (4), closed (5).
level_look level_colours(int variant) {
    if (variant <= 3)
        return {lighter(palette::gold, 0.25), mix(palette::gold, palette::orange, 0.8), palette::grass};
    if (variant == 4) return {lighter(palette::sky_blue, 0.3), palette::night_light, hex(0x7fd0ff)};
    return {hex(0xb4b9c4), hex(0x6b707c), hex(0x7b808c)};
}

void level_stars(cairo_t* cr, int won) {
    for (int i = 0; i < 3; ++i) {
        const double x = 56 + (i - 1) * 29;
        const double y = i == 1 ? 90.5 : 93;
        const double s = i == 1 ? 28 : 25;
        (i < won ? icon_star : icon_star_empty)(cr, x, y, s);
    }
}

}  // namespace

void draw_btn_play(cairo_t* cr, const picture_box& b) {
    // TRANSLATORS: on a button: about 7 letters fit at full size; a longer word is drawn smaller.
    labelled_button(cr, b, palette::grass, icon_play, 36, trc("button", "Play"), 42);
}

void draw_btn_delete(cairo_t* cr, const picture_box& b) {
    if (b.variant == 2)
        // TRANSLATORS: on the Delete button once the save is gone: about 7 letters fit at full size.
        labelled_button(cr, b, palette::grey, icon_trash, 26, tr("Deleted"), 21);
    else if (b.variant == 3)  // the file is busy: the delete finishes at the next start
        // TRANSLATORS: on the Delete button while the save goes: about 7 letters fit at full size.
        labelled_button(cr, b, palette::grey, icon_trash, 26, tr("Deleting"), 21);
    else
        // TRANSLATORS: on a button: about 7 letters fit at full size; a longer word is drawn smaller.
        labelled_button(cr, b, palette::red, icon_trash, 26, trc("button", "Delete"), 21);
}

void draw_btn_rate(cairo_t* cr, const picture_box& b) {
    // TRANSLATORS: on a button: about 6 letters fit at full size; a longer word is drawn smaller.
    labelled_button(cr, b, rate_gold, icon_star, 28, trc("button", "Rate"), 22);
}

void draw_btn_fb(cairo_t* cr, const picture_box& b) {
    labelled_button(cr, b, palette::facebook_blue, icon_facebook, 36, "", 0);
}

namespace {

// A sound switch: bright while on; greyed and struck through in red while off.
void sound_switch(cairo_t* cr, const picture_box& b, icon_fn icon) {
    const bool off = b.variant == 2;
    const point c = icon_button(cr, {2, 2, b.w - 4, b.h - 7}, palette::sky_blue, off, icon, b.w * 0.6, 0.6);
    if (!off) return;
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_move_to(cr, c.x - b.w * 0.28, c.y + b.h * 0.26);
    cairo_line_to(cr, c.x + b.w * 0.28, c.y - b.h * 0.26);
    set_colour(cr, palette::ink);
    cairo_set_line_width(cr, 8);
    cairo_stroke_preserve(cr);
    set_colour(cr, palette::red);
    cairo_set_line_width(cr, 4.5);
    cairo_stroke(cr);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
}

}  // namespace

namespace {

// A gear: eight teeth round a ring, centred on (cx, cy), s across.
void icon_gear(cairo_t* cr, double cx, double cy, double s) {
    const double outer = s * 0.5, inner = s * 0.36, hole = s * 0.15;
    constexpr int teeth = 8;
    constexpr double pi = 3.14159265358979323846;
    for (int i = 0; i < teeth * 2; ++i) {
        const double a0 = i * pi / teeth, a1 = (i + 1) * pi / teeth;
        const double r = i % 2 ? inner : outer;
        if (i == 0) cairo_move_to(cr, cx + r * std::cos(a0), cy + r * std::sin(a0));
        cairo_arc(cr, cx, cy, r, a0, a1);
    }
    cairo_close_path(cr);
    cairo_new_sub_path(cr);
    cairo_arc_negative(cr, cx, cy, hole, 2 * pi, 0);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    fill_solid(cr, palette::white);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
}

// Four corners pointing out: the window filling the screen.
void icon_full_screen(cairo_t* cr, double cx, double cy, double s) {
    const double h = s * 0.42, l = s * 0.22;
    for (int sx : {-1, 1})
        for (int sy : {-1, 1}) {
            cairo_move_to(cr, cx + sx * h, cy + sy * (h - l));
            cairo_line_to(cr, cx + sx * h, cy + sy * h);
            cairo_line_to(cr, cx + sx * (h - l), cy + sy * h);
        }
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    set_colour(cr, palette::white);
    cairo_set_line_width(cr, s * 0.12);
    cairo_stroke(cr);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
}

}  // namespace

void draw_btn_settings(cairo_t* cr, const picture_box& b) {
    icon_button(cr, {2, 2, b.w - 4, b.h - 7}, palette::sky_blue, false, icon_gear, b.w * 0.62, 1);
}

void draw_btn_relaxed_switch(cairo_t* cr, const picture_box& b) {
    sound_switch(cr, b, icon_shield);
}

void draw_btn_full_screen(cairo_t* cr, const picture_box& b) {
    sound_switch(cr, b, icon_full_screen);
}

void draw_btn_music(cairo_t* cr, const picture_box& b) {
    sound_switch(cr, b, icon_music);
}

void draw_btn_effects(cairo_t* cr, const picture_box& b) {
    sound_switch(cr, b, icon_speaker);
}

void draw_hud_gems(cairo_t* cr, const picture_box& b) {
    hud_pill(cr, b, icon_gem, 28);
}
void draw_hud_exp(cairo_t* cr, const picture_box& b) {
    hud_pill(cr, b, exp_icon, 32);
}
void draw_hud_energy(cairo_t* cr, const picture_box& b) {
    hud_pill(cr, b, icon_lightning, 30);
}
void draw_hud_level(cairo_t* cr, const picture_box& b) {
    hud_pill(cr, b, icon_shield, 32);
}

void draw_hud_plus(cairo_t* cr, const picture_box& b) {
    const point c = round_button(cr, b.w / 2, b.h / 2 - 1.5, b.w / 2 - 3.5, palette::grass);
    icon_plus(cr, c.x, c.y, b.w * 0.62);
}

void draw_btn_back(cairo_t* cr, const picture_box& b) {
    labelled_button(cr, b, palette::orange, icon_arrow_left, 32, "", 0);
}

void draw_btn_army(cairo_t* cr, const picture_box& b) {
    // TRANSLATORS: on a button: about 6 letters fit at full size; a longer word is drawn smaller.
    labelled_button(cr, b, menu_blue, icon_helmet, 40, trc("button", "Army"), 26);
}

void draw_btn_quests(cairo_t* cr, const picture_box& b) {
    // TRANSLATORS: on a button: about 6 letters fit at full size; a longer word is drawn smaller.
    labelled_button(cr, b, menu_blue, icon_scroll, 38, trc("button", "Quests"), 26);
}

void draw_marker_new(cairo_t* cr, const picture_box& b) {
    // TRANSLATORS: on a small badge: about 5 letters fit at full size.
    badge(cr, {6, 5, b.w - 12, b.h - 10}, -0.1, palette::red, tr("NEW!"), 15, palette::white);
}

void draw_marker_new_zombie(cairo_t* cr, const picture_box& b) {
    // TRANSLATORS: on a button: about 10 letters fit at full size; a longer word is drawn smaller.
    badge(cr, {3, 4, b.w - 6, b.h - 8}, 0, palette::purple, tr("New zombie!"), 14, palette::zombie_green);
}

void draw_level_icon(cairo_t* cr, const picture_box& b) {
    const level_look look = level_colours(b.variant);
    const rect outer{3, 3, b.w - 6, b.h - 9};
    auto frame = [&] { rounded_rect(cr, outer.x, outer.y, outer.w, outer.h, 20); };
    drop_shadow(cr, frame, 5, 0.35);
    frame();
    fill_vertical(cr, outer.y, outer.y + outer.h, look.frame_top, look.frame_bottom);
    cairo_new_path(cr);
    top_highlight(cr, outer.x + 4, outer.y + 2, outer.w - 8, 16, 14, 0.4);
    frame();
    stroke_ink(cr);

    const rect face{12, 11, b.w - 24, 66};
    rounded_rect(cr, face.x, face.y, face.w, face.h, 13);
    fill_vertical(cr, face.y, face.y + face.h, lighter(look.face, 0.25), darker(look.face, 0.15));
    stroke_ink(cr, 2.4);
    top_highlight(cr, face.x + 4, face.y + 3, face.w - 8, face.h * 0.4, 10, 0.3);

    if (b.variant <= 3) {
        level_stars(cr, b.variant);
    } else if (b.variant == 4) {
        rounded_rect(cr, 28, 81, b.w - 56, 22, 11);
        fill_solid(cr, palette::ink, 0.7);
        cairo_new_path(cr);
    } else {
        icon_padlock(cr, b.w / 2, 91, 26);
    }
}

}  // namespace assets
