// CPU to bring one frame of a crowded battle to the window (a full field of soldiers of every
// type, a zombie in every lane, pickups lying about): the changed regions drawn again and the
// frame presented. And the first frame of a menu screen opened again, its pictures let go of
// (cold) or still kept among the unused (warm). Under SDL's dummy video driver, or in a real window on the
// display in DISPLAY when LANE_BENCH_DISPLAY is set, with the renderer the game would choose there.
#include <SDL.h>
#include <SDL_ttf.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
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
// 0 for frames where nothing changed; range(2): the window's height, 0 for the stage's own shape
// (another shape leaves room around the stage).
void draw_busiest_battle(benchmark::State& state) {
    const int window_w = static_cast<int>(state.range(0));
    const int window_h = state.range(2) ? static_cast<int>(state.range(2)) : window_w * 480 / 800;
    double scale = std::min(window_w / 800.0, window_h / 480.0);
    bool advancing = state.range(1) != 0;
    if (!std::getenv("LANE_BENCH_DISPLAY")) SDL_setenv("SDL_VIDEODRIVER", "dummy", 1);
    SDL_Init(SDL_INIT_VIDEO);
    TTF_Init();
    SDL_Window* window = SDL_CreateWindow("bench", 0, 0, window_w, window_h, 0);
    std::string chosen;
    SDL_Renderer* r = sdl::create_renderer(window, chosen);
    {
        sdl::renderer draw(r, scale, LANE_SOURCE_DIR "/data/fonts/DejaVuSans-Bold.ttf");
        game_harness h;
        h.doc->profile.unlocked_soldiers = 6;
        h.doc->profile.exp_tutorial_shown = true;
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
    ->Args({800, 1, 0})
    ->Args({1600, 1, 0})
    ->Args({1280, 1, 720})
    ->Args({1280, 0, 0})
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime();

// range(0): which screen (0 level select, 1 army, 2 quests); range(1): 1 warm, 0 cold.
void draw_screen_opened_again(benchmark::State& state) {
    const bool warm = state.range(1) != 0;
    const double scale = 1.6;  // a 1280x768 window
    if (!std::getenv("LANE_BENCH_DISPLAY")) SDL_setenv("SDL_VIDEODRIVER", "dummy", 1);
    SDL_Init(SDL_INIT_VIDEO);
    TTF_Init();
    SDL_Window* window = SDL_CreateWindow("bench", 0, 0, 1280, 768, 0);
    std::string chosen;
    SDL_Renderer* r = sdl::create_renderer(window, chosen);
    {
        game_harness h;
        h.doc->profile.tutorial_03_shown = h.doc->profile.tutorial_05_shown =
            h.doc->profile.tutorial_01_shown = true;
        h.start();
        h.dismiss_sponsor();
        auto open = [&] {
            auto* shown = h.doc->screens.shown_screen();
            switch (state.range(0)) {
                case 0:
                    h.doc->screens.add_level_select(shown);
                    break;
                case 1:
                    h.doc->screens.add_army_screen(shown);
                    break;
                default:
                    h.doc->screens.add_quests_screen(shown);
                    break;
            }
            h.advance(2000);  // slid in
        };
        for (auto _ : state) {
            state.PauseTiming();
            auto draw =
                std::make_unique<sdl::renderer>(r, scale, LANE_SOURCE_DIR "/data/fonts/DejaVuSans-Bold.ttf");
            if (warm) {
                open();
                draw->draw(*h.stage);
                h.doc->screens.add_main_menu(h.doc->screens.shown_screen());
                h.dismiss_sponsor();
                draw->draw(*h.stage);
            }
            open();
            state.ResumeTiming();
            draw->draw(*h.stage);
            draw->present();
            state.PauseTiming();
            draw.reset();
            h.doc->screens.add_main_menu(h.doc->screens.shown_screen());
            state.ResumeTiming();
        }
        state.SetLabel(chosen);
    }
    SDL_DestroyRenderer(r);
    SDL_DestroyWindow(window);
    TTF_Quit();
    SDL_Quit();
}
BENCHMARK(draw_screen_opened_again)
    ->ArgsProduct({{0, 1, 2}, {0, 1}})
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime();

}  // namespace

BENCHMARK_MAIN();
