#include "battle/card_veil.h"

#include <algorithm>

#include "battle/slot_bar.h"
#include "contract/battle_screen.h"
#include "layout/layout.h"
#include "shell/game_root.h"

namespace battle {

namespace {
constexpr double out_of_sight_x = -300;

constexpr double drawn_full = 62;  // the fill's height when the gauge is full, inside the 68-unit card
}  // namespace

// The gauge stands on its lower end and grows upward; its fill is drawn to the card's scale.
void card_veil::stand_on_foot() {
    auto& g = gauge();
    g.box_y = -g.h;
    auto& fill = *child("fill");
    fill.h = std::min(g.h, gauge_full) * drawn_full / gauge_full;
    fill.box_y = -fill.h;
}

card_veil::card_veil(shell::game_root& d) : engine::item("cover_mc"), doc(d) {
    layout::populate(*this, cls);
    gauge().w = 8;
    gauge().h = gauge_start;
    stand_on_foot();
}

slot_bar* card_veil::bar() const {
    return dynamic_cast<slot_bar*>(parent());
}

void card_veil::added_to_stage() {
    if (auto* b = bar()) b->cover_obj = std::static_pointer_cast<card_veil>(shared_from_this());
    if (!doc.battle_clock.active(timer_))
        timer_ = doc.battle_clock.every_while(
            1000, [this] { on_tick(); }, [this] { return has_work(); }, weak_from_this());
}

// While the battle is halted the cover neither grows nor moves, unless the bar's page has turned.
bool card_veil::has_work() const {
    auto* b = bar();
    if (!b) return false;
    auto* fight = b->battle();
    return (fight && fight->running()) || x != (b->page() == 1 ? b->card7_x() : out_of_sight_x);
}

void card_veil::on_tick() {
    auto* b = bar();
    if (!b) return;
    x = b->page() == 1 ? b->card7_x() : out_of_sight_x;
    auto* fight = b->battle();
    if (!fight || !fight->running()) return;
    auto& g = gauge();
    g.h += gauge_step;
    stand_on_foot();
    if (g.h > gauge_full) {
        doc.battle_clock.cancel(timer_);
        remove_from_parent();
    }
}

}  // namespace battle
