// The zombies: the walker and the armoured brute, one rig with their own build, skin and clothes,
// shambling left with their arms swinging for a blow, and falling.
#include <algorithm>
#include <cmath>
#include <numbers>

#include "assets/kit/art_battle_common.h"
#include "assets/units/art_rig.h"
#include "assets/units/art_unit_parts.h"
#include "assets/units/art_units.h"

namespace assets {

namespace {

constexpr double pi = std::numbers::pi;

// One rig serves every kind. The poses are worked out in unscaled figure units from body, and
// scale is applied to the canvas only when drawing, so outline widths have to be divided by it.
struct zombie_kind {
    build body;
    double scale;
    rgb skin, shirt, trousers;
    bool armoured;
};

const zombie_kind walker{{12.5, 12.5, 20, 10.5, 10, 7.5, 6, 5, 11, 13},
                         1,
                         mix(palette::zombie_green, palette::grey, 0.4),
                         hex(0x8a5d8f),
                         hex(0x4a5a78),
                         false};
const zombie_kind brute{{12.5, 12.5, 20, 10.5, 10, 7.6, 7.5, 6.4, 14, 17.5},
                        1.08,
                        mix(palette::zombie_green, palette::grey, 0.55),
                        hex(0x6b4a3a),
                        hex(0x4a3d33),
                        true};

// Arm angle from straight down (0) through forward (pi/2) to overhead (pi). The blow lands at 0:
// the arms bounce back to reaching forward, creep up over most of the cycle, then come down hard.
double arm_swing(double phase) {
    // Phase 0 starts at the blow angle and phase 1 ends there, so the loop closes without a jump.
    // For example, phase 0.465 is halfway through the wind-up: (0.465 - 0.15) / 0.63 = 0.5.
    constexpr double blow = 1.15, reach_out = 1.5, high = 2.45, settle = 0.15, wind_up = 0.78;
    if (phase < settle) return blow + (reach_out - blow) * ease_out(phase / settle);
    if (phase < wind_up)
        return reach_out + (high - reach_out) * smooth((phase - settle) / (wind_up - settle));
    return high - (high - blow) * ease_in((phase - wind_up) / (1 - wind_up));
}

// Places a hand r away from the shoulder. The shoulder comes from the pose's hip, lean and breath,
// so these must be set before the call. With y growing downwards, angle 0 hangs straight down and
// pi/2 points to +x, the way the rig faces.
point reach(const build& b, const pose& p, double angle, double r) {
    const point shoulder = along(p.hip, p.lean, b.torso - b.arm_w * 0.6 + p.breath);
    return {shoulder.x + r * std::sin(angle), shoulder.y + r * std::cos(angle)};
}

pose zombie_walk(const build& b, double phase) {
    const double s = std::sin(2 * pi * phase), c = std::cos(2 * pi * phase);
    pose p;
    // The hip is lowest, at -24.6, when the feet are furthest apart (phase 0 and 0.5) and highest,
    // at -25.5, as they pass each other.
    p.hip = {-3, -25.5 + 0.9 * std::abs(c)};
    p.lean = 0.22 + 0.04 * s;
    p.nod = 0.12;
    // The feet run half a cycle apart, and each is lifted only while it swings forward. Foot 0
    // goes from x = -9 at phase 0 to 3 at phase 0.5, and is highest, at y = -5.5, at phase 0.25.
    p.feet[0] = {-3 - 6 * c, -2.5 - 3 * std::max(0.0, s)};
    p.feet[1] = {-3 + 6 * c, -2.5 - 3 * std::max(0.0, -s)};
    const double swing = arm_swing(phase);
    p.hands[0] = reach(b, p, swing + 0.2, 16.5);
    p.hands[1] = reach(b, p, swing, 17);
    return p;
}

// Blends through three key poses as t runs from 0 to 1: thrown back with the arms up, on the
// knees, then flat. Each pose starts as a copy of the one before, so whatever it leaves unset
// carries over.
pose zombie_fall(const build& b, double t) {
    pose hit;
    hit.hip = {0, -26};
    hit.lean = -0.2;
    hit.nod = -0.35;
    hit.feet[0] = {-6, -2.5};
    hit.feet[1] = {5, -2.5};
    hit.hands[0] = reach(b, hit, 2.6, 18);
    hit.hands[1] = reach(b, hit, 2.85, 18);
    pose kneel = hit;
    kneel.hip = {-6, -15};
    kneel.lean = 0.55;
    kneel.nod = 0.35;
    kneel.feet[0] = {-15, -2.5};
    kneel.feet[1] = {1, -2.5};
    kneel.hands[0] = {6, -10};
    kneel.hands[1] = {10, -12};
    pose down = kneel;
    down.hip = {-13.5, -11};
    down.lean = 1.45;
    down.nod = 0.6;
    down.feet[0] = {-19, -2.5};
    down.feet[1] = {-17, -2.5};
    down.hands[0] = {9, -2.5};
    down.hands[1] = {14, -2.5};
    // Both stretches share the kneeling pose at t = 0.4, which keeps the fall continuous. At t =
    // 0.7 the second one is half run: 0.3 / 0.6 = 0.5.
    if (t < 0.4) return blend(hit, kneel, smooth(t / 0.4));
    return blend(kneel, down, ease_in((t - 0.4) / 0.6));
}

// Works in the head's frame, with the origin at the head's centre and +x the way it faces. Every
// offset is a multiple of the head radius, so the features keep their places on a head of another
// size.
void zombie_face(const figure_pen& pen, const zombie_kind& z, bool dead) {
    cairo_t* cr = pen.cr;
    const double r = z.body.head_r;
    pen.disc({0, 0}, r, z.skin);
    // sunken eyes, the far one smaller
    const point eyes[] = {{0.78 * r, -0.12 * r}, {0.32 * r, -0.16 * r}};
    const double sizes[] = {0.2 * r, 0.27 * r};
    for (int i = 0; i < 2; ++i) circle(cr, eyes[i].x, eyes[i].y, sizes[i] * 1.25);
    set_colour(cr, darker(z.skin, 0.45));
    cairo_fill(cr);
    if (dead) {
        for (int i = 0; i < 2; ++i) cross_path(cr, eyes[i], sizes[i]);
        stroke_ink(cr, pen.ink * 0.7);
    } else {
        for (int i = 0; i < 2; ++i) circle(cr, eyes[i].x, eyes[i].y, sizes[i]);
        set_colour(cr, hex(0xf2f0c8));
        cairo_fill(cr);
        // The pupils sit a little forward of the eye centres, so the zombie looks where it is
        // going.
        for (int i = 0; i < 2; ++i)
            circle(cr, eyes[i].x + sizes[i] * 0.3, eyes[i].y + sizes[i] * 0.1, sizes[i] * 0.42);
        set_colour(cr, z.armoured ? palette::red : palette::ink);
        cairo_fill(cr);
    }
    // gaping mouth with a couple of teeth
    trace(cr, {{0.25 * r, 0.42 * r}, {0.92 * r, 0.34 * r}, {0.8 * r, 0.7 * r}, {0.35 * r, 0.68 * r}});
    set_colour(cr, hex(0x3a1a22));
    cairo_fill(cr);
    cairo_rectangle(cr, 0.45 * r, 0.4 * r, 0.14 * r, 0.16 * r);
    cairo_rectangle(cr, 0.68 * r, 0.38 * r, 0.14 * r, 0.14 * r);
    set_colour(cr, hex(0xf2f0c8));
    cairo_fill(cr);
    // a stitched scar, and a few hairs on the bare ones
    cairo_move_to(cr, -0.5 * r, -0.3 * r);
    cairo_line_to(cr, -0.1 * r, 0.1 * r);
    for (double k = 0; k < 3; ++k) {
        cairo_move_to(cr, (-0.42 + k * 0.13) * r, (-0.12 + k * 0.13) * r - 0.15 * r);
        cairo_rel_line_to(cr, 0.12 * r, -0.12 * r);
    }
    // Angles near -pi/2 point up. Each hair is rooted just inside the head's edge, at 0.95 r, and
    // leans half a radian further back. Hairs and scar share one path and are stroked together
    // below.
    if (!z.armoured)
        for (double a : {-2.2, -1.8, -1.4}) {
            cairo_move_to(cr, r * std::cos(a) * 0.95, r * std::sin(a) * 0.95);
            cairo_rel_line_to(cr, r * std::cos(a - 0.5) * 0.45, r * std::sin(a - 0.5) * 0.45);
        }
    set_colour(cr, darker(z.skin, 0.6));
    cairo_set_line_width(cr, pen.ink * 0.7);
    cairo_stroke(cr);
}

const rgb steel = hex(0x9aa3b2);

void zombie_helmet(const figure_pen& pen, const zombie_kind& z) {
    cairo_t* cr = pen.cr;
    const double r = z.body.head_r;
    // Starts a fresh subpath so that no line is drawn from an earlier current point to the arc.
    // The arc runs over the top of the head, and closing it makes the straight brim.
    cairo_new_sub_path(cr);
    cairo_arc(cr, -r * 0.1, -r * 0.38, r * 1.08, pi * 0.95, pi * 2.02);
    cairo_close_path(cr);
    pen.shape(steel);
    cairo_move_to(cr, -r * 0.5, -r * 1.05);  // a dent
    cairo_line_to(cr, -r * 0.2, -r * 0.75);
    set_colour(cr, darker(steel, 0.4));
    cairo_set_line_width(cr, pen.ink * 0.7);
    cairo_stroke(cr);
    for (double x : {-0.8, 0.1, 0.75}) circle(cr, x * r, -r * 0.55, r * 0.08);
    set_colour(cr, darker(steel, 0.45));
    cairo_fill(cr);
}

// Shirt (or breastplate) in the torso's frame; its hem is torn.
void zombie_torso(const figure_pen& pen, const zombie_kind& z) {
    cairo_t* cr = pen.cr;
    const build& b = z.body;
    // The hips are at y = 0 and the shoulders near y = -t.
    const double cw = b.chest_w / 2, hw = b.hip_w / 2 + 0.5, t = b.torso;
    cairo_move_to(cr, -cw, -t + 3);
    cairo_curve_to(cr, -cw, -t - 1.5, cw, -t - 1.5, cw, -t + 3);
    cairo_line_to(cr, hw, 0);
    const double teeth = 5;
    // Walks the hem from the front edge to the back, dropping to a tip in the middle of each tooth
    // and returning to 1.5; odd teeth hang lower. With hw = 5 the first tip is at x = 4 and its
    // tooth ends at x = 3. The fifth ends at -hw, where closing the path draws the back edge.
    for (int i = 1; i <= teeth; ++i) {
        const double x = hw - 2 * hw * (i - 0.5) / teeth;
        cairo_line_to(cr, x, i % 2 ? 4.5 : 2);
        cairo_line_to(cr, hw - 2 * hw * i / teeth, 1.5);
    }
    cairo_close_path(cr);
    pen.shape(z.shirt);
    if (z.armoured) {
        pen.box(-cw + 1.5, -t + 1.5, 2 * cw - 3, t - 5, 4, steel);
        cairo_rectangle(cr, -cw + 2, -t * 0.45 - 0.5, 2 * cw - 4, 1.2);
        for (double x : {-cw + 3.5, cw - 3.5})
            for (double y : {-t + 4, -t * 0.45 + 2.5}) circle(cr, x, y, 0.9);
        set_colour(cr, darker(steel, 0.45));
        cairo_fill(cr);
        rounded_rect(cr, -cw + 2.5, -t + 2.5, cw * 0.8, t * 0.3, 2);
        set_colour(cr, palette::white, 0.3);
        cairo_fill(cr);
    } else {
        pen.disc({cw * 0.25, -t * 0.45}, 2.4, darker(z.skin, 0.15));               // a tear showing the skin
        pen.limb({{cw * 0.3, -t + 1}, {cw * 0.55, -t * 0.5}}, 1.6, palette::red);  // a loose tie
    }
}

// Paints from back to front: far arm, legs, torso, head, then the near arm over everything. Index
// 0 is the far limb, in darker colours, and index 1 the near one.
void zombie_body(const figure_pen& pen, const zombie_kind& z, const pose& p, bool dead) {
    cairo_t* cr = pen.cr;
    const build& b = z.body;
    const skeleton s = solve(b, p);
    const rgb skin_back = darker(z.skin, 0.2);
    pen.limb2(s.far_shoulder, s.elbow[0], s.hand[0], b.arm_w, darker(z.shirt, 0.25), skin_back,
              b.arm_w * 0.6);
    pen.together([&](const tracer& t) {
        for (int i = 0; i < 2; ++i) {  // trousers torn off below the knee
            // The cuff lies 55% of the way from knee to foot. The bare shin is added before the
            // trouser leg, which starts from the same point.
            const point cuff = lerp(s.knee[i], s.foot[i], 0.55);
            t.limb({cuff, s.foot[i]}, b.leg_w * 0.6, i == 0 ? skin_back : z.skin);
            t.limb({s.hip, s.knee[i], cuff}, b.leg_w, i == 0 ? darker(z.trousers, 0.25) : z.trousers);
        }
        for (int i = 0; i < 2; ++i)
            t.boot(s.foot[i], b.leg_w * 1.3, z.armoured ? hex(0x2c2f36) : hex(0x5a4636));
    });
    // The solved joints are in the figure's frame, so each part that enters a frame of its own
    // must restore it before the next part is placed.
    cairo_save(cr);
    enter_torso(cr, s);
    zombie_torso(pen, z);
    cairo_restore(cr);
    cairo_save(cr);
    enter_head(cr, s);
    zombie_face(pen, z, dead);
    if (z.armoured) zombie_helmet(pen, z);
    cairo_restore(cr);
    if (z.armoured) {  // a pauldron over the near shoulder
        cairo_save(cr);
        cairo_translate(cr, s.shoulder.x, s.shoulder.y);
        cairo_rotate(cr, s.lean);
        pen.box(-4.5, -2.5, 9, 6, 3, lighter(steel, 0.15));
        cairo_restore(cr);
    }
    pen.limb2(s.shoulder, s.elbow[1], s.hand[1], b.arm_w, z.armoured ? hex(0x8a929f) : z.shirt, z.skin,
              b.arm_w * 0.62);
}

void draw_zombie(cairo_t* cr, const picture_box& b, const zombie_kind& z, const char* art) {
    const bool dying = b.variant == 2;
    enter_feet(cr, b);
    cairo_scale(cr, -z.scale, z.scale);  // the rig faces right; zombies walk left
    // The canvas is already scaled, so dividing keeps the outline equal for both kinds: 1.5 / 1.08
    // is about 1.39, which draws 1.5 wide again.
    const figure_pen pen{cr, unit_ink / z.scale};
    if (dying) {
        const double t = progress(b.frame, 9);
        // The shadow slides back and widens as the body goes down. The eyes turn to crosses only
        // past t = 0.6, when the zombie has left its knees.
        ground_shadow(cr, lerp(0.0, -2.0, t), 0, lerp(12.0, 19.0, t), 3);
        zombie_body(pen, z, zombie_fall(z.body, t), t > 0.6);
    } else {
        ground_shadow(cr, -1, 0, 12, 3);
        zombie_body(pen, z, zombie_walk(z.body, loop_phase(art, b.frame)), false);
    }
    // The box height is divided by the scale to reach the box's top edge in the scaled frame.
    light_from_above(cr, -b.h / z.scale, 0);
}

void zombie_figure_at(cairo_t* cr, const zombie_kind& z, double x, double feet_y, double s) {
    cairo_save(cr);
    cairo_translate(cr, x, feet_y);
    cairo_scale(cr, -s * z.scale, s * z.scale);
    ground_shadow(cr, -1, 0, 12, 3);
    // Phase 0.4 freezes the walk with the feet apart, at x of about 1.9 and -7.9, and the arms
    // partly raised. The outline takes the full scale, the kind's own included.
    zombie_body({cr, ink_at(s * z.scale)}, z, zombie_walk(z.body, 0.4), false);
    cairo_restore(cr);
}

}  // namespace

void draw_zombie_01(cairo_t* cr, const picture_box& b) {
    draw_zombie(cr, b, walker, "zombie_01");
}

void draw_zombie_02(cairo_t* cr, const picture_box& b) {
    draw_zombie(cr, b, brute, "zombie_02");
}

void zombie_standing(cairo_t* cr, bool armoured, double x, double feet_y, double s) {
    zombie_figure_at(cr, armoured ? brute : walker, x, feet_y, s);
}

}  // namespace assets
