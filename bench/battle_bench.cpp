// A whole level 3 battle, headless over the fake platform: every cell taken by soldiers of all
// seven types, all nineteen zombies sent, about 200 seconds of play.
#include <benchmark/benchmark.h>

#include "battle/field_cell.h"
#include "battle/level_screen.h"
#include "support/game_harness.h"

namespace {

constexpr std::int64_t played_ms = 200000;

// Fills every free cell, cycling through the soldier types lane by lane.
void fill_field(battle::level_screen& b) {
    int type = 0;
    for (auto& c : std::vector(b.children()))
        if (auto* cell = dynamic_cast<battle::field_cell*>(c.get())) {
            b.sel_soldier = type % 7 + 1;
            ++type;
            cell->on_click();
        }
}

void level_3_full_field(benchmark::State& state) {
    std::int64_t zombies = 0;
    for (auto _ : state) {
        state.PauseTiming();
        game_harness h;
        h.doc->profile.unlocked_soldiers = 6;
        h.doc->screens.add_level(3, nullptr);
        auto* b = dynamic_cast<battle::level_screen*>(h.doc->screens.shown_screen());
        b->money = 1e6;
        fill_field(*b);
        state.ResumeTiming();

        h.advance(played_ms);
        benchmark::DoNotOptimize(b->ended());
        zombies += static_cast<std::int64_t>(b->zombies_array.size());
        if (!b->ended()) state.SkipWithError("the battle did not end");
    }
    state.counters["zombies"] =
        benchmark::Counter(static_cast<double>(zombies), benchmark::Counter::kAvgIterations);
    state.counters["x_real_time"] =
        benchmark::Counter(static_cast<double>(played_ms) / 1000 * static_cast<double>(state.iterations()),
                           benchmark::Counter::kIsRate);
}
BENCHMARK(level_3_full_field)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
