// Process start to the first presented frame, all art rasterised, under SDL's dummy video driver
// (or the display in DISPLAY when LANE_BENCH_DISPLAY is set).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>

#include "support/run_game.h"

namespace {

void BM_start_to_first_frame(benchmark::State& state) {
    temp_dir dir;
    std::string drivers = std::getenv("LANE_BENCH_DISPLAY") ? "" : "SDL_VIDEODRIVER=dummy ";
    std::string cmd = drivers + "SDL_AUDIODRIVER=dummy '" + LANE_BINARY +
                      "' --exit-after-first-frame --store-dir '" + dir.path.string() + "' 2>/dev/null";
    for (auto _ : state)
        if (std::system(cmd.c_str()) != 0) state.SkipWithError("the game did not start");
}
BENCHMARK(BM_start_to_first_frame)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(10);

}  // namespace

BENCHMARK_MAIN();
