#include "assets/battle/art_battle_panels.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string_view>

#include "assets/battle/art_battlefield.h"
#include "assets/kit/art_battle_common.h"
#include "assets/kit/art_icons.h"
#include "assets/kit/art_text.h"
#include "assets/kit/art_widgets.h"
#include "assets/units/art_units.h"
#include "language/texts.h"

namespace assets {

using language::tr;
using language::trc;

namespace {

constexpr double pi = std::numbers::pi;
constexpr rgb menu_blue = hex(0x3f6fd0);
const rgb wood = palette::brown;

// ---- panels ----

// The wooden panel all battle dialogs share: a dark plank for the game's title and a parchment
// sheet for its message and buttons. Returns the sheet.
rect battle_panel(cairo_t* cr, const picture_box& b) {
    wood_board(cr, {4, 4, b.w - 8, b.h - 22}, 26, wood);
    rounded_rect(cr, 34, 18, b.w - 68, 62, 14);
    fill_solid(cr, darker(wood, 0.5));
    stroke_ink(cr, 2.5);
    top_highlight(cr, 42, 21, b.w - 84, 14, 8, 0.12);
    for (double x : {20.0, b.w - 20})
        for (double y : {20.0, b.h - 36}) circle(cr, x, y, 4);
    fill_solid(cr, hex(0xb8b2a0));
    stroke_ink(cr, 1.5);
    const rect sheet{26, 90, b.w - 52, b.h - 128};
    parchment_sheet(cr, sheet, 16);
    return sheet;
}

// A fan of soft rays rising behind a showcased prize that stands on (cx, base).
void rays(cairo_t* cr, double cx, double base) {
    constexpr int count = 7;
    constexpr double reach = 150, spread = pi / 26;
    for (int i = 0; i < count; ++i) {
        const double a = pi + pi * (i + 0.5) / count;
        cairo_move_to(cr, cx, base);
        cairo_line_to(cr, cx + reach * std::cos(a - spread), base + reach * std::sin(a - spread));
        cairo_line_to(cr, cx + reach * std::cos(a + spread), base + reach * std::sin(a + spread));
        cairo_close_path(cr);
    }
    set_colour(cr, palette::gold, 0.3);
    cairo_fill(cr);
    cairo_save(cr);
    cairo_translate(cr, cx, base - 40);
    cairo_scale(cr, 1, 0.8);
    circle(cr, 0, 0, 75);
    cairo_restore(cr);
    set_colour(cr, palette::white, 0.3);
    cairo_fill(cr);
}

void confetti(cairo_t* cr, const rect& area, std::uint32_t seed) {
    const rgb colours[] = {palette::red, palette::gold, palette::cyan, palette::grass};
    scatter rnd(seed);
    for (int i = 0; i < 14; ++i) {
        cairo_save(cr);
        cairo_translate(cr, area.x + rnd.next() * area.w, area.y + rnd.next() * area.h);
        cairo_rotate(cr, rnd.range(0, pi));
        cairo_rectangle(cr, -3, -1.5, 6, 3);
        cairo_restore(cr);
        set_colour(cr, colours[i % 4]);
        cairo_fill(cr);
    }
}

// An open treasure chest full of gems; `golden` for the grandest reward.
void chest(cairo_t* cr, double cx, double base, double w, bool golden, int gems) {
    const rgb body = golden ? palette::gold : hex(0xa0642e);
    const rgb band = golden ? palette::orange : hex(0x8d93a3);
    const double h = w * 0.42, left = cx - w / 2;
    ground_shadow(cr, cx, base, w * 0.6, 10, 0.3);
    // lid, thrown open behind
    polygon(cr, {{-0.48, 0}, {0.48, 0}, {0.44, -0.34}, {-0.44, -0.34}}, cx, base - h, w);
    fill_vertical(cr, base - h - w * 0.34, base - h, darker(body, 0.35), darker(body, 0.1));
    stroke_ink(cr, 2.5);
    // gems heaped inside
    scatter rnd(static_cast<std::uint32_t>(gems));
    for (int i = 0; i < gems; ++i) {
        const double x = cx + (i - (gems - 1) / 2.0) * w * 0.78 / gems + rnd.range(-4, 4);
        const double y = base - h - rnd.range(2, 14) + std::abs(i - (gems - 1) / 2.0) * 2.5;
        icon_gem(cr, x, y, rnd.range(26, 34));
    }
    rounded_rect(cr, left, base - h, w, h, 8);
    fill_vertical(cr, base - h, base, lighter(body, 0.15), darker(body, 0.3));
    stroke_ink(cr, 2.5);
    for (double k : {0.18, 0.82}) {
        cairo_rectangle(cr, left + w * k - 6, base - h, 12, h);
        fill_vertical(cr, base - h, base, lighter(band, 0.3), darker(band, 0.25));
        stroke_ink(cr, 2);
    }
    rounded_rect(cr, cx - 12, base - h + 8, 24, 26, 5);
    fill_vertical(cr, base - h + 8, base - h + 34, lighter(palette::gold, 0.3), palette::orange);
    stroke_ink(cr, 2);
    circle(cr, cx, base - h + 18, 3.5);
    set_colour(cr, palette::ink);
    cairo_fill(cr);
    for (const point& s : {point{-0.42, -0.55}, point{0.4, -0.7}, point{0.05, -0.9}})
        sparkle(cr, cx + s.x * w, base + s.y * w * 0.9, 9);
}

// A red tag with the number of gems won.
void gem_tag(cairo_t* cr, double cx, double cy, std::string_view amount) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_rotate(cr, 0.12);
    rounded_rect(cr, -46, -17, 92, 34, 12);
    fill_solid(cr, palette::red);
    stroke_ink(cr, 2.5);
    rounded_rect(cr, -42, -14, 84, 12, 6);
    set_colour(cr, palette::white, 0.25);
    cairo_fill(cr);
    icon_gem(cr, -24, 0, 24);
    draw_text(cr, amount, 12, 1, {.size = 22, .outline = 0, .shadow = 0});
    cairo_restore(cr);
}

// ---- buttons ----

void icon_menu(cairo_t* cr, double cx, double cy, double s) {
    for (double dy : {-0.27, 0.0, 0.27}) {
        cairo_move_to(cr, cx - 0.34 * s, cy + dy * s);
        cairo_line_to(cr, cx + 0.34 * s, cy + dy * s);
    }
    stroke_bordered(cr, s * 0.15, palette::white, 2.2);
}

void icon_restart(cairo_t* cr, double cx, double cy, double s) {
    const double r = s * 0.32, from = -pi * 0.35, to = pi * 1.25;
    cairo_arc(cr, cx, cy, r, from, to);
    stroke_bordered(cr, s * 0.15, palette::white, 2.4);
    // arrowhead at the open end, pointing on round the circle
    const double ax = cx + r * std::cos(from), ay = cy + r * std::sin(from);
    cairo_save(cr);
    cairo_translate(cr, ax, ay);
    cairo_rotate(cr, from + pi / 2);
    polygon(cr, {{-0.1, -0.3}, {0.34, 0.05}, {-0.1, 0.36}}, 0, 0, s * 0.62);
    cairo_restore(cr);
    fill_solid(cr, palette::white);
    stroke_ink(cr, 2.4);
}

// A button with its word and an arrow after it.
void forward_button(cairo_t* cr, const picture_box& b, std::string_view word, double size) {
    const point c = button_body(cr, {2, 2, b.w - 4, b.h - 7}, palette::grass);
    const double arrow = size * 1.1, gap = size * 0.3;
    const double text_w = text_width(cr, word, size);
    const double x = c.x - (text_w + gap + arrow) / 2;
    draw_text(cr, word, x, c.y, {.size = size, .anchor = align::left});
    icon_arrow(cr, x + text_w + gap + arrow / 2, c.y, arrow, false);
}

// ---- tutorial boards ----

constexpr rect scene_area{44, 248, 432, 70};

void scene_backdrop(cairo_t* cr, const rect& r) {
    rounded_rect(cr, r.x, r.y, r.w, r.h, 12);
    set_colour(cr, darker(palette::parchment, 0.12), 0.5);
    cairo_fill(cr);
}

// A strip of lawn lanes, one of them marked.
void mini_lanes(cairo_t* cr, const rect& r, int count, int marked) {
    const double h = r.h / count;
    for (int i = 0; i < count; ++i) {
        cairo_rectangle(cr, r.x, r.y + i * h, r.w, h);
        const rgb lawn = mix(palette::grass, palette::grass_dark, i % 2 ? 0.55 : 0.25);
        set_colour(cr, i == marked ? lighter(lawn, 0.25) : lawn);
        cairo_fill(cr);
    }
    rounded_rect(cr, r.x, r.y, r.w, r.h, 4);
    stroke_ink(cr, 2);
}

// A checker of turf patches.
void mini_cells(cairo_t* cr, double x, double y, int cols, int rows, double s) {
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < cols; ++c) {
            rounded_rect(cr, x + c * s + 1, y + r * s + 1, s - 2, s - 2, 4);
            set_colour(cr, (r + c) % 2 ? mix(palette::grass, palette::grass_dark, 0.45) : palette::grass);
            cairo_fill_preserve(cr);
            set_colour(cr, palette::ink, 0.5);
            cairo_set_line_width(cr, 1.2);
            cairo_stroke(cr);
        }
}

void tracer(cairo_t* cr, double x0, double x1, double y) {
    cairo_move_to(cr, x0, y);
    cairo_line_to(cr, x1, y);
    set_colour(cr, palette::gold, 0.8);
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);
    circle(cr, x1, y, 2.5);
    fill_solid(cr, lighter(palette::gold, 0.5));
    stroke_ink(cr, 1);
}

// A soldier card of the slot bar: type 1 the rifleman, 7 the money sack.
void card_at(cairo_t* cr, int type, double x, double y, double s, bool chosen) {
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_scale(cr, s, s);
    (type == 7 ? draw_card_soldier_7 : draw_card_soldier_1)(cr, {62, 68, chosen ? 2 : 1, 0});
    cairo_restore(cr);
}

// The battle money as the top bar shows it: a coin and the amount.
void money_tag(cairo_t* cr, double x, double cy, std::string_view amount) {
    coin(cr, x, cy, 14);
    draw_text(cr, amount, x + 20, cy, {.size = 22, .anchor = align::left});
}

// Five lanes, the middle one lit, a zombie walking it.
void middle_lane_field(cairo_t* cr, const rect& field) {
    mini_lanes(cr, field, 5, 2);
    const double lane = field.h / 5;
    zombie_standing(cr, false, field.x + field.w - 22, field.y + lane * 3 - 1, 0.42);
    flat_arrow(cr, {field.x + field.w - 44, field.y + lane * 2.5}, {field.x + 60, field.y + lane * 2.5},
               palette::red);
}

void scene_pick_money_card(cairo_t* cr, const rect& r) {
    money_tag(cr, r.x + 60, r.y + r.h / 2, "90");
    flat_arrow(cr, {r.x + 122, r.y + r.h / 2}, {r.x + 180, r.y + r.h / 2}, palette::gold);
    card_at(cr, 7, r.x + 196, r.y + 4, 0.9, true);
    pointing_hand(cr, r.x + 228, r.y + 36, 38);
    draw_text(cr, "-50", r.x + 310, r.y + r.h / 2, {.size = 26, .fill = palette::red, .anchor = align::left});
    coin(cr, r.x + 382, r.y + r.h / 2, 12);
}

void scene_plant_tree(cairo_t* cr, const rect& r) {
    const double s = 31, x = r.x + 40, y = r.y + 4;
    mini_cells(cr, x, y, 4, 2, s);
    soldier_standing(cr, 7, x + s * 1.5, y + s - 2, 0.42);
    pointing_hand(cr, x + s * 2.5, y + s * 1.5, 38);
    // Coins dropped by the tree, and a finger sliding over them.
    cairo_move_to(cr, r.x + 210, r.y + r.h - 16);
    cairo_curve_to(cr, r.x + 250, r.y + 10, r.x + 300, r.y + r.h, r.x + 360, r.y + 22);
    const double dash[] = {6, 6};
    cairo_set_dash(cr, dash, 2, 0);
    set_colour(cr, palette::ink, 0.6);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    cairo_set_dash(cr, nullptr, 0, 0);
    coin(cr, r.x + 240, r.y + 34, 13);
    coin(cr, r.x + 310, r.y + 44, 13);
    pointing_hand(cr, r.x + 362, r.y + 22, 40);
}

void scene_pick_rifleman(cairo_t* cr, const rect& r) {
    money_tag(cr, r.x + 30, r.y + r.h / 2, "100");
    card_at(cr, 1, r.x + 104, r.y + 4, 0.9, true);
    pointing_hand(cr, r.x + 136, r.y + 36, 38);
    middle_lane_field(cr, {r.x + 200, r.y + 4, 220, r.h - 8});
    soldier_standing(cr, 1, r.x + 226, r.y + 4 + (r.h - 8) * 3 / 5 - 1, 0.42);
}

// One lane with a soldier shooting at a zombie; the shot has flown `shot` (0..1) of the way.
void shooting_lane(cairo_t* cr, const rect& lane, double shot) {
    mini_lanes(cr, lane, 1, 0);
    const double feet = lane.y + lane.h - 4;
    soldier_standing(cr, 1, lane.x + 34, feet, 0.8);
    zombie_standing(cr, false, lane.x + lane.w - 40, feet, 0.8);
    tracer(cr, lane.x + 70, lane.x + 70 + shot * (lane.w - 130), feet - 32);
}

void scene_shoot(cairo_t* cr, const rect& r) {
    shooting_lane(cr, {r.x + 10, r.y + 12, 270, r.h - 24}, 0.6);
    for (int i = 0; i < 3; ++i) heart(cr, r.x + 305 + i * 28, r.y + r.h / 2, 24, i < 2);
    icon_gem(cr, r.x + 404, r.y + r.h / 2, 28);
}

void scene_experience(cairo_t* cr, const rect& r) {
    shooting_lane(cr, {r.x + 40, r.y + 12, 290, r.h - 24}, 0.95);
    icon_star(cr, r.x + 380, r.y + r.h / 2, 54);
    draw_text(cr, tr("+XP"), r.x + 380, r.y + r.h / 2 + 3, {.size = 15, .outline = 2});
}

void scene_level_up(cairo_t* cr, const rect& r) {
    const double cy = r.y + r.h / 2;
    rounded_rect(cr, r.x + 60, cy - 13, 220, 26, 13);
    fill_solid(cr, palette::ink, 0.75);
    stroke_ink(cr, 2);
    rounded_rect(cr, r.x + 64, cy - 9, 196, 18, 9);
    fill_vertical(cr, cy - 9, cy + 9, lighter(palette::gold, 0.4), palette::orange);
    cairo_new_path(cr);
    icon_star(cr, r.x + 56, cy, 46);
    flat_arrow(cr, {r.x + 296, cy}, {r.x + 346, cy}, palette::gold);
    icon_gem(cr, r.x + 384, cy, 48);
    draw_text(cr, "+1", r.x + 414, cy - 16, {.size = 18, .fill = palette::gold});
}

void scene_spend(cairo_t* cr, const rect& r) {
    const double cy = r.y + r.h / 2;
    icon_gem(cr, r.x + 110, cy, 50);
    flat_arrow(cr, {r.x + 150, cy}, {r.x + 220, cy}, palette::gold);
    soldier_standing(cr, 1, r.x + 270, r.y + r.h - 3, 0.98);
    polygon(cr, {{0, -0.5}, {0.45, 0}, {0.18, 0}, {0.18, 0.5}, {-0.18, 0.5}, {-0.18, 0}, {-0.45, 0}},
            r.x + 330, cy - 6, 36);
    fill_vertical(cr, cy - 24, cy + 12, lighter(palette::grass, 0.4), palette::grass_dark);
    stroke_ink(cr, 2);
}

}  // namespace

// A gloved hand whose fingertip touches (x, y).
void pointing_hand(cairo_t* cr, double x, double y, double s) {
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_rotate(cr, -0.35);
    cairo_scale(cr, s / 40, s / 40);
    rounded_rect(cr, -5, 0, 10, 22, 5);  // index finger
    rounded_rect(cr, -10, 14, 26, 24, 9);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    cairo_restore(cr);
    fill_vertical(cr, y, y + s, palette::white, hex(0xd8dde6));
    stroke_ink(cr, 2.2);
    for (int i = 0; i < 3; ++i) {  // taps ripple round the fingertip
        const double a = -pi * 0.85 + i * pi * 0.35;
        cairo_move_to(cr, x + 7 * std::cos(a), y + 7 * std::sin(a));
        cairo_line_to(cr, x + 12 * std::cos(a), y + 12 * std::sin(a));
    }
    stroke_bordered(cr, 2, palette::gold, 1.2);
}

void flat_arrow(cairo_t* cr, point from, point to, rgb c) {
    const double a = std::atan2(to.y - from.y, to.x - from.x);
    cairo_move_to(cr, from.x, from.y);
    cairo_line_to(cr, to.x - 8 * std::cos(a), to.y - 8 * std::sin(a));
    stroke_bordered(cr, 5, c, 2);
    cairo_save(cr);
    cairo_translate(cr, to.x, to.y);
    cairo_rotate(cr, a);
    polygon(cr, {{0.5, 0}, {-0.3, -0.5}, {-0.3, 0.5}}, 0, 0, 16);
    cairo_restore(cr);
    fill_solid(cr, c);
    stroke_ink(cr, 2);
}

void tutorial_board(cairo_t* cr, const picture_box& b, std::string_view title, const rect& scene,
                    std::initializer_list<scene_fn> pages) {
    wood_board(cr, {6, 22, b.w - 12, b.h - 28}, 24, wood);
    parchment_sheet(cr, {24, 40, b.w - 48, 284}, 16);
    ribbon(cr, {b.w / 2 - 120, 6, 240, 34}, palette::red);
    draw_text(cr, title, b.w / 2, 23, {.size = 21});
    const int count = static_cast<int>(pages.size());
    const int page = std::clamp(b.variant, 1, count);
    scene_backdrop(cr, scene);
    pages.begin()[page - 1](cr, scene);
    page_dots(cr, 110, 356, count, page);
}

void draw_panel_battle(cairo_t* cr, const picture_box& b) {
    battle_panel(cr, b);
}

// A result board sized to what it says: wood, a ribbon for the title (a text of the dialog) and a
// parchment sheet. Everything is drawn inside the picture's box, lower than its top, because the
// panel's resting place is fixed near the top of the screen.
void result_board(cairo_t* cr, const rect& board, double ribbon_y, rgb ribbon_colour, const rect& sheet) {
    wood_board(cr, board, 24, wood);
    parchment_sheet(cr, sheet, 14);
    ribbon(cr, {board.x + board.w / 2 - 150, ribbon_y, 300, 44}, ribbon_colour);
}

namespace {

// The two wells for what the battle earned: experience (left) and gems; their numbers are texts.
void earned_row(cairo_t* cr, double cx, double y) {
    const struct {
        double x;
        icon_fn icon;
        double size;
    } wells[] = {{cx - 160, icon_star, 26}, {cx + 10, icon_gem, 24}};
    for (const auto& w : wells) {
        rounded_rect(cr, w.x, y, 150, 34, 17);
        set_colour(cr, palette::ink, 0.55);
        cairo_fill(cr);
        circle(cr, w.x + 17, y + 17, 16);
        fill_vertical(cr, y + 1, y + 33, palette::night_light, palette::night);
        stroke_ink(cr, 2);
        w.icon(cr, w.x + 17, y + 17, w.size);
    }
    draw_text(cr, tr("XP"), cx - 143, y + 19, {.size = 8.5, .outline = 1.4, .shadow = 0});
}

}  // namespace

void draw_panel_level_done(cairo_t* cr, const picture_box& b) {
    result_board(cr, {6, 60, b.w - 12, 350}, 42, palette::grass, {26, 98, b.w - 52, 292});
    rays(cr, b.w / 2, 212);
    earned_row(cr, b.w / 2, 222);
}

void draw_panel_game_over(cairo_t* cr, const picture_box& b) {
    result_board(cr, {6, 60, b.w - 12, 368}, 42, palette::red, {26, 92, b.w - 52, 316});
    earned_row(cr, b.w / 2, 166);
    pointing_hand(cr, b.w / 2 - 140, 364, 30);
    draw_text(cr, tr("Tap anywhere to go back"), b.w / 2 + 18, 378, ink_text(19));
}

void draw_panel_unlocked(cairo_t* cr, const picture_box& b) {
    const rect sheet = battle_panel(cr, b);
    const double cx = b.w / 2, feet = 392;
    // the sunburst stays on the sheet, its glow inside the sheet's rounded edge
    cairo_save(cr);
    rounded_rect(cr, sheet.x + 4, sheet.y + 4, sheet.w - 8, sheet.h - 8, 12);
    cairo_clip(cr);
    rays(cr, cx, feet - 6);
    cairo_restore(cr);
    confetti(cr, {sheet.x + 20, 250, sheet.w - 40, 120}, 61);
    const int type = std::clamp(b.variant + 1, 2, 6);
    const bool bomb = type == 2 || type == 5;
    ground_shadow(cr, cx, feet, 70, 12, 0.2);
    soldier_standing(cr, type, cx + (bomb ? 0 : -6), feet, bomb ? 3 : 2.3);
}

void draw_panel_reward(cairo_t* cr, const picture_box& b) {
    battle_panel(cr, b);
    const double cx = b.w / 2, base = 400;
    rays(cr, cx, base - 20);
    chest(cr, cx, base, b.variant == 3 ? 180 : 160, b.variant == 3, b.variant == 1 ? 5 : 7);
    gem_tag(cr, cx + 108, base - 120, b.variant == 1 ? "350" : "500");
}

void draw_stars(cairo_t* cr, const picture_box& b) {
    const struct { double x, y, s; } spots[] = {{48, 44, 58}, {b.w / 2, 36, 70}, {b.w - 48, 44, 58}};
    for (int i = 0; i < 3; ++i)
        (i < b.variant ? icon_star : icon_star_empty)(cr, spots[i].x, spots[i].y, spots[i].s);
}

void draw_btn_continue(cairo_t* cr, const picture_box& b) {
    // TRANSLATORS: on a button: about 9 letters fit at full size; a longer word is drawn smaller.
    labelled_button(cr, b, palette::grass, icon_play, 26, trc("button", "Continue"), 25);
}

void draw_btn_menu(cairo_t* cr, const picture_box& b) {
    // TRANSLATORS: on a button: about 6 letters fit at full size; a longer word is drawn smaller.
    labelled_button(cr, b, menu_blue, icon_menu, 26, trc("button", "Menu"), 25);
}

void draw_btn_gold(cairo_t* cr, const picture_box& b) {
    // TRANSLATORS: on a button: about 9 letters fit at full size; a longer word is drawn smaller.
    labelled_button(cr, b, palette::orange, icon_coin, 30, trc("button", "Coins"), 25);
}

void draw_btn_restart(cairo_t* cr, const picture_box& b) {
    labelled_button(cr, b, palette::orange, icon_restart, 40, "", 0);
}

void draw_btn_replay(cairo_t* cr, const picture_box& b) {
    // TRANSLATORS: on a button: about 6 letters fit at full size; a longer word is drawn smaller.
    labelled_button(cr, b, palette::orange, icon_restart, 30, trc("button", "Replay"), 24);
}

void draw_btn_relaxed(cairo_t* cr, const picture_box& b) {
    // TRANSLATORS: on a button: about 16 letters fit at full size; a longer word is drawn smaller.
    labelled_button(cr, b, palette::sky_blue, icon_shield, 28, tr("Try relaxed mode"), 22);
}

void draw_btn_next_level(cairo_t* cr, const picture_box& b) {
    // TRANSLATORS: on a button: about 6 letters fit at full size; a longer word is drawn smaller.
    forward_button(cr, b, trc("next level", "Next"), 26);
}

void draw_btn_tutorial_next(cairo_t* cr, const picture_box& b) {
    // TRANSLATORS: on a button: about 5 letters fit at full size; a longer word is drawn smaller.
    forward_button(cr, b, trc("next page", "Next"), 22);
}

void draw_tutorial_02_panel(cairo_t* cr, const picture_box& b) {
    tutorial_board(cr, b, tr("XP"), scene_area, {scene_experience, scene_level_up, scene_spend});
}

void draw_tutorial_04_panel(cairo_t* cr, const picture_box& b) {
    tutorial_board(cr, b, tr("How to play"), scene_area,
                   {scene_pick_money_card, scene_plant_tree, scene_pick_rifleman, scene_shoot});
}

}  // namespace assets
