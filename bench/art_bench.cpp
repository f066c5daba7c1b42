// Time to rasterise the pictures into textures at a typical phone density, as at start-up.
#include <benchmark/benchmark.h>
#include <cairo.h>

#include <string>

#include "assets/pictures/art_raster.h"
#include "layout/pictures.h"

namespace {

constexpr double density = 1.6;

// Each distinct drawing once, drawn for the first frame it stands for, as the renderer does.
void rasterise_every_variant(const layout::picture_decl& p) {
    const int n = p.drawings();
    for (int v = p.first; v <= p.variants; ++v)
        for (int d = 0; d < n; ++d) {
            cairo_surface_t* s = assets::rasterise_picture(p, v, (d * p.frames + n - 1) / n, density);
            benchmark::DoNotOptimize(cairo_image_surface_get_data(s));
            cairo_surface_destroy(s);
        }
}

void rasterise_all(benchmark::State& state) {
    for (auto _ : state)
        for (const auto& p : layout::all_pictures()) rasterise_every_variant(p);
}
BENCHMARK(rasterise_all)->Unit(benchmark::kMillisecond);

// One entry per picture (all its variants and drawings) to find the costly ones.
const bool per_picture = [] {
    for (const auto& p : layout::all_pictures())
        benchmark::RegisterBenchmark(("picture/" + std::string(p.art)).c_str(), [&p](
                                                                                    benchmark::State& state) {
            for (auto _ : state) rasterise_every_variant(p);
        })->Unit(benchmark::kMicrosecond);
    return true;
}();

}  // namespace

BENCHMARK_MAIN();
