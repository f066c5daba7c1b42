// How long start-up spends synthesising sounds: all of them together, and each on its own.
#include <benchmark/benchmark.h>

#include "assets/sound/sounds.h"

namespace {

// Each iteration synthesises the whole list once, so the time reported is the total; main
// registers the single-sound entries at run time.
void all_sounds(benchmark::State& state) {
    for (auto _ : state) {
        for (const auto& name : assets::sound_names()) benchmark::DoNotOptimize(assets::synthesize(name));
    }
}
BENCHMARK(all_sounds)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    for (const auto& name : assets::sound_names()) {
        // The lambda holds its own copy of the name, since it runs only after this loop has ended.
        benchmark::RegisterBenchmark(("one_sound/" + name).c_str(), [name](benchmark::State& state) {
            for (auto _ : state) benchmark::DoNotOptimize(assets::synthesize(name));
        })->Unit(benchmark::kMillisecond);
    }
    benchmark::Initialize(&argc, argv);
    // Initialize has removed the flags it knows, so a leftover argument ends the run before
    // anything is timed.
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
