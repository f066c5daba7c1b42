// CPU to bring one frame of a crowded battle to the window (a full field of soldiers of every
// type, a zombie in every lane, pickups lying about): the changed regions drawn again and the
// frame presented. Under SDL's dummy video driver, or in a real window on the display in DISPLAY
// when LANE_BENCH_DISPLAY is set, with the renderer the game would choose there.
#include <SDL.h>
#include <SDL_ttf.h>
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>

#include "battle/field_cell.h"
#include "battle/level_screen.h"
#include "sdl/renderer.h"
#include "sdl/renderer_choice.h"
#include "support/game_harness.h"

namespace {

void fill_field(battle::level_screen& b) {
    int type = 0;
    for (auto& c : std::vector(b.children()))
        if (auto* cell = dynamic_cast<battle::field_cell*>(c.get())) {
            b.sel_soldier = type++ % 7 + 1;
            cell->on_click();
        }
}

// range(0): the window's width; range(1): 1 to let 33 ms of the battle pass before each frame,
// 0 for frames where nothing changed.
void draw_busiest_battle(benchmark::State& state) {
    double scale = static_cast<double>(state.range(0)) / 800;
    bool advancing = state.range(1) != 0;
    if (!std::getenv("LANE_BENCH_DISPLAY")) SDL_setenv("SDL_VIDEODRIVER", "dummy", 1);
    SDL_Init(SDL_INIT_VIDEO);
    TTF_Init();
    SDL_Window* window =
        SDL_CreateWindow("bench", 0, 0, static_cast<int>(800 * scale), static_cast<int>(480 * scale), 0);
    std::string chosen;
    SDL_Renderer* r = sdl::create_renderer(window, chosen);
    {
        sdl::renderer draw(r, scale, LANE_SOURCE_DIR "/data/fonts/DejaVuSans-Bold.ttf");
        game_harness h;
        h.doc->unlocked_soldiers = 6;
        h.doc->exp_tutorial_shown = true;
        h.doc->screens.add_level(3, nullptr);
        auto* b = dynamic_cast<battle::level_screen*>(h.doc->screens.shown_screen());
        b->money = 1e6;
        fill_field(*b);
        h.advance(60000);  // zombies on the field, money makers' coins lying about
        draw.draw(*h.stage);
        draw.present();
        for (auto _ : state) {
            if (advancing) {
                state.PauseTiming();
                h.advance(33);
                state.ResumeTiming();
            }
            if (draw.draw(*h.stage)) draw.present();
        }
        state.counters["items"] = static_cast<double>(b->children().size());
        state.counters["drawn"] = benchmark::Counter(static_cast<double>(draw.stats().frames - 1),
                                                     benchmark::Counter::kAvgIterations);
        state.SetLabel(chosen);
    }
    SDL_DestroyRenderer(r);
    SDL_DestroyWindow(window);
    TTF_Quit();
    SDL_Quit();
}
BENCHMARK(draw_busiest_battle)
    ->Args({800, 1})
    ->Args({1600, 1})
    ->Args({1280, 0})
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime();

}  // namespace

BENCHMARK_MAIN();
