// save_game with its durable commit, and load_game, on the real SQLite store.
#include <benchmark/benchmark.h>

#include "store/sqlite_store.h"
#include "support/game_harness.h"
#include "support/run_game.h"

namespace {

struct saved_game {
    temp_dir dir;
    fakes::platform_set fake;
    store::sqlite_store store{dir.path, [](const std::string&) {}};
    platform::services services{fake.sound, store, fake.dev, fake.time, fake.rng};
    engine::scheduler clock;
    shell::game_root doc{services, clock, engine::stage::create(), wiring::switchboard(), {}};
};

void BM_save_game(benchmark::State& state) {
    saved_game g;
    double n = 0;
    for (auto _ : state) {
        g.doc.profile.gems = ++n;  // every save changes something, as a real one does
        g.doc.save_file.save();
    }
}
BENCHMARK(BM_save_game)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_load_game(benchmark::State& state) {
    saved_game g;
    g.doc.save_file.save();
    for (auto _ : state) g.doc.save_file.load();
}
BENCHMARK(BM_load_game)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
