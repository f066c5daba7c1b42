// Process start to the first presented frame, under SDL's dummy video driver, or in a real
// window on the display in DISPLAY when LANE_BENCH_DISPLAY is set. The clock stops when the game
// reports its first frame presented, not at its exit (which waits for the sound synthesis).
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "support/run_game.h"

namespace {

void BM_start_to_first_frame(benchmark::State& state) {
    temp_dir dir;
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
BENCHMARK(BM_start_to_first_frame)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(10);

}  // namespace

BENCHMARK_MAIN();
