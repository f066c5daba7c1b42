// CPU time to draw one frame of a crowded battle with SDL's software renderer (dummy video):
// a full field of soldiers of every type, a zombie in every lane, pickups lying about.
#include <SDL.h>
#include <SDL_ttf.h>
#include <benchmark/benchmark.h>

#include "battle/field_mc.h"
#include "battle/level_screen.h"
#include "sdl/renderer.h"
#include "support/game_harness.h"

namespace {

void fill_field(battle::level_screen& b) {
    int type = 0;
    for (auto& c : std::vector(b.children()))
        if (auto* cell = dynamic_cast<battle::field_mc*>(c.get())) {
            b.sel_soldier = type++ % 7 + 1;
            cell->onClick();
        }
}

void draw_busiest_battle(benchmark::State& state) {
    double scale = static_cast<double>(state.range(0)) / 800;
    SDL_setenv("SDL_VIDEODRIVER", "dummy", 1);
    SDL_Init(SDL_INIT_VIDEO);
    TTF_Init();
    SDL_Window* window =
        SDL_CreateWindow("bench", 0, 0, static_cast<int>(800 * scale), static_cast<int>(480 * scale), 0);
    SDL_Renderer* r = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE);
    {
        sdl::renderer draw(r, scale, LANE_SOURCE_DIR "/data/fonts/DejaVuSans-Bold.ttf");
        game_harness h;
        h.doc->unlocked_soldiers = 6;
        h.doc->exp_tutorial_shown = true;
        h.doc->add_level(3, nullptr);
        auto* b = dynamic_cast<battle::level_screen*>(h.doc->shown_screen());
        b->money = 1e6;
        fill_field(*b);
        h.advance(60000);  // zombies on the field, money makers' coins lying about
        draw.draw(*h.stage);
        for (auto _ : state) {
            h.advance(33);
            draw.draw(*h.stage);
            draw.present();
        }
        state.counters["items"] = static_cast<double>(b->children().size());
    }
    SDL_DestroyRenderer(r);
    SDL_DestroyWindow(window);
    TTF_Quit();
    SDL_Quit();
}
BENCHMARK(draw_busiest_battle)->Arg(800)->Arg(1600)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

}  // namespace

BENCHMARK_MAIN();
