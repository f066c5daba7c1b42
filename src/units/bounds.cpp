/*
 * Builds boxes by walking an item and its descendants, adding up offsets on the way down and
 * stretching one rectangle over the non-empty boxes it meets. The offset handed in decides the
 * coordinates of the result, so a whole unit and a single part share the same walk.
 */
#include "units/bounds.h"

#include <algorithm>

namespace units {

namespace {

void grow(engine::rect& into, bool& any, const engine::rect& r) {
    if (r.w <= 0 || r.h <= 0) return;
    if (!any) {
        into = r;
        any = true;
        return;
    }
    // Both edges are taken before x and y move, as the old width and height count from the old
    // corner.
    double right = std::max(into.x + into.w, r.x + r.w), bottom = std::max(into.y + into.h, r.y + r.h);
    into.x = std::min(into.x, r.x);
    into.y = std::min(into.y, r.y);
    into.w = right - into.x;
    into.h = bottom - into.y;
}

// (ox, oy): where the item's parent's origin lies in the coordinates wanted.
void collect(const engine::item& it, double ox, double oy, engine::rect& into, bool& any) {
    double at_x = ox + it.x, at_y = oy + it.y;
    grow(into, any, {at_x + it.box_x, at_y + it.box_y, it.w, it.h});
    for (const auto& c : it.children()) collect(*c, at_x, at_y, into, any);
}

engine::rect around(const engine::item& it, double ox, double oy) {
    // Stays an empty box at the item's origin when nothing in it has an area.
    engine::rect r{ox + it.x, oy + it.y, 0, 0};
    bool any = false;
    collect(it, ox, oy, r, any);
    return r;
}

}  // namespace

engine::rect bounds(const engine::item& unit) {
    return around(unit, 0, 0);
}

engine::rect bounds(const engine::item& unit, const engine::item& part) {
    return around(part, unit.x, unit.y);
}

bool touches(const engine::rect& a, const engine::rect& b) {
    return a.w > 0 && a.h > 0 && b.w > 0 && b.h > 0 && a.overlaps(b);
}

}  // namespace units
