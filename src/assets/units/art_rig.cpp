/*
 * Turns a pose, given as a hip, angles and target points for hands and feet, into joint positions,
 * and draws body parts between them. The solver hangs neck, shoulders and head off the hip by
 * angle, then places knees and elbows from the limb lengths. Drawing runs the same parts twice
 * through the pen: grown parts gather in one path for a single ink fill, then each part is filled
 * in its own colour. The functions that enter a body frame change the cairo matrix, so a caller
 * has to save and restore around them.
 */
#include "assets/units/art_rig.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "assets/kit/art_battle_common.h"

namespace assets {

namespace {

// The middle joint of a two-bone limb from a towards b. bend +1 puts it forward of the line
// when the limb points down (knees), -1 behind it (elbows).
point middle_joint(point a, point b, double l1, double l2, double bend, point& end) {
    const double dx = b.x - a.x, dy = b.y - a.y;
    // The lower bound avoids dividing by zero when the target lies on the joint itself.
    const double d = std::max(1e-6, std::hypot(dx, dy));
    const double ux = dx / d, uy = dy / d;
    // A target out of reach is pulled in along the line. With bones of 12 and 12 and a target 30
    // away, the limb ends at 23.999, and end reports that point instead of the target.
    const double reach = std::min(d, l1 + l2 - 1e-3);
    end = {a.x + ux * reach, a.y + uy * reach};
    // By the cosine rule, t is how far along the line the joint sits and h how far to the side.
    // Bones of 12 with a reach of 20 give t = 10 and h = 6.63. The max keeps the root real when
    // the target is too close for the bones to meet.
    const double t = (l1 * l1 - l2 * l2 + reach * reach) / (2 * reach);
    const double h = std::sqrt(std::max(0.0, l1 * l1 - t * t));
    return {a.x + ux * t + uy * h * bend, a.y + uy * t - ux * h * bend};
}

}  // namespace

// Mixes the targets and angles, not solved joints, so solve has to run on the result. That way the
// limbs keep their lengths at every step between two poses.
pose blend(const pose& a, const pose& b, double t) {
    pose p;
    p.hip = lerp(a.hip, b.hip, t);
    p.lean = lerp(a.lean, b.lean, t);
    p.nod = lerp(a.nod, b.nod, t);
    p.breath = lerp(a.breath, b.breath, t);
    for (int i = 0; i < 2; ++i) {
        p.feet[i] = lerp(a.feet[i], b.feet[i], t);
        p.hands[i] = lerp(a.hands[i], b.hands[i], t);
    }
    return p;
}

point along(point o, double angle, double len) {
    return {o.x + len * std::sin(angle), o.y - len * std::cos(angle)};
}

skeleton solve(const build& b, const pose& p) {
    skeleton s;
    s.hip = p.hip;
    s.lean = p.lean;
    s.head_angle = p.lean + p.nod;
    s.neck = along(p.hip, p.lean, b.torso + p.breath);
    // Breath lengthens the torso line, lifting neck, shoulder and head together. For a torso of 18
    // and arms 5.5 wide, the shoulder sits 14.7 up from the hip at rest.
    s.shoulder = along(p.hip, p.lean, b.torso - b.arm_w * 0.6 + p.breath);
    s.head = along(s.neck, s.head_angle, b.head_r * 0.82);
    s.far_shoulder = along(s.shoulder, p.lean + std::numbers::pi / 2, b.arm_w * 0.5);
    for (int i = 0; i < 2; ++i) {
        // The foot and hand slots receive the points actually reached, which differ from the
        // pose's when a target is too far away.
        s.knee[i] = middle_joint(p.hip, p.feet[i], b.thigh, b.shin, 1, s.foot[i]);
        s.elbow[i] = middle_joint(i == 0 ? s.far_shoulder : s.shoulder, p.hands[i], b.upper_arm, b.fore_arm,
                                  -1, s.hand[i]);
    }
    return s;
}

void capsule_path(cairo_t* cr, point a, point b, double r) {
    const double angle = std::atan2(b.y - a.y, b.x - a.x), quarter = std::numbers::pi / 2;
    // Without a new sub-path, cairo would draw a line from the previous capsule to this one, as
    // several can share a path.
    cairo_new_sub_path(cr);
    cairo_arc(cr, b.x, b.y, r, angle - quarter, angle + quarter);
    // Both arcs turn the same way, and cairo joins them with straight sides. When a and b coincide
    // the angle is 0 and the two halves form a full circle.
    cairo_arc(cr, a.x, a.y, r, angle + quarter, angle + 3 * quarter);
    cairo_close_path(cr);
}

namespace {

void capsules(cairo_t* cr, std::initializer_list<point> pts, double r) {
    // Neighbouring points become overlapping capsules, whose round ends fill the joints. A single
    // point draws nothing.
    const point* prev = nullptr;
    for (const auto& q : pts) {
        if (prev) capsule_path(cr, *prev, q, r);
        prev = &q;
    }
}

}  // namespace

void tracer::done(rgb c) const {
    if (grow > 0) return;  // rims gather into one path
    set_colour(cr, c);
    cairo_fill(cr);
}

void tracer::limb(std::initializer_list<point> pts, double w, rgb c) const {
    capsules(cr, pts, w / 2 + grow);
    done(c);
}

void tracer::disc(point c, double r, rgb colour) const {
    circle(cr, c.x, c.y, r + grow);
    done(colour);
}

void tracer::box(double x, double y, double w, double h, double radius, rgb colour) const {
    rounded_rect(cr, x - grow, y - grow, w + 2 * grow, h + 2 * grow, radius + grow);
    done(colour);
}

void tracer::boot(point ankle, double len, rgb c) const {
    const double h = len * 0.45;
    box(ankle.x - len * 0.35, ankle.y - h * 0.45, len, h, h * 0.45, c);
}

void figure_pen::limb(std::initializer_list<point> pts, double w, rgb c) const {
    together([&](const tracer& t) { t.limb(pts, w, c); });
}

void figure_pen::limb2(point a, point m, point b, double w, rgb c1, rgb c2, double end_r) const {
    together([&](const tracer& t) {
        // The lower part and hand go first, so that on the colour pass the sleeve overlaps them at
        // the joint.
        t.limb({m, b}, w, c2);
        if (end_r > 0) t.disc(b, end_r, c2);
        t.limb({a, m}, w, c1);
    });
}

void figure_pen::disc(point c, double r, rgb colour) const {
    together([&](const tracer& t) { t.disc(c, r, colour); });
}

void figure_pen::box(double x, double y, double w, double h, double radius, rgb colour) const {
    together([&](const tracer& t) { t.box(x, y, w, h, radius, colour); });
}

void figure_pen::shape(rgb colour) const {
    // The outline comes after the fill, which would otherwise cover its inner half.
    fill_solid(cr, colour);
    stroke_ink(cr, ink);
}

void enter_torso(cairo_t* cr, const skeleton& s) {
    cairo_translate(cr, s.hip.x, s.hip.y);
    cairo_rotate(cr, s.lean);
}

void enter_head(cairo_t* cr, const skeleton& s) {
    cairo_translate(cr, s.head.x, s.head.y);
    cairo_rotate(cr, s.head_angle);
}

}  // namespace assets
