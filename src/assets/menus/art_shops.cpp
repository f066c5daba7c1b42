#include "assets/menus/art_shops.h"

#include <string_view>
#include <tuple>

#include "assets/kit/art_battle_common.h"
#include "assets/kit/art_icons.h"
#include "assets/kit/art_text.h"
#include "assets/kit/art_widgets.h"
#include "assets/menus/art_quests.h"
#include "layout/layout.h"
#include "language/texts.h"

namespace assets {

using language::tr;
using language::trc;

namespace {

constexpr rgb cash_green = hex(0x3f9d4a);
constexpr rgb rate_gold = hex(0xffb627);

// Where every shop panel puts its parts: the card, the showcase above the balance line, the
// balance line (the game writes the number), and the caption under the buttons.
constexpr rect shop_card{30, 20, 420, 410};
constexpr double showcase_y = 150;
constexpr double balance_y = 252;
constexpr double caption_y = 398;

rect shop_panel(cairo_t* cr, rgb header, icon_fn icon, std::string_view title) {
    return titled_card(cr, shop_card, header, icon, title);
}

// A sunken strip of parchment for the balance the game writes.
void balance_band(cairo_t* cr) {
    parchment_well(cr, {56, balance_y - 19, 368, 38}, 12);
}

// The label in front of a cash balance that the game writes from x 244 on.
void cash_label(cairo_t* cr) {
    balance_band(cr);
    const double right = 236;
    // TRANSLATORS: the game's three moneys keep one word each everywhere: cash (bought in the shop, pays for trades), coins (a battle's money, pay for soldiers), gems (pay for upgrades).
    const std::string label = tr("Your cash:");
    const double w = text_width(cr, label, 22);
    icon_cash(cr, right - w - 24, balance_y, 34);
    draw_text(cr, label, right, balance_y, ink_text(22, align::right));
}

void caption(cairo_t* cr, std::string_view text, double cx) {
    draw_text(cr, text, cx, caption_y, {.size = 16, .fill = palette::brown, .outline = 0, .shadow = 0});
}

// What a trade gives, in big gold figures.
void amount(cairo_t* cr, std::string_view text, double x, double cy, double size, align anchor) {
    draw_text(cr, text, x, cy,
              {.size = size,
               .fill = lighter(palette::gold, 0.45),
               .fill_bottom = palette::orange,
               .anchor = anchor});
}

// A soft light behind a showcased prize.
void glow(cairo_t* cr, double cx, double cy, double r) {
    for (double k : {1.0, 0.65}) {
        circle(cr, cx, cy, r * k);
        set_colour(cr, palette::white, 0.28);
        cairo_fill(cr);
    }
}

// A column of coins lying flat, seen from a little above; the top coin shows its face.
void coin_stack(cairo_t* cr, double cx, double base, double r, int count) {
    const double thick = r * 0.34, squash = 0.42;
    auto disc = [&](double y) {
        cairo_save(cr);
        cairo_translate(cr, cx, y);
        cairo_scale(cr, 1, squash);
        circle(cr, 0, 0, r);
        cairo_restore(cr);
    };
    for (int i = 0; i < count; ++i) {
        const double y = base - i * thick;
        disc(y);
        fill_solid(
            cr, i % 2 ? mix(palette::gold, palette::orange, 0.7) : mix(palette::gold, palette::orange, 0.5));
        stroke_ink(cr, 2);
    }
    const double top = base - (count - 1) * thick - thick * 0.6;
    disc(top);
    fill_vertical(cr, top - r * squash, top + r * squash, lighter(palette::gold, 0.35), palette::gold);
    stroke_ink(cr, 2);
    cairo_save(cr);
    cairo_translate(cr, cx, top);
    cairo_scale(cr, 1, squash);
    star_path(cr, 0, 0, r * 0.45, r * 0.2);
    cairo_restore(cr);
    set_colour(cr, darker(palette::orange, 0.1), 0.8);
    cairo_fill(cr);
}

void coin_heap(cairo_t* cr, double cx, double base) {
    ground_shadow(cr, cx, base + 4, 80, 10, 0.2);
    coin_stack(cr, cx - 44, base, 22, 5);
    coin_stack(cr, cx + 40, base, 22, 4);
    coin_stack(cr, cx - 2, base + 8, 24, 7);
    coin(cr, cx - 64, base - 6, 17, 0.6);
    coin(cr, cx + 64, base - 2, 19);
    sparkle(cr, cx - 30, base - 96, 9);
    sparkle(cr, cx + 52, base - 68, 7);
}

// The rating prize: a star with a gem on it.
void rating_prize(cairo_t* cr, double cx, double cy) {
    icon_star(cr, cx - 14, cy - 4, 78);
    icon_gem(cr, cx + 26, cy + 18, 44);
    sparkle(cr, cx + 44, cy - 34, 8);
}

// A trade button: the price in cash on a green buy button.
void trade_button(cairo_t* cr, const picture_box& b, std::string_view price) {
    if (b.variant != layout::variant_unaffordable) {
        labelled_button(cr, b, palette::grass, icon_cash, 44, price, 32);
        return;
    }
    const point c = button_body(cr, {2, 2, b.w - 4, b.h - 7}, dimmed(palette::grass));
    cairo_push_group(cr);
    button_label(cr, c, b.w - 24, icon_cash, 44, price, 32, hex(layout::price_short_color & 0xffffff));
    cairo_pop_group_to_source(cr);
    cairo_paint_with_alpha(cr, 0.85);
}

}  // namespace

void draw_panel_shop_coins(cairo_t* cr, const picture_box& b) {
    shop_panel(cr, palette::orange, icon_coin, tr("Coins"));
    glow(cr, 170, showcase_y + 10, 70);
    coin_heap(cr, 170, showcase_y + 48);
    amount(cr, "+250", 270, showcase_y - 14, 48, align::left);
    draw_text(cr, trc("after +250", "coins"), 272, showcase_y + 30, ink_text(20, align::left));
    // the game writes the balance, centred, on this band
    balance_band(cr);
    caption(cr, tr("250 coins for 20 cash"), b.w / 2);
}

void draw_panel_shop_gems(cairo_t* cr, const picture_box&) {
    shop_panel(cr, palette::sky_blue, icon_gem, tr("Gems"));
    const double left = 135, right = 345;
    cairo_move_to(cr, 240, 100);
    cairo_line_to(cr, 240, 216);
    set_colour(cr, darker(palette::parchment, 0.3), 0.7);
    cairo_set_line_width(cr, 1.6);
    cairo_stroke(cr);
    glow(cr, left, showcase_y - 14, 48);
    gem_heap(cr, left, showcase_y - 12, 50);
    amount(cr, "+3", left, showcase_y + 46, 30, align::centre);
    glow(cr, right, showcase_y - 14, 48);
    rating_prize(cr, right, showcase_y - 14);
    amount(cr, "+500", right, showcase_y + 46, 30, align::centre);
    cash_label(cr);
    caption(cr, tr("3 gems for 20 cash"), left);
    caption(cr, tr("Rate the game once"), right);
}

void draw_panel_shop_refill(cairo_t* cr, const picture_box& b) {
    shop_panel(cr, palette::night_light, icon_lightning, tr("Energy refill"));
    glow(cr, b.w / 2, showcase_y - 12, 60);
    energy_battery(cr, b.w / 2 - 6, showcase_y - 16, 5);
    amount(cr, tr("Full energy: 10"), b.w / 2, showcase_y + 44, 28, align::centre);
    cash_label(cr);
    caption(cr, tr("Fill your energy to 10 for 35 cash"), b.w / 2);
}

void draw_panel_cash(cairo_t* cr, const picture_box& b) {
    shop_panel(cr, cash_green, icon_cash, tr("Not enough cash"));
    // the game writes its message above; the cash bundle stands on this light
    glow(cr, b.w / 2, 285, 62);
}

void draw_btn_trade_20(cairo_t* cr, const picture_box& b) {
    trade_button(cr, b, "20");
}

void draw_btn_trade_35(cairo_t* cr, const picture_box& b) {
    trade_button(cr, b, "35");
}

void draw_btn_rate_reward(cairo_t* cr, const picture_box& b) {
    if (b.variant == 2) {
        // taken: flat and grey
        rounded_rect(cr, 2, 5, b.w - 4, b.h - 10, 18);
        fill_solid(cr, hex(0xa3a8b4));
        stroke_ink(cr, 2.2);
        // TRANSLATORS: on a button: about 9 letters fit at full size; a longer word is drawn smaller.
        button_label(cr, {b.w / 2, b.h / 2 - 1}, b.w - 30, icon_check, 26, tr("Thanks!"), 24);
        return;
    }
    const point c = button_body(cr, {2, 2, b.w - 4, b.h - 7}, rate_gold);
    const double gem_s = 28, gap = 6;
    const std::string label = tr("Rate +500");
    const double size = fit_size(cr, label, 24, b.w - 28 - gem_s - gap);
    const double text_w = text_width(cr, label, size);
    const double x = c.x - (text_w + gap + gem_s) / 2;
    draw_text(cr, label, x, c.y, {.size = size, .anchor = align::left});
    icon_gem(cr, x + text_w + gap + gem_s / 2, c.y, gem_s);
}

void draw_cash_emblem(cairo_t* cr, const picture_box& b) {
    const double cx = b.w / 2, cy = b.h / 2;
    ground_shadow(cr, cx, b.h - 8, 60, 7, 0.25);
    for (const auto& [dx, dy, turn] :
         {std::tuple{-22.0, 2.0, -0.32}, std::tuple{20.0, 0.0, 0.22}, std::tuple{0.0, -2.0, 0.0}}) {
        cairo_save(cr);
        cairo_translate(cr, cx + dx, cy + dy);
        cairo_rotate(cr, turn + 0.16);  // the icon tilts its note by -0.16 itself
        icon_cash(cr, 0, 0, 84);
        cairo_restore(cr);
    }
    // the paper band round the bundle
    rounded_rect(cr, cx - 26, cy - 26, 14, 50, 3);
    fill_vertical(cr, cy - 26, cy + 24, lighter(palette::gold, 0.4), palette::orange);
    stroke_ink(cr, 2);
    coin(cr, cx + 52, cy + 16, 13);
    coin(cr, cx - 56, cy + 18, 11);
    sparkle(cr, cx - 40, cy - 24, 8);
    sparkle(cr, cx + 46, cy - 20, 6);
}

}  // namespace assets
