/*
 * Paints the popups, their buttons, the save notice and the sign that asks for a wider view. The
 * simple dialogs draw a titled card first and then set their text by the body rectangle it
 * returns. The sponsor popup puts one of three pages, picked by variant, between a shared card and
 * footer, with the pictures going through framed_scene. Unknown variants fall back to a default
 * look. These functions only draw: taps and their effects are not handled here.
 */
#include "assets/menus/art_dialogs.h"

#include <cmath>
#include <numbers>
#include <string_view>

#include "assets/battle/art_battle_panels.h"
#include "assets/kit/art_battle_common.h"
#include "assets/kit/art_figures.h"
#include "assets/kit/art_icons.h"
#include "assets/kit/art_scenery.h"
#include "assets/kit/art_text.h"
#include "assets/kit/art_widgets.h"
#include "language/texts.h"

namespace assets {

using language::tr;
using language::trc;

namespace {

// Shared text size and line step, which the dialogs adjust by one or two. A size that grows
// usually takes its line step with it.
constexpr double body_size = 21;
constexpr double body_line = 29;

// The title is a view and owns no text, so the string behind it must last until the card is drawn.
// Callers build the whole struct inside the call, which is long enough.
struct dialog {
    rect card;
    rgb header;
    icon_fn icon;
    std::string_view title;
};

// Returns the rectangle the card leaves for content; callers centre their text on it rather than
// on the box.
rect dialog_card(cairo_t* cr, const dialog& d) {
    return titled_card(cr, d.card, d.header, d.icon, d.title);
}

// Outline and shadow are set to 0 to keep small text on the card plain.
void footer(cairo_t* cr, std::string_view text, double cx, double cy) {
    draw_text(cr, text, cx, cy, {.size = 17, .fill = palette::brown, .outline = 0, .shadow = 0});
}

// The letter is shifted right and down by a share of the size, 2.5 and 4 at s = 50, so the shift
// keeps pace with the badge.
void facebook_badge(cairo_t* cr, double cx, double cy, double s) {
    rounded_rect(cr, cx - s / 2, cy - s / 2, s, s, s * 0.22);
    fill_vertical(cr, cy - s / 2, cy + s / 2, palette::white, hex(0xdfe6f5));
    stroke_ink(cr);
    // TRANSLATORS: the one letter on the icon of the game's page on a social network.
    draw_text(cr, trc("page icon", "f"), cx + s * 0.05, cy + s * 0.08,
              {.size = s * 0.85, .fill = palette::facebook_blue, .outline = 0, .shadow = 0});
}

// A framed picture on a popup page; the scene is drawn clipped inside the frame.
template <class Scene>
void framed_scene(cairo_t* cr, rect r, Scene&& scene) {
    auto frame = [&] { rounded_rect(cr, r.x, r.y, r.w, r.h, 16); };
    // The scene goes into a group the size of the frame, laid in through the frame's shape once:
    // clipping to the rounded frame would cost a masked composite for every shape in the scene.
    cairo_save(cr);
    // The clip decides how large a surface the group gets; without it the group could be as large
    // as the whole target.
    cairo_rectangle(cr, r.x, r.y, r.w, r.h);
    cairo_clip(cr);
    cairo_push_group(cr);
    scene();
    // Popping hands over a pattern that this function owns and must destroy. The pop comes before
    // the restore because the group was pushed inside that save.
    cairo_pattern_t* picture = cairo_pop_group(cr);
    cairo_restore(cr);
    frame();
    // By now the clip is gone, so the frame's outline keeps its full width. The path is preserved
    // because the same outline is inked after the fill.
    cairo_set_source(cr, picture);
    cairo_fill_preserve(cr);
    // The context holds its own reference to its source, so ours can be given up once the fill is
    // done.
    cairo_pattern_destroy(picture);
    stroke_ink(cr, 3);
    rounded_rect(cr, r.x + 3, r.y + 3, r.w - 6, r.h - 6, 13);
    set_colour(cr, palette::white, 0.25);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
}

void night_backdrop(cairo_t* cr, rect r) {
    // Fills right into the square corners; the rounding is left to framed_scene.
    cairo_rectangle(cr, r.x, r.y, r.w, r.h);
    fill_stops(cr, r.y, r.y + r.h, {{0, hex(0x0e1230)}, {0.6, palette::night_light}, {1, hex(0x7a4f8c)}});
    cairo_new_path(cr);
    night_stars(cr, r, 40, 21);
}

void studio_page(cairo_t* cr, rect pic) {
    framed_scene(cr, pic, [&] {
        night_backdrop(cr, pic);
        moon(cr, pic.x + pic.w - 60, pic.y + 44, 22);
        icon_lane_shield(cr, pic.x + pic.w / 2, pic.y + 68, 92);
        draw_text(
            cr, tr("Lane Defence"), pic.x + pic.w / 2, pic.y + 142,
            {.size = 40, .fill = lighter(palette::gold, 0.55), .fill_bottom = palette::orange, .outline = 4});
    });
    // These lines are centred on a fixed 260, the middle of a panel 520 wide, while the picture
    // follows its rectangle. The other two pages do the same.
    draw_text(cr, tr("A game by"), 260, 236, ink_text(19));
    draw_text(cr, tr("Five Lanes Studio"), 260, 272, {.size = 30, .fill = palette::orange});
}

void how_to_play_page(cairo_t* cr, rect pic) {
    framed_scene(cr, pic, [&] {
        // The lawn reaches 14 beyond the picture above and below, and the frame cuts off the
        // excess.
        lawn_lanes(cr, {pic.x, pic.y - 14, pic.w, pic.h + 28}, 4);
        soldier_figure(cr, pic.x + 90, pic.y + 126, 96);
        // Two gold bars to the right of the sparkle read as shots on their way to the zombie.
        for (double x : {pic.x + 175, pic.x + 215}) {
            rounded_rect(cr, x, pic.y + 61, 18, 8, 4);
            fill_solid(cr, palette::gold);
            stroke_ink(cr, 2);
        }
        sparkle(cr, pic.x + 152, pic.y + 65, 12);
        zombie_figure(cr, pic.x + pic.w - 90, pic.y + 138, 108, zombie_in_colour());
    });
    draw_paragraph(cr, tr("Place soldiers on the lanes. Stop the zombies before they cross!"), 260, 262, 420,
                   ink_text(body_size), body_line);
}

void rate_page(cairo_t* cr, rect pic) {
    framed_scene(cr, pic, [&] {
        night_backdrop(cr, pic);
        const double cx = pic.x + pic.w / 2;
        // The stars form an arch: the middle one is lifted by 22, its neighbours by 14, the outer
        // ones not at all. The middle star is also larger, 66 against 54.
        const double lift[] = {0, 14, 22, 14, 0};
        for (int i = 0; i < 5; ++i) {
            const double s = i == 2 ? 66 : 54;
            icon_star(cr, cx + (i - 2) * 70, pic.y + 100 - lift[i], s);
        }
        sparkle(cr, cx - 150, pic.y + 40, 10);
        sparkle(cr, cx + 160, pic.y + 44, 8);
        sparkle(cr, cx + 40, pic.y + 148, 9);
    });
    draw_text(cr, tr("Enjoying the game?"), 260, 238, ink_text(24));
    draw_text(cr, tr("Rate it!"), 260, 280, {.size = 34, .fill = palette::gold, .fill_bottom = palette::orange});
}

}  // namespace

void draw_panel_level_locked(cairo_t* cr, const picture_box& b) {
    // Variant 2 means too little energy; any other value shows the locked level. Header colour,
    // icon, title and message all hang on this one flag.
    const bool energy = b.variant == 2;
    const rect body = dialog_card(cr, {{40, 60, b.w - 80, 330},
                                       energy ? palette::night_light : hex(0x6b6f80),
                                       energy ? icon_lightning : icon_padlock,
                                       energy ? tr("Not enough energy") : tr("Level locked")});
    const std::string message =
        energy ? tr("Each battle costs 2 energy.\nWait for it to refill, or refill now.")
               : tr("Reach a higher player level to play this level.");
    // The text may run 10 past the body on either side, which gives longer translations more room.
    draw_paragraph(cr, message, body.x + body.w / 2, 206, body.w + 20, ink_text(body_size - 1), body_line);
}

void draw_btn_ok(cairo_t* cr, const picture_box& b) {
    // TRANSLATORS: on a button: about 6 letters fit at full size; a longer word is drawn smaller.
    labelled_button(cr, b, palette::grass, nullptr, 0, trc("button", "OK"), 30);
}

void draw_btn_refill(cairo_t* cr, const picture_box& b) {
    // TRANSLATORS: on a button: about 5 letters fit at full size; a longer word is drawn smaller.
    labelled_button(cr, b, palette::orange, icon_lightning, 30, trc("button", "Refill"), 25);
}

void draw_tutorial_05_panel(cairo_t* cr, const picture_box& b) {
    const rect body =
        dialog_card(cr, {{20, 90, b.w - 40, 270}, palette::grass_dark, icon_helmet, tr("Welcome to camp!")});
    draw_paragraph(cr,
                   tr("Tap a level to start a battle. Each battle costs 2 energy, and energy refills over time."),
                   body.x + body.w / 2, 232, body.w - 20, ink_text(body_size + 1), body_line + 1);
    footer(cr, tr("Tap anywhere to continue"), body.x + body.w / 2, 332);
}

void draw_sponsor_panel(cairo_t* cr, const picture_box& b) {
    card(cr, {8, 2, b.w - 16, b.h - 10});
    const rect pic{36, 28, b.w - 72, 172};
    // Pages 2 and 3 are named and anything else shows the first, though the dots below still get
    // the variant as it came.
    if (b.variant == 2)
        how_to_play_page(cr, pic);
    else if (b.variant == 3)
        rate_page(cr, pic);
    else
        studio_page(cr, pic);
    footer(cr, tr("Tap to continue"), b.w / 2, 404);
    page_dots(cr, b.w / 2, 428, 3, b.variant);
}

void draw_facebook_panel(cairo_t* cr, const picture_box& b) {
    const double x = 30, y = 75, w = b.w - 60;
    card(cr, {x, y, w, 300}, 84, palette::facebook_blue);
    facebook_badge(cr, x + 58, y + 42, 50);
    // The title sits 28 right of the middle to make room for the badge, which covers x + 33 to x +
    // 83.
    draw_text(cr, tr("Follow us!"), x + w / 2 + 28, y + 42, {.size = 34});
    draw_paragraph(cr, tr("News, tips and new levels on our page."), x + w / 2, 246, w - 70,
                   ink_text(body_size + 2), body_line + 2);
    footer(cr, tr("Tap to close"), x + w / 2, 345);
}

void draw_btn_close(cairo_t* cr, const picture_box& b) {
    // The cross is centred on the point round_button returns, not on the box, so it stays on the
    // face wherever the button puts it.
    const point c = round_button(cr, b.w / 2, b.h / 2 - 1.5, b.w / 2 - 4, palette::red);
    icon_cross(cr, c.x, c.y, b.w * 0.62);
}

void draw_panel_delete_confirm(cairo_t* cr, const picture_box& b) {
    const rect body =
        dialog_card(cr, {{40, 60, b.w - 80, 330}, palette::red, icon_trash, tr("Delete all progress?")});
    draw_paragraph(cr, tr("Every level, star, gem and upgrade is wiped, and the game closes."),
                   body.x + body.w / 2, 200, body.w + 10, ink_text(body_size - 1), body_line);
}

void draw_btn_keep(cairo_t* cr, const picture_box& b) {
    // TRANSLATORS: on a button: about 7 letters fit at full size; a longer word is drawn smaller.
    labelled_button(cr, b, palette::grass, nullptr, 0, trc("button", "Keep"), 28);
}

void draw_btn_confirm_delete(cairo_t* cr, const picture_box& b) {
    // TRANSLATORS: on a button: about 6 letters fit at full size; a longer word is drawn smaller.
    labelled_button(cr, b, palette::red, icon_trash, 26, trc("button", "Delete"), 24);
}

// A parchment strip with the save's disk on its left; the words are the game's text on top.
void draw_save_notice_banner(cairo_t* cr, const picture_box& b) {
    const rect r{4, 4, b.w - 8, b.h - 10};
    // Kept as a function because the shadow and the parchment both need the outline.
    auto shape = [&] { rounded_rect(cr, r.x, r.y, r.w, r.h, 16); };
    drop_shadow(cr, shape, 5, 0.35);
    shape();
    fill_vertical(cr, r.y, r.y + r.h, lighter(palette::parchment, 0.4), darker(palette::parchment, 0.05));
    stroke_ink(cr, 2.5);
    // The disk is 34 square with its centre 32 in from the strip's left edge, so it covers x = 19
    // to 53, and text laid over the banner has to start to the right of that.
    const double cx = r.x + 32, cy = r.y + r.h / 2, s = 34;
    rounded_rect(cr, cx - s / 2, cy - s / 2, s, s, 5);
    fill_vertical(cr, cy - s / 2, cy + s / 2, lighter(palette::sky_blue, 0.2), palette::night_light);
    stroke_ink(cr, 2);
    rounded_rect(cr, cx - s * 0.28, cy - s / 2 + 3, s * 0.56, s * 0.34, 2);
    fill_solid(cr, palette::white);
    rounded_rect(cr, cx - s * 0.32, cy + s * 0.06, s * 0.64, s * 0.36, 3);
    fill_solid(cr, lighter(palette::parchment, 0.3));
}

namespace {

constexpr double pi = std::numbers::pi;

// A phone outline, `turn` radians from upright, centred on (cx, cy), h tall.
void phone(cairo_t* cr, double cx, double cy, double h, double turn, double alpha) {
    // The origin moves to the phone's centre before turning, so the parts are laid out as if
    // upright and the phone spins in place. Positive turns run clockwise, as y points down. A
    // height of 120 gives a width of 62.4.
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_rotate(cr, turn);
    const double w = h * 0.52;
    rounded_rect(cr, -w / 2, -h / 2, w, h, w * 0.16);
    // Alpha is applied part by part, not to the phone as a whole, so a faint phone shows its body
    // through its screen.
    set_colour(cr, hex(0x2a2f45), alpha);
    cairo_fill_preserve(cr);
    set_colour(cr, palette::ink, alpha);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    rounded_rect(cr, -w / 2 + 6, -h / 2 + 12, w - 12, h - 24, 4);
    set_colour(cr, palette::grass, alpha);
    cairo_fill(cr);
    circle(cr, 0, h / 2 - 6, 2.5);
    set_colour(cr, palette::white, 0.7 * alpha);
    cairo_fill(cr);
    cairo_restore(cr);
}

}  // namespace

namespace {

// A desktop window outline, w by h, centred on (cx, cy): a title bar over a grass view.
void window_outline(cairo_t* cr, double cx, double cy, double w, double h, double alpha) {
    rounded_rect(cr, cx - w / 2, cy - h / 2, w, h, 6);
    set_colour(cr, hex(0x2a2f45), alpha);
    cairo_fill_preserve(cr);
    set_colour(cr, palette::ink, alpha);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    // The view leaves 16 at the top for the title bar and 5 on the other sides, hence h - 21: a
    // window 100 high shows 79 of grass.
    rounded_rect(cr, cx - w / 2 + 5, cy - h / 2 + 16, w - 10, h - 21, 3);
    set_colour(cr, palette::grass, alpha);
    cairo_fill(cr);
    for (int i = 0; i < 3; ++i) {
        // The dots count from the right edge, 12, 23 and 34 in.
        circle(cr, cx + w / 2 - 12 - i * 11, cy - h / 2 + 8, 3);
        set_colour(cr, palette::white, 0.7 * alpha);
        cairo_fill(cr);
    }
}

}  // namespace

// Variant 1 on a phone: turn it on its side. Variant 2 on a desktop: make the window wider.
void draw_turn_phone(cairo_t* cr, const picture_box& b) {
    const bool window = b.variant == 2;
    result_board(cr, {6, 24, b.w - 12, b.h - 30}, 8, palette::red, {24, 64, b.w - 48, b.h - 88});
    draw_text(cr, window ? tr("Widen the window") : tr("Turn your phone"), b.w / 2, 30, {.size = 24});
    const double cx = b.w / 2, cy = 190;
    if (window) {
        // The narrow window is drawn first and faint as the state before, then the wide one in
        // full as the goal. They overlap by 5, and the later one lies on top.
        window_outline(cr, cx - 70, cy, 80, 150, 0.35);
        window_outline(cr, cx + 50, cy + 10, 170, 100, 1);
        // The widening: a gold arrow along the wide window's foot.
        cairo_move_to(cr, cx - 20, cy + 72);
        // The shaft stops at cx + 110, where the head's flat side begins, and the tip reaches cx +
        // 130. The arrow runs 12 below the wide window's foot at cy + 60.
        cairo_line_to(cr, cx + 110, cy + 72);
        set_colour(cr, palette::gold);
        cairo_set_line_width(cr, 7);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_stroke(cr);
        cairo_move_to(cr, cx + 130, cy + 72);
        cairo_line_to(cr, cx + 110, cy + 61);
        cairo_line_to(cr, cx + 110, cy + 83);
        cairo_close_path(cr);
        fill_solid(cr, palette::gold);
        stroke_ink(cr, 2);
        draw_paragraph(cr, tr("Make it wider to play.\nThe game waits for you."), cx, 330, b.w - 80,
                       ink_text(20), 28);
        // This variant has its own words, so it leaves before the phone picture is drawn.
        return;
    }
    // Again the faint shape is the state before: an upright phone, then the same one a quarter
    // turn on at full strength.
    phone(cr, cx - 40, cy, 120, 0, 0.35);
    phone(cr, cx + 20, cy + 10, 120, pi / 2, 1);
    // The turn: an arc from the upright phone to the one on its side.
    cairo_new_path(cr);
    // Negative angles lie above the centre because y points down. The arc covers a quarter circle
    // clockwise, from -153 to -63 degrees, passing over the top of the phones.
    cairo_arc(cr, cx - 10, cy, 92, -pi * 0.85, -pi * 0.35);
    set_colour(cr, palette::gold);
    cairo_set_line_width(cr, 7);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
    // The arc's end, worked out from the same centre, radius and final angle: about cx + 32 and cy
    // - 82. A change to the arc must be repeated here or the head comes loose from it.
    const double ex = cx - 10 + 92 * std::cos(-pi * 0.35), ey = cy + 92 * std::sin(-pi * 0.35);
    cairo_save(cr);
    cairo_translate(cr, ex, ey);
    cairo_rotate(cr, pi * 0.15 + pi / 2);
    cairo_move_to(cr, 12, 0);
    cairo_line_to(cr, -8, -11);
    cairo_line_to(cr, -8, 11);
    cairo_close_path(cr);
    // cairo stores path points already transformed, so the triangle stays in place when the
    // transform is undone, and it can be filled and inked afterwards.
    cairo_restore(cr);
    fill_solid(cr, palette::gold);
    stroke_ink(cr, 2);
    draw_paragraph(cr, tr("Hold it on its side to play.\nThe game waits for you."), cx, 330, b.w - 80,
                   ink_text(20), 28);
}

}  // namespace assets
