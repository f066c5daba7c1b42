/*
 * Runs a bomb from placement to blast. The constructor swaps the drawn range for a fading one,
 * on_add widens it by the player's upgrade and starts the tick, and on_tick swells the picture
 * until the fuse runs out. Then explode hits the zombies in the range, leaves an explosion behind
 * and removes the bomb.
 */
#include "units/bomb.h"

#include "contract/battle_screen.h"
#include "profile/profile.h"
#include "units/blast_area.h"
#include "units/bounds.h"
#include "units/explosion.h"

namespace units {

namespace {

constexpr int fuse_ticks = bomb_fuse_ticks;
// Compounds each tick: over 61 ticks the picture grows to about 1.2 times its size.
constexpr double swell = 1.003;

// The layout draws the blast area; the bomb's own range_mc takes its place so that it fades.
void adopt_blast_area(engine::item& bomb, std::shared_ptr<blast_area> area) {
    // The other methods find the area by this name through part("range").
    area->name = "range";
    auto drawn = bomb.optional_child("range");
    if (!drawn) {
        bomb.add_child_at(std::move(area), 0);
        return;
    }
    area->x = drawn->x;
    area->y = drawn->y;
    area->w = drawn->w;
    area->h = drawn->h;
    area->pic = drawn->pic;
    // Taken before the removal, so the new area lands at the same depth among the children.
    auto index = bomb.child_index(drawn.get());
    bomb.remove_child(drawn.get());
    bomb.add_child_at(std::move(area), index);
}

// Grows a picture about the point it stands on, the middle of its bottom edge.
void grow_on_feet(engine::item& mc, double factor) {
    // A 100 by 50 picture grown by 1.1 moves 5 left and 5 up, leaving its bottom middle in place.
    double w = mc.w * factor, h = mc.h * factor;
    mc.x -= (w - mc.w) / 2;
    mc.y -= h - mc.h;
    mc.w = w;
    mc.h = h;
}

}  // namespace

// type_ is looked up with digit_, so digit_ must stay declared before it in the class.
bomb::bomb(const unit_services& d, int type)
    : soldier(d, std::string(bomb_types[family_index(bomb_types, type)].cls)),
      digit_(family_index(bomb_types, type)),
      type_(bomb_types[digit_]) {
    this->type = "bomb";
    adopt_blast_area(*this, std::make_shared<blast_area>(d));
}

void bomb::on_add() {
    auto& area = part("range");
    double more = blast_growth[static_cast<std::size_t>(
        profile::clamped_index(game.profile.soldier_range[digit_], 1, upgrade_levels))];
    // Half the growth goes to each side, which keeps the area centred.
    area.x -= more / 2;
    area.y -= more / 2;
    area.w += more;
    area.h += more;
    ticking_ = each_tick(when_halted::stands_still, [this] { on_tick(); });
}

void bomb::on_tick() {
    auto* b = battle_or_stop(ticking_);
    if (!b) return;
    timer += 1;
    grow_on_feet(part("mc"), swell);
    // Strictly greater, so the blast comes one tick after timer reaches fuse_ticks.
    if (timer > fuse_ticks) explode();
}

void bomb::explode() {
    game.play(profile::sound::bomb);
    timer = 0;
    stop(ticking_);
    // The damage and the explosion both read the range part, so remove_me comes last.
    damage_enemies();
    auto* b = battle();
    auto blast = std::make_shared<explosion>(game);
    b->screen_item().add_child(blast);
    blast->x = x;
    blast->y = y;
    blast->cover(part("range"));
    remove_me();
}

// Whatever touches the blast area is hit, whatever its lane.
void bomb::damage_enemies() {
    auto* b = battle();
    const auto blast = bounds(*this, part("range"));
    for (std::size_t i = 0; i < b->zombies_array.size(); ++i) {
        // A copy, which keeps the zombie alive through the hit even if the array drops it.
        auto z = b->zombies_array[i];
        if (!z || z->parent() != &b->screen_item() || !touches(blast, bounds(*z))) continue;
        if (type_.effect == hit_effect::damage) {
            z->damage_me(type_.strength);
        } else {
            // For a slowing bomb, strength is the number of slow_me calls: 3 slows a zombie three
            // times.
            for (int n = 0; n < type_.strength; ++n) z->slow_me();
        }
    }
}

}  // namespace units
