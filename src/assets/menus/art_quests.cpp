/*
 * Paints the quest screen: the woodland backdrop, the board with its page numbers, the cards
 * pinned to it, the panel that refuses a quest and the tutorial ribbon. The draw functions choose
 * a look from the box's variant and build it from the small helpers, painting back to front, so
 * later shapes cover earlier ones. Most positions are fixed numbers that have to agree between
 * helpers. The fill helpers leave the current path in place for an outline to follow; where no
 * outline follows, the path is cleared by hand.
 */
#include "assets/menus/art_quests.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>
#include <string_view>

#include "assets/battle/art_battle_panels.h"
#include "assets/kit/art_battle_common.h"
#include "assets/kit/art_icons.h"
#include "assets/kit/art_scenery.h"
#include "assets/kit/art_text.h"
#include "assets/kit/art_widgets.h"
#include "assets/menus/art_backgrounds.h"
#include "language/texts.h"

namespace assets {

using language::tr;
using language::trc;

namespace {

constexpr double pi = std::numbers::pi;
constexpr rgb cork = hex(0xc79a62);
constexpr rgb won_green = hex(0x2e9e4f);
// Limits the board's variant and sets how many dots page_slot draws. The slot's height is fixed
// for five, so a change here needs a new height there.
constexpr int page_count = 5;

// ---- backdrop ----

void pine(cairo_t* cr, double x, double base, double h, rgb c) {
    const double w = h * 0.5;
    // Three overlapping tiers, each lower and wider than the last. For h = 100 they run from 100
    // to 52, 76 to 32 and 52 to 12 above the base, with half widths 15, 23.5 and 32.
    for (int i = 0; i < 3; ++i) {
        const double top = base - h + i * h * 0.24;
        const double bottom = base - h * 0.12 - (2 - i) * h * 0.2;
        const double half = w * (0.3 + i * 0.17);
        cairo_move_to(cr, x, top);
        cairo_line_to(cr, x + half, bottom);
        cairo_line_to(cr, x - half, bottom);
        cairo_close_path(cr);
    }
    // The trunk joins the tiers' path and reaches slightly into the lowest one. All the shapes
    // wind the same way, so cairo's default winding rule fills the overlaps; the even-odd rule
    // would cut holes in them.
    cairo_rectangle(cr, x - h * 0.04, base - h * 0.14, h * 0.08, h * 0.14);
    set_colour(cr, c);
    cairo_fill(cr);
}

void fireflies(cairo_t* cr, const rect& area, int count, std::uint32_t seed) {
    scatter rnd(seed);
    for (int i = 0; i < count; ++i) {
        // Separate declarators fix the order of the draws, x before y, so a given seed keeps its
        // layout.
        const double x = area.x + rnd.next() * area.w, y = area.y + rnd.next() * area.h;
        circle(cr, x, y, 4.5);
        set_colour(cr, palette::gold, 0.2);
        cairo_fill(cr);
        circle(cr, x, y, 1.6);
        set_colour(cr, lighter(palette::gold, 0.6), 0.9);
        cairo_fill(cr);
    }
}

// ---- the board ----

// A signpost by the board with the screen's name on it.
void quest_sign(cairo_t* cr) {
    // The post goes first so that the tilted name board covers it.
    cairo_move_to(cr, 52, 440);
    cairo_line_to(cr, 52, 80);
    stroke_bordered(cr, 9, hex(0x8a5a32), 2.2);
    cairo_save(cr);
    // From here the origin is a point on the name board, so board, scroll and title tilt together;
    // the restore at the end undoes it.
    cairo_translate(cr, 52, 118);
    cairo_rotate(cr, -0.06);
    wood_board(cr, {-44, -34, 88, 70}, 10, hex(0xa0703e));
    icon_scroll(cr, 0, -10, 30);
    const std::string title = trc("title", "Quests");
    // The title may take 78 of the board's 88 units, which leaves 5 clear at each end.
    draw_text(cr, title, 0, 18, {.size = fit_size(cr, title, 18, 78)});
    cairo_restore(cr);
}

void page_slot(cairo_t* cr, int page) {
    rounded_rect(cr, 727, 166, 34, 138, 17);
    fill_solid(cr, darker(palette::night, 0.5), 0.85);
    stroke_ink(cr, 2.2);
    for (int i = 1; i <= page_count; ++i) {
        // Dots sit 26 apart: page 1 at y 183 and page 5 at 287, each 17 from its end of the slot
        // (166 and 304).
        const double y = 183 + (i - 1) * 26;
        const bool on = i == page;
        circle(cr, 744, y, on ? 11.5 : 9);
        if (on)
            fill_vertical(cr, y - 11, y + 11, lighter(palette::orange, 0.35), darker(palette::orange, 0.1));
        else
            fill_solid(cr, hex(0x59607a));
        stroke_ink(cr, 1.8);
        const std::string n = std::to_string(i);
        draw_text(cr, n, 744, y + 0.5,
                  on ? text_look{.size = 14, .outline = 2, .shadow = 0}
                     : text_look{.size = 11, .fill = hex(0xc9cede), .outline = 0, .shadow = 0});
    }
}

// ---- cards ----

void crossed_swords(cairo_t* cr, double cx, double cy, double s) {
    for (int side : {-1, 1}) {
        // Each sword is drawn upright about the origin, then turned an eighth of a turn left or
        // right. Without the save and restore the second turn would add to the first.
        cairo_save(cr);
        cairo_translate(cr, cx, cy);
        cairo_rotate(cr, side * pi / 4);
        // blade pointing up, hilt below
        polygon(cr, {{-0.07, 0.18}, {-0.07, -0.38}, {0, -0.48}, {0.07, -0.38}, {0.07, 0.18}}, 0, 0, s);
        fill_vertical(cr, -s / 2, s * 0.2, palette::white, hex(0xb8bfcc));
        stroke_ink(cr, 1.8);
        // The guard starts a hundredth of s above the blade's lower edge, so no gap shows, and the
        // grip starts where the guard ends, at 0.25 s.
        rounded_rect(cr, -s * 0.2, s * 0.17, s * 0.4, s * 0.08, s * 0.04);
        fill_solid(cr, palette::gold);
        stroke_ink(cr, 1.6);
        rounded_rect(cr, -s * 0.05, s * 0.25, s * 0.1, s * 0.2, s * 0.04);
        fill_solid(cr, hex(0x6b4226));
        stroke_ink(cr, 1.6);
        cairo_restore(cr);
    }
}

// The round seal at a card's left end.
void card_seal(cairo_t* cr, bool won) {
    const double cx = 40, cy = 39, r = 28;
    const rgb c = won ? won_green : hex(0xc0392b);
    circle(cr, cx, cy, r);
    fill_vertical(cr, cy - r, cy + r, lighter(c, 0.25), darker(c, 0.2));
    stroke_ink(cr, 2.4);
    circle(cr, cx, cy, r - 5);
    set_colour(cr, lighter(c, 0.45), 0.8);
    cairo_set_line_width(cr, 1.6);
    cairo_stroke(cr);
    if (won)
        icon_check(cr, cx, cy + 1, 34);
    else
        crossed_swords(cr, cx, cy + 1, 38);
}

// Covers x from about 316 to 508, across the places of the open card's well and energy badge, so
// it can't be combined with them.
void won_stamp(cairo_t* cr) {
    cairo_save(cr);
    cairo_translate(cr, 412, 39);
    cairo_rotate(cr, -0.08);
    rounded_rect(cr, -96, -24, 192, 48, 12);
    set_colour(cr, won_green, 0.14);
    // Keeps the path so that the same frame can be stroked next; the inner frame then reuses the
    // green set for that stroke.
    cairo_fill_preserve(cr);
    set_colour(cr, won_green);
    cairo_set_line_width(cr, 3.5);
    cairo_stroke(cr);
    rounded_rect(cr, -90, -18, 180, 36, 8);
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
    circle(cr, -58, 0, 14);
    fill_solid(cr, won_green);
    // fill_solid leaves the disc's path behind, and it must not run into the tick's.
    cairo_new_path(cr);
    icon_check(cr, -58, 1, 22);
    draw_text(cr, tr("Won!"), 16, 1, {.size = 28, .fill = won_green, .outline = 0, .shadow = 0});
    cairo_restore(cr);
}

void energy_badge(cairo_t* cr) {
    const double cx = 514, cy = 39;
    rounded_rect(cr, cx - 28, cy - 25, 56, 50, 14);
    fill_vertical(cr, cy - 25, cy + 25, palette::night_light, darker(palette::night, 0.2));
    stroke_ink(cr, 2.4);
    top_highlight(cr, cx - 24, cy - 22, 48, 14, 7, 0.2);
    // the cost's number stands over the middle; the bolt peeks out at the corner
    icon_lightning(cr, cx - 27, cy - 20, 24);
}

// ---- refusal pictures ----

// A won card, an arrow, and the locked card after it.
void locked_chain(cairo_t* cr, double cx, double cy) {
    for (int side : {-1, 1}) {
        // Card centres lie 92 either side of cx and each card is 104 wide, so an 80 unit gap is
        // left between them for the arrow.
        const double x = cx + side * 92;
        rounded_rect(cr, x - 52, cy - 34, 104, 68, 10);
        fill_solid(
            cr, side < 0 ? mix(palette::parchment, palette::grass, 0.2) : darker(palette::parchment, 0.12));
        stroke_ink(cr, 2.4);
        for (int i = 0; i < 2; ++i) {
            rounded_rect(cr, x - 10 + side * 0, cy - 20 + i * 18, 50, 8, 4);
            set_colour(cr, palette::brown, 0.35);
            cairo_fill(cr);
        }
        if (side < 0) {
            circle(cr, x - 28, cy, 17);
            fill_solid(cr, won_green);
            stroke_ink(cr, 2);
            icon_check(cr, x - 28, cy + 1, 24);
        } else {
            icon_padlock(cr, x - 28, cy - 2, 38);
        }
    }
    flat_arrow(cr, {cx - 26, cy}, {cx + 30, cy}, palette::orange);
}

}  // namespace

// Defined outside the unnamed namespace, so other files can link to it. lit is not clamped: 0 or
// less leaves all five cells dim, 5 or more lights them all.
void energy_battery(cairo_t* cr, double cx, double cy, int lit) {
    const double w = 150, h = 64;
    rounded_rect(cr, cx - w / 2, cy - h / 2, w, h, 14);
    fill_solid(cr, darker(palette::night, 0.4));
    stroke_ink(cr, 3);
    // The terminal reaches 88 right of cx while the body reaches only 75 left of it, so the whole
    // picture is not centred on cx.
    rounded_rect(cr, cx + w / 2 + 1, cy - 14, 12, 28, 4);
    fill_solid(cr, hex(0x59607a));
    stroke_ink(cr, 2.4);
    // one red cell left means nearly empty; full cells are green
    const rgb cell = lit <= 1 ? palette::red : palette::grass;
    for (int i = 0; i < 5; ++i) {
        // Five cells of 23 at steps of 27.2 end 140.8 into the 150 wide body, which leaves a
        // margin of about 9 at both ends.
        rounded_rect(cr, cx - w / 2 + 9 + i * 27.2, cy - h / 2 + 9, 23, h - 18, 5);
        if (i < lit)
            fill_vertical(cr, cy - h / 2, cy + h / 2, lighter(cell, 0.3), darker(cell, 0.15));
        else
            set_colour(cr, palette::white, 0.08);
        // Paints a dim cell, and for either kind clears the path so that the next cell starts
        // afresh.
        cairo_fill(cr);
    }
    icon_lightning(cr, cx + 4, cy, 54);
}

void draw_quests_bg(cairo_t* cr, const picture_box& b) {
    // a clearing in the woods at sundown, the camp's quest board set up in it
    constexpr double horizon = 236;
    // The sky runs 4 units past the horizon and the ground is painted over that strip, so no seam
    // shows.
    cairo_rectangle(cr, 0, 0, b.w, horizon + 4);
    fill_stops(cr, 0, horizon, {{0, hex(0x4a6fb5)}, {0.6, hex(0x9a86c0)}, {1, hex(0xf2a66e)}});
    cairo_new_path(cr);
    // The remainder gives uneven heights that are the same on every run: 90, 127, 114 and so on.
    // Steps across are fixed, so a wider box needs more trees. Both rows stand below the horizon,
    // and the ground hides their feet.
    for (int i = 0; i < 14; ++i) pine(cr, -20 + i * 62, horizon + 6, 90 + (i * 37) % 50, hex(0x3b5a52));
    for (int i = 0; i < 9; ++i) pine(cr, 10 + i * 96, horizon + 14, 70 + (i * 29) % 40, hex(0x2c4a3c));
    cairo_rectangle(cr, 0, horizon, b.w, b.h - horizon);
    fill_vertical(cr, horizon, b.h, hex(0x4f8f3e), hex(0x2f6430));
    cairo_new_path(cr);
    grass_tufts(cr, {0, horizon + 10, b.w, b.h - horizon - 10}, 50, 31, hex(0x23502a), 0.6);
    pine(cr, 24, 360, 170, hex(0x22402e));
    bush(cr, 30, 478, 26);
    bush(cr, 780, 470, 22);
    fireflies(cr, {0, 250, 100, 200}, 7, 43);
    // Darkens all that is painted so far; the HUD strip comes after it and keeps its own colours.
    vignette(cr, b.w, b.h, 0.3);
    hud_strip(cr, b.w);
}

void draw_quest_board(cairo_t* cr, const picture_box& b) {
    // Out of range variants still light one dot: 0 shows page 1 and 9 shows page 5.
    const int page = std::clamp(b.variant, 1, page_count);
    quest_sign(cr);
    wood_board(cr, {100, 48, b.w - 106, 400}, 22, palette::brown);
    // the cork the cards are pinned to, speckled from one small tile
    rounded_rect(cr, 116, 60, 590, 376, 14);
    fill_solid(cr, cork);
    fill_tiled(cr, 24, [](cairo_t* tile) {
        // The seed is fixed inside the callback, so the specks don't change from one call to the
        // next.
        scatter rnd(53);
        for (int i = 0; i < 7; ++i) circle(tile, rnd.range(0, 24), rnd.range(0, 24), rnd.range(0.7, 1.5));
        set_colour(tile, darker(cork, 0.35), 0.5);
        cairo_fill(tile);
    });
    // Outlines the cork: its path is still current, since the specks were added to the tile's
    // context.
    stroke_ink(cr, 2.5);
    rounded_rect(cr, 119, 63, 584, 10, 5);
    set_colour(cr, palette::ink, 0.15);
    cairo_fill(cr);
    page_slot(cr, page);
}

// Cairo's y axis points down, so a negative quarter turn faces up and the positive one below faces
// down.
void draw_arrow_up(cairo_t* cr, const picture_box& b) {
    page_arrow(cr, {3, 2, b.w - 6, b.h - 6}, -pi / 2, true);
}

void draw_arrow_down(cairo_t* cr, const picture_box& b) {
    page_arrow(cr, {3, 2, b.w - 6, b.h - 6}, pi / 2, true);
}

void draw_quest_card(cairo_t* cr, const picture_box& b) {
    const bool won = b.variant == 2;
    // The outline is needed twice, for the shadow and then for the card itself. It stops 4 short
    // of the box's bottom edge to leave the shadow room.
    auto shape = [&] { rounded_rect(cr, 2, 2, b.w - 4, b.h - 6, 14); };
    drop_shadow(cr, shape, 4, 0.35);
    shape();
    const rgb paper = won ? mix(palette::parchment, hex(0xb9c4a8), 0.55) : lighter(palette::parchment, 0.15);
    fill_vertical(cr, 2, b.h - 4, lighter(paper, 0.2), darker(paper, 0.06));
    stroke_ink(cr, 2.5);
    rounded_rect(cr, 7, 7, b.w - 14, b.h - 16, 10);
    set_colour(cr, darker(paper, 0.25), 0.7);
    cairo_set_line_width(cr, 1.3);
    cairo_stroke(cr);
    card_seal(cr, won);
    if (won) {
        won_stamp(cr);
        return;
    }
    // The well and the badge both span y 14 to 64, with 18 units between them. Only their
    // backgrounds are painted here.
    parchment_well(cr, {282, 14, 186, 50}, 12);
    energy_badge(cr);
}

void draw_panel_quest_deny(cairo_t* cr, const picture_box& b) {
    const bool energy = b.variant != 2;
    const rect body =
        titled_card(cr, {30, 30, b.w - 60, 370}, energy ? palette::night_light : hex(0x6b6f80),
                    energy ? icon_lightning : icon_padlock, energy ? tr("Not enough energy") : tr("Quest locked"));
    const double cx = body.x + body.w / 2;
    // Shifting the battery 6 left makes up for its terminal: it then spans 81 left to 82 right of
    // the card's middle.
    if (energy)
        energy_battery(cr, cx - 6, 144, 1);
    else
        locked_chain(cr, cx, 144);
    // The line breaks belong to the translated texts, so a translation carries its own.
    const std::string message =
        energy ? tr("Each quest costs 1 energy.\nRefill now, or wait:\nit fills up again over time.")
               : tr("Win the previous quest first:\nquests open one after another.");
    draw_paragraph(cr, message, cx, 240, body.w + 10, ink_text(20), 28);
}

void draw_tutorial_01(cairo_t* cr, const picture_box& b) {
    // the ribbon keeps to the lower part of its box, clear of the last card above it
    const bool order = b.variant != 2;
    // For a box 60 high the ribbon runs from y 9 to 59 with its middle at 34.
    const double top = 9, h = b.h - top - 1, mid = top + h / 2;
    rounded_rect(cr, 2, top, b.w - 4, h, h / 2);
    fill_vertical(cr, top, top + h, darker(palette::night, 0.2), darker(palette::night, 0.55), 0.95);
    stroke_ink(cr, 2.5);
    rounded_rect(cr, 6, top + 4, b.w - 12, h - 8, (h - 8) / 2);
    set_colour(cr, palette::gold, 0.7);
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
    // One less than the ribbon's end radius. Centred at 3 + r, the disc shares its centre with the
    // rounded left end.
    const double r = h / 2 - 1;
    circle(cr, 3 + r, mid, r);
    fill_vertical(cr, mid - r, mid + r, palette::night_light, palette::night);
    stroke_ink(cr, 2.2);
    (order ? icon_scroll : icon_lightning)(cr, 3 + r, mid, r * 1.35);
    const std::string words = order ? tr("Quests open one after another:\nwin one to open the next.")
                                         : tr("Each quest costs 1 energy\nand pays XP.");
    // Centres the words between the disc and the right end, 5 clear on each side. With b.w = 300
    // and r = 24 that space is 54 to 286, so the centre is 170 and the width 222.
    draw_paragraph(cr, words, (6 + 2 * r + b.w - 14) / 2, mid, b.w - 2 * r - 30, {.size = 15, .outline = 2},
                   18);
}

}  // namespace assets
