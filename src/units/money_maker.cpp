/*
 * Runs two one-second timers. The first counts running seconds, drops the money and starts its
 * count again; on the way it starts the second, a countdown that restores full opacity and then
 * stops itself.
 */
#include "units/money_maker.h"

#include "contract/battle_screen.h"
#include "units/pickup.h"
#include "units/unit_tables.h"

namespace units {

namespace {

constexpr int period_ms = 1000;
constexpr double shine_starts = 11, drop_after = money_maker_drop_after, shine_seconds = 6;
constexpr double drop_money = money_maker_drop;
constexpr double dimmed = 0.7;

}  // namespace

money_maker::money_maker(const unit_services& d) : soldier(d, "soldier_07") {
    // Zombies skip soldiers of this type when they choose a target, so they never stop to strike
    // this one.
    type = "bomb";
    part("mc").pic.playing = true;
}

void money_maker::on_add() {
    loop_while_running([] { return true; });
    timer_ = every(period_ms, when_halted::stands_still, [this] { on_second(); });
}

void money_maker::on_second() {
    auto* b = battle_or_stop(timer_);
    if (!b) return;
    gold_timer += 1;
    if (gold_timer == shine_starts) {
        stop(shine_);
        shine_ = every(period_ms, when_halted::goes_on, [this] { shine_timer(); });
    }
    // The count must pass 16, so the drop comes on the 17th second, and the reset to 0 makes the
    // next round just as long.
    if (gold_timer > drop_after) {
        game.play(profile::sound::fruit);
        gold_timer = 0;
        auto cash = std::make_shared<money_anim>(game);
        cash->money = drop_money;
        opacity = dimmed;
        b->screen_item().add_child(cash);
        cash->x = x + 25;
        cash->y = y + 5;
    }
}

// Counts whether or not the battle runs.
void money_maker::shine_timer() {
    if (!battle_or_stop(shine_)) return;
    shine_seconds_counted += 1;
    if (shine_seconds_counted == shine_seconds) {
        shine_seconds_counted = 0;
        opacity = 1;
        stop(shine_);
    }
}

}  // namespace units
