/*
 * Paints interface pieces in layers: shadow, dark underside, shaded face, gloss and outline, with
 * icons and words on top. A raised face sits higher than the middle of its box, so the functions
 * that draw one return its centre, and callers place their icon or label there. Labels and card
 * titles go through one layout routine that measures the word before placing anything. Fills that
 * are followed by a stroke or clip rely on the path still being there, and elsewhere the path is
 * cleared before the next layer.
 */
#include "assets/kit/art_widgets.h"

#include <algorithm>
#include <cmath>

#include "assets/kit/art_text.h"

namespace assets {

point button_body(cairo_t* cr, rect r, rgb base, double radius) {
    // A negative radius asks for the default, 32% of the height but at most 18: a height of 40
    // gives 12.8, a height of 60 gives 18.
    if (radius < 0) radius = std::min(r.h * 0.32, 18.0);
    const double lip = std::max(4.0, r.h * 0.09);
    const double face_h = r.h - lip;
    drop_shadow(
        cr, [&] { rounded_rect(cr, r.x, r.y, r.w, r.h, radius); }, 4);
    rounded_rect(cr, r.x, r.y, r.w, r.h, radius);
    // The whole shape is filled dark first; the shorter face painted over it leaves the bottom
    // strip showing as the lip.
    fill_solid(cr, darker(base, 0.38));
    cairo_new_path(cr);
    rounded_rect(cr, r.x, r.y, r.w, face_h, radius);
    fill_vertical(cr, r.y, r.y + face_h, lighter(base, 0.28), darker(base, 0.08));
    cairo_new_path(cr);
    top_highlight(cr, r.x + 5, r.y + 3, r.w - 10, face_h * 0.42, std::max(2.0, radius - 4));
    rounded_rect(cr, r.x, r.y, r.w, r.h, radius);
    stroke_ink(cr);
    // The centre of the face, not of the box, set 1 lower. A box 100 x 60 at the origin has a lip
    // of 5.4 and gives (50, 28.3).
    return {r.x + r.w / 2, r.y + face_h / 2 + 1};
}

void button_label(cairo_t* cr, point c, double max_w, icon_fn icon, double icon_size, std::string_view text,
                  double text_size, rgb text_fill) {
    const double gap = icon && !text.empty() ? icon_size * 0.22 : 0;
    // The icon keeps its size and the word gets what is left. With max_w 200 and an icon of 40 the
    // gap is 8.8 and the room 151.2, so a word 200 wide at size 30 is drawn at about 22.7.
    const double room = max_w - (icon ? icon_size + gap : 0);
    const double size = text.empty() ? 0 : fit_size(cr, text, text_size, room);
    const double text_w = text.empty() ? 0 : text_width(cr, text, size);
    // Icon, gap and word are centred as one block; x is its left edge and moves past the icon
    // before the word is drawn.
    double x = c.x - (text_w + (icon ? icon_size + gap : 0)) / 2;
    if (icon) {
        icon(cr, x + icon_size / 2, c.y, icon_size);
        x += icon_size + gap;
    }
    if (!text.empty()) draw_text(cr, text, x, c.y, {.size = size, .fill = text_fill, .anchor = align::left});
}

rgb dimmed(rgb base) {
    // Three quarters of the way to grey, so a trace of the button's own colour remains.
    return darker(mix(base, palette::grey, 0.75), 0.2);
}

void labelled_button(cairo_t* cr, const picture_box& b, rgb base, icon_fn icon, double icon_size,
                     std::string_view text, double text_size) {
    // The body stays 2 inside the box at the top and sides and 5 at the bottom, where the shadow
    // falls. The label gets 20 less than the body's width, 10 on either side.
    const point c = button_body(cr, {2, 2, b.w - 4, b.h - 7}, base);
    button_label(cr, c, b.w - 24, icon, icon_size, text, text_size);
}

point round_button(cairo_t* cr, double cx, double cy, double r, rgb base) {
    const double lip = std::max(3.0, r * 0.12);
    drop_shadow(
        cr, [&] { circle(cr, cx, cy, r); }, 3);
    circle(cr, cx, cy, r);
    fill_solid(cr, darker(base, 0.38));
    cairo_save(cr);
    // Clips to the disc still in the path. The face is the same disc moved up by the lip, so the
    // clip cuts off what would stick out at the top, and a dark crescent stays at the bottom.
    cairo_clip(cr);
    circle(cr, cx, cy - lip, r);
    fill_vertical(cr, cy - r - lip, cy + r - lip, lighter(base, 0.3), darker(base, 0.08));
    cairo_new_path(cr);
    cairo_restore(cr);
    cairo_save(cr);
    cairo_translate(cr, cx, cy - lip - r * 0.45);
    cairo_scale(cr, 1, 0.55);
    circle(cr, 0, 0, r * 0.62);
    // The squashed scale is undone before filling; cairo keeps the path through a restore, so the
    // ellipse keeps its shape.
    cairo_restore(cr);
    set_colour(cr, palette::white, 0.28);
    cairo_fill(cr);
    circle(cr, cx, cy, r);
    stroke_ink(cr);
    return {cx, cy - lip / 2};
}

void hud_pill(cairo_t* cr, const picture_box& b, icon_fn icon, double icon_size) {
    // For a box 56 high the pill is 44 high, while the socket below has radius 25 and spans x from
    // 3 to 53. It is painted last and hides the pill's left end, which starts at 14.
    const double h = b.h - 12;
    const double y = (b.h - h) / 2;
    rounded_rect(cr, 14, y, b.w - 16, h, h / 2);
    fill_vertical(cr, y, y + h, darker(palette::night, 0.55), darker(palette::night, 0.25), 0.92);
    stroke_ink(cr);
    rounded_rect(cr, 30, y + 4, b.w - 36, h - 8, (h - 8) / 2);
    set_colour(cr, palette::ink, 0.45);
    cairo_fill(cr);
    top_highlight(cr, 24, y + 2, b.w - 30, h * 0.35, h * 0.17, 0.12);
    const double r = b.h / 2 - 3;
    circle(cr, 3 + r, b.h / 2, r);
    fill_vertical(cr, b.h / 2 - r, b.h / 2 + r, palette::night_light, palette::night);
    stroke_ink(cr);
    // The icon is called without a test for an empty one, unlike in button_label, so a pill needs
    // an icon.
    icon(cr, 3 + r, b.h / 2, icon_size);
}

void card(cairo_t* cr, rect r, double header_h, rgb header) {
    const double radius = 22;
    auto shape = [&] { rounded_rect(cr, r.x, r.y, r.w, r.h, radius); };
    drop_shadow(cr, shape, 7, 0.4);
    shape();
    fill_vertical(cr, r.y, r.y + r.h, lighter(palette::parchment, 0.35), darker(palette::parchment, 0.06));
    cairo_new_path(cr);
    if (header_h > 0) {
        top_rounded_rect(cr, r.x, r.y, r.w, header_h, radius);
        fill_vertical(cr, r.y, r.y + header_h, lighter(header, 0.18), darker(header, 0.12));
        cairo_new_path(cr);
        top_highlight(cr, r.x + 8, r.y + 4, r.w - 16, header_h * 0.4, 12, 0.2);
        cairo_move_to(cr, r.x, r.y + header_h);
        cairo_line_to(cr, r.x + r.w, r.y + header_h);
        stroke_ink(cr);
    }
    const double inset = 8;
    // The inner border starts 6 below a header, or 8 below the card's top when there is none. A
    // card 200 high with a header of 62 has it from 68 to 192.
    const double top = r.y + (header_h > 0 ? header_h + inset - 2 : inset);
    // Taking the inset off the radius keeps the inner corners parallel to the outer ones.
    rounded_rect(cr, r.x + inset, top, r.w - 2 * inset, r.y + r.h - inset - top, radius - inset);
    set_colour(cr, darker(palette::parchment, 0.22), 0.7);
    cairo_set_line_width(cr, 1.6);
    cairo_stroke(cr);
    // The outline comes last so that neither the body nor the header band covers its inner half.
    shape();
    stroke_ink(cr, 3);
}

rect titled_card(cairo_t* cr, rect r, rgb header, icon_fn icon, std::string_view title) {
    constexpr double header_h = 62;
    card(cr, r, header_h, header);
    card_title(cr, r.x + r.w / 2, r.y + header_h / 2, r.w - 40, icon, title, 28);
    // The body reaches down to the card's bottom edge and is inset only at the sides: a card 500 x
    // 300 returns 452 x 238.
    return {r.x + 24, r.y + header_h, r.w - 48, r.h - header_h};
}

void card_title(cairo_t* cr, double cx, double cy, double max_w, icon_fn icon, std::string_view text,
                double size) {
    button_label(cr, {cx, cy}, max_w, icon, size * 1.3, text, size);
}

void parchment_well(cairo_t* cr, rect r, double radius, well_shade shade) {
    rounded_rect(cr, r.x, r.y, r.w, r.h, radius);
    set_colour(cr, darker(palette::parchment, shade.fill_dark), shade.fill_alpha);
    // Keeps the path, so the edge is stroked along the same shape.
    cairo_fill_preserve(cr);
    set_colour(cr, darker(palette::parchment, shade.edge_dark), shade.edge_alpha);
    cairo_set_line_width(cr, 1.4);
    cairo_stroke(cr);
}

void ribbon(cairo_t* cr, rect r, rgb colour) {
    const double t = r.h * 0.9;  // how far a tail reaches out
    const double drop = r.h * 0.28;
    const rgb back = darker(colour, 0.3);
    // Both tails are painted before the front band, which hides most of their inner ends. With a
    // height of 50 a tail reaches 45 out, starts 18 inside the band's end and hangs 14 lower; side
    // mirrors the sums for left and right.
    for (int side : {-1, 1}) {
        const double edge = side < 0 ? r.x : r.x + r.w;
        const double out = edge + side * t;
        const double in = edge - side * t * 0.4;
        const double ty = r.y + drop;
        cairo_move_to(cr, in, ty);
        cairo_line_to(cr, out, ty);
        cairo_line_to(cr, out - side * t * 0.35, ty + r.h / 2);
        cairo_line_to(cr, out, ty + r.h);
        cairo_line_to(cr, in, ty + r.h);
        cairo_close_path(cr);
        fill_vertical(cr, ty, ty + r.h, back, darker(back, 0.2));
        stroke_ink(cr);
        // The dark triangle between the band's lower edge and the tail's inner corner reads as the
        // cloth folding back.
        cairo_move_to(cr, edge, r.y + r.h);
        cairo_line_to(cr, in, r.y + r.h);
        cairo_line_to(cr, in, ty + r.h);
        cairo_close_path(cr);
        fill_solid(cr, darker(colour, 0.55));
        stroke_ink(cr);
    }
    cairo_rectangle(cr, r.x, r.y, r.w, r.h);
    fill_vertical(cr, r.y, r.y + r.h, lighter(colour, 0.2), darker(colour, 0.12));
    cairo_new_path(cr);
    cairo_rectangle(cr, r.x, r.y + 3, r.w, r.h * 0.35);
    set_colour(cr, palette::white, 0.18);
    cairo_fill(cr);
    cairo_rectangle(cr, r.x, r.y, r.w, r.h);
    stroke_ink(cr);
}

void badge(cairo_t* cr, rect r, double angle, rgb base, std::string_view text, double size, rgb ink_colour) {
    cairo_save(cr);
    // With the origin at the badge's centre, the rotation turns it in place and everything after
    // is laid out around (0, 0).
    cairo_translate(cr, r.x + r.w / 2, r.y + r.h / 2);
    cairo_rotate(cr, angle);
    const rect local{-r.w / 2, -r.h / 2, r.w, r.h};
    const double radius = r.h / 2.5;
    rounded_rect(cr, local.x, local.y, local.w, local.h, radius);
    fill_vertical(cr, local.y, local.y + local.h, lighter(base, 0.25), darker(base, 0.2));
    stroke_ink(cr, 2.2);
    top_highlight(cr, local.x + 4, local.y + 2.5, local.w - 8, local.h * 0.35, radius / 2, 0.35);
    const double fitted = fit_size(cr, text, size, local.w - 10);
    // The outline is taken from the fitted size, so a long word that had to shrink gets a thinner
    // border too.
    draw_text(cr, text, 0, 0.5, {.size = fitted, .fill = ink_colour, .outline = fitted * 0.13, .shadow = 0});
    cairo_restore(cr);
}

void page_arrow(cairo_t* cr, rect r, double angle, bool active) {
    const double radius = std::min(r.w, r.h) * 0.3;
    const point c{r.x + r.w / 2, r.y + r.h / 2};
    point face = c;
    if (active) {
        face = button_body(cr, r, palette::orange, radius);
    } else {
        // A flat tab loses 3 at the top and keeps its bottom edge, so its centre, and the arrow
        // with it, moves down by 1.5.
        rounded_rect(cr, r.x, r.y + 3, r.w, r.h - 3, radius);
        fill_solid(cr, hex(0xa3a8b4));
        stroke_ink(cr, 2.2);
        face.y += 1.5;
    }
    // a chevron with a stem, drawn pointing right and turned
    const double s = std::min(r.w, r.h) * 0.62;
    cairo_save(cr);
    cairo_translate(cr, face.x, face.y);
    cairo_rotate(cr, angle);
    polygon(cr,
            {{0.46, 0}, {0.0, -0.42}, {0.0, -0.16}, {-0.4, -0.16}, {-0.4, 0.16}, {0.0, 0.16}, {0.0, 0.42}}, 0,
            0, s);
    // The rotation ends before painting: the arrow's path stays turned, while its gradient still
    // runs from top to bottom whatever the angle.
    cairo_restore(cr);
    if (active) {
        fill_vertical(cr, face.y - s / 2, face.y + s / 2, palette::white, hex(0xdde3ee));
        // Small arrows get a thinner outline: a 40 x 40 tab has s = 24.8 and so at most about 2.2.
        stroke_ink(cr, std::min(outline_width, s * 0.09));
    } else {
        set_colour(cr, hex(0xd7dae1));
        cairo_fill_preserve(cr);
        set_colour(cr, hex(0x6b707c));
        cairo_set_line_width(cr, 2);
        cairo_stroke(cr);
    }
}

void page_dots(cairo_t* cr, double cx, double cy, int count, int current) {
    const double gap = 26;
    // The first dot's centre, half the row's span left of cx: 4 dots around 100 stand at 61, 87,
    // 113 and 139.
    const double x0 = cx - gap * (count - 1) / 2;
    for (int i = 1; i <= count; ++i) {
        const double x = x0 + gap * (i - 1);
        // Pages count from 1, so a current outside 1 to count highlights no dot.
        const bool on = i == current;
        circle(cr, x, cy, on ? 8 : 6.5);
        if (on)
            fill_vertical(cr, cy - 8, cy + 8, lighter(palette::orange, 0.3), darker(palette::orange, 0.1));
        else
            fill_solid(cr, darker(palette::parchment, 0.3));
        stroke_ink(cr, 2.2);
    }
}

point icon_button(cairo_t* cr, rect face, rgb base, bool dim, icon_fn icon, double icon_size, double faded) {
    const point c = button_body(cr, face, dim ? dimmed(base) : base);
    // The icon is drawn into a group and faded as one picture; fading its shapes one by one would
    // let the lower ones show through where they overlap.
    cairo_push_group(cr);
    icon(cr, c.x, c.y, icon_size);
    cairo_pop_group_to_source(cr);
    cairo_paint_with_alpha(cr, dim ? faded : 1);
    return c;
}

}  // namespace assets
