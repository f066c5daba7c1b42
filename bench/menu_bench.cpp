// What opening the army or the quests screen, or the field guide over the level select, costs: the
// switch from the level select and the first frame drawn and presented with SDL's software
// renderer (dummy video). "cold" is the first opening of a run, which rasterises the screen's
// pictures; "warm" every later one. The guide opens within one frame (33 ms) either way.
#include <SDL.h>
#include <SDL_ttf.h>
#include <benchmark/benchmark.h>

#include "sdl/renderer.h"
#include "support/game_harness.h"

namespace {

enum class what { army, quests, guide };

void open(game_harness& h, what w) {
    auto* shown = h.doc->screens.shown_screen();
    if (w == what::army) h.doc->screens.add_army_screen(shown);
    if (w == what::quests) h.doc->screens.add_quests_screen(shown);
    if (w == what::guide) h.tap("guide_btn");
}

void close(game_harness& h, what w) {
    if (w == what::guide)
        h.stage->key_down(engine::key::back);
    else
        h.doc->screens.add_level_select(h.doc->screens.shown_screen());
}

void open_menu(benchmark::State& state, what w, bool cold) {
    SDL_setenv("SDL_VIDEODRIVER", "dummy", 1);
    SDL_Init(SDL_INIT_VIDEO);
    TTF_Init();
    const double scale = 1.6;
    SDL_Window* window = SDL_CreateWindow("bench", 0, 0, 1280, 768, 0);
    SDL_Renderer* r = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE);
    for (auto _ : state) {
        state.PauseTiming();
        {
            auto draw =
                std::make_unique<sdl::renderer>(r, scale, LANE_SOURCE_DIR "/data/fonts/DejaVuSans-Bold.ttf");
            game_harness h;
            h.doc->profile.tutorial_05_shown = true;
            h.doc->screens.add_level_select(nullptr);
            draw->draw(*h.stage);
            if (!cold) {  // once to and fro, so the screen's pictures are held
                open(h, w);
                draw->draw(*h.stage);
                close(h, w);
                draw->draw(*h.stage);
            }
            state.ResumeTiming();
            open(h, w);
            draw->draw(*h.stage);
            draw->present();
            state.PauseTiming();
        }
        state.ResumeTiming();
    }
    SDL_DestroyRenderer(r);
    SDL_DestroyWindow(window);
    TTF_Quit();
    SDL_Quit();
}

void open_army_cold(benchmark::State& s) {
    open_menu(s, what::army, true);
}
void open_army_warm(benchmark::State& s) {
    open_menu(s, what::army, false);
}
void open_quests_cold(benchmark::State& s) {
    open_menu(s, what::quests, true);
}
void open_quests_warm(benchmark::State& s) {
    open_menu(s, what::quests, false);
}
void open_guide_cold(benchmark::State& s) {
    open_menu(s, what::guide, true);
}
void open_guide_warm(benchmark::State& s) {
    open_menu(s, what::guide, false);
}
BENCHMARK(open_army_cold)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(open_army_warm)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(open_quests_cold)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(open_quests_warm)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(open_guide_cold)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(open_guide_warm)->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace

BENCHMARK_MAIN();
