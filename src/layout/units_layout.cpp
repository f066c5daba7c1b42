#include "layout/tables.h"

// Every unit stands on its feet: its origin is the point on the lane where it stands, and its
// parts lie above it (negative y). Zombies face left, soldiers face right.
namespace layout {

namespace {

// An undrawn part of a unit: a contact marker or a reach.
node area(std::string_view name, double x, double y, double w, double h, std::string_view cls = {}) {
    node n = group(name, x, y, {});
    n.w = w;
    n.h = h;
    n.cls = cls;
    return n;
}

node part(std::string_view name, std::string_view art, double x, double y, std::string_view cls) {
    node n = pic(name, art, x, y);
    n.cls = cls;
    return n;
}

node shooter(std::string_view art) {
    // The reach starts at the soldier's feet and runs right along the lane; the soldier sets its
    // width from the range level. The contact marker covers its chest, from the middle to the front.
    return group("", 0, 0,
                 {area("range", 0, -64, 150, 64, "afsdfsdfsd"), pic("mc", art, -22, -64),
                  area("point_mc", 0, -50, 20, 20)});
}

node bomb(std::string_view art) {
    return group("", 0, 0, {part("range", "blast_area", -75, -110, "range_mc"), pic("mc", art, -22, -50)});
}

node on_feet(std::string_view art, double w, double h) {
    return group("", 0, 0, {pic("mc", art, -w / 2, -h)});
}

}  // namespace

void declare_units(std::map<std::string_view, node>& m) {
    m["enemy_01"] = on_feet("zombie_01", 40, 70);
    m["enemy_02"] = on_feet("zombie_02", 44, 76);
    m["soldier_01"] = shooter("soldier_01");
    m["soldier_03"] = shooter("soldier_03");
    m["soldier_04"] = shooter("soldier_04");
    m["soldier_06"] = shooter("soldier_06");
    m["soldier_02"] = bomb("bomb_02");
    m["soldier_05"] = bomb("bomb_05");
    m["soldier_07"] = on_feet("money_maker", 48, 60);
    // Bullets leave at chest height, just ahead of the muzzle, so they meet zombies of their own lane only.
    for (auto cls : {"bullet_01", "bullet_02", "bullet_03"})
        m[cls] = group("", 0, 0, {pic("mc", cls, -4, -42)});
    m["money_anim"] = on_feet("money_pickup", 40, 40);
    m["gem_anim"] = on_feet("gem_pickup", 40, 40);
    m["explosion_mc"] = group("", 0, 0, {part("mc", "explosion", -75, -110, "explosion_anim")});
    m["gem_mc"] = pic("", "gem_indicator", 0, 0);
    // Centred on its origin; the unit that was hit lifts it to where the blow landed.
    m["impact_mc"] = group("", 0, 0, {pic("mc", "impact", -16, -16)});
}

void add_unit_pictures(std::vector<picture_decl>& pictures) {
    pictures.insert(
        pictures.end(),
        {
            // Zombie, facing left. 1: shambling walk whose arms swing into a blow at frame 0;
            // 2: collapsing to the ground (frames 0-9 fall, then lying still).
            {"zombie_01", 40, 70, 2, 24, 8},
            // Bigger, armoured zombie (helmet, plated chest), same two variants as zombie_01.
            {"zombie_02", 44, 76, 2, 24, 8},
            // Rifleman, facing right. 1: idle, breathing; 2: aiming along the lane; 3: firing
            // (muzzle flash at frames 0-2, recoil back by frame 9); 4: shot, falling (down by frame 19).
            {"soldier_01", 44, 64, 4, 20, 10},
            // Sniper with a long scoped rifle; variants as soldier_01.
            {"soldier_03", 44, 64, 4, 20, 10},
            // Frost gunner with a blue tank and nozzle; variants as soldier_01.
            {"soldier_04", 44, 64, 4, 20, 10},
            // Heavy gunner with a bazooka on the shoulder; variants as soldier_01.
            {"soldier_06", 44, 64, 4, 20, 10},
            // Round black bomb with a burning fuse, sitting on the ground.
            {"bomb_02", 44, 50},
            // Pale blue frost bomb with a burning fuse and ice crystals on it.
            {"bomb_05", 44, 50},
            // Translucent red disc on the ground marking a bomb's blast area.
            {"blast_area", 150, 150},
            // Money tree in a pot, its coins swaying gently, loops.
            {"money_maker", 48, 60, 1, 12, 6},
            // Brass rifle round flying right.
            {"bullet_01", 14, 6},
            // Blue frost pellet with a short icy trail.
            {"bullet_02", 14, 6},
            // Long sniper tracer.
            {"bullet_03", 14, 6},
            // Gold coin: frames 0-13 it pops up and drops into place, 14-20 it lies there glinting.
            {"money_pickup", 40, 40, 1, 21, 7},
            // Gem (the HUD's blue cut): frames 0-13 it pops out and lands, 14-20 it lies there sparkling.
            {"gem_pickup", 40, 40, 1, 21, 7},
            // Blast over the area the bomb hit (the bomb sizes it): flash, a shock ring out to the
            // edge over a scorched disc, the fireball, smoke clearing to nothing at the last frame.
            {"explosion", 150, 150, 1, 30, 12},
            // Where a blow lands, bursting out and fading over its frames. 1: a bullet's gold
            // spark on a zombie; 2: a zombie's red bite on a soldier.
            {"impact", 32, 32, 2, 6, 6},
            // "+1" beside a gem, shown in the HUD when the player levels up.
            {"gem_indicator", 120, 40},
        });
}

}  // namespace layout
