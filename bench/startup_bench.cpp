// Process start to the first presented frame, under SDL's dummy video driver, or in a real
// window on the display in DISPLAY when LANE_BENCH_DISPLAY is set. The clock stops when the game
// reports its first frame presented, not at its exit (which waits for the sound synthesis).
// Once with an empty save folder, once with a save that holds a million rows besides the game's
// own (a store the game uses as it is), whose every start reads and checks them all.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "store/sqlite_store.h"
#include "support/run_game.h"

namespace {

void time_starts(benchmark::State& state, const temp_dir& dir) {
    std::string drivers = std::getenv("LANE_BENCH_DISPLAY") ? "" : "SDL_VIDEODRIVER=dummy ";
    std::string cmd = drivers + "SDL_AUDIODRIVER=dummy '" + LANE_BINARY +
                      "' --exit-after-first-frame --store-dir '" + dir.path.string() + "' 2>&1";
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        FILE* game = popen(cmd.c_str(), "r");
        if (!game) {
            state.SkipWithError("the game did not start");
            break;
        }
        bool presented = false;
        char line[512];
        while (!presented && std::fgets(line, sizeof line, game))
            presented = std::string(line).starts_with("First frame presented.");
        auto seen = std::chrono::steady_clock::now();
        if (pclose(game) != 0 || !presented) {
            state.SkipWithError("the game presented no frame");
            break;
        }
        state.SetIterationTime(std::chrono::duration<double>(seen - start).count());
    }
}

void BM_start_to_first_frame(benchmark::State& state) {
    temp_dir dir;
    time_starts(state, dir);
}
BENCHMARK(BM_start_to_first_frame)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(10);

void BM_start_to_first_frame_with_a_million_extra_rows(benchmark::State& state) {
    temp_dir dir;
    { store::sqlite_store made(dir.path, {}); }
    sqlite3* db = nullptr;
    std::string file = (dir.path / "aca.sqlite").string();
    int rc = sqlite3_open(file.c_str(), &db);
    if (rc == SQLITE_OK)
        rc = sqlite3_exec(db,
                          "WITH RECURSIVE c(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM c WHERE i < 1000000) "
                          "INSERT INTO entries SELECT printf('extra_%07d', i), 'number', i FROM c",
                          nullptr, nullptr, nullptr);
    sqlite3_close(db);
    if (rc != SQLITE_OK) {
        state.SkipWithError("the save could not be made");
        return;
    }
    time_starts(state, dir);
}
BENCHMARK(BM_start_to_first_frame_with_a_million_extra_rows)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(10);

}  // namespace

BENCHMARK_MAIN();
