#pragma once
// A posable cartoon body for the battle's people. A pose is given in figure units facing right,
// feet on the origin, up negative: where the hip is, how the torso leans, and where the feet and
// hands should be; knees and elbows follow from the limb lengths.
#include <initializer_list>

#include "assets/kit/art_common.h"

namespace assets {

// Proportions of a body, in figure units.
struct build {
    double thigh, shin, torso, upper_arm, fore_arm, head_r;
    double leg_w, arm_w, hip_w, chest_w;
};

struct pose {
    point hip;
    double lean = 0;    // torso tilt from upright, forward positive (radians)
    double nod = 0;     // head tilt on top of the lean
    point feet[2];      // ankles: back, front
    point hands[2];     // back, front
    double breath = 0;  // how far the chest rises
};

pose blend(const pose& a, const pose& b, double t);

// Joint positions solved from a pose.
struct skeleton {
    point hip, neck, shoulder, head;
    point far_shoulder;  // the back arm's, a little forward of the near one
    point knee[2], foot[2], elbow[2], hand[2];
    double lean, head_angle;
};

skeleton solve(const build& b, const pose& p);

// The point len away from o in the direction angle (0 up, positive forward).
point along(point o, double angle, double len);

// Path of a segment from a to b with round ends of radius r.
void capsule_path(cairo_t* cr, point a, point b, double r);

// Traces body parts either as their ink rims, grown by `grow` and gathered into one path for a
// single ink fill, or (grow 0) each filled in its own colour.
struct tracer {
    cairo_t* cr;
    double grow;

    // A limb through the points.
    void limb(std::initializer_list<point> pts, double w, rgb c) const;
    void disc(point c, double r, rgb colour) const;
    void box(double x, double y, double w, double h, double radius, rgb colour) const;
    // A boot with its ankle at the given point, toe forward.
    void boot(point ankle, double len, rgb c) const;
    // True while tracing rims: details without rims are drawn only on the colour pass.
    bool rims() const { return grow > 0; }

private:
    void done(rgb c) const;
};

// Draws body parts with an ink rim of `ink` figure units. Rims are ink shapes laid under the
// colour rather than strokes, which cost twice as much to rasterise, and parts drawn together
// share one rim fill.
struct figure_pen {
    cairo_t* cr;
    double ink;

    // parts(const tracer&) traces some parts; they get their rims first, then their colours.
    template <class Parts>
    void together(Parts&& parts) const {
        parts(tracer{cr, ink});
        set_colour(cr, palette::ink);
        cairo_fill(cr);
        parts(tracer{cr, 0});
    }

    void limb(std::initializer_list<point> pts, double w, rgb c) const;
    // A two-part limb: a to m in c1 (a sleeve), m to b in c2, ending in a round hand of end_r.
    void limb2(point a, point m, point b, double w, rgb c1, rgb c2, double end_r = 0) const;
    void disc(point c, double r, rgb colour) const;
    void box(double x, double y, double w, double h, double radius, rgb colour) const;
    // Fills the current path in one colour and outlines it (for shapes without a simple rim).
    void shape(rgb colour) const;
};

// Moves the drawing into the torso's own frame: hip at the origin, the neck straight up at -torso.
void enter_torso(cairo_t* cr, const skeleton& s);
// Moves the drawing into the head's frame: its centre at the origin, facing +x.
void enter_head(cairo_t* cr, const skeleton& s);

}  // namespace assets
