#pragma once
#include "engine/item.h"

namespace shell {
class game_root;
}

namespace battle {

class battle_screen;
class slot_bar;

// A soldier card on the slot bar (soldier_1_slot .. soldier_7_slot): a tap selects its soldier type
// for the next placement when the battle money covers the price. Variant 1 normal, 2 selected.
class soldier_slot : public engine::item {
public:
    soldier_slot(shell::game_root& doc, int type);

    const int type;
    double price() const;
    // The price test every card and cell uses: the balance pays when it is at least the price.
    bool affordable(double money) const { return money + 1 > price(); }
    // Cards of types not yet unlocked are hidden and take no taps; cards 1 and 7 always show.
    void update_visibility();        // updateVisibility
    void check_if_able_to_select();  // checkIfAbleToSelect
    // The price reads red while the battle money does not cover it, so a refused tap is no
    // surprise; the tap itself is decided by checkIfAbleToSelect alone.
    void show_affordable(double money);

protected:
    void added_to_stage() override { update_visibility(); }

private:
    slot_bar* bar() const;
    battle_screen* battle() const;

    shell::game_root& doc;
};

// The page of the slot bar a card of this type lies on.
constexpr int page_of_card(int type) {
    return type >= 4 && type <= 6 ? 2 : 1;
}

}  // namespace battle
