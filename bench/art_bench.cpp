// Time to rasterise the pictures into textures at a typical phone density, as at start-up.
#include <benchmark/benchmark.h>
#include <cairo.h>

#include <cmath>
#include <string>

#include "assets/art.h"
#include "layout/pictures.h"

namespace {

constexpr double density = 1.6;

void rasterise(const layout::picture_decl& p, int variant, int frame) {
    cairo_surface_t* s =
        cairo_image_surface_create(CAIRO_FORMAT_ARGB32, static_cast<int>(std::ceil(p.w * density)),
                                   static_cast<int>(std::ceil(p.h * density)));
    cairo_t* cr = cairo_create(s);
    cairo_scale(cr, density, density);
    assets::draw_picture(cr, std::string(p.art), variant, frame, p.w, p.h);
    cairo_destroy(cr);
    cairo_surface_flush(s);
    benchmark::DoNotOptimize(cairo_image_surface_get_data(s));
    cairo_surface_destroy(s);
}

void rasterise_all(benchmark::State& state) {
    for (auto _ : state)
        for (const auto& p : layout::all_pictures())
            for (int v = 1; v <= p.variants; ++v)
                for (int f = 0; f < p.frames; ++f) rasterise(p, v, f);
}
BENCHMARK(rasterise_all)->Unit(benchmark::kMillisecond);

// One entry per picture (all its variants and frames) to find the costly ones.
const bool per_picture = [] {
    for (const auto& p : layout::all_pictures())
        benchmark::RegisterBenchmark(("picture/" + std::string(p.art)).c_str(), [&p](
                                                                                    benchmark::State& state) {
            for (auto _ : state)
                for (int v = 1; v <= p.variants; ++v)
                    for (int f = 0; f < p.frames; ++f) rasterise(p, v, f);
        })->Unit(benchmark::kMicrosecond);
    return true;
}();

}  // namespace

BENCHMARK_MAIN();
