// What the units leave for the player to pick up, coins and gems, and the HUD's gem indicator.
#include <algorithm>
#include <cmath>
#include <numbers>

#include "assets/kit/art_battle_common.h"
#include "assets/kit/art_icons.h"
#include "assets/kit/art_text.h"
#include "assets/units/art_units.h"

namespace assets {

namespace {

constexpr double pi = std::numbers::pi;

// Where a popping pickup is: it jumps out, drops back and bounces once over frames 0-13, then lies.
struct hop {
    double lift;  // height above its resting place
    double spin;  // 0..1 turn while in the air
    double grow;  // scale as it pops out
    bool lying;
};

hop hop_at(int frame) {
    constexpr int landed = 13;
    if (frame > landed) return {0, 1, 1, true};
    const double t = static_cast<double>(frame) / landed;
    double lift = 0;
    if (t < 0.75)
        lift = 17 * std::sin(pi * t / 0.75);
    else
        lift = 4 * std::sin(pi * (t - 0.75) / 0.25);
    return {lift, std::abs(std::cos(pi * t * 2.5)), 0.6 + 0.4 * std::min(1.0, t * 3), false};
}

template <class Thing>
void pickup(cairo_t* cr, const picture_box& b, const char* art, Thing&& thing) {
    const hop h = hop_at(b.frame);
    const double rest_y = b.h - 11, cx = b.w / 2;
    const double lying = loop_phase(art, b.frame);
    ground_shadow(cr, cx, b.h - 3, 9 - h.lift * 0.25, 2.5, 0.3);
    if (h.lying) {  // a soft pulse of light behind it while it waits
        circle(cr, cx, rest_y, 13 + 2 * std::sin(2 * pi * lying * 3));
        set_colour(cr, palette::white, 0.16);
        cairo_fill(cr);
    }
    cairo_save(cr);
    cairo_translate(cr, cx, rest_y - h.lift);
    cairo_scale(cr, h.grow, h.grow);
    thing(h.spin);
    cairo_restore(cr);
    if (h.lying) {
        const double a = 2 * pi * (b.frame - 14) / 7.0;
        sparkle(cr, cx + 7 * std::cos(a), rest_y - 6 + 3 * std::sin(a), 4.5);
        sparkle(cr, cx - 6, rest_y - 8, 2.2, 0.7);
    } else if (b.frame == 0) {
        puff(cr, cx, b.h - 5, 7, palette::white, 0.45, 8);
    }
}

}  // namespace

void draw_money_pickup(cairo_t* cr, const picture_box& b) {
    pickup(cr, b, "money_pickup", [&](double spin) { coin(cr, 0, 0, 9, spin); });
}

void draw_gem_pickup(cairo_t* cr, const picture_box& b) {
    pickup(cr, b, "gem_pickup", [&](double spin) {
        cairo_scale(cr, 0.4 + 0.6 * spin, 1);
        icon_gem(cr, 0, 0, 21);  // the HUD's gem: one look for gems everywhere
    });
}

void draw_gem_indicator(cairo_t* cr, const picture_box& b) {
    rounded_rect(cr, 4, 5, b.w - 8, b.h - 10, (b.h - 10) / 2);
    set_colour(cr, palette::ink, 0.6);
    cairo_fill_preserve(cr);
    set_colour(cr, palette::gold, 0.8);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    icon_gem(cr, 30, b.h / 2, 28);
    draw_text(
        cr, "+1", 76, b.h / 2,
        {.size = 24, .fill = lighter(palette::gold, 0.5), .fill_bottom = palette::orange, .outline = 2.6});
    sparkle(cr, 104, 11, 5);
}

}  // namespace assets
