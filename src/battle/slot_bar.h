#pragma once
#include <array>
#include <cstdint>
#include <memory>

#include "engine/item.h"
#include "engine/scheduler.h"

namespace shell {
class game_root;
}

namespace battle {

class battle_screen;
class card_veil;
class soldier_slot;

// The slot bar: two pages of soldier cards (picture variants 1 and 2) and the page button.
// Page 1 holds cards 1, 2, 3 and 7, page 2 cards 4, 5 and 6; the other page's cards are off screen.
class slot_bar : public engine::item {  // some_menu
public:
    explicit slot_bar(shell::game_root& doc);

    // The card-7 cover last put on the bar; one that has left the bar is ignored.
    std::shared_ptr<card_veil> cover_obj;

    int page() const { return page_; }
    soldier_slot& card(int type) const { return *cards_[type]; }
    double card7_x() const { return card7_x_; }
    double card7_y() const { return card7_y_; }
    battle_screen* battle() const;

    void update_slots();  // updateSlots
    void next_click();
    // Every display tick: on top of the battle while it runs, at the very back while it is halted.
    void on_tick();
    // Covers card 7 until it has refilled, after a money maker was placed.
    void add_cover();

protected:
    void added_to_stage() override;

private:
    // Each card of the page shown reads whether the battle money pays its price.
    void show_prices(double money);
    bool has_work() const;
    void show_page(int p);
    bool cover_on_bar() const;

    shell::game_root& doc;
    std::array<std::shared_ptr<soldier_slot>, 8> cards_;  // by type, [0] unused
    double card7_x_ = 0, card7_y_ = 0;
    int page_ = 1;
    engine::scheduler::id tick_ = 0;
    double priced_for_ = -1;  // the money the prices were last shown for
    // The battle the bar stands on, looked up again only when the bar has moved: the look-up is a
    // cross-cast, and the bar asks every display tick.
    mutable std::uint64_t battle_seen_at_ = UINT64_MAX;
    mutable battle_screen* battle_ = nullptr;
};

}  // namespace battle
