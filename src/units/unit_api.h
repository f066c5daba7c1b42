#pragma once
#include <memory>
#include <string>

#include "engine/item.h"

class documentClass;

namespace battle {
class battle_screen;
}

namespace units {

// What every unit on the battlefield shares: the game it belongs to and the battle it stands on
// (its parent; null once it has left the battle screen).
class unit : public engine::item {
public:
    unit(documentClass& d, std::string cls) : engine::item(std::move(cls)), doc(d) {}
    battle::battle_screen* battle() const;

    documentClass& doc;
};

// A zombie, as soldiers, bullets, bombs and the battle see it.
class zombie : public unit {
public:
    using unit::unit;
    double health = 0;
    bool alive = true;
    double exp_gain = 1;
    virtual void damage_me(double n) = 0;
    virtual void slow_me() = 0;
    virtual void remove_me() = 0;
};

// Anything a field cell places: shooters (type "soldier"), bombs and the money maker ("bomb").
class soldier : public unit {
public:
    using unit::unit;
    std::string type = "soldier";
    bool alive = true;
    double health = 0;
    // Zombies strike with this; units without hit points ignore it.
    virtual void damage_me(double) {}
    virtual void remove_me() { remove_from_parent(); }
};

// Factories the battle and the field cells use.
std::shared_ptr<zombie> make_zombie(documentClass& doc, int kind);      // 1: enemy_01, 2: enemy_02
std::shared_ptr<soldier> make_soldier(documentClass& doc, int type);    // 1..7: soldier_01..soldier_07
std::shared_ptr<engine::item> make_gem_indicator(documentClass& doc);  // gem_mc, shown as gemMC

}  // namespace units
