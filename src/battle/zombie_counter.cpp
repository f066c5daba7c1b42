#include "battle/zombie_counter.h"

#include "contract/battle_screen.h"
#include "layout/layout.h"
#include "shell/game_root.h"
#include "language/texts.h"

namespace battle {

using language::trf;

zombie_counter::zombie_counter(shell::game_root& d) : engine::item("level_info_mc"), doc(d) {
    layout::populate(*this, cls);
}

void zombie_counter::added_to_stage() {
    if (doc.battle_clock.active(timer_)) return;
    if (auto* b = dynamic_cast<battle_screen*>(parent())) amount = b->zombies_amount;
    // It counts every second, but wakes the game only when the count it would show has changed.
    timer_ = doc.battle_clock.every_while(
        1000, [this] { on_tick(); }, [this] { return child("info_txt")->text != count_text(); },
        weak_from_this());
    on_tick();
}

std::string zombie_counter::count_text() const {
    auto* b = dynamic_cast<battle_screen*>(parent());
    if (!b) return {};
    // TRANSLATORS: the zombies come one by one: %1$d is the one coming now, %2$d how many the battle sends.
    return trf("Zombies: %1$d/%2$d", static_cast<double>(b->zombies_array.size()) + 1, amount);
}

void zombie_counter::on_tick() {
    if (!dynamic_cast<battle_screen*>(parent())) return;
    child("info_txt")->text = count_text();
}

}  // namespace battle
