#pragma once
#include "contract/unit_api.h"

namespace units {

// Something left on the field for the player to touch: it credits its worth once, when touched
// (a tap or a finger sliding over it) or by itself once the battle halts.
class pickup : public unit {
public:
    bool already_rolled = false;

protected:
    pickup(const unit_services& d, std::string cls);
    void on_add() override;
    // Adds the worth where it belongs.
    virtual void credit() = 0;

private:
    void on_tick();
    void on_pointer_over();  // onOver
    void step_picture();
    void leave();

    job timer_ = 0;
    job picture_ = 0;
};

// Battle money, dropped by the money maker.
class money_anim : public pickup {
public:
    explicit money_anim(const unit_services& d) : pickup(d, "money_anim") {}
    double money = 0;

protected:
    void credit() override;
};

// Gems of the player profile, left by a dying zombie.
class gem_anim : public pickup {
public:
    explicit gem_anim(const unit_services& d) : pickup(d, "gem_anim") {}
    double quantity = 0;

protected:
    void credit() override;
};

}  // namespace units
