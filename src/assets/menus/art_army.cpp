/*
 * Paints the army screen's pictures with cairo, one public function to a picture. The box passed
 * in gives the size, and its variant picks the soldier type, the bar's level or a button's look.
 * Shapes go down back to front on one shared context, so a leftover path, dash or fill rule would
 * spill into the next shape. The tutorial scenes call the real bar and plus button at a moved
 * origin, so changes to those show there too. Types 2 and 5 are the bombs, tested by number
 * wherever they are drawn differently.
 */
#include "assets/menus/art_army.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string_view>

#include "assets/battle/art_battle_panels.h"
#include "assets/kit/art_battle_common.h"
#include "assets/kit/art_icons.h"
#include "assets/kit/art_scenery.h"
#include "assets/kit/art_text.h"
#include "assets/kit/art_widgets.h"
#include "assets/menus/art_backgrounds.h"
#include "assets/units/art_units.h"
#include "layout/layout.h"
#include "layout/unit_names.h"
#include "language/texts.h"

namespace assets {

using language::tr;
using language::N_;

namespace {

constexpr double pi = std::numbers::pi;
constexpr rgb sand = hex(0xd9b77e);
constexpr rgb sand_dark = hex(0xb98f58);
// The wells are 88 high and start 4 above these values, so a step of 92 leaves a gap of 4: the
// first well covers 36 to 124 and the second starts at 128.
constexpr double row_y[3] = {40, 132, 224};  // the page's health, range and damage rows

// What sets one soldier's page apart, except the name, which comes from layout::soldier_names.
struct soldier_page {
    std::string_view line;  // what its health, range and damage amount to
    double scale;           // of the battle figure in the portrait
};

// Entry type - 1 belongs to soldier type, so the order must follow the type numbers, with the
// bombs second and fifth. N_ only marks a line for translation; draw_army_page passes it through
// tr when it draws.
const soldier_page pages[] = {
    {N_("Tough and quick to fire: good health, short range, steady damage."), 2.5},
    {N_("Blows up 2 seconds after it is placed, hitting all in its circle."), 3.2},
    {N_("Frail but deadly: low health, very long range, heavy damage."), 2.6},
    {N_("Slows zombies down: low health, long range; its frost does no damage."), 2.6},
    {N_("Goes off 2 seconds after it is placed, slowing all in its circle."), 3.2},
    {N_("Hits hardest of all: low health, long range, huge damage."), 2.6},
};

// ---- row icons ----

void icon_range(cairo_t* cr, double cx, double cy, double s) {
    // The discs shrink from 0.4 to 0.25 to 0.1 of s and are painted in that order, since a larger
    // one painted later would hide the smaller.
    circle(cr, cx, cy, s * 0.4);
    fill_solid(cr, palette::white);
    stroke_ink(cr, 2);
    circle(cr, cx, cy, s * 0.25);
    fill_solid(cr, palette::red);
    stroke_ink(cr, 1.6);
    circle(cr, cx, cy, s * 0.1);
    fill_solid(cr, palette::white);
    stroke_ink(cr, 1.2);
    // Four ticks a quarter turn apart, from 0.3 to 0.52 of s, so they cross the outer rim at 0.4.
    // They gather in one path and are stroked together after the loop.
    for (int i = 0; i < 4; ++i) {
        const double a = i * pi / 2;
        cairo_move_to(cr, cx + s * 0.3 * std::cos(a), cy + s * 0.3 * std::sin(a));
        cairo_line_to(cr, cx + s * 0.52 * std::cos(a), cy + s * 0.52 * std::sin(a));
    }
    set_colour(cr, palette::ink);
    cairo_set_line_width(cr, 2.4);
    cairo_stroke(cr);
}

void icon_damage(cairo_t* cr, double cx, double cy, double s) {
    burst(cr, cx, cy, s * 0.5, palette::orange, palette::gold, 8, 0.2);
}

void icon_health(cairo_t* cr, double cx, double cy, double s) {
    heart(cr, cx, cy, s, true);
}

// ---- backdrop ----

// A straw target on a wooden stand, its face centred on (cx, cy).
void target_stand(cairo_t* cr, double cx, double cy, double r) {
    // The legs start inside the face and spread downwards: with r = 24 they run from 7.2 either
    // side of the centre to 14.4 at 50.4 below it. They are drawn before the face, which hides
    // their tops.
    for (double dx : {-0.6, 0.6}) {
        cairo_move_to(cr, cx + dx * r * 0.5, cy);
        cairo_line_to(cr, cx + dx * r, cy + r * 2.1);
    }
    stroke_bordered(cr, r * 0.14, palette::brown, 1.6);
    ground_shadow(cr, cx, cy + r * 2.1, r * 1.1, r * 0.22, 0.25);
    const rgb rings[] = {palette::white, palette::red, palette::white, palette::red};
    // Radii step down by 0.24 of r, so r = 24 gives 24, 18.24, 12.48 and 6.72, and each smaller
    // disc leaves a ring of the one before it.
    for (int i = 0; i < 4; ++i) {
        circle(cr, cx, cy, r * (1 - i * 0.24));
        fill_solid(cr, rings[i]);
        if (i == 0) stroke_ink(cr, 2.4);
        // The fill keeps its path and only the first ring is inked, so the path is dropped here;
        // otherwise the next colour would flood the larger ring as well.
        cairo_new_path(cr);
    }
    cairo_move_to(cr, cx + r * 0.1, cy - r * 0.15);
    cairo_line_to(cr, cx + r * 0.75, cy - r * 0.55);
    stroke_bordered(cr, 2, palette::brown, 1);
}

// A flag on a pole standing on (x, base).
void flag_pole(cairo_t* cr, double x, double base, double h, rgb cloth) {
    cairo_move_to(cr, x, base);
    cairo_line_to(cr, x, base - h);
    stroke_bordered(cr, 4, hex(0xc9ced8), 1.6);
    // The cloth's lower edge is its upper wave moved down by 26 and drawn back towards the pole.
    // Its size is fixed: h lifts the flag but does not enlarge it.
    cairo_move_to(cr, x + 2, base - h + 4);
    cairo_curve_to(cr, x + 18, base - h - 4, x + 28, base - h + 10, x + 46, base - h + 4);
    cairo_line_to(cr, x + 44, base - h + 30);
    cairo_curve_to(cr, x + 28, base - h + 36, x + 18, base - h + 22, x + 2, base - h + 30);
    cairo_close_path(cr);
    fill_vertical(cr, base - h, base - h + 34, lighter(cloth, 0.2), darker(cloth, 0.15));
    stroke_ink(cr, 2.2);
    star_path(cr, x + 24, base - h + 17, 7, 3);
    fill_solid(cr, palette::gold);
    stroke_ink(cr, 1.2);
    circle(cr, x, base - h - 3, 4);
    fill_solid(cr, palette::gold);
    stroke_ink(cr, 1.5);
}

// The bale stands on base and grows upwards, its height tied to its width: w = 50 gives 31.
void hay_bale(cairo_t* cr, double cx, double base, double w) {
    const double h = w * 0.62;
    rounded_rect(cr, cx - w / 2, base - h, w, h, w * 0.12);
    fill_vertical(cr, base - h, base, hex(0xf2d27a), hex(0xc99a3e));
    stroke_ink(cr, 2.2);
    // Both cords go into one path, which the single stroke after the loop paints.
    for (double k : {0.3, 0.7}) {
        cairo_move_to(cr, cx - w / 2 + w * k, base - h);
        cairo_line_to(cr, cx - w / 2 + w * k, base);
    }
    set_colour(cr, darker(hex(0xc99a3e), 0.35));
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
}

// The running track round the yard: a sandy loop with a chalk lane line.
void drill_track(cairo_t* cr, double w, double h) {
    // The squash applies only while the ellipse is being built. Restoring before the stroke keeps
    // the band 46 wide all the way round; stroked under the scale, it would be half as thick at
    // the top and bottom. At w = 800 the loop is 368 by 184 in radius.
    cairo_save(cr);
    cairo_translate(cr, w / 2, h * 0.6);
    cairo_scale(cr, 1, 0.5);
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0, 0, w * 0.46, 0, 2 * pi);
    cairo_restore(cr);
    cairo_set_line_width(cr, 46);
    set_colour(cr, sand_dark, 0.55);
    // The path is kept so that the chalk dashes follow the middle of the band exactly.
    cairo_stroke_preserve(cr);
    const double dash[] = {14, 12};
    cairo_set_dash(cr, dash, 2, 0);
    cairo_set_line_width(cr, 3);
    set_colour(cr, palette::white, 0.6);
    cairo_stroke(cr);
    // Dashes belong to the context, so they are switched off here or later outlines would come out
    // broken.
    cairo_set_dash(cr, nullptr, 0, 0);
}

// ---- the page ----

// Row i of the upgrades; a bomb's range is the size of its blast.
void row_band(cairo_t* cr, int i, bool bomb) {
    // Expects i from 0 to 2, since it indexes row_y and both tables below. The bomb flag changes
    // nothing but the wording of row 1.
    const double y = row_y[i];
    parchment_well(cr, {316, y - 4, 346, 88}, 14, {0.14, 0.45, 0.3, 0.6});
    // Icons and words share the order of row_y, so a row that moves must move in all three.
    static constexpr icon_fn icons[] = {icon_health, icon_range, icon_damage};
    static constexpr std::string_view words[] = {N_("Health"), N_("Range"), N_("Damage")};
    icons[i](cr, 344, y + 12, 24);
    draw_text(cr, bomb && i == 1 ? tr("Blast size") : tr(words[i]), 362, y + 12, ink_text(20, align::left));
}

// A sunny patch of the training ground behind the soldier in the portrait.
void portrait_backdrop(cairo_t* cr, const rect& r) {
    // The ground line lies 74 percent down. For the portrait's picture, 236 high from y = 32, that
    // is about 207, well above the soldier's feet at 246, so the figure stands on sand.
    const double ground = r.y + r.h * 0.74;
    cairo_rectangle(cr, r.x, r.y, r.w, ground - r.y);
    fill_vertical(cr, r.y, ground, hex(0x8fd3ff), hex(0xdff3ff));
    cairo_new_path(cr);
    // Each cloud is three overlapping circles filled as one path. Filled one by one at 0.9
    // opacity, the overlaps would show as brighter patches.
    for (const point& c : {point{r.x + 44, r.y + 40}, point{r.x + r.w - 50, r.y + 66}}) {
        for (const point& d : {point{-14, 4}, point{0, -4}, point{14, 4}})
            circle(cr, c.x + d.x, c.y + d.y, 12);
        set_colour(cr, palette::white, 0.9);
        cairo_fill(cr);
    }
    // The fence goes in before the sand, which covers whatever reaches below the ground line.
    fence(cr, r.x, r.x + r.w, ground + 2, 22);
    cairo_rectangle(cr, r.x, ground, r.w, r.y + r.h - ground);
    fill_vertical(cr, ground, r.y + r.h, sand, sand_dark);
    cairo_new_path(cr);
}

void portrait(cairo_t* cr, int type) {
    // Relies on type being 1 to 6, which draw_army_page ensures by clamping. The table is read at
    // type - 1, but the name further down at type itself.
    const soldier_page& page = pages[type - 1];
    const rect frame{70, 20, 220, 300};
    // The outline is a function because it is needed twice: drop_shadow makes its own use of it,
    // and the wood then needs a fresh path.
    auto outer = [&] { rounded_rect(cr, frame.x, frame.y, frame.w, frame.h, 18); };
    drop_shadow(cr, outer, 5, 0.3);
    outer();
    fill_vertical(cr, frame.y, frame.y + frame.h, lighter(palette::brown, 0.15), darker(palette::brown, 0.2));
    stroke_ink(cr, 3);
    const rect pic{82, 32, 196, 236};
    // the picture is a rectangle, so laying it in costs no clip; only the rim is rounded over it
    portrait_backdrop(cr, pic);
    const double feet = pic.y + pic.h - 22;
    ground_shadow(cr, pic.x + pic.w / 2, feet, 52, 9, 0.3);
    // Bombs stand in the middle of the picture; the other soldiers are moved 10 to the left.
    const bool bomb = type == 2 || type == 5;
    soldier_standing(cr, type, pic.x + pic.w / 2 + (bomb ? 0 : -10), feet, page.scale);
    // the frame's wood covers the picture's square corners
    cairo_rectangle(cr, pic.x - 1, pic.y - 1, pic.w + 2, pic.h + 2);
    // This adds the rounded outline to the rectangle already in the path. Under the even-odd rule
    // only the area between the two is filled, which is the corners and a rim 1 wide, and the
    // picture inside stays untouched.
    rounded_rect(cr, pic.x, pic.y, pic.w, pic.h, 10);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    set_colour(cr, lighter(palette::brown, 0.05));
    cairo_fill(cr);
    // Overlapping shapes filled later, such as the cloud circles, would get holes if even-odd
    // stayed on.
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    rounded_rect(cr, pic.x, pic.y, pic.w, pic.h, 10);
    set_colour(cr, palette::ink);
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);
    // the name plate
    rounded_rect(cr, 82, 274, 196, 36, 10);
    fill_vertical(cr, 274, 310, darker(palette::brown, 0.45), darker(palette::brown, 0.6));
    stroke_ink(cr, 2.2);
    const std::string name = tr(layout::soldier_names[type]);
    // The size is worked out from the translated name, whose length changes with the language. The
    // 180 allowed leaves 8 free at either end of the 196 wide plate.
    const double size = fit_size(cr, name, 22, 180);
    draw_text(cr, name, 180, 292, {.size = size});
    // Both studs are collected in one path, then filled and inked once.
    for (double x : {frame.x + 10, frame.x + frame.w - 10}) circle(cr, x, frame.y + 10, 3.5);
    fill_solid(cr, hex(0xb8b2a0));
    stroke_ink(cr, 1.2);
}

// ---- tutorial pages ----

void scene_gems_make_stronger(cairo_t* cr, const rect& r) {
    const double cy = r.y + r.h / 2;
    gem_heap(cr, r.x + 90, cy - 4, 48);
    flat_arrow(cr, {r.x + 140, cy}, {r.x + 220, cy}, palette::gold);
    const double feet = r.y + r.h - 12;
    ground_shadow(cr, r.x + 300, feet, 40, 7, 0.25);
    soldier_standing(cr, 1, r.x + 292, feet, 1.6);
    // rising arrows: stronger
    for (const point& p : {point{r.x + 360, cy + 8}, point{r.x + 392, cy - 18}}) {
        // The arrow is given in units around its centre, with y running down, so the tip at -0.5
        // points up. Scaled by 34 it reaches 17 either way, which is where the gradient's ends
        // come from.
        polygon(cr, {{0, -0.5}, {0.45, 0}, {0.18, 0}, {0.18, 0.5}, {-0.18, 0.5}, {-0.18, 0}, {-0.45, 0}}, p.x,
                p.y, 34);
        fill_vertical(cr, p.y - 17, p.y + 17, lighter(palette::grass, 0.4), palette::grass_dark);
        stroke_ink(cr, 2);
    }
    sparkle(cr, r.x + 252, r.y + 30, 9);
    sparkle(cr, r.x + 338, r.y + 22, 7);
}

void scene_raise_a_level(cairo_t* cr, const rect& r) {
    const double bar_x = r.x + 78, bar_y = r.y + 56;
    icon_health(cr, r.x + 50, bar_y + 15, 34);
    cairo_save(cr);
    // draw_upgrade_bar paints from its own origin, so the origin is moved to the bar's place. The
    // box asks for a bar 230 by 30 at level 3.
    cairo_translate(cr, bar_x, bar_y);
    draw_upgrade_bar(cr, {230, 30, 3, 0});
    cairo_restore(cr);
    // the segment just bought glows
    const double seg_w = (230 - 8 - 4 * 4) / 5.0;
    const double seg_x = bar_x + 4 + 2 * (seg_w + 4);
    sparkle(cr, seg_x + seg_w / 2, bar_y - 4, 10);
    sparkle(cr, seg_x + seg_w - 4, bar_y + 34, 7);
    icon_gem(cr, bar_x + 92, bar_y + 52, 20);
    draw_text(cr, "-100", bar_x + 106, bar_y + 52, {.size = 16, .fill = palette::red, .anchor = align::left});
    cairo_save(cr);
    // The button is 56 high, so starting 13 above the bar puts both middles at bar_y + 15.
    cairo_translate(cr, r.x + 326, bar_y - 13);
    draw_btn_plus(cr, {56, 56, 1, 0});
    cairo_restore(cr);
    pointing_hand(cr, r.x + 372, bar_y + 30, 44);
}

void mini_portrait(cairo_t* cr, double cx, double base, double w, int type, double s) {
    // The card stands on base: 70 wide makes it 87.5 high, and 96 wide makes it 120.
    const double h = w * 1.25;
    rounded_rect(cr, cx - w / 2, base - h, w, h, 10);
    fill_vertical(cr, base - h, base, hex(0xcfeeff), sand);
    stroke_ink(cr, 2.4);
    soldier_standing(cr, type, cx - (type == 2 || type == 5 ? 0 : 4), base - 8, s);
}

void scene_other_soldiers(cairo_t* cr, const rect& r) {
    const double base = r.y + r.h - 10, cx = r.x + r.w / 2;
    // The cards at the sides are smaller and stand 6 higher. With centres 100 away and half widths
    // of 35 and 48, a gap of 17 stays on either side of the middle card.
    mini_portrait(cr, cx - 100, base - 6, 70, 2, 1.3);
    mini_portrait(cr, cx + 100, base - 6, 70, 3, 1.0);
    mini_portrait(cr, cx, base, 96, 1, 1.45);
    page_arrow(cr, {r.x + 14, r.y + 38, 40, 60}, pi, true);
    page_arrow(cr, {r.x + r.w - 54, r.y + 38, 40, 60}, 0, true);
    // TRANSLATORS: on a small badge: about 5 letters fit at full size.
    badge(cr, {cx + 112, r.y + 4, 62, 26}, 0.12, palette::red, tr("NEW!"), 14, palette::white);
}

}  // namespace

// Ground, track, grass and strip follow the box, but the props stand at fixed pixels, so another
// picture size means placing those again. The grass starts at 70, just under the HUD strip. The
// strip goes on last, so the vignette does not darken it.
void draw_army_bg(cairo_t* cr, const picture_box& b) {
    cairo_rectangle(cr, 0, 0, b.w, b.h);
    fill_vertical(cr, 0, b.h, lighter(sand, 0.12), sand_dark);
    cairo_new_path(cr);
    drill_track(cr, b.w, b.h);
    grass_tufts(cr, {0, 70, b.w, b.h - 70}, 60, 23, darker(sand_dark, 0.3), 0.45);
    // the yard's edges: the parts left of, right of and under the soldier page
    flag_pole(cr, 16, 250, 170, palette::red);
    target_stand(cr, 40, 300, 24);
    hay_bale(cr, 36, 400, 54);
    sandbags(cr, 4, 470, 3, 2);
    flag_pole(cr, 744, 220, 140, palette::sky_blue);
    target_stand(cr, 764, 290, 24);
    crate(cr, 742, 372, 30);
    crate(cr, 770, 388, 22);
    hay_bale(cr, 764, 470, 50);
    fence(cr, 80, 720, 480, 18);
    vignette(cr, b.w, b.h, 0.3);
    hud_strip(cr, b.w);
}

void draw_army_page(cairo_t* cr, const picture_box& b) {
    // An out-of-range variant becomes the nearest soldier, so 0 shows type 1 and 9 shows type 6.
    // The table lookups that follow depend on this.
    const int type = std::clamp(b.variant, 1, 6);
    card(cr, {34, 6, b.w - 68, b.h - 14});
    portrait(cr, type);
    // A bomb has no health or damage to raise: its page shows the blast alone.
    const bool bomb = type == 2 || type == 5;
    // A bomb keeps only row 1, which stays at its usual height rather than moving up.
    for (int i = 0; i < 3; ++i)
        if (!bomb || i == 1) row_band(cr, i, bomb);
    // The rule lies between the portrait's foot at 320 and the description at 357.
    cairo_move_to(cr, 76, 328);
    cairo_line_to(cr, b.w - 76, 328);
    set_colour(cr, darker(palette::parchment, 0.3), 0.7);
    cairo_set_line_width(cr, 1.6);
    cairo_stroke(cr);
    const std::string line = tr(pages[type - 1].line);
    draw_text(cr, line, b.w / 2, 357, ink_text(fit_size(cr, line, 18, b.w - 150)));
}

void draw_upgrade_bar(cairo_t* cr, const picture_box& b) {
    // Levels outside 0 to 5 are pulled to the nearer end, so the bar shows empty or full.
    const int level = std::clamp(b.variant, 0, 5);
    rounded_rect(cr, 1, 1, b.w - 2, b.h - 2, (b.h - 2) / 2);
    fill_solid(cr, darker(palette::night, 0.45), 0.9);
    stroke_ink(cr, 2.2);
    // Five segments and four gaps share what is left after a margin of 4 at either end. At b.w =
    // 230 a segment is 41.2 wide, and the last one ends at 226.
    const double gap = 4, seg_w = (b.w - 8 - 4 * gap) / 5, seg_h = b.h - 10;
    for (int i = 0; i < 5; ++i) {
        const double x = 4 + i * (seg_w + gap), y = 5;
        // The outer segments are rounded by half their height to follow the bar's round ends; the
        // inner ones get small corners.
        const double radius = i == 0 || i == 4 ? seg_h / 2 : 4;
        rounded_rect(cr, x, y, seg_w, seg_h, radius);
        if (i < level) {
            // Reaching level 5 turns the whole bar gold, including the segments that were green at
            // level 4.
            const rgb c = level == 5 ? palette::gold : palette::grass;
            fill_vertical(cr, y, y + seg_h, lighter(c, 0.35), darker(c, 0.15));
            // Drops the segment's outline, or the gloss would be filled over the whole segment
            // instead of its upper third.
            cairo_new_path(cr);
            rounded_rect(cr, x + 3, y + 2, seg_w - 6, seg_h * 0.35, 3);
            set_colour(cr, palette::white, 0.45);
            cairo_fill(cr);
        } else {
            // an empty socket, sunk into the bar
            set_colour(cr, palette::white, 0.07);
            // The path is kept so the same outline can take a faint rim over the even fainter
            // fill.
            cairo_fill_preserve(cr);
            set_colour(cr, palette::white, 0.22);
            cairo_set_line_width(cr, 1.2);
            cairo_stroke(cr);
        }
    }
}

void draw_upgrade_fill(cairo_t* cr, const picture_box& b) {
    const double t = progress(b.frame, last_drawn_frame("upgrade_fill"));
    // This is the size of an inner segment in a 230 by 30 bar, 41.2 by 20, centred in the box to
    // leave room for the sparks around it. It must change together with draw_upgrade_bar.
    const double seg_w = 41.2, seg_h = 20, x = (b.w - seg_w) / 2, y = (b.h - seg_h) / 2;
    const rgb c = b.variant == 2 ? palette::gold : palette::grass;
    // The fill takes the first 55 percent of the animation. Once it is complete the segment is no
    // longer painted here, and what lies underneath shows through.
    const double fill_t = std::min(1.0, t / 0.55);
    if (fill_t < 1) {
        // the socket as it stood, filling from the left
        rounded_rect(cr, x, y, seg_w, seg_h, 4);
        fill_solid(cr, mix(darker(palette::night, 0.45), palette::white, 0.07));
        cairo_save(cr);
        rounded_rect(cr, x, y, seg_w, seg_h, 4);
        // The growing block has straight sides; the clip gives it the socket's rounded corners. It
        // starts at a tenth of the width, so some colour shows from the first frame.
        cairo_clip(cr);
        cairo_rectangle(cr, x, y, seg_w * (0.1 + 0.9 * ease_out(fill_t)), seg_h);
        fill_vertical(cr, y, y + seg_h, lighter(c, 0.35), darker(c, 0.15));
        cairo_restore(cr);
    }
    // the spark where the fill arrives, bursting and fading
    const double spark_t = std::clamp((t - 0.35) / 0.65, 0.0, 1.0);
    if (spark_t > 0 && spark_t < 1) {
        const double fade = 1 - spark_t;
        rounded_rect(cr, x, y, seg_w, seg_h, 4);
        set_colour(cr, palette::white, 0.6 * fade);
        cairo_fill(cr);
        // The burst is painted into a group and faded as one picture, so its overlapping parts do
        // not show through one another. The sparkles take the fade as an argument and stay outside
        // the group.
        cairo_push_group(cr);
        burst(cr, x + seg_w / 2, b.h / 2, 10 + 18 * ease_out(spark_t), palette::gold, palette::white, 10);
        cairo_pop_group_to_source(cr);
        cairo_paint_with_alpha(cr, fade);
        sparkle(cr, x + 2, y - 4, 7 * fade, fade);
        sparkle(cr, x + seg_w + 2, y + seg_h + 2, 6 * fade, fade);
        sparkle(cr, x + seg_w * 0.7, y - 8 * spark_t, 5 * fade, fade);
    }
}

void draw_btn_plus(cairo_t* cr, const picture_box& b) {
    const bool short_of_gems = b.variant == layout::variant_unaffordable;
    icon_button(cr, {3, 2, b.w - 6, b.h - 6}, palette::grass, short_of_gems, icon_plus, b.w * 0.66, 0.55);
}

void draw_arrow_left(cairo_t* cr, const picture_box& b) {
    // The two page arrows differ only in angle, half a turn here and none for the right one.
    // Variant 1 alone sets the last flag.
    page_arrow(cr, {2, 2, b.w - 4, b.h - 6}, pi, b.variant == 1);
}

void draw_arrow_right(cairo_t* cr, const picture_box& b) {
    page_arrow(cr, {2, 2, b.w - 4, b.h - 6}, 0, b.variant == 1);
}

// The scenes are handed over as functions, in page order. They place everything from the corner of
// the rectangle they are given, but with fixed pixel offsets, so a board much smaller than this
// one would not hold them.
void draw_tutorial_03_panel(cairo_t* cr, const picture_box& b) {
    // the picture stands above the page's words
    tutorial_board(cr, b, tr("Upgrades"), {44, 52, b.w - 88, 140},
                   {scene_gems_make_stronger, scene_raise_a_level, scene_other_soldiers});
}

}  // namespace assets
