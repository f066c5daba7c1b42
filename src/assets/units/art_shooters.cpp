// The shooters: rifleman, sniper, frost gunner and heavy gunner, each with his own gun, kit and
// build on the shared rig, the bullets they fire and the spark where a blow lands.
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

// Guns, each drawn in its own frame: trigger grip at the origin, barrel along +x.

struct gun {
    point fore, muzzle;  // where the support hand holds it, where shots leave
    // figure_pen::together calls this twice, once for rims and once for colours, so it has to
    // trace the same boxes on both passes.
    void (*draw)(const tracer& t);
    rgb flash, flash_rim;
    double kick;      // how far a shot pushes it back
    bool back_blast;  // a tube that blows smoke out of its rear
};

const rgb gun_metal = hex(0x4a4f58);
const rgb gun_wood = hex(0x8a5a32);

// On the colour pass later boxes cover earlier ones, so the order of the calls decides what is in
// front. The foremost box ends at x = 6 + 10 = 16, which the rifle's muzzle point repeats.
void rifle_shape(const tracer& t) {
    t.box(6, -2.3, 10, 1.7, 0.4, darker(gun_metal, 0.15));
    t.box(-9, -2.2, 9.5, 4.6, 1.4, gun_wood);
    t.box(-1, -3, 9, 4.2, 1, gun_metal);
    t.box(2.4, 0.6, 2.6, 3.6, 0.8, darker(gun_metal, 0.3));
    t.box(5, -1.3, 5.5, 2.4, 1, lighter(gun_wood, 0.1));
}

void sniper_shape(const tracer& t) {
    t.box(6, -2.2, 13, 1.5, 0.4, darker(gun_metal, 0.2));
    t.box(18, -2.7, 2.6, 2.5, 0.6, darker(gun_metal, 0.35));
    t.box(-10, -2.4, 10.5, 5, 1.6, hex(0x5e4a2e));
    t.box(-1, -3, 10, 4, 1, darker(gun_metal, 0.1));
    t.box(0, -7, 9, 2.8, 1.4, hex(0x2c2f36));
    // The lens has no rim. On the rim pass, its fill would paint the boxes gathered so far in cyan
    // and empty the path before the ink reached it.
    if (t.rims()) return;
    circle(t.cr, 8.4, -5.6, 1);
    set_colour(t.cr, palette::cyan);
    cairo_fill(t.cr);
}

void frost_shape(const tracer& t) {
    t.box(-1.5, -0.5, 3, 5, 1, hex(0x3a4250));
    t.box(6, -3.8, 8.5, 5.6, 1.5, hex(0x7f94ac));
    t.box(13.3, -5.6, 2.4, 9.2, 1.1, lighter(palette::cyan, 0.35));
    t.box(-6, -4.8, 13, 6.2, 2.6, hex(0xe8f0f7));
    t.box(3, 1, 2.4, 3.4, 0.8, hex(0x3a4250));
    // The stripe belongs to the colour pass alone, since filling it earlier would use up the
    // gathered rims.
    if (t.rims()) return;
    cairo_rectangle(t.cr, -5.5, -2.6, 12, 1.3);
    set_colour(t.cr, palette::cyan);
    cairo_fill(t.cr);
}

void bazooka_shape(const tracer& t) {
    const rgb tube = hex(0x56663a);
    t.box(-1, -2.5, 3, 5, 1, hex(0x3a3428));
    t.box(6, -2.5, 2.6, 4.2, 1, hex(0x3a3428));
    t.box(-17, -8.6, 3.4, 7.2, 1, darker(tube, 0.35));
    t.box(-15, -8, 30, 6, 2, tube);
    t.box(1.5, -10.6, 3, 2.6, 0.5, hex(0x2c2f36));
    t.box(14, -9.2, 4.4, 8.4, 1.2, darker(tube, 0.15));
    // The bands and the highlight are plain fills, so they too have to wait until the rims are
    // done.
    if (t.rims()) return;
    cairo_rectangle(t.cr, -7, -8, 2, 6);
    cairo_rectangle(t.cr, 7, -8, 2, 6);
    set_colour(t.cr, darker(tube, 0.4));
    cairo_fill(t.cr);
    cairo_rectangle(t.cr, -13, -7.2, 26, 1.3);
    set_colour(t.cr, palette::white, 0.25);
    cairo_fill(t.cr);
}

// The fore and muzzle points are in the gun's own frame and match its shape by hand: the sniper's
// last box ends at 18 + 2.6 = 20.6, its muzzle's x. Changing a shape means changing these too, or
// the hand and flash come away from the gun.
const gun rifle{{7.5, 0.6}, {16, -1.5}, rifle_shape, palette::gold, palette::orange, 2.4, false};
const gun sniper_rifle{{9, 0.3}, {20.6, -1.5}, sniper_shape, hex(0xfff3a0), palette::orange, 2.8, false};
const gun frost_gun{{4.2, 2.6},        {15.6, -1}, frost_shape, lighter(palette::cyan, 0.5),
                    palette::sky_blue, 1.6,        false};
const gun bazooka{{7.3, 1}, {18.4, -5}, bazooka_shape, palette::gold, palette::red, 3.2, true};

// Where a gun is: its grip at `at`, turned by angle (positive tips the muzzle down).
struct held {
    point at;
    double angle;
};

// Turns a point from the gun's frame into figure units, rotating first and then moving to the
// grip. For the rifleman aiming from (1.5, -38) at angle 0, the fore point (7.5, 0.6) lands at (9,
// -37.4).
point on_gun(const held& h, point local) {
    const double c = std::cos(h.angle), s = std::sin(h.angle);
    return {h.at.x + local.x * c - local.y * s, h.at.y + local.x * s + local.y * c};
}

// The angle is mixed as a plain number with no wrapping, so both angles should be given within the
// same turn.
held between(const held& a, const held& b, double t) {
    return {lerp(a.at, b.at, t), lerp(a.angle, b.angle, t)};
}

void draw_gun(const figure_pen& pen, const gun& g, const held& h) {
    cairo_save(pen.cr);
    // The same move and turn as in on_gun, so hands, hose and flash placed through on_gun meet the
    // gun as drawn. The two have to change together.
    cairo_translate(pen.cr, h.at.x, h.at.y);
    cairo_rotate(pen.cr, h.angle);
    pen.together(g.draw);
    cairo_restore(pen.cr);
}

enum class headgear { helmet, bush_hat, hood, heavy_helmet };
enum class gear { none, flak_vest, frost_tank };

struct kit {
    rgb shirt, trousers, hat;
    headgear head;
    gear extra;
    const gun* weapon;
    const build* body;
    // Grip positions are in figure units, up negative, and the hands follow from them through
    // hold, so moving a gun moves the arms as well.
    held rest, aim;  // how the gun is held at ease and when aiming
};

const rgb skin = hex(0xf1c27d);
const rgb boot_brown = hex(0x3a2a20);

// The two builds share their limb and torso lengths and differ in head size and widths. The stance
// and the fall use fixed coordinates that rely on those lengths.
constexpr build soldier_build{12, 12, 18, 9.5, 9, 8.2, 6.5, 5.5, 12, 14};
constexpr build heavy_build{12, 12, 18, 9.5, 9, 8.4, 7.5, 6.5, 15, 18};

const kit rifleman{hex(0x5f7f35), hex(0x4b6329),  hex(0x6f8f3a),    headgear::helmet, gear::none,
                   &rifle,        &soldier_build, {{0, -33}, 0.55}, {{1.5, -38}, 0}};
const kit sniper{hex(0x44603a), hex(0x56683a),  hex(0x5a6b34),    headgear::bush_hat, gear::none,
                 &sniper_rifle, &soldier_build, {{-1, -33}, 0.7}, {{-1.5, -38}, 0}};
const kit frost_gunner{hex(0xcfe3f2), hex(0x4f6f98),  hex(0xf4f8fc),    headgear::hood, gear::frost_tank,
                       &frost_gun,    &soldier_build, {{1, -31}, 0.45}, {{2, -38}, 0}};
// The negative rest angle tips the muzzle up, where the other three kits rest with it pointing
// down.
const kit heavy_gunner{hex(0x7a6a45),          hex(0x4b4a35),      hex(0x55603a),
                       headgear::heavy_helmet, gear::flak_vest,    &bazooka,
                       &heavy_build,           {{-1, -34}, -0.25}, {{-0.5, -34}, 0}};

// The hip is 22.5 above the ankles, which puts the feet about 23 away from it. The legs are 24
// long, so the knees stay slightly bent. The hands are not set here; hold or the caller has to
// place them.
pose soldier_stance(double breath) {
    pose p;
    p.hip = {-4, -25};
    p.lean = 0.04;
    p.feet[0] = {-8.5, -2.5};
    p.feet[1] = {1.5, -2.5};
    p.breath = breath;
    return p;
}

void hold(pose& p, const gun& g, const held& h) {
    // Hand 0, on the far arm, supports the gun at its fore point, and hand 1, on the near arm,
    // takes the grip at the gun's origin.
    p.hands[0] = on_gun(h, g.fore);
    p.hands[1] = on_gun(h, {0, 0});
}

// Expects the head's frame from enter_head, with the centre at the origin and the face towards +x.
// Sizes are fractions of the head radius, so a bigger head keeps its features in proportion.
void soldier_face(const figure_pen& pen, const build& b, bool hurt) {
    cairo_t* cr = pen.cr;
    const double r = b.head_r;
    circle(cr, r * 0.98, r * 0.12, r * 0.2 + pen.ink);  // nose, its rim joined to the head's
    circle(cr, 0, 0, r + pen.ink);
    set_colour(cr, palette::ink);
    cairo_fill(cr);
    // The nose and head are laid again at their true size over the ink, leaving a rim of pen.ink
    // round the two as one shape.
    circle(cr, r * 0.98, r * 0.12, r * 0.2);
    circle(cr, 0, 0, r);
    set_colour(cr, skin);
    cairo_fill(cr);
    circle(cr, -r * 0.2, r * 0.1, r * 0.2);  // ear
    set_colour(cr, darker(skin, 0.18));
    cairo_fill(cr);
    if (hurt) {
        cross_path(cr, {r * 0.5, 0}, r * 0.14);
        stroke_ink(cr, pen.ink * 0.7);
    } else {
        capsule_path(cr, {r * 0.46, r * 0.02}, {r * 0.46, r * 0.16}, r * 0.13);     // eye
        capsule_path(cr, {r * 0.5, r * 0.5}, {r * 0.8, r * 0.44}, pen.ink * 0.35);  // mouth
        set_colour(cr, palette::ink);
        cairo_fill(cr);
    }
}

// The helmet's dome and brim, in the head's frame.
void helmet_dome(const figure_pen& pen, double r, double grow, rgb c) {
    cairo_t* cr = pen.cr;
    cairo_new_sub_path(cr);
    // With y pointing down, the angles from pi to 2 pi pass over the top, so closing the path
    // gives a dome with a flat base.
    cairo_arc(cr, 0, -r * 0.3, r * grow, pi, 2 * pi);
    cairo_close_path(cr);
    pen.shape(c);
    // The brim sticks out 0.1 r behind the dome and 0.35 r in front, which gives the helmet its
    // peak.
    pen.box(-r * grow - r * 0.1, -r * 0.48, 2 * r * grow + r * 0.45, r * 0.3, r * 0.15, darker(c, 0.25));
    // The shine is an open arc on the upper back of the dome. It needs no new sub-path, because
    // the fill that ends pen.box has emptied the path.
    cairo_arc(cr, 0, -r * 0.3, r * grow * 0.7, pi * 1.15, pi * 1.45);
    set_colour(cr, palette::white, 0.35);
    cairo_set_line_width(cr, r * 0.16);
    cairo_stroke(cr);
}

// Drawn after the face and in the same head frame, so the hat covers the top of the head and the
// goggles of the hood lie over the eyes.
void soldier_hat(const figure_pen& pen, const kit& k) {
    cairo_t* cr = pen.cr;
    const double r = k.body->head_r;
    switch (k.head) {
        case headgear::helmet:
            helmet_dome(pen, r, 1.12, k.hat);
            break;
        case headgear::heavy_helmet:
            helmet_dome(pen, r, 1.2, k.hat);
            pen.box(r * 0.2, -r * 0.95, r * 0.9, r * 0.4, r * 0.15, hex(0x2c2f36));  // goggles up on the brim
            circle(cr, r * 0.75, -r * 0.75, r * 0.13);
            set_colour(cr, palette::orange);
            cairo_fill(cr);
            break;
        case headgear::bush_hat: {
            cairo_save(cr);
            cairo_scale(cr, 1, 0.32);
            // The brim is a circle flattened to 0.32 of its height. Dividing the centre by 0.32
            // cancels the scale and puts it at -0.6 r. The scale is undone before the outline is
            // stroked, so the ink doesn't get squashed too.
            circle(cr, r * 0.05, -r * 0.6 / 0.32, r * 1.4);
            cairo_restore(cr);
            pen.shape(darker(k.hat, 0.1));
            cairo_new_sub_path(cr);
            cairo_arc(cr, 0, -r * 0.6, r * 0.88, pi, 2 * pi);
            cairo_close_path(cr);
            pen.shape(k.hat);
            for (const point& spot : {point{-0.4, -0.95}, point{0.3, -1.1}})  // camouflage
                circle(cr, spot.x * r, spot.y * r, r * 0.2);
            set_colour(cr, darker(k.hat, 0.35));
            cairo_fill(cr);
            break;
        }
        case headgear::hood:
            cairo_new_sub_path(cr);
            // The outer arc runs round the back and over the top, and the inner one returns the
            // opposite way. Closing them makes a crescent that leaves the face open.
            cairo_arc(cr, -r * 0.05, 0, r * 1.25, pi * 0.55, pi * 1.85);
            cairo_arc_negative(cr, r * 0.15, -r * 0.1, r * 0.78, pi * 1.75, pi * 0.75);
            cairo_close_path(cr);
            pen.shape(hex(0xf4f8fc));
            pen.box(r * 0.12, -r * 0.42, r * 0.9, r * 0.5, r * 0.22,
                    lighter(palette::cyan, 0.25));  // goggles
            break;
    }
}

// The frost gunner's tank, on his back in the torso's frame.
void frost_tank(const figure_pen& pen, const build& b) {
    // The tank's right edge reaches 1.5 inside the chest's back edge. The torso is drawn later and
    // covers that strip, so no gap shows between them.
    const double x = -b.chest_w / 2 - 4.5;
    pen.box(x, -b.torso + 1, 6, b.torso - 3, 3, palette::cyan);
    cairo_rectangle(pen.cr, x + 1, -b.torso * 0.55, 4, 1.4);
    set_colour(pen.cr, palette::white, 0.6);
    cairo_fill(pen.cr);
}

// Works in the torso's frame, with the hip at the origin. The shirt runs from just above the neck
// line to 3 below the hip, covering the tops of the legs. Breath changes the joints but not this
// box.
void soldier_torso(const figure_pen& pen, const kit& k) {
    cairo_t* cr = pen.cr;
    const build& b = *k.body;
    const double cw = b.chest_w, t = b.torso;
    pen.box(-cw / 2, -t - 1, cw, t + 4, 4, k.shirt);
    cairo_rectangle(cr, -cw / 2 + 0.6, -3.4, cw - 1.2, 2.6);  // belt
    set_colour(cr, hex(0x5a3e22));
    cairo_fill(cr);
    cairo_rectangle(cr, 0.8, -3.6, 2.4, 3);
    set_colour(cr, palette::gold);
    cairo_fill(cr);
    if (k.extra == gear::flak_vest) {  // with pouches
        // The vest ends at y = -5, which leaves the belt at -3.4 visible below it.
        pen.box(-cw / 2 + 1.5, -t + 2, cw - 3, t - 7, 3, hex(0x4f5a32));
        cairo_rectangle(cr, -3.5, -9, 3.6, 3.6);
        cairo_rectangle(cr, 1.5, -9, 3.6, 3.6);
        set_colour(cr, hex(0x3f4828));
        cairo_fill(cr);
    } else {
        cairo_rectangle(cr, cw * 0.02, -t + 7, 3.6, 3);  // a pocket
        set_colour(cr, darker(k.shirt, 0.25));
        cairo_fill(cr);
    }
}

struct soldier_moment {
    pose body;
    held gun_at;
    // While this is true, soldier_body replaces the pose's hands with the gun's hold points. When
    // false, the hands in body are used and have to be set.
    bool hands_on_gun = true;
    double flash = 0;  // 0..1 size of the muzzle flash
    double smoke = 0;  // 0..1 opacity of the smoke puff after a shot
    bool hurt = false;
};

// Paints from back to front: tank, far arm, legs, torso, head, hose, gun, near arm, then hands and
// shot effects. Index 0 in the joint arrays is the far side. Changing the order changes what hides
// what.
void soldier_body(const figure_pen& pen, const kit& k, const soldier_moment& m) {
    cairo_t* cr = pen.cr;
    const build& b = *k.body;
    pose p = m.body;
    // The hands are set on a copy of the pose, before solving, so the elbows bend to follow the
    // gun through recoil and breathing.
    if (m.hands_on_gun) hold(p, *k.weapon, m.gun_at);
    const skeleton s = solve(b, p);
    const rgb sleeve = darker(k.shirt, 0.22), leg_back = darker(k.trousers, 0.25);
    const double hand_r = b.arm_w * 0.58;

    if (k.extra == gear::frost_tank) {
        cairo_save(cr);
        enter_torso(cr, s);
        frost_tank(pen, b);
        cairo_restore(cr);
    }
    pen.limb2(s.far_shoulder, s.elbow[0], s.hand[0], b.arm_w, sleeve, sleeve, hand_r);
    // Legs and boots share one rim pass, so no ink line cuts between the parts where they overlap.
    // Both boots come after both legs, in order to cover the ends of the trousers.
    pen.together([&](const tracer& t) {
        for (int i = 0; i < 2; ++i)
            t.limb({s.hip, s.knee[i], s.foot[i]}, b.leg_w, i == 0 ? leg_back : k.trousers);
        for (int i = 0; i < 2; ++i) t.boot(s.foot[i], b.leg_w * 1.35, boot_brown);
    });
    cairo_save(cr);
    enter_torso(cr, s);
    soldier_torso(pen, k);
    cairo_restore(cr);
    cairo_save(cr);
    enter_head(cr, s);
    soldier_face(pen, b, m.hurt);
    soldier_hat(pen, k);
    cairo_restore(cr);
    if (k.extra == gear::frost_tank) {  // hose from the tank to the gun
        // The hose starts near the foot of the tank and hangs in a curve to a point just behind
        // the grip. Both ends come from the current joints and gun position, so it follows them,
        // and the gun drawn next covers its end.
        const point tank = along(s.hip, s.lean, 4);
        const point nozzle = on_gun(m.gun_at, {-4, 1});
        cairo_move_to(cr, tank.x - b.chest_w / 2 - 1, tank.y);
        cairo_curve_to(cr, tank.x - 4, tank.y + 9, nozzle.x - 6, nozzle.y + 8, nozzle.x, nozzle.y);
        stroke_bordered(cr, 1.4, hex(0x3a4250), pen.ink * 0.7);
    }
    draw_gun(pen, *k.weapon, m.gun_at);
    pen.limb2(s.shoulder, s.elbow[1], s.hand[1], b.arm_w, k.shirt, k.shirt, hand_r);
    // Skin goes over the sleeve-coloured ends that limb2 left. This comes after the gun, so the
    // far hand, whose arm was drawn earlier, shows in front of the gun it supports.
    circle(cr, s.hand[1].x, s.hand[1].y, hand_r);
    circle(cr, s.hand[0].x, s.hand[0].y, hand_r);
    set_colour(cr, skin);
    cairo_fill(cr);

    const point muzzle = on_gun(m.gun_at, k.weapon->muzzle);
    // The puff climbs as it thins: at a smoke of 1 it is 2 above the muzzle, and near 0 almost 6
    // above.
    if (m.smoke > 0)
        puff(cr, muzzle.x + 1, muzzle.y - 2 - 4 * (1 - m.smoke), 3.5, palette::white, 0.5 * m.smoke, 3);
    if (m.flash > 0) {
        // At full flash r is 6, so both bursts are centred 4.2 ahead of the muzzle with radii 6.9
        // and 4.5. The smaller one lies on top as the bright core.
        const double r = 6 * m.flash;
        burst(cr, muzzle.x + r * 0.7, muzzle.y, r * 1.15, k.weapon->flash_rim, k.weapon->flash, 7, 0.1);
        burst(cr, muzzle.x + r * 0.7, muzzle.y, r * 0.75, k.weapon->flash, palette::white, 5, 0.5);
        if (k.weapon->back_blast) {  // smoke out of the tube's rear
            // The point is the middle of the tube's rear end in the gun's frame, where the last
            // box starts at x = -17 and spans y from -8.6 to -1.4.
            const point rear = on_gun(m.gun_at, {-17, -5});
            puff(cr, rear.x - 2, rear.y, 4 * m.flash, lighter(palette::grey, 0.4), 0.8, 5);
        }
    }
}

// The values are matched against the picture's variant number, so they have to stay 1 to 4 in this
// order. In soldier_at, idle and unlisted numbers take the default case.
enum soldier_variant { idle = 1, aiming, firing, falling };

// Builds the whole state for one frame from its arguments, with nothing carried over from the
// frame before. Breathing follows phase, while shots and falls follow the frame number.
soldier_moment soldier_at(const kit& k, int variant, int frame, double phase) {
    soldier_moment m;
    const double breath = 0.7 * std::sin(2 * pi * phase);
    switch (variant) {
        case aiming:
            m.body = soldier_stance(0.25 * breath);
            m.body.lean = 0.1;
            m.gun_at = k.aim;
            // The gun rises by as much as the breath lifts the shoulders, since up is negative.
            // The arms then keep their shape instead of flexing with each breath. Aiming uses a
            // quarter of the idle breath.
            m.gun_at.at.y -= 0.25 * breath;
            break;
        case firing: {
            // the flash on the first frames, the recoil settling by frame 9
            const double kick = frame <= 2 ? 1 : std::max(0.0, 1 - ease_out((frame - 2) / 7.0));
            m.body = soldier_stance(0);
            // At full kick the lean drops from 0.1 to 0.02 and the hip slides back 0.6. The gun
            // moves back by its own kick and tips its muzzle up, and all of it returns to the aim
            // as kick falls to 0.
            m.body.lean = 0.1 - 0.08 * kick;
            m.body.hip.x -= 0.6 * kick;
            m.gun_at = k.aim;
            m.gun_at.at.x -= k.weapon->kick * kick;
            m.gun_at.angle -= 0.14 * kick;
            m.flash = frame == 0 ? 1 : frame <= 2 ? 0.6 : 0;
            // Smoke takes over when the flash ends: it is 1 at frame 3, falls by a seventh per
            // frame to 1/7 at frame 9, and is 0 from frame 10.
            m.smoke = frame >= 3 && frame <= 9 ? 1 - (frame - 3) / 7.0 : 0;
            break;
        }
        case falling: {
            // The fall is timed by the last drawn frame of soldier_01, whichever kit is falling.
            const double t = progress(frame, last_drawn_frame("soldier_01"));
            pose hit = soldier_stance(0);
            hit.lean = -0.22;
            hit.nod = -0.25;
            // Each pose starts as a copy of the one before and changes some fields, so a change to
            // hit also reaches kneel and down wherever they don't set their own value.
            pose kneel = hit;
            kneel.hip = {-3, -14};
            kneel.lean = -0.55;
            kneel.nod = -0.1;
            kneel.feet[0] = {-9.5, -2.5};
            kneel.feet[1] = {6, -2.5};
            pose down = kneel;
            down.hip = {11, -5};
            down.lean = -1.3;
            down.nod = 0.35;
            down.feet[0] = {17, -2.5};
            down.feet[1] = {14.5, -2.5};
            down.hands[0] = {-6, -3};
            down.hands[1] = {1, -3.5};
            const held thrown{{k.aim.at.x - 2, k.aim.at.y}, -0.5}, dropped{{-3, -2.5}, 0.04};
            m.hurt = true;
            if (t < 0.45) {
                // The first 45% of the fall goes from hit to kneel. The hands still hold the gun
                // here, so soldier_body places them and those in the pose don't matter.
                const double u = smooth(t / 0.45);
                m.body = blend(hit, kneel, u);
                m.gun_at = between(thrown, held{{4, -20}, 0.6}, u);
            } else {
                const double u = ease_in((t - 0.45) / 0.55);
                // The second stage has the hands let go. Kneel first gets the hands of the gun
                // position where stage one ended, so the blend starts where they were. The same
                // position, (4, -20) at 0.6, appears in both stages, and changing it in one place
                // would make the gun or hands jump at t = 0.45.
                hold(kneel, *k.weapon, {{4, -20}, 0.6});
                m.body = blend(kneel, down, u);
                m.gun_at = between(held{{4, -20}, 0.6}, dropped, u);
                m.hands_on_gun = false;
            }
            break;
        }
        // Standing at ease, and also the fallback for unlisted variants. The gun moves with the
        // full breath here.
        default:
            m.body = soldier_stance(breath);
            m.gun_at = k.rest;
            m.gun_at.at.y -= breath;
            break;
    }
    return m;
}

void soldier_figure(cairo_t* cr, const kit& k, int variant, int frame, double phase, double ink) {
    const soldier_moment m = soldier_at(k, variant, frame, phase);
    const bool down = variant == falling;
    const figure_pen pen{cr, ink};
    // A falling body gets a longer shadow centred on the origin. A standing one has it at x = -3,
    // roughly between the feet.
    ground_shadow(cr, down ? 0 : -3, 0, down ? 18 : 13, 3);
    if (down && !m.hands_on_gun) draw_gun(pen, *k.weapon, m.gun_at);
    soldier_body(pen, k, m);
}

void draw_soldier(cairo_t* cr, const picture_box& b, const kit& k, const char* art) {
    enter_feet(cr, b);
    soldier_figure(cr, k, b.variant, b.frame, loop_phase(art, b.frame), unit_ink);
    // Comes after the figure is drawn, and covers the height of the box from its top at -b.h down
    // to the feet at 0.
    light_from_above(cr, -b.h, 0);
}

}  // namespace

void draw_soldier_01(cairo_t* cr, const picture_box& b) {
    draw_soldier(cr, b, rifleman, "soldier_01");
}
void draw_soldier_03(cairo_t* cr, const picture_box& b) {
    draw_soldier(cr, b, sniper, "soldier_03");
}
void draw_soldier_04(cairo_t* cr, const picture_box& b) {
    draw_soldier(cr, b, frost_gunner, "soldier_04");
}
void draw_soldier_06(cairo_t* cr, const picture_box& b) {
    draw_soldier(cr, b, heavy_gunner, "soldier_06");
}

void draw_bullet_01(cairo_t* cr, const picture_box& b) {
    const double cy = b.h / 2;
    // The bullet points towards +x, with a trail that goes from clear at the left edge to nearly
    // solid under the casing.
    rounded_rect(cr, 0, cy - 1, 10, 2, 1);
    fill_fade(cr, {0, cy}, {10, cy}, palette::orange, 0, 0.9);
    // Clears the trail's path, so that it isn't filled and outlined together with the bullet.
    cairo_new_path(cr);
    cairo_move_to(cr, 6.5, cy - 2);
    cairo_line_to(cr, 10.5, cy - 2);
    cairo_curve_to(cr, 12.5, cy - 2, 13.6, cy - 0.8, 13.6, cy);
    cairo_curve_to(cr, 13.6, cy + 0.8, 12.5, cy + 2, 10.5, cy + 2);
    cairo_line_to(cr, 6.5, cy + 2);
    cairo_close_path(cr);
    fill_vertical(cr, cy - 2, cy + 2, lighter(palette::gold, 0.5), hex(0xc08a2a));
    stroke_ink(cr, 0.8);
}

void draw_bullet_02(cairo_t* cr, const picture_box& b) {
    const double cy = b.h / 2;
    rounded_rect(cr, 0, cy - 1.6, 10, 3.2, 1.6);
    fill_fade(cr, {0, cy}, {10, cy}, palette::cyan, 0, 0.85);
    cairo_new_path(cr);
    // The two sparkles sit on opposite sides of the trail: the one at x = 2.5 goes above the
    // middle line and the one at 5.5 below it.
    for (double x : {2.5, 5.5}) {
        sparkle(cr, x, cy + (x < 4 ? -1.2 : 1.2), 1.6, 0.8);
    }
    circle(cr, 10.8, cy, 2.6);
    fill_vertical(cr, cy - 2.6, cy + 2.6, palette::white, palette::cyan);
    stroke_ink(cr, 0.8);
}

void draw_bullet_03(cairo_t* cr, const picture_box& b) {
    const double cy = b.h / 2;
    // This trail scales with the box width, unlike the other two bullets, which use fixed lengths.
    // A thinner, brighter streak lies over the wide glow, and a white dot marks the tip.
    rounded_rect(cr, 0, cy - 1.8, b.w, 3.6, 1.8);
    fill_fade(cr, {0, cy}, {b.w, cy}, palette::orange, 0, 0.6);
    cairo_new_path(cr);
    rounded_rect(cr, 1, cy - 0.8, b.w - 1.5, 1.6, 0.8);
    fill_fade(cr, {0, cy}, {b.w, cy}, hex(0xfff3a0), 0.2, 1);
    cairo_new_path(cr);
    circle(cr, b.w - 2, cy, 1.4);
    set_colour(cr, palette::white);
    cairo_fill(cr);
}

void shooter_at_rest(cairo_t* cr, int type, double ink) {
    // Types other than 3, 4 and 6 fall back to the rifleman.
    const kit& k = type == 3 ? sniper : type == 4 ? frost_gunner : type == 6 ? heavy_gunner : rifleman;
    // At phase 0 the breath is zero, so this is a still figure. The caller has to place the origin
    // at the feet beforehand, as enter_feet isn't called here.
    soldier_figure(cr, k, idle, 0, 0, ink);
}

void draw_impact(cairo_t* cr, const picture_box& b) {
    const double t = progress(b.frame, last_drawn_frame("impact"));
    if (t >= 1) return;
    const double cx = b.w / 2, cy = b.h / 2, fade = 1 - smooth(t);
    const bool bite = b.variant == 2;
    const rgb outer = bite ? palette::red : palette::gold, core = bite ? hex(0xffd0c0) : hex(0xfff8d8);
    // The burst and chips are drawn opaque into a group and faded as one picture at the end.
    // Fading each separately would let the burst show through the chips where they overlap.
    cairo_push_group(cr);
    burst(cr, cx, cy, 7 + 8 * ease_out(t), outer, core, bite ? 5 : 7, t * 0.6);
    // Chips flying out from the blow.
    for (int i = 0; i < 5; ++i) {
        // Five chips are spaced 63 degrees apart and travel from 6 to 15 units out. The bite
        // starts half a turn further round, so its chips fly the opposite way from those of a
        // normal hit.
        const double a = (bite ? pi * 0.6 : -pi * 0.4) + i * pi * 0.35, d = 6 + 9 * ease_out(t);
        cairo_move_to(cr, cx + d * std::cos(a), cy + d * std::sin(a));
        cairo_line_to(cr, cx + (d + 4) * std::cos(a), cy + (d + 4) * std::sin(a));
    }
    set_colour(cr, outer);
    cairo_set_line_width(cr, 2);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
    cairo_pop_group_to_source(cr);
    cairo_paint_with_alpha(cr, fade);
}

}  // namespace assets
