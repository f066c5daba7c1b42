/*
 * Paints the units, shots, pickups and blasts of a battle, frame by frame. For a soldier or zombie
 * the frame number becomes a phase or a progress value, that gives a pose, solve() turns the pose
 * into joints, and a body painter lays the parts down from back to front. Figures are built around
 * a point on the ground at their feet, facing +x, with negative y upwards; zombies are mirrored to
 * face left. The pictures and the standing figures share these painters at different scales and
 * ink widths, so a change to a painter shows in both.
 */
#include "assets/art_units.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "assets/art_battle_common.h"
#include "assets/art_icons.h"
#include "assets/art_rig.h"
#include "assets/art_text.h"

namespace assets {

namespace {

constexpr double pi = std::numbers::pi;
constexpr double unit_ink = 1.5;

// Outline width in figure units for a figure drawn s times its battle size: thin on the field,
// never heavier than the menus' outlines when drawn large.
double ink_at(double s) {
    // At s = 1 the limit of 1.5 applies; at s = 2 the result is 1.3 figure units, which the scale
    // turns into 2.6. The two meet near s = 1.73. The scale must be above zero.
    return std::min(unit_ink, 2.6 / s);
}

// Moves to a unit's feet, the middle of its box's bottom edge. Units are small and drawn dozens of
// times over, so they take the faster antialiasing and coarser curves: at their size the
// difference cannot be seen, and it halves their start-up cost.
void enter_feet(cairo_t* cr, const picture_box& b) {
    // These settings stay on the context after the return, as does the move of the origin. The
    // tolerance replaces the finer one draw_picture has set, and draw_picture's own save and
    // restore undoes all of it.
    cairo_set_antialias(cr, CAIRO_ANTIALIAS_FAST);
    cairo_set_tolerance(cr, 0.5);
    cairo_translate(cr, b.w / 2, b.h);
}

// An X of half-width e: the eyes of the fallen.
void cross_path(cairo_t* cr, point c, double e) {
    // Adds two open lines and paints nothing, so the caller has to stroke them; a fill would show
    // nothing.
    cairo_move_to(cr, c.x - e, c.y - e);
    cairo_line_to(cr, c.x + e, c.y + e);
    cairo_move_to(cr, c.x + e, c.y - e);
    cairo_line_to(cr, c.x - e, c.y + e);
}

// A polygon whose points are taken as they stand, without offset or scale. Like the other shapes
// it adds to the current path.
void trace(cairo_t* cr, std::initializer_list<point> pts) {
    polygon(cr, pts, 0, 0, 1);
}

// ---- guns, each drawn in its own frame: trigger grip at the origin, barrel along +x ----

struct gun {
    // Both points are in the gun's own frame and have to agree with what its draw function paints,
    // since the far hand, the flash and the smoke are placed from them.
    point fore, muzzle;  // where the support hand holds it, where shots leave
    void (*draw)(const tracer& t);
    rgb flash, flash_rim;
    double kick;      // how far a shot pushes it back
    bool back_blast;  // a tube that blows smoke out of its rear
};

const rgb gun_metal = hex(0x4a4f58);
const rgb gun_wood = hex(0x8a5a32);

// Parts are painted from the back forwards, so the receiver covers the inner end of the barrel.
// The barrel runs from x = 6 to 16, and the rifle's muzzle point sits at that end.
void rifle_shape(const tracer& t) {
    t.box(6, -2.3, 10, 1.7, 0.4, darker(gun_metal, 0.15));
    t.box(-9, -2.2, 9.5, 4.6, 1.4, gun_wood);
    t.box(-1, -3, 9, 4.2, 1, gun_metal);
    t.box(2.4, 0.6, 2.6, 3.6, 0.8, darker(gun_metal, 0.3));
    t.box(5, -1.3, 5.5, 2.4, 1, lighter(gun_wood, 0.1));
}

// The piece at the tip ends at 18 + 2.6 = 20.6, the x of this gun's muzzle point; lengthening the
// barrel means moving that point too.
void sniper_shape(const tracer& t) {
    t.box(6, -2.2, 13, 1.5, 0.4, darker(gun_metal, 0.2));
    t.box(18, -2.7, 2.6, 2.5, 0.6, darker(gun_metal, 0.35));
    t.box(-10, -2.4, 10.5, 5, 1.6, hex(0x5e4a2e));
    t.box(-1, -3, 10, 4, 1, darker(gun_metal, 0.1));
    t.box(0, -7, 9, 2.8, 1.4, hex(0x2c2f36));
    // The lens has no ink rim of its own, so it is left out when the tracer is laying down rims.
    if (t.rims()) return;
    circle(t.cr, 8.4, -5.6, 1);
    set_colour(t.cr, palette::cyan);
    cairo_fill(t.cr);
}

// The ring at the front spans y from -5.6 to 3.6, so its middle is at -1, the height of the muzzle
// point.
void frost_shape(const tracer& t) {
    t.box(-1.5, -0.5, 3, 5, 1, hex(0x3a4250));
    t.box(6, -3.8, 8.5, 5.6, 1.5, hex(0x7f94ac));
    t.box(13.3, -5.6, 2.4, 9.2, 1.1, lighter(palette::cyan, 0.35));
    t.box(-6, -4.8, 13, 6.2, 2.6, hex(0xe8f0f7));
    t.box(3, 1, 2.4, 3.4, 0.8, hex(0x3a4250));
    if (t.rims()) return;
    cairo_rectangle(t.cr, -5.5, -2.6, 12, 1.3);
    set_colour(t.cr, palette::cyan);
    cairo_fill(t.cr);
}

// The tube spans y from -8 to -2 and the flared end reaches x = 18.4, which gives the muzzle point
// {18.4, -5}. The rear piece starts at x = -17, where soldier_body lets the back blast out.
void bazooka_shape(const tracer& t) {
    const rgb tube = hex(0x56663a);
    t.box(-1, -2.5, 3, 5, 1, hex(0x3a3428));
    t.box(6, -2.5, 2.6, 4.2, 1, hex(0x3a3428));
    t.box(-17, -8.6, 3.4, 7.2, 1, darker(tube, 0.35));
    t.box(-15, -8, 30, 6, 2, tube);
    t.box(1.5, -10.6, 3, 2.6, 0.5, hex(0x2c2f36));
    t.box(14, -9.2, 4.4, 8.4, 1.2, darker(tube, 0.15));
    // Bands and shine lie flat on the tube without an outline, so the rim pass stops here.
    if (t.rims()) return;
    cairo_rectangle(t.cr, -7, -8, 2, 6);
    cairo_rectangle(t.cr, 7, -8, 2, 6);
    set_colour(t.cr, darker(tube, 0.4));
    cairo_fill(t.cr);
    cairo_rectangle(t.cr, -13, -7.2, 26, 1.3);
    set_colour(t.cr, palette::white, 0.25);
    cairo_fill(t.cr);
}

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

// Turns a point from the gun's frame into the figure's: rotate, then shift by the grip. With the
// angle at a quarter turn, {10, 0} lands 10 below the grip, because y grows downwards.
point on_gun(const held& h, point local) {
    const double c = std::cos(h.angle), s = std::sin(h.angle);
    return {h.at.x + local.x * c - local.y * s, h.at.y + local.x * s + local.y * c};
}

// Position and angle move separately in straight lines. The angle is not wrapped, so both ends
// should be given within the same turn.
held between(const held& a, const held& b, double t) {
    return {lerp(a.at, b.at, t), lerp(a.angle, b.angle, t)};
}

void draw_gun(const figure_pen& pen, const gun& g, const held& h) {
    cairo_save(pen.cr);
    // Shift first, then rotate, which is the same mapping as on_gun; hands and muzzle would drift
    // off the gun if the two ever differed.
    cairo_translate(pen.cr, h.at.x, h.at.y);
    cairo_rotate(pen.cr, h.angle);
    pen.together(g.draw);
    cairo_restore(pen.cr);
}

// ---- soldiers ----

enum class headgear { helmet, bush_hat, hood, heavy_helmet };
enum class gear { none, flak_vest, frost_tank };

// Everything that sets one soldier apart from another; poses and timing are shared. The weapon and
// body pointers refer to constants in this namespace and own nothing.
struct kit {
    rgb shirt, trousers, hat;
    headgear head;
    gear extra;
    const gun* weapon;
    const build* body;
    held rest, aim;  // how the gun is held at ease and when aiming
};

const rgb skin = hex(0xf1c27d);
const rgb boot_brown = hex(0x3a2a20);

// The values are positional, so a change in the order of build's fields would reshape the figures
// without an error. The heavy build differs from the ordinary one in its last five numbers.
constexpr build soldier_build{12, 12, 18, 9.5, 9, 8.2, 6.5, 5.5, 12, 14};
constexpr build heavy_build{12, 12, 18, 9.5, 9, 8.4, 7.5, 6.5, 15, 18};

// The two held values are the gun at rest and when aiming. At rest the angle of 0.55 radians tips
// the muzzle about 32 degrees down; aiming is level at 0.
const kit rifleman{hex(0x5f7f35), hex(0x4b6329),  hex(0x6f8f3a),    headgear::helmet, gear::none,
                   &rifle,        &soldier_build, {{0, -33}, 0.55}, {{1.5, -38}, 0}};
const kit sniper{hex(0x44603a), hex(0x56683a),  hex(0x5a6b34),    headgear::bush_hat, gear::none,
                 &sniper_rifle, &soldier_build, {{-1, -33}, 0.7}, {{-1.5, -38}, 0}};
const kit frost_gunner{hex(0xcfe3f2), hex(0x4f6f98),  hex(0xf4f8fc),    headgear::hood, gear::frost_tank,
                       &frost_gun,    &soldier_build, {{1, -31}, 0.45}, {{2, -38}, 0}};
// Rests with a negative angle, so the tube points about 14 degrees up, unlike the other three,
// whose muzzles hang down at ease.
const kit heavy_gunner{hex(0x7a6a45),          hex(0x4b4a35),      hex(0x55603a),
                       headgear::heavy_helmet, gear::flak_vest,    &bazooka,
                       &heavy_build,           {{-1, -34}, -0.25}, {{-0.5, -34}, 0}};

// Sets hips, lean, feet and breath but leaves the hands alone: they depend on where the gun is,
// and hold() fills them in later. The feet sit 2.5 above the ground line and 10 apart.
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
    // The far hand goes to the fore grip and the near hand to the trigger grip, which is the
    // origin of the gun's frame.
    p.hands[0] = on_gun(h, g.fore);
    p.hands[1] = on_gun(h, {0, 0});
}

// Works in the head's frame, with the head's centre at the origin. Nose and head are first filled
// together in ink, larger by the pen's width, then again in skin at their true size, so they share
// one outline with no line between them.
void soldier_face(const figure_pen& pen, const build& b, bool hurt) {
    cairo_t* cr = pen.cr;
    const double r = b.head_r;
    circle(cr, r * 0.98, r * 0.12, r * 0.2 + pen.ink);  // nose, its rim joined to the head's
    circle(cr, 0, 0, r + pen.ink);
    set_colour(cr, palette::ink);
    cairo_fill(cr);
    circle(cr, r * 0.98, r * 0.12, r * 0.2);
    circle(cr, 0, 0, r);
    set_colour(cr, skin);
    cairo_fill(cr);
    circle(cr, -r * 0.2, r * 0.1, r * 0.2);  // ear
    set_colour(cr, darker(skin, 0.18));
    cairo_fill(cr);
    if (hurt) {
        // One cross is enough, as the face is in profile and shows a single eye.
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
    cairo_arc(cr, 0, -r * 0.3, r * grow, pi, 2 * pi);
    cairo_close_path(cr);
    pen.shape(c);
    // The brim reaches further forward than back: with grow at 1.12 it runs from -1.22 r to 1.47
    // r.
    pen.box(-r * grow - r * 0.1, -r * 0.48, 2 * r * grow + r * 0.45, r * 0.3, r * 0.15, darker(c, 0.25));
    // The shine is an open arc on the upper left, the back of the helmet, so it is stroked and not
    // filled.
    cairo_arc(cr, 0, -r * 0.3, r * grow * 0.7, pi * 1.15, pi * 1.45);
    set_colour(cr, palette::white, 0.35);
    cairo_set_line_width(cr, r * 0.16);
    cairo_stroke(cr);
}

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
            // Squashes a circle into a flat ellipse. Its y is divided by the same 0.32 so the
            // centre still lands at -0.6 r, and the scale is undone before the shape is inked, or
            // the outline would be squashed as well.
            cairo_scale(cr, 1, 0.32);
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
            // An outer arc around the back of the head and a smaller inner arc run the other way
            // enclose a crescent, which leaves the face open at the front.
            cairo_new_sub_path(cr);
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
    // The tank is 6 wide and starts 4.5 behind the chest, so 1.5 of it lies under the shirt. That
    // works because soldier_body paints it before the torso.
    const double x = -b.chest_w / 2 - 4.5;
    pen.box(x, -b.torso + 1, 6, b.torso - 3, 3, palette::cyan);
    cairo_rectangle(pen.cr, x + 1, -b.torso * 0.55, 4, 1.4);
    set_colour(pen.cr, palette::white, 0.6);
    cairo_fill(pen.cr);
}

// Drawn with the hips at the origin and the shoulders at -torso. The shirt runs 3 below the
// origin, so it covers the tops of the legs painted before it.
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

// One instant of a soldier's animation, made by soldier_at and painted by soldier_body. While
// hands_on_gun is true, the hands stored in body are ignored and replaced by the gun's grips.
struct soldier_moment {
    pose body;
    held gun_at;
    bool hands_on_gun = true;
    double flash = 0;  // 0..1 size of the muzzle flash
    double smoke = 0;  // 0..1 opacity of the smoke puff after a shot
    bool hurt = false;
};

// The order of painting is the depth: tank, far arm, legs, torso, head, hose, gun, near arm and
// hands, with smoke and flash on top. Moving a step changes what covers what.
void soldier_body(const figure_pen& pen, const kit& k, const soldier_moment& m) {
    cairo_t* cr = pen.cr;
    const build& b = *k.body;
    pose p = m.body;
    // Has to come before solve(), which works out the elbows from the hands. It changes the local
    // copy p, so the caller's moment stays as it was.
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
        // Starts 4 up the torso and behind the chest, and is drawn before the gun so that the gun
        // hides its end.
        const point tank = along(s.hip, s.lean, 4);
        const point nozzle = on_gun(m.gun_at, {-4, 1});
        cairo_move_to(cr, tank.x - b.chest_w / 2 - 1, tank.y);
        cairo_curve_to(cr, tank.x - 4, tank.y + 9, nozzle.x - 6, nozzle.y + 8, nozzle.x, nozzle.y);
        stroke_bordered(cr, 1.4, hex(0x3a4250), pen.ink * 0.7);
    }
    draw_gun(pen, *k.weapon, m.gun_at);
    pen.limb2(s.shoulder, s.elbow[1], s.hand[1], b.arm_w, k.shirt, k.shirt, hand_r);
    // Both hands are painted after the gun, the far one included, so they appear to close around
    // it.
    circle(cr, s.hand[1].x, s.hand[1].y, hand_r);
    circle(cr, s.hand[0].x, s.hand[0].y, hand_r);
    set_colour(cr, skin);
    cairo_fill(cr);

    const point muzzle = on_gun(m.gun_at, k.weapon->muzzle);
    // The puff climbs as it fades: at smoke = 1 it sits 2 above the muzzle, and at 1/7 it is about
    // 5.4 above.
    if (m.smoke > 0)
        puff(cr, muzzle.x + 1, muzzle.y - 2 - 4 * (1 - m.smoke), 3.5, palette::white, 0.5 * m.smoke, 3);
    if (m.flash > 0) {
        // A full flash has r = 6 and an outer burst of 6.9; at 0.6 they are 3.6 and 4.1. The
        // smaller, brighter burst goes on second, and both sit ahead of the muzzle so they do not
        // cover the gun.
        const double r = 6 * m.flash;
        burst(cr, muzzle.x + r * 0.7, muzzle.y, r * 1.15, k.weapon->flash_rim, k.weapon->flash, 7, 0.1);
        burst(cr, muzzle.x + r * 0.7, muzzle.y, r * 0.75, k.weapon->flash, palette::white, 5, 0.5);
        if (k.weapon->back_blast) {  // smoke out of the tube's rear
            // This point is the rear end of the bazooka's tube, so another gun with back_blast set
            // would need one of its own.
            const point rear = on_gun(m.gun_at, {-17, -5});
            puff(cr, rear.x - 2, rear.y, 4 * m.flash, lighter(palette::grey, 0.4), 0.8, 5);
        }
    }
}

// The values are matched against the picture's variant number, so their order matters. A number
// outside the list is drawn as idle.
enum soldier_variant { idle = 1, aiming, firing, falling };

// Turns variant and time into a pose and a gun position. Standing and aiming loop on phase, while
// firing and falling run once on the frame number.
soldier_moment soldier_at(const kit& k, int variant, int frame, double phase) {
    soldier_moment m;
    const double breath = 0.7 * std::sin(2 * pi * phase);
    switch (variant) {
        case aiming:
            m.body = soldier_stance(0.25 * breath);
            m.body.lean = 0.1;
            m.gun_at = k.aim;
            // The gun rises by the same amount that the stance breathes, so it moves with the
            // chest; breath is at most 0.7, which makes this at most 0.175.
            m.gun_at.at.y -= 0.25 * breath;
            break;
        case firing: {
            // the flash on the first frames, the recoil settling by frame 9
            const double kick = frame <= 2 ? 1 : std::max(0.0, 1 - ease_out((frame - 2) / 7.0));
            // Kick stays at 1 through frame 2 and then eases off, with (9 - 2) / 7 = 1 ending it
            // at frame 9. It straightens the lean, pushes hips and gun back, and tips the muzzle
            // up, all from this one value.
            m.body = soldier_stance(0);
            m.body.lean = 0.1 - 0.08 * kick;
            m.body.hip.x -= 0.6 * kick;
            m.gun_at = k.aim;
            m.gun_at.at.x -= k.weapon->kick * kick;
            m.gun_at.angle -= 0.14 * kick;
            // Full size on frame 0, 0.6 on frames 1 and 2, then nothing.
            m.flash = frame == 0 ? 1 : frame <= 2 ? 0.6 : 0;
            // Takes over from the flash: 1 at frame 3, falling by a seventh per frame to 1/7 at
            // frame 9, then 0.
            m.smoke = frame >= 3 && frame <= 9 ? 1 - (frame - 3) / 7.0 : 0;
            break;
        }
        case falling: {
            // The last frame is taken from soldier_01 whichever kit is falling, so the four
            // soldiers share one pace.
            const double t = progress(frame, last_drawn_frame("soldier_01"));
            // Three key poses follow: struck, on the knees, and on the back. Each later one starts
            // as a copy of the one before, so a change to an early pose carries over wherever it
            // is not set again.
            pose hit = soldier_stance(0);
            hit.lean = -0.22;
            hit.nod = -0.25;
            pose kneel = hit;
            kneel.hip = {-3, -14};
            kneel.lean = -0.55;
            kneel.nod = -0.1;
            kneel.feet[0] = {-9.5, -2.5};
            kneel.feet[1] = {6, -2.5};
            pose down = kneel;
            down.hip = {11, -5};
            // About 74 degrees backwards, so the body comes to lie with its head to the left of
            // the hips.
            down.lean = -1.3;
            down.nod = 0.35;
            down.feet[0] = {17, -2.5};
            down.feet[1] = {14.5, -2.5};
            down.hands[0] = {-6, -3};
            down.hands[1] = {1, -3.5};
            const held thrown{{k.aim.at.x - 2, k.aim.at.y}, -0.5}, dropped{{-3, -2.5}, 0.04};
            m.hurt = true;
            // The first 45 percent goes from struck to kneeling with the hands still on the gun,
            // which is why those poses need no hands here.
            if (t < 0.45) {
                const double u = smooth(t / 0.45);
                m.body = blend(hit, kneel, u);
                m.gun_at = between(thrown, held{{4, -20}, 0.6}, u);
            } else {
                const double u = ease_in((t - 0.45) / 0.55);
                // The kneeling pose now needs real hands, as blend starts from them. They are
                // taken from the gun position where the first part ended, so nothing jumps at t =
                // 0.45.
                hold(kneel, *k.weapon, {{4, -20}, 0.6});
                m.body = blend(kneel, down, u);
                m.gun_at = between(held{{4, -20}, 0.6}, dropped, u);
                // Stops soldier_body from putting the hands back on the gun while they fall to the
                // ground.
                m.hands_on_gun = false;
            }
            break;
        }
        default:
            m.body = soldier_stance(breath);
            m.gun_at = k.rest;
            // Subtracting raises the gun, as y grows downwards, so it lifts with the breath given
            // to the stance.
            m.gun_at.at.y -= breath;
            break;
    }
    return m;
}

void soldier_figure(cairo_t* cr, const kit& k, int variant, int frame, double phase, double ink) {
    const soldier_moment m = soldier_at(k, variant, frame, phase);
    const bool down = variant == falling;
    const figure_pen pen{cr, ink};
    // A body on the ground gets a wider shadow, 18 against 13, centred under the origin.
    ground_shadow(cr, down ? 0 : -3, 0, down ? 18 : 13, 3);
    if (down && !m.hands_on_gun) draw_gun(pen, *k.weapon, m.gun_at);
    soldier_body(pen, k, m);
}

void draw_soldier(cairo_t* cr, const picture_box& b, const kit& k, const char* art) {
    enter_feet(cr, b);
    soldier_figure(cr, k, b.variant, b.frame, loop_phase(art, b.frame), unit_ink);
    light_from_above(cr, -b.h, 0);
}

// ---- zombies ----

struct zombie_kind {
    // The armoured flag decides more than the breastplate: it adds helmet and pauldron, reddens
    // the pupils, darkens the boots and leaves out the hair, the tie and the torn patch.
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
// Stockier than the walker by its last numbers and 8 percent larger overall. More than half grey
// is mixed into its skin, so it looks duller.
const zombie_kind brute{{12.5, 12.5, 20, 10.5, 10, 7.6, 7.5, 6.4, 14, 17.5},
                        1.08,
                        mix(palette::zombie_green, palette::grey, 0.55),
                        hex(0x6b4a3a),
                        hex(0x4a3d33),
                        true};

// Arm angle from straight down (0) through forward (pi/2) to overhead (pi). The blow lands at 0:
// the arms bounce back to reaching forward, creep up over most of the cycle, then come down hard.
double arm_swing(double phase) {
    constexpr double blow = 1.15, reach_out = 1.5, high = 2.45, settle = 0.15, wind_up = 0.78;
    // The three pieces meet at their ends: the angle goes from 1.15 at phase 0 to 1.5 at 0.15 and
    // 2.45 at 0.78, then back to 1.15 at phase 1, so the loop closes without a jump. Keep settle
    // above 0 and wind_up between settle and 1, as the spans are divisors.
    if (phase < settle) return blow + (reach_out - blow) * ease_out(phase / settle);
    if (phase < wind_up)
        return reach_out + (high - reach_out) * smooth((phase - settle) / (wind_up - settle));
    return high - (high - blow) * ease_in((phase - wind_up) / (1 - wind_up));
}

// Finds a hand position r away from the shoulder. Hip, lean and breath of the pose must already be
// set, since the shoulder is worked out from them. Sine gives x and cosine gives y, so angle 0 is
// straight below and pi straight above.
point reach(const build& b, const pose& p, double angle, double r) {
    const point shoulder = along(p.hip, p.lean, b.torso - b.arm_w * 0.6 + p.breath);
    return {shoulder.x + r * std::sin(angle), shoulder.y + r * std::cos(angle)};
}

pose zombie_walk(const build& b, double phase) {
    const double s = std::sin(2 * pi * phase), c = std::cos(2 * pi * phase);
    pose p;
    // The hips are lowest when the feet are furthest apart, y = -24.6 at phase 0, and highest as
    // the legs pass each other, y = -25.5 at phase 0.25.
    p.hip = {-3, -25.5 + 0.9 * std::abs(c)};
    p.lean = 0.22 + 0.04 * s;
    p.nod = 0.12;
    // The far foot swings from x = -9 to 3 during the first half of the cycle, lifted by up to 3,
    // then slides back along the ground. The near foot does the same half a cycle later.
    p.feet[0] = {-3 - 6 * c, -2.5 - 3 * std::max(0.0, s)};
    p.feet[1] = {-3 + 6 * c, -2.5 - 3 * std::max(0.0, -s)};
    const double swing = arm_swing(phase);
    // Must follow hip and lean, which reach() reads. The far arm is held 0.2 radians higher, so it
    // is not hidden behind the near one.
    p.hands[0] = reach(b, p, swing + 0.2, 16.5);
    p.hands[1] = reach(b, p, swing, 17);
    return p;
}

// Blends through three key poses: thrown back with the arms up, on the knees, then flat on the
// front with a lean of about 83 degrees. As in the soldier's fall, each pose starts as a copy of
// the previous one.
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
    // Both branches give the kneeling pose at t = 0.4, so the change of easing does not show; t =
    // 0.7 is halfway through the time of the second part.
    if (t < 0.4) return blend(hit, kneel, smooth(t / 0.4));
    return blend(kneel, down, ease_in((t - 0.4) / 0.6));
}

void zombie_face(const figure_pen& pen, const zombie_kind& z, bool dead) {
    cairo_t* cr = pen.cr;
    const double r = z.body.head_r;
    pen.disc({0, 0}, r, z.skin);
    // sunken eyes, the far one smaller
    const point eyes[] = {{0.78 * r, -0.12 * r}, {0.32 * r, -0.16 * r}};
    // In the same order as eyes: the first is the far one, further forward on the face and
    // smaller. The dark sockets, the crosses and the eyeballs all take their size from here.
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
        // Pupils sit a little forward of the middle of the eyeballs, so the zombie looks where it
        // walks.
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
    // Scar, stitches and hairs gather in one path and share the stroke at the end. The stitches
    // run at right angles to the scar, stepping 0.13 r in both x and y.
    for (double k = 0; k < 3; ++k) {
        cairo_move_to(cr, (-0.42 + k * 0.13) * r, (-0.12 + k * 0.13) * r - 0.15 * r);
        cairo_rel_line_to(cr, 0.12 * r, -0.12 * r);
    }
    if (!z.armoured)
        for (double a : {-2.2, -1.8, -1.4}) {
            // Hairs start at 0.95 r, just inside the head's edge, so no gap shows at the root. The
            // angles lie around -1.57, which is straight up.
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
    cairo_new_sub_path(cr);
    // Slightly more than a half circle, closed by a straight edge across the forehead. It is drawn
    // over the finished face, so its lower edge has to stay clear of the eyes.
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
    // Here cw and hw are half widths, so the torso is symmetrical about x = 0 and the path can run
    // down one side and up the other.
    const double cw = b.chest_w / 2, hw = b.hip_w / 2 + 0.5, t = b.torso;
    cairo_move_to(cr, -cw, -t + 3);
    cairo_curve_to(cr, -cw, -t - 1.5, cw, -t - 1.5, cw, -t + 3);
    cairo_line_to(cr, hw, 0);
    // The hem runs from right to left. With hw = 6 the first tooth has its tip at x = 4.8 and ends
    // at 3.6, and the fifth ends at -6, where closing the path draws the other side. Odd teeth
    // hang to 4.5 and even ones to 2, which makes it look torn.
    const double teeth = 5;
    for (int i = 1; i <= teeth; ++i) {
        const double x = hw - 2 * hw * (i - 0.5) / teeth;
        cairo_line_to(cr, x, i % 2 ? 4.5 : 2);
        cairo_line_to(cr, hw - 2 * hw * i / teeth, 1.5);
    }
    cairo_close_path(cr);
    pen.shape(z.shirt);
    if (z.armoured) {
        // The plate stops 3.5 above the hips, so the shirt and its ragged hem still show below it.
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

// Same order of depth as the soldier: far arm, legs, torso, head, pauldron, near arm. The dead
// flag changes only the eyes; the fall itself is in the pose.
void zombie_body(const figure_pen& pen, const zombie_kind& z, const pose& p, bool dead) {
    cairo_t* cr = pen.cr;
    const build& b = z.body;
    const skeleton s = solve(b, p);
    const rgb skin_back = darker(z.skin, 0.2);
    pen.limb2(s.far_shoulder, s.elbow[0], s.hand[0], b.arm_w, darker(z.shirt, 0.25), skin_back,
              b.arm_w * 0.6);
    pen.together([&](const tracer& t) {
        for (int i = 0; i < 2; ++i) {  // trousers torn off below the knee
            const point cuff = lerp(s.knee[i], s.foot[i], 0.55);
            // The bare shin goes down first, so the trouser leg that ends at the cuff covers its
            // upper end. The cuff is 55 percent of the way from knee to foot.
            t.limb({cuff, s.foot[i]}, b.leg_w * 0.6, i == 0 ? skin_back : z.skin);
            t.limb({s.hip, s.knee[i], cuff}, b.leg_w, i == 0 ? darker(z.trousers, 0.25) : z.trousers);
        }
        for (int i = 0; i < 2; ++i)
            t.boot(s.foot[i], b.leg_w * 1.3, z.armoured ? hex(0x2c2f36) : hex(0x5a4636));
    });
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
        // Moved to the shoulder and turned by the lean, so the plate follows the torso; the near
        // arm is painted after it and comes out from under its edge only where it is longer.
        cairo_translate(cr, s.shoulder.x, s.shoulder.y);
        cairo_rotate(cr, s.lean);
        pen.box(-4.5, -2.5, 9, 6, 3, lighter(steel, 0.15));
        cairo_restore(cr);
    }
    pen.limb2(s.shoulder, s.elbow[1], s.hand[1], b.arm_w, z.armoured ? hex(0x8a929f) : z.shirt, z.skin,
              b.arm_w * 0.62);
}

void draw_zombie(cairo_t* cr, const picture_box& b, const zombie_kind& z, const char* art) {
    // Variant 2 is the fall; any other number walks.
    const bool dying = b.variant == 2;
    enter_feet(cr, b);
    cairo_scale(cr, -z.scale, z.scale);  // the rig faces right; zombies walk left
    // Divided by the scale so the outline comes out at 1.5 in the picture for both kinds; the
    // brute's pen is about 1.39 in its own units.
    const figure_pen pen{cr, unit_ink / z.scale};
    if (dying) {
        const double t = progress(b.frame, 9);
        // The shadow slides back and widens with the fall, from 12 to 19, to stay under the body
        // as it stretches out.
        ground_shadow(cr, lerp(0.0, -2.0, t), 0, lerp(12.0, 19.0, t), 3);
        // The eyes turn to crosses at t = 0.6, a third of the time into the drop from the knees to
        // the ground.
        zombie_body(pen, z, zombie_fall(z.body, t), t > 0.6);
    } else {
        ground_shadow(cr, -1, 0, 12, 3);
        zombie_body(pen, z, zombie_walk(z.body, loop_phase(art, b.frame)), false);
    }
    // The range is in scaled units, so the box height is divided by the scale to reach the top of
    // the box.
    light_from_above(cr, -b.h / z.scale, 0);
}

void zombie_figure_at(cairo_t* cr, const zombie_kind& z, double x, double feet_y, double s) {
    cairo_save(cr);
    cairo_translate(cr, x, feet_y);
    cairo_scale(cr, -s * z.scale, s * z.scale);
    ground_shadow(cr, -1, 0, 12, 3);
    // A still from the walk at phase 0.4: the far foot is lifted by about 1.8 and the arms are on
    // their way up. The ink width is worked out from the full scale, including the kind's own.
    zombie_body({cr, ink_at(s * z.scale)}, z, zombie_walk(z.body, 0.4), false);
    cairo_restore(cr);
}

// ---- bombs and the money tree ----

void bomb_shape(cairo_t* cr, bool frost, double ink) {
    // The ball reaches from y = -32 to -2, and the cap, fuse and spark are placed from its top, cy
    // - r, so they follow if the ball is resized.
    const double r = 15, cy = -17;
    ground_shadow(cr, 0, -1, 16, 3.5);
    circle(cr, 0, cy, r);
    if (frost)
        fill_vertical(cr, cy - r, cy + r, hex(0xe6f6ff), hex(0x6fa8d8));
    else
        fill_vertical(cr, cy - r, cy + r, hex(0x4a4f60), hex(0x15161f));
    stroke_ink(cr, ink);
    if (frost) {  // ice crystals
        for (const point& c : {point{-5, -12}, point{6, -20}, point{-1, -26}}) {
            // Three lines crossing at 60 degrees make a crystal with six arms.
            for (int i = 0; i < 3; ++i) {
                const double a = i * pi / 3;
                cairo_move_to(cr, c.x - 3.2 * std::cos(a), c.y - 3.2 * std::sin(a));
                cairo_line_to(cr, c.x + 3.2 * std::cos(a), c.y + 3.2 * std::sin(a));
            }
        }
        set_colour(cr, palette::white, 0.95);
        cairo_set_line_width(cr, 1.2);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_stroke(cr);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
        trace(cr, {{-9, -5}, {-6, -5.5}, {-7.5, -1.8}});  // icicles under the belly
        trace(cr, {{4, -4.2}, {8, -5.2}, {6, -1.5}});
        set_colour(cr, lighter(palette::cyan, 0.5));
        cairo_fill_preserve(cr);
        stroke_ink(cr, ink * 0.6);
    }
    cairo_save(cr);
    cairo_translate(cr, -5.5, cy - 6);
    cairo_rotate(cr, -0.6);
    cairo_scale(cr, 1, 0.55);
    circle(cr, 0, 0, 4.5);
    // Restoring the matrix keeps the path, so the tilted ellipse remains and is filled below in
    // plain coordinates.
    cairo_restore(cr);
    set_colour(cr, palette::white, frost ? 0.8 : 0.35);
    cairo_fill(cr);
    // cap, fuse and its spark
    cairo_save(cr);
    cairo_translate(cr, 4, cy - r + 1);
    cairo_rotate(cr, 0.5);
    rounded_rect(cr, -3.5, -3.5, 7, 4.5, 1);
    cairo_restore(cr);
    // The cap's path was built in a turned frame, but that frame is gone here, so the gradient
    // runs straight down from -35 to -30.
    fill_vertical(cr, cy - r - 3, cy - r + 2, hex(0xd8dde6), hex(0x7a828f));
    stroke_ink(cr, ink);
    cairo_move_to(cr, 6, cy - r - 1.5);
    cairo_curve_to(cr, 9, cy - r - 6, 12, cy - r - 4, 12.5, cy - r - 9);
    stroke_bordered(cr, 1.4, hex(0xd8b98a), ink * 0.6);
    burst(cr, 12.8, cy - r - 10, 5, palette::orange, hex(0xfff3a0), 7, 0.2);
    sparkle(cr, 16.5, cy - r - 13.5, 2.4);
}

void money_tree(cairo_t* cr, double phase, double ink) {
    const rgb clay = hex(0xc8643c);
    ground_shadow(cr, 0, -1, 15, 3);
    // trunk and branches
    cairo_move_to(cr, 0, -14);
    cairo_curve_to(cr, -1, -22, 2, -28, 0, -36);
    cairo_move_to(cr, 0, -26);
    cairo_curve_to(cr, -4, -29, -7, -31, -9, -36);
    cairo_move_to(cr, 0.5, -29);
    cairo_curve_to(cr, 4, -31, 7, -33, 9, -38);
    stroke_bordered(cr, 2.6, hex(0x7a4a26), ink * 0.8);
    // leafy crown
    auto crown = [&] {
        for (const point& c : {point{-10, -38}, point{10, -40}, point{0, -46}, point{-5, -50}, point{6, -51}})
            circle(cr, c.x, c.y, 8);
    };
    crown();
    // The five circles overlap; the winding rule fills them as one mass, where the even-odd rule
    // would leave holes.
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    fill_vertical(cr, -58, -30, lighter(palette::grass, 0.2), palette::grass_dark);
    stroke_ink(cr, ink);
    // The stroke above also inked the arcs inside the crown. Filling the same circles again covers
    // those and the inner half of the outline, leaving one line around the whole crown.
    crown();
    fill_vertical(cr, -58, -30, lighter(palette::grass, 0.2), palette::grass_dark);
    // The fill kept the crown's path; without clearing it the highlight's colour would cover the
    // whole crown.
    cairo_new_path(cr);
    circle(cr, -4, -51, 3);
    set_colour(cr, palette::white, 0.3);
    cairo_fill(cr);
    // coins hanging like fruit, swaying
    const point coins[] = {{-11, -36}, {9, -37}, {-2, -44}, {5, -50}, {-8, -48}};
    for (int i = 0; i < 5; ++i) {
        // Each coin is 1.3 radians behind its neighbour, so they do not swing in step. They move
        // up to 1.2 sideways and sink by up to 0.6 at the ends of the swing.
        const double sway = std::sin(2 * pi * phase + i * 1.3);
        coin(cr, coins[i].x + 1.2 * sway, coins[i].y + 0.6 * std::abs(sway), 3.8,
             0.75 + 0.25 * std::cos(2 * pi * phase + i));
    }
    // The sparkle visits the coins in turn: phase 0.5 gives coin 2. The remainder keeps a phase of
    // exactly 1 inside the array.
    const point& shine = coins[static_cast<int>(phase * 5) % 5];
    sparkle(cr, shine.x + 2, shine.y - 2.5, 3.2);
    // the pot
    trace(cr, {{-10, -15}, {10, -15}, {7.5, 0}, {-7.5, 0}});
    fill_vertical(cr, -15, 0, lighter(clay, 0.15), darker(clay, 0.25));
    stroke_ink(cr, ink);
    // The rim lies over the pot's upper edge and hides the foot of the trunk, so the pot has to be
    // painted after the tree.
    rounded_rect(cr, -12, -18.5, 24, 5, 1.5);
    fill_vertical(cr, -18.5, -13.5, lighter(clay, 0.3), clay);
    stroke_ink(cr, ink);
    star_path(cr, 0, -7.5, 3, 1.4);
    set_colour(cr, palette::gold);
    cairo_fill(cr);
}

// ---- pickups ----

// Where a popping pickup is: it jumps out, drops back and bounces once over frames 0-13, then lies.
struct hop {
    double lift;  // height above its resting place
    double spin;  // 0..1 turn while in the air
    double grow;  // scale as it pops out
    bool lying;
};

hop hop_at(int frame) {
    constexpr int landed = 13;
    // From frame 14 on the pickup rests, facing front at full size.
    if (frame > landed) return {0, 1, 1, true};
    // The main jump covers frames 0 to 9 and peaks at about 17 near frame 5; the bounce covers
    // frames 10 to 13 and is at most 4 high. At frame 13 the lift is back to zero.
    const double t = static_cast<double>(frame) / landed;
    double lift = 0;
    if (t < 0.75)
        lift = 17 * std::sin(pi * t / 0.75);
    else
        lift = 4 * std::sin(pi * (t - 0.75) / 0.25);
    // The size grows from 0.6 to full by a third of the way, about frame 5. The spin turns
    // edge-on, 0, at t = 0.2, 0.6 and 1.
    return {lift, std::abs(std::cos(pi * t * 2.5)), 0.6 + 0.4 * std::min(1.0, t * 3), false};
}

// Shared animation for things dropped on the field. The callable draws its thing around (0, 0) and
// receives the spin; this function supplies the position, size, shadow and sparkles.
template <class Thing>
void pickup(cairo_t* cr, const picture_box& b, const char* art, Thing&& thing) {
    const hop h = hop_at(b.frame);
    const double rest_y = b.h - 11, cx = b.w / 2;
    const double lying = loop_phase(art, b.frame);
    // The shadow shrinks with height, from 9 on the ground to 4.75 at the top of the jump.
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
        // Counted from 14, the first resting frame, so the sparkle starts on the right and goes
        // round a flat ellipse once in seven frames.
        const double a = 2 * pi * (b.frame - 14) / 7.0;
        sparkle(cr, cx + 7 * std::cos(a), rest_y - 6 + 3 * std::sin(a), 4.5);
        sparkle(cr, cx - 6, rest_y - 8, 2.2, 0.7);
    } else if (b.frame == 0) {
        puff(cr, cx, b.h - 5, 7, palette::white, 0.45, 8);
    }
}

}  // namespace

void draw_zombie_01(cairo_t* cr, const picture_box& b) {
    draw_zombie(cr, b, walker, "zombie_01");
}

void draw_zombie_02(cairo_t* cr, const picture_box& b) {
    draw_zombie(cr, b, brute, "zombie_02");
}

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

void draw_bomb_02(cairo_t* cr, const picture_box& b) {
    enter_feet(cr, b);
    bomb_shape(cr, false, 2);
}

void draw_bomb_05(cairo_t* cr, const picture_box& b) {
    enter_feet(cr, b);
    bomb_shape(cr, true, 2);
}

// The margin of 3 keeps the outer ring, stroked 3.5 wide, inside the box. The inner disc is laid
// over the outer one, so the red is denser towards the middle.
void draw_blast_area(cairo_t* cr, const picture_box& b) {
    const double cx = b.w / 2, cy = b.h / 2, r = std::min(b.w, b.h) / 2 - 3;
    circle(cr, cx, cy, r);
    set_colour(cr, palette::red, 0.2);
    cairo_fill_preserve(cr);
    set_colour(cr, palette::red, 0.75);
    cairo_set_line_width(cr, 3.5);
    cairo_stroke(cr);
    circle(cr, cx, cy, r * 0.62);
    set_colour(cr, palette::red, 0.14);
    cairo_fill_preserve(cr);
    const double dash[] = {7, 6};
    cairo_set_dash(cr, dash, 2, 0);
    set_colour(cr, lighter(palette::red, 0.4), 0.5);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    // Dashes go back to a solid line so that later strokes on this context are not broken up.
    cairo_set_dash(cr, nullptr, 0, 0);
}

void draw_money_maker(cairo_t* cr, const picture_box& b) {
    enter_feet(cr, b);
    money_tree(cr, loop_phase("money_maker", b.frame), 1.6);
}

void draw_bullet_01(cairo_t* cr, const picture_box& b) {
    const double cy = b.h / 2;
    // The trail comes first, fading in from nothing at the left to its strongest at x = 10, and
    // the bullet then covers its front end. All three shots are drawn flying to the right.
    rounded_rect(cr, 0, cy - 1, 10, 2, 1);
    fill_fade(cr, {0, cy}, {10, cy}, palette::orange, 0, 0.9);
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
    for (double x : {2.5, 5.5}) {
        // Puts the first sparkle above the centre line and the second below it.
        sparkle(cr, x, cy + (x < 4 ? -1.2 : 1.2), 1.6, 0.8);
    }
    circle(cr, 10.8, cy, 2.6);
    fill_vertical(cr, cy - 2.6, cy + 2.6, palette::white, palette::cyan);
    stroke_ink(cr, 0.8);
}

void draw_bullet_03(cairo_t* cr, const picture_box& b) {
    const double cy = b.h / 2;
    // Unlike the other two shots, the streak follows the width of the box, so a wider box gives a
    // longer tracer.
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

void draw_money_pickup(cairo_t* cr, const picture_box& b) {
    pickup(cr, b, "money_pickup", [&](double spin) { coin(cr, 0, 0, 9, spin); });
}

void draw_gem_pickup(cairo_t* cr, const picture_box& b) {
    pickup(cr, b, "gem_pickup", [&](double spin) {
        // Narrows the gem to suggest turning, but not below 40 percent of its width at spin 0. The
        // scale stays inside the save that pickup makes.
        cairo_scale(cr, 0.4 + 0.6 * spin, 1);
        battle_gem(cr, 0, 0, 19);
    });
}

void draw_explosion(cairo_t* cr, const picture_box& b) {
    const double t = progress(b.frame, last_drawn_frame("explosion"));
    if (t >= 1) return;  // the smoke has cleared
    const double cx = b.w / 2, ground = b.h * 0.75;
    // the fireball swells, then burns down inside the smoke, which rises and thins to nothing
    const double fire =
        (32 + 24 * ease_out(std::min(1.0, t / 0.3))) * (1 - smooth(std::clamp((t - 0.2) / 0.4, 0.0, 1.0)));
    // The smoke grows from 30 to 60 while the fireball, which starts at 32, has burnt away by t =
    // 0.6.
    const double smoke_r = 30 + 30 * ease_out(t);
    // Thickens over the first 15 percent, holds, then thins from t = 0.4 to the end; at t = 0.075
    // it is at half strength.
    const double smoke = std::min(1.0, t / 0.15) * (1 - smooth(std::clamp((t - 0.4) / 0.6, 0.0, 1.0)));
    const double cy = b.h / 2 - 18 * t;
    ground_shadow(cr, cx, ground, 46, 9, 0.35 * (1 - t));
    puff(cr, cx - 7, cy + 3, smoke_r * 0.85, hex(0x3e3e4a), 0.9 * smoke, 11);
    puff(cr, cx + 9, cy - 8, smoke_r * 0.75, hex(0x5e5e6c), 0.9 * smoke, 12);
    if (fire > 1) {
        puff(cr, cx, cy + 2, fire, palette::red, 1, 13);
        puff(cr, cx, cy, fire * 0.78, palette::orange, 1, 14);
        puff(cr, cx + 2, cy - 3, fire * 0.5, palette::gold, 1, 15);
        circle(cr, cx + 1, cy - 2, fire * 0.24);
        set_colour(cr, hex(0xfff8d8));
        cairo_fill(cr);
    }
    // A fixed seed gives the same numbers on each frame, so a fragment keeps its direction and
    // size as it flies. The three draws per fragment must stay in this order and number, or the
    // pieces would change course.
    scatter rnd(17);
    for (int i = 0; i < 9; ++i) {  // debris and embers flying out
        // From -pi to just past 0 is the upper half, so the debris flies up and sideways.
        const double a = rnd.range(-pi, 0.1);
        const double d = (36 + 50 * t) * rnd.range(0.8, 1.1);
        const double s = rnd.range(1.8, 3.2);
        rounded_rect(cr, cx + d * std::cos(a) - s / 2, cy + d * std::sin(a) - s / 2, s, s, 0.5);
        set_colour(cr, i % 3 == 0 ? palette::gold : palette::ink, 1 - t);
        cairo_fill(cr);
    }
    if (b.frame == 0) {
        burst(cr, cx, cy, 62, palette::orange, hex(0xfff3a0), 12);
        burst(cr, cx, cy, 44, hex(0xfff3a0), palette::white, 9, 0.3);
    }
}

void draw_impact(cairo_t* cr, const picture_box& b) {
    const double t = progress(b.frame, last_drawn_frame("impact"));
    if (t >= 1) return;
    const double cx = b.w / 2, cy = b.h / 2, fade = 1 - smooth(t);
    const bool bite = b.variant == 2;
    const rgb outer = bite ? palette::red : palette::gold, core = bite ? hex(0xffd0c0) : hex(0xfff8d8);
    // Everything is painted opaque into a group and faded as a whole. Fading the parts one by one
    // would let them show through where they overlap.
    cairo_push_group(cr);
    burst(cr, cx, cy, 7 + 8 * ease_out(t), outer, core, bite ? 5 : 7, t * 0.6);
    // Chips flying out from the blow.
    for (int i = 0; i < 5; ++i) {
        // Five chips 63 degrees apart leave one side of the circle open; the bite starts at a
        // different angle, so the two variants fly to different sides.
        const double a = (bite ? pi * 0.6 : -pi * 0.4) + i * pi * 0.35, d = 6 + 9 * ease_out(t);
        cairo_move_to(cr, cx + d * std::cos(a), cy + d * std::sin(a));
        cairo_line_to(cr, cx + (d + 4) * std::cos(a), cy + (d + 4) * std::sin(a));
    }
    set_colour(cr, outer);
    cairo_set_line_width(cr, 2);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
    // Popping the group also brings back the state from before the push, so the round caps do not
    // leak out.
    cairo_pop_group_to_source(cr);
    cairo_paint_with_alpha(cr, fade);
}

void draw_gem_indicator(cairo_t* cr, const picture_box& b) {
    // A radius of half the height makes the ends full half circles.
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

void zombie_standing(cairo_t* cr, bool armoured, double x, double feet_y, double s) {
    zombie_figure_at(cr, armoured ? brute : walker, x, feet_y, s);
}

void battle_gem(cairo_t* cr, double cx, double cy, double s) {
    gem(cr, cx, cy, s, hex(0x2fbf5a));
}

// Draws a unit by its type number as a still at its first frame, with the feet at (x, feet_y) and
// s times battle size. Types 2 and 5 are bombs and 7 is the money tree; 1 and unlisted numbers
// give the rifleman.
void soldier_standing(cairo_t* cr, int type, double x, double feet_y, double s) {
    const double ink = ink_at(s);
    cairo_save(cr);
    // Set inside the save, so the caller's antialiasing comes back with the restore.
    cairo_set_antialias(cr, CAIRO_ANTIALIAS_FAST);
    cairo_translate(cr, x, feet_y);
    cairo_scale(cr, s, s);
    switch (type) {
        case 2:
        case 5:
            // Bombs get a heavier line: at s = 1 this is 1.95, close to the 2 used for their
            // battle pictures.
            bomb_shape(cr, type == 5, ink * 1.3);
            break;
        case 3:
            soldier_figure(cr, sniper, idle, 0, 0, ink);
            break;
        case 4:
            soldier_figure(cr, frost_gunner, idle, 0, 0, ink);
            break;
        case 6:
            soldier_figure(cr, heavy_gunner, idle, 0, 0, ink);
            break;
        case 7:
            money_tree(cr, 0, ink);
            break;
        default:
            soldier_figure(cr, rifleman, idle, 0, 0, ink);
            break;
    }
    cairo_restore(cr);
}

}  // namespace assets
