/*
 * Paints the battle screen's still pictures with cairo: the field behind the fight, a plantable
 * cell, the slot bar with its soldier cards, and the money, lives and button pieces of the HUD.
 * The field helpers share one set of layout constants, so lanes, trees, fences and tombstones line
 * up. The soldier cards go through one template that draws window, frame and price band and calls
 * back for the portrait. Pictures take their size from the box they are given, and some read its
 * variant as a state: chosen, page, or lives left. Shapes are painted back to front, so the order
 * of calls decides what covers what.
 */
#include "assets/battle/art_battlefield.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "assets/kit/art_battle_common.h"
#include "assets/kit/art_icons.h"
#include "assets/kit/art_scenery.h"
#include "assets/kit/art_text.h"
#include "assets/kit/art_widgets.h"
#include "assets/units/art_units.h"
#include "language/texts.h"

namespace assets {

using language::tr;

namespace {

constexpr double pi = std::numbers::pi;

// The field as the battle lays it out: feet stand on the lane lines, cells fill columns 70..700.
constexpr double lane_y[] = {150, 230, 310, 390, 470};
// Equals the spacing of lane_y, so each lane runs from its line up to the one before. The first
// starts at 150 - 80 = 70, which is field_top; change these together.
constexpr double lane_h = 80;
constexpr double field_top = 70, field_left = 70, field_right = 700;
// Height about which the treetops are scattered, a little above field_top so that the crowns hang
// over the first lane's edge.
constexpr double horizon = 64;

const rgb wood = palette::brown;
const rgb turf_light = mix(palette::grass, palette::white, 0.05);
const rgb turf_dark = mix(palette::grass, palette::grass_dark, 0.45);
const rgb dirt = hex(0xa8825a);

// ---- the field ----

void treeline(cairo_t* cr, double w) {
    // Goes two units past field_top, over the start of the first lane, so no gap can show between
    // sky and grass.
    cairo_rectangle(cr, 0, 0, w, field_top + 2);
    fill_stops(cr, 0, field_top, {{0, hex(0x0e1230)}, {0.55, palette::night}, {1, hex(0x3a4a78)}});
    // The gradient fills leave their path in place, which is what lets stroke_ink outline a shape
    // after filling it. Where no outline follows, the path has to be dropped or it would join the
    // next shape.
    cairo_new_path(cr);
    night_stars(cr, {0, 0, w, 36}, 26, 31);
    // In the gap between the pause button and the top bar, whole; a quest battle's "+" covers it.
    moon(cr, 428, 22, 9);
    // One generator feeds both rows of foliage, so an extra draw in the first row shifts the
    // second as well.
    scatter rnd(41);
    for (double x = -10; x < w + 20; x += rnd.range(24, 38))
        circle(cr, x, horizon - rnd.range(0, 8), rnd.range(13, 20));
    set_colour(cr, hex(0x1a2e2a));
    cairo_fill(cr);
    // A nearer, lower row of smaller bushes; the strip added below joins them into a hedge from 66
    // down to 72, the same lower edge as the sky.
    for (double x = 4; x < w + 20; x += rnd.range(18, 30)) circle(cr, x, horizon + 4, rnd.range(8, 12));
    cairo_rectangle(cr, 0, horizon + 2, w, field_top - horizon);
    set_colour(cr, hex(0x24402c));
    cairo_fill(cr);
}

// Paints the five lanes from the top down in alternating greens. Each rectangle starts on the line
// where the previous lane ended, so whatever a lane draws below its own line is covered by the
// next one.
void lanes(cairo_t* cr, double w) {
    for (int i = 0; i < 5; ++i) {
        const double top = lane_y[i] - lane_h;
        const rgb lawn = i % 2 == 0 ? mix(palette::grass, palette::grass_dark, 0.3)
                                    : mix(palette::grass, palette::grass_dark, 0.55);
        cairo_rectangle(cr, 0, top, w, lane_h);
        fill_vertical(cr, top, lane_y[i], darker(lawn, 0.06), lighter(lawn, 0.04));
        cairo_new_path(cr);
        // the track the zombies have worn along the lane
        rounded_rect(cr, -20, lane_y[i] - 30, w + 40, 26, 13);
        // Half transparent, so the lawn's shade shows through the dirt; the lighter, narrower band
        // after it makes the middle look more trodden. Both start at -20 and end 20 past the
        // width, which keeps their rounded ends out of the picture.
        set_colour(cr, dirt, 0.55);
        cairo_fill(cr);
        rounded_rect(cr, -20, lane_y[i] - 24, w + 40, 14, 7);
        set_colour(cr, lighter(dirt, 0.2), 0.45);
        cairo_fill(cr);
        // a dark seam between lanes with a light lip under it
        cairo_rectangle(cr, 0, lane_y[i], w, 3);
        set_colour(cr, palette::ink, 0.35);
        cairo_fill(cr);
        cairo_rectangle(cr, 0, lane_y[i] + 3, w, 1.5);
        set_colour(cr, palette::white, 0.12);
        cairo_fill(cr);
    }
    grass_tufts(cr, {0, field_top + 6, field_left, 400}, 16, 51, palette::grass_dark, 0.6);
    grass_tufts(cr, {field_right + 4, field_top + 6, w - field_right, 400}, 26, 52, palette::grass_dark, 0.6);
}

// Fences closing each lane on the defenders' side.
void home_fences(cairo_t* cr) {
    // Starts left of the picture and stops four units short of the cells' first column, so the
    // fence never runs under a cell.
    for (double y : lane_y) fence(cr, -6, field_left - 4, y - 6, 30);
}

// Old tombstones where the zombies come from, and the gloom they walk out of.
void zombie_side(cairo_t* cr, double w) {
    const rgb stone = hex(0x8d93a3);
    for (int i = 0; i < 5; ++i) {
        // Odd lanes put the stone at 752 and even ones at 778, which breaks up the column. The
        // base is 34 above the lane line and the worn track begins 30 above it, so the stones
        // stand just behind the track.
        const double x = i % 2 ? 752 : 778, base = lane_y[i] - 34;
        cairo_new_sub_path(cr);
        // With y pointing down, the angles from pi to 2 pi trace the upper half of the circle,
        // left to right. The lines that follow run down the right side and back along the base.
        cairo_arc(cr, x, base - 15, 8, pi, 2 * pi);
        cairo_line_to(cr, x + 8, base);
        cairo_line_to(cr, x - 8, base);
        cairo_close_path(cr);
        fill_vertical(cr, base - 23, base, lighter(stone, 0.15), darker(stone, 0.3));
        stroke_ink(cr, 2);
        cairo_move_to(cr, x, base - 18);
        cairo_line_to(cr, x, base - 8);
        cairo_move_to(cr, x - 4, base - 14);
        cairo_line_to(cr, x + 4, base - 14);
        set_colour(cr, darker(stone, 0.4));
        cairo_set_line_width(cr, 1.6);
        cairo_stroke(cr);
    }
    // Laid over the tombstones so that they darken too. The shade grows from nothing at 710 to
    // 0.45 at the right edge, leaving the cells, which end at 700, untouched.
    cairo_rectangle(cr, field_right + 10, field_top, w - field_right - 10, 410);
    fill_fade(cr, {field_right + 10, 0}, {w, 0}, palette::night, 0, 0.45);
    cairo_new_path(cr);
}

// ---- cards ----

void card_glow(cairo_t* cr, const picture_box& b) {
    rounded_rect(cr, 0, 0, b.w, b.h, 12);
    set_colour(cr, palette::gold, 0.4);
    cairo_fill(cr);
    rounded_rect(cr, 1, 1, b.w - 2, b.h - 2, 11);
    set_colour(cr, lighter(palette::gold, 0.4), 0.5);
    cairo_fill(cr);
}

// Clips to a box grown out to whole device pixels: cairo clips to such boxes without a mask.
void clip_to_pixels(cairo_t* cr, const rect& r) {
    // Rounding outward works on two opposite corners, so it needs a transform without rotation or
    // mirroring. At scale 1.5 with no offset, a left edge of 6.5 becomes 9.75 on the device, is
    // floored to 9 and returns as 6. The clip can therefore be slightly larger than the box asked
    // for, and it lasts until the caller restores the context.
    double x0 = r.x, y0 = r.y, x1 = r.x + r.w, y1 = r.y + r.h;
    cairo_user_to_device(cr, &x0, &y0);
    cairo_user_to_device(cr, &x1, &y1);
    x0 = std::floor(x0), y0 = std::floor(y0), x1 = std::ceil(x1), y1 = std::ceil(y1);
    cairo_device_to_user(cr, &x0, &y0);
    cairo_device_to_user(cr, &x1, &y1);
    cairo_rectangle(cr, x0, y0, x1 - x0, y1 - y0);
    cairo_clip(cr);
}

// The card's face: a portrait window (the drawing is kept to it), its frame and the price band.
template <class Portrait>
void soldier_card(cairo_t* cr, const picture_box& b, Portrait&& portrait) {
    // Variant 2 is the chosen card, with a glow, a warm sky and a gold frame; any other value
    // draws the plain card, with a shadow in place of the glow.
    const bool chosen = b.variant == 2;
    if (chosen) card_glow(cr, b);
    const rect r{2.5, 2.5, b.w - 5, b.h - 4.5};
    const rect window{6.5, 6, b.w - 13, 42};
    auto frame = [&] { rounded_rect(cr, r.x, r.y, r.w, r.h, 9); };
    auto view = [&] { rounded_rect(cr, window.x, window.y, window.w, window.h, 6); };
    if (!chosen) drop_shadow(cr, frame, 2, 0.35);
    cairo_rectangle(cr, window.x, window.y, window.w, window.h);
    fill_vertical(cr, window.y, window.y + window.h, chosen ? hex(0xfff6d6) : hex(0xcfe8ff), hex(0xa9d98a));
    cairo_new_path(cr);
    cairo_rectangle(cr, window.x, window.y + window.h - 7, window.w, 7);
    set_colour(cr, palette::grass_dark, 0.8);
    cairo_fill(cr);
    // The save and restore confine the clip to the portrait; without them the frame and price band
    // would be cut to the window as well.
    cairo_save(cr);
    clip_to_pixels(cr, window);
    portrait(window);
    cairo_restore(cr);
    // the frame goes on last, round the window, hiding the portrait's corners
    frame();
    // Adding the window inside the frame's outline and filling by the even-odd rule paints just
    // the ring between them, so the portrait stays visible. The ring also hides what the widened
    // clip let through.
    view();
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    if (chosen)
        fill_vertical(cr, r.y, r.y + r.h, lighter(palette::gold, 0.45),
                      mix(palette::gold, palette::orange, 0.7));
    else
        fill_vertical(cr, r.y, r.y + r.h, lighter(palette::sky_blue, 0.25), palette::night_light);
    // The fill rule belongs to the context and no restore follows here, so it is set back by hand
    // for later drawing.
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    cairo_new_path(cr);
    frame();
    stroke_ink(cr, 2);
    view();
    stroke_ink(cr, 1.6);
    rounded_rect(cr, 5.5, 50.5, b.w - 11, 13.5, 5);
    set_colour(cr, palette::ink, 0.82);
    cairo_fill(cr);
    if (chosen) sparkle(cr, b.w - 9, 9, 5);
}

// The sniper's card tells itself from the rifleman's at a glance: a dusk-purple sky and a
// crosshair badge in its corner, not only its price.
void sniper_marks(cairo_t* cr, const rect& w) {
    // Stops seven units short of the window's bottom to leave the grass strip its own colour. It
    // is painted before the soldier, so only the background is tinted.
    cairo_rectangle(cr, w.x, w.y, w.w, w.h - 7);
    set_colour(cr, palette::purple, 0.45);
    cairo_fill(cr);
}

void crosshair_badge(cairo_t* cr, double cx, double cy, double r) {
    circle(cr, cx, cy, r);
    fill_solid(cr, palette::purple);
    stroke_ink(cr, 1.6);
    circle(cr, cx, cy, r * 0.55);
    cairo_move_to(cr, cx - r * 0.85, cy);
    cairo_line_to(cr, cx + r * 0.85, cy);
    cairo_move_to(cr, cx, cy - r * 0.85);
    cairo_line_to(cr, cx, cy + r * 0.85);
    set_colour(cr, palette::white);
    cairo_set_line_width(cr, 1.8);
    cairo_stroke(cr);
}

// Types 2 and 5 are shown whole, standing on the window's bottom edge. The others are placed with
// their feet 70 below the window's top while the window is 42 high, so the clip leaves the upper
// part of the body as a portrait.
void soldier_portrait(cairo_t* cr, const picture_box& b, int type) {
    soldier_card(cr, b, [&](const rect& w) {
        if (type == 3) sniper_marks(cr, w);
        if (type == 2 || type == 5)
            soldier_standing(cr, type, w.x + w.w / 2 - 1, w.y + w.h - 1, 1.05);
        else
            soldier_standing(cr, type, w.x + w.w / 2 - 4, w.y + 70, 1.12);
    });
    // Waits until soldier_card has returned, when the clip is gone, so the badge can lie over the
    // frame. On a card 62 wide it spans 38 to 56, just past the window's right edge at 55.5.
    if (type == 3) crosshair_badge(cr, b.w - 15, 15, 9);
}

void hourglass(cairo_t* cr, double cx, double cy, double s, double alpha) {
    // The points are fractions of s around the centre; the small offset of 0.04 at the middle
    // leaves a narrow neck. The gold sand is a second shape that fits inside the lower bulb.
    polygon(cr, {{-0.3, -0.45}, {0.3, -0.45}, {0.04, 0}, {0.3, 0.45}, {-0.3, 0.45}, {-0.04, 0}}, cx, cy, s);
    set_colour(cr, palette::white, alpha);
    cairo_fill(cr);
    polygon(cr, {{-0.14, 0.3}, {0.14, 0.3}, {0.22, 0.42}, {-0.22, 0.42}}, cx, cy, s);
    set_colour(cr, palette::gold, alpha);
    cairo_fill(cr);
}

}  // namespace

// The lanes come first because the treeline and its shade overlap their top edge. Fences follow
// the field they stand on, and the dark strip at the bottom goes last.
void draw_battle_bg(cairo_t* cr, const picture_box& b) {
    lanes(cr, b.w);
    treeline(cr, b.w);
    cairo_rectangle(cr, 0, field_top + 2, b.w, 5);  // the hedge's shade on the first lane
    set_colour(cr, palette::ink, 0.25);
    cairo_fill(cr);
    zombie_side(cr, b.w);
    home_fences(cr);
    // Starts three units below the last lane line, leaving that lane's dark seam visible, and
    // covers the tufts and gloom that reach lower.
    cairo_rectangle(cr, 0, lane_y[4] + 3, b.w, b.h - lane_y[4]);
    set_colour(cr, hex(0x24402c));
    cairo_fill(cr);
}

void draw_field_cell(cairo_t* cr, const picture_box& b) {
    // Variant 2 is the dark turf and any other value the light one. The variant also picks the
    // seed of the tufts, so neighbouring shades do not repeat the same blades.
    const bool light = b.variant != 2;
    const rgb turf = light ? turf_light : turf_dark;
    // the cut edge of the turf shows along its bottom, where the soldier's feet go
    rounded_rect(cr, 1.5, 4, b.w - 3, b.h - 4.5, 8);
    set_colour(cr, darker(turf, 0.4));
    cairo_fill(cr);
    // The face ends at b.h - 6.5 while the darker shape under it ends at b.h - 0.5, so six units
    // of cut edge remain visible.
    rounded_rect(cr, 1.5, 1.5, b.w - 3, b.h - 8, 8);
    fill_vertical(cr, 1.5, b.h - 6.5, lighter(turf, 0.12), darker(turf, 0.05));
    cairo_new_path(cr);
    grass_tufts(cr, {9, 16, b.w - 18, b.h - 30}, 5, light ? 3 : 4, darker(turf, 0.22), 0.7);
    rounded_rect(cr, 5, 4, b.w - 10, 4, 2);
    set_colour(cr, palette::white, light ? 0.22 : 0.12);
    cairo_fill(cr);
    rounded_rect(cr, 1.5, 1.5, b.w - 3, b.h - 2, 8);
    set_colour(cr, palette::ink, 0.4);
    cairo_set_line_width(cr, 1.2);
    cairo_stroke(cr);
}

void draw_slot_bar(cairo_t* cr, const picture_box& b) {
    wood_board(cr, {1.5, 1.5, b.w - 3, b.h - 3}, 12, wood);
    for (double x : {6.0, 74.0, 142.0, 210.0}) {  // sockets the cards sit in
        // For a card 62 wide placed at x, the socket leaves a rim of 1.5 on either side. The
        // sockets are 68 apart.
        rounded_rect(cr, x - 1.5, 3, 65, 71, 10);
        set_colour(cr, palette::ink, 0.35);
        cairo_fill(cr);
    }
    for (int page = 1; page <= 2; ++page) {
        circle(cr, 302 + (page - 1) * 16, 70.5, 3);
        // The variant is the page being shown, 1 or 2; with another value neither dot is lit.
        if (page == b.variant)
            fill_solid(cr, palette::gold);
        else
            fill_solid(cr, darker(wood, 0.5));
        stroke_ink(cr, 1.2);
    }
}

// The number handed on is the soldier's type, from which soldier_portrait chooses the pose and the
// sniper's marks. Card 7 has no soldier and gives soldier_card a sack to draw instead.
void draw_card_soldier_1(cairo_t* cr, const picture_box& b) {
    soldier_portrait(cr, b, 1);
}
void draw_card_soldier_2(cairo_t* cr, const picture_box& b) {
    soldier_portrait(cr, b, 2);
}
void draw_card_soldier_3(cairo_t* cr, const picture_box& b) {
    soldier_portrait(cr, b, 3);
}
void draw_card_soldier_4(cairo_t* cr, const picture_box& b) {
    soldier_portrait(cr, b, 4);
}
void draw_card_soldier_5(cairo_t* cr, const picture_box& b) {
    soldier_portrait(cr, b, 5);
}
void draw_card_soldier_6(cairo_t* cr, const picture_box& b) {
    soldier_portrait(cr, b, 6);
}
void draw_card_soldier_7(cairo_t* cr, const picture_box& b) {
    soldier_card(cr, b, [&](const rect& w) { gold_sack(cr, w.x + w.w / 2, w.y + w.h - 3, 34); });
}

void draw_btn_slot_page(cairo_t* cr, const picture_box& b) {
    const point c = round_button(cr, b.w / 2, b.h / 2 - 1.5, b.w / 2 - 4, palette::orange);
    // Variant 2 turns the arrow to point left; otherwise it points right.
    icon_arrow(cr, c.x, c.y, b.w * 0.55, b.variant == 2);
}

void draw_card_cover(cairo_t* cr, const picture_box& b) {
    // The same outline as the frame in soldier_card, so over a card of equal size it darkens the
    // face but not the glow around it. The hourglass sits at the height of the window's middle, 6
    // + 42 / 2 = 27.
    rounded_rect(cr, 2.5, 2.5, b.w - 5, b.h - 4.5, 9);
    set_colour(cr, palette::ink, 0.62);
    cairo_fill(cr);
    hourglass(cr, b.w / 2 - 3, 27, 24, 0.55);
}

void draw_cover_gauge(cairo_t* cr, const picture_box& b) {
    rounded_rect(cr, 0.8, 0.8, b.w - 1.6, b.h - 1.6, 2.4);
    // The gradient runs from left to right, unlike fill_vertical, so it is built here. The context
    // holds its own reference once the pattern is set as source, and the destroy call gives up the
    // one made here.
    cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, b.w, 0);
    const rgb lit = lighter(palette::grass, 0.35), deep = palette::grass_dark;
    cairo_pattern_add_color_stop_rgb(g, 0, lit.r, lit.g, lit.b);
    cairo_pattern_add_color_stop_rgb(g, 1, deep.r, deep.g, deep.b);
    cairo_set_source(cr, g);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(g);
    stroke_ink(cr, 1.2);
}

void draw_error_mark(cairo_t* cr, const picture_box& b) {
    const double cx = b.w / 2, cy = b.h / 2 - 1, d = 14;
    circle(cr, cx, cy, 27);
    set_colour(cr, palette::red, 0.28);
    cairo_fill_preserve(cr);
    set_colour(cr, palette::red, 0.9);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    cairo_move_to(cr, cx - d, cy - d);
    cairo_line_to(cr, cx + d, cy + d);
    cairo_move_to(cr, cx + d, cy - d);
    cairo_line_to(cr, cx - d, cy + d);
    stroke_bordered(cr, 8, palette::red, 2.4);
}

void draw_battle_hud(cairo_t* cr, const picture_box& b) {
    const double h = b.h - 6, y = 3;
    rounded_rect(cr, 1.5, y, b.w - 3, h, h / 2);
    fill_vertical(cr, y, y + h, darker(palette::night, 0.55), darker(palette::night, 0.25), 0.92);
    stroke_ink(cr);
    // plain dark wells behind the game's numbers, an icon socket before each
    const struct {
        double from, to, icon_x;
        icon_fn icon;
        double icon_size;
    } parts[] = {
        {30, 118, 18, icon_coin, 26}, {144, 252, 133, icon_star, 26}, {276, b.w - 6, 265, icon_gem, 24}};
    // Wells, highlight and icons are painted in separate passes: the highlight must not wash over
    // the icons, and each round socket has to cover the ends of the wells beside it. The second
    // socket spans 117.5 to 148.5, hiding the first well's end at 118 and the second's start at
    // 144. The XP label is centred on the star's 133, so move the two together.
    for (const auto& p : parts) {
        rounded_rect(cr, p.from, y + 5, p.to - p.from, h - 10, (h - 10) / 2);
        set_colour(cr, palette::ink, 0.5);
        cairo_fill(cr);
    }
    top_highlight(cr, 12, y + 2, b.w - 24, h * 0.3, h * 0.15, 0.1);
    for (const auto& p : parts) {
        circle(cr, p.icon_x, b.h / 2, 15.5);
        fill_vertical(cr, b.h / 2 - 15, b.h / 2 + 15, palette::night_light, palette::night);
        stroke_ink(cr, 2.2);
        p.icon(cr, p.icon_x, b.h / 2, p.icon_size);
    }
    // TRANSLATORS: experience points, as short as the language writes them: 2 or 3 letters fit.
    draw_text(cr, tr("XP"), 133, b.h / 2 + 2, {.size = 8.5, .outline = 1.4, .shadow = 0});
}

void draw_lives(cairo_t* cr, const picture_box& b) {
    rounded_rect(cr, 1, 1, b.w - 2, b.h - 2, (b.h - 2) / 2);
    set_colour(cr, palette::ink, 0.55);
    cairo_fill(cr);
    // The variant is the number of lives left: 0 draws three empty hearts, 2 draws two full and
    // one empty, and 3 or more fills them all.
    for (int i = 0; i < 3; ++i) heart(cr, 24 + i * 39, b.h / 2 + 0.5, 23, i < b.variant);
}

void draw_btn_add_money(cairo_t* cr, const picture_box& b) {
    const point c = round_button(cr, b.w / 2, b.h / 2 - 1.5, b.w / 2 - 3.5, palette::gold);
    icon_plus(cr, c.x, c.y, b.w * 0.6);
}

void draw_btn_pause(cairo_t* cr, const picture_box& b) {
    const point c = round_button(cr, b.w / 2, b.h / 2 - 1.5, b.w / 2 - 3.5, palette::orange);
    const double gap = b.w * 0.11, half = b.h * 0.17;
    // Both bars go into one path and are stroked together; they are placed around the centre that
    // round_button returns, not that of the box.
    for (double side : {-1.0, 1.0}) {
        cairo_move_to(cr, c.x + side * gap, c.y - half);
        cairo_line_to(cr, c.x + side * gap, c.y + half);
    }
    stroke_bordered(cr, b.w * 0.13, palette::white);
}

void gold_sack(cairo_t* cr, double cx, double base_y, double s) {
    const rgb cloth = hex(0xc8955a);
    // The neck is 0.8 s above the base and the gathered cloth rises another 0.2 s, so the sack is
    // s tall in all. One coin is drawn before the cloth to peek out from behind it, the other last
    // to lie in front.
    const double top = base_y - 0.8 * s;
    coin(cr, cx - 0.42 * s, base_y - 0.1 * s, 0.14 * s);
    cairo_move_to(cr, cx - 0.13 * s, top);
    cairo_curve_to(cr, cx - 0.55 * s, top + 0.25 * s, cx - 0.6 * s, base_y, cx, base_y);
    cairo_curve_to(cr, cx + 0.6 * s, base_y, cx + 0.55 * s, top + 0.25 * s, cx + 0.13 * s, top);
    cairo_close_path(cr);
    fill_vertical(cr, top, base_y, lighter(cloth, 0.2), darker(cloth, 0.3));
    stroke_ink(cr, 1.8);
    polygon(cr, {{-0.13, 0}, {-0.26, -0.2}, {0, -0.12}, {0.26, -0.2}, {0.13, 0}}, cx, top, s);
    fill_solid(cr, lighter(cloth, 0.1));
    stroke_ink(cr, 1.6);
    rounded_rect(cr, cx - 0.17 * s, top - 0.04 * s, 0.34 * s, 0.09 * s, 0.04 * s);
    fill_solid(cr, palette::red);
    stroke_ink(cr, 1.4);
    draw_text(cr, "$", cx, base_y - 0.32 * s,
              {.size = 0.42 * s,
               .fill = palette::gold,
               .fill_bottom = palette::orange,
               .outline = 1.6,
               .shadow = 0});
    coin(cr, cx + 0.4 * s, base_y - 0.08 * s, 0.15 * s, 0.7);
}

void icon_arrow(cairo_t* cr, double cx, double cy, double s, bool back) {
    if (back) {
        icon_arrow_left(cr, cx, cy, s);
        return;
    }
    // The right arrow is the left one mirrored. Moving the origin to the centre first makes it
    // flip in place; scaling alone would throw it to the other side of the picture's origin.
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, -1, 1);
    icon_arrow_left(cr, 0, 0, s);
    cairo_restore(cr);
}

}  // namespace assets
