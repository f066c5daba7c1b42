/*
 * Joins SDL's window and events to the stage, the scheduler and the drawing. A frame takes the
 * event that ended the wait and those still queued, hands them to the stage, advances the clock by
 * the time gone by, and draws and presents if something changed. The main loop rests until the
 * clock's next due moment and remembers the length planned, which the time feed then compares with
 * the time that really passed. A scripted run borrows the same event handling and drawing through
 * callbacks. At the end, a save that is still waiting is retried for a few seconds.
 */
#include "sdl/game.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <chrono>

#include "engine/stage_fit.h"
#include "process/signals.h"
#include "script/dump.h"
#include "script/script_runner.h"
#include "sdl/web.h"

namespace sdl {

using engine::stage_fit;
using engine::upright;
using process::stop_signal;
using script::script_host;
using script::shown_item_centre;

namespace {

// A browser tab can lose focus to its own address bar; what counts there is whether it is shown.
#ifdef __EMSCRIPTEN__
constexpr Uint8 focus_lost_event = SDL_WINDOWEVENT_HIDDEN, focus_gained_event = SDL_WINDOWEVENT_SHOWN;
#else
constexpr Uint8 focus_lost_event = SDL_WINDOWEVENT_FOCUS_LOST,
                focus_gained_event = SDL_WINDOWEVENT_FOCUS_GAINED;
#endif

}  // namespace

// The order matters: what was built on the SDL renderer or the audio device goes first, then the
// renderer, the window and SDL itself. Members not reset here are destroyed after SDL_Quit, so a
// new member that needs SDL must be reset in this body.
game::~game() {
    doc.reset();
    draw.reset();
    sound.reset();
    if (sdl_renderer) SDL_DestroyRenderer(sdl_renderer);
    if (window) SDL_DestroyWindow(window);
    TTF_Quit();
    SDL_Quit();
}

void game::to_stage(double wx, double wy, double& sx, double& sy) {
    int ww = 1, wh = 1;
    SDL_GetWindowSize(window, &ww, &wh);
    stage_fit::of(ww, wh).to_stage(wx, wy, sx, sy);
    // A point off the stage loses both coordinates, even when only one is out of range. The right
    // and bottom edges count as outside.
    if (sx < 0 || sy < 0 || sx >= renderer::stage_w || sy >= renderer::stage_h) sx = sy = nowhere;
}

// Asks SDL for the size on every call, so a turn or resize counts even before its window event has
// been handled.
bool game::turned_upright() const {
    int ww = 1, wh = 1;
    SDL_GetWindowSize(window, &ww, &wh);
    return upright(ww, wh);
}

bool game::is_input(Uint32 type) {
    switch (type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
        case SDL_MOUSEMOTION:
        case SDL_FINGERDOWN:
        case SDL_FINGERUP:
        case SDL_FINGERMOTION:
        case SDL_KEYDOWN:
            return true;
        default:
            return false;
    }
}

// Sets `stalled` to true when time has passed that the game should not be charged for, and leaves
// it alone otherwise, so a caller can gather it over several events.
void game::handle(const SDL_Event& e, bool& stalled) {
    double x, y;
    int ww = 1, wh = 1;
    if (is_input(e.type) && turned_upright()) {
        // A press begun before the turn is dropped, so nothing stays held under the notice.
        stage->cancel_press();
        return;
    }
    switch (e.type) {
        case SDL_QUIT:
            // A closed window ends the game as a key press on the shown screen would.
            if (!dev->exit_requested) doc->end_game();
            // From here stopped() is true, so the polling loops take no further events, and a
            // second quit does not call end_game again.
            dev->exit_requested = true;
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            // Mouse events that SDL makes up from touches are skipped, since the finger events
            // already carry the same press; the finger cases skip the reverse.
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
            to_stage(e.button.x, e.button.y, x, y);
            e.type == SDL_MOUSEBUTTONDOWN ? stage->pointer_down(x, y) : stage->pointer_up(x, y);
            break;
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID) break;
            to_stage(e.motion.x, e.motion.y, x, y);
            stage->pointer_move(x, y);
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERUP:
        case SDL_FINGERMOTION:
            if (e.tfinger.touchId == SDL_MOUSE_TOUCHID) break;
            SDL_GetWindowSize(window, &ww, &wh);
            // SDL gives finger positions as fractions of the window: 0.5 across a window 800 wide
            // becomes 400, which to_stage can map like a mouse position.
            to_stage(e.tfinger.x * ww, e.tfinger.y * wh, x, y);
            if (e.type == SDL_FINGERDOWN)
                stage->pointer_down(x, y);
            else if (e.type == SDL_FINGERUP)
                stage->pointer_up(x, y);
            else
                stage->pointer_move(x, y);
            break;
        case SDL_KEYDOWN:
            // A held key counts as one press.
            if (e.key.repeat) break;
            stage->key_down(e.key.keysym.scancode == SDL_SCANCODE_AC_BACK ||
                                    e.key.keysym.scancode == SDL_SCANCODE_ESCAPE
                                ? engine::key::back
                                : engine::key::other);
            break;
        case SDL_WINDOWEVENT:
            if (e.window.event == focus_lost_event) stage->focus(false);
            if (e.window.event == focus_gained_event) stage->focus(true);
            // Out of sight, not merely behind another window: what a player left is halted.
            if (e.window.event == SDL_WINDOWEVENT_HIDDEN || e.window.event == SDL_WINDOWEVENT_MINIMIZED)
                stage->hidden();
            if (e.window.event == focus_gained_event || e.window.event == SDL_WINDOWEVENT_MOVED ||
                e.window.event == SDL_WINDOWEVENT_EXPOSED)
                stalled = true;
            window_changed(e.window.event);
            break;
        case SDL_RENDER_TARGETS_RESET:
        case SDL_RENDER_DEVICE_RESET:
            draw->redraw_all();  // the stage texture's pixels are gone
            window_stale = true;
            break;
        case SDL_APP_WILLENTERBACKGROUND:
            stage->focus(false);
            break;
        case SDL_APP_DIDENTERFOREGROUND:
            stage->focus(true);
            stalled = true;
            break;
        default:
            break;
    }
}

// Measured in the renderer's output pixels, not window units, because the two differ on a
// high-density screen.
double game::fit_density() const {
    if (headless) return 1;
    int pw = 0, ph = 0;
    SDL_GetRendererOutputSize(sdl_renderer, &pw, &ph);
    return stage_fit::density(pw, ph);
}

void game::window_changed(Uint8 what) {
    switch (what) {
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        case SDL_WINDOWEVENT_DISPLAY_CHANGED:
            // Another size or another screen's density: pictures are made again at the
            // pixel size they are now drawn at.
            if (double d = fit_density(); d != draw->scale()) {
                // The old renderer is let go of before the new one is built; a plain assignment
                // would keep both alive for a moment. An unchanged density keeps the pictures
                // already made.
                draw.reset();
                draw = std::make_unique<renderer>(sdl_renderer, d, font, font_face);
            }
            window_stale = true;
            break;
        case SDL_WINDOWEVENT_EXPOSED:
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_RESTORED:
            window_stale = true;
            break;
        default:
            break;
    }
}

int game::rest_ms(Uint64 until) {
    // Behind the turn notice nothing is due: only input (a resize) wakes the game.
    std::int64_t rest = turned_upright() ? longest_rest_ms : clock.next_due() - clock.now();
    // With the deadline already past, the unsigned subtraction wraps and the cast turns it
    // negative: until 1000 at time 1003 gives -3, which the clamp below makes 0.
    if (until != UINT64_MAX)
        rest = std::min<std::int64_t>(rest, static_cast<std::int64_t>(until - SDL_GetTicks64()));
    // Kept for feed_time, which judges the next gap against it. It must not go below 0, since SDL
    // takes a timeout of -1 as a wait without end.
    planned_rest_ms = std::clamp<std::int64_t>(rest, 0, longest_rest_ms);
    return static_cast<int>(planned_rest_ms);
}

// Turns real time into clock time. A stall, or a gap longer than the planned rest plus
// late_frame_ms, counts as a single tick, so the game does not leap ahead.
void game::feed_time(bool stalled) {
    Uint64 now = SDL_GetTicks64();
    auto elapsed = static_cast<std::int64_t>(now - last_frame);
    last_frame = now;
    if (stalled || elapsed > planned_rest_ms + late_frame_ms) {
        elapsed = 1000 / engine::scheduler::ticks_per_second;
        lent_ms = 0;
    } else {
        // A wait that ends slightly early is rounded up to the planned rest, and the difference is
        // owed. If 1 ms is within rest_rounding_ms, a rest of 40 that took 39 feeds 40 and lends
        // 1; a following gap of 41 pays it back and feeds 40.
        const std::int64_t paid = std::min(elapsed, lent_ms);
        elapsed -= paid;
        lent_ms -= paid;
        if (elapsed < planned_rest_ms && planned_rest_ms - elapsed <= rest_rounding_ms) {
            lent_ms += planned_rest_ms - elapsed;
            elapsed = planned_rest_ms;
        }
    }
    planned_rest_ms = 0;  // the rest is spent: a second feed in the same frame lends nothing
    // Under the turn notice the time is dropped, not saved up: last_frame has already moved on, so
    // turning back causes no jump.
    if (!turned_upright()) clock.advance(elapsed);
}

void game::show_frame(bool turned) {
    if (SDL_GetWindowFlags(window) & (SDL_WINDOW_MINIMIZED | SDL_WINDOW_HIDDEN)) return;
    // The draw call must stay first: the later conditions would otherwise short-circuit it, and an
    // out-of-date picture would be presented.
    if (draw->draw(*stage) || window_stale || turned != shown_turned) {
        draw->present(turned);
        window_stale = false;
        shown_turned = turned;
    }
}

bool game::frame(const SDL_Event* woke, bool held) {
    bool stalled = held;
    // An idle clock stayed behind for the whole rest: it catches up before the input, so
    // that whatever the input starts (a slide, a count of ticks) starts from now.
    const bool was_idle = clock.idle();
    if (was_idle) feed_time(held);
    SDL_Event e;
    // The wait has already taken this event off SDL's queue, so polling will not return it; it is
    // also the oldest and goes first.
    if (woke) handle(*woke, stalled);
    while (!stopped() && SDL_PollEvent(&e)) handle(e, stalled);
    if (stopped()) return false;
    // If the clock was idle, the long gap was already fed above and only the time spent on input
    // is left, so a stall seen since then must not be charged as another tick.
    feed_time(stalled && !was_idle);
    if (stopped()) return false;
    show_frame(turned_upright());
#ifndef __EMSCRIPTEN__
    // A browser lets a page start its sound only inside a gesture: there the device stays open.
    sound->rest_if_inaudible(SDL_GetTicks64());
#endif
    if (std::exchange(first_frame, false)) {
#ifdef __EMSCRIPTEN__
        web::first_frame_shown();
#endif
        if (opt.exit_after_first_frame) {
            log("First frame presented.");
            return false;
        }
    }
    // Polls without blocking. get() leaves the future invalid, so the sounds made on the worker
    // are loaded once; without a worker, one sound is made per frame until all are loaded.
    if (pending_sounds.valid() &&
        pending_sounds.wait_for(std::chrono::seconds(0)) == std::future_status::ready)
        sound->load(pending_sounds.get());
    else if (!pending_sounds.valid() && !sound->loaded())
        make_next_sound();
    return true;
}

// The number of sounds made doubles as the index of the next name, so the names must be distinct:
// a repeated one would not grow the map, and the set would never be complete.
void game::make_next_sound() {
    const auto& names = assets::sound_names();
    if (sounds_made.size() < names.size()) {
        const auto& name = names[sounds_made.size()];
        sounds_made[name] = assets::synthesize(name);
    }
    if (sounds_made.size() == names.size()) sound->load(std::exchange(sounds_made, {}));
}

int game::main_loop(Uint64 until) {
    // Time spent before the loop began is not fed to the clock.
    last_frame = SDL_GetTicks64();
    bool first = true;
    while (!stopped() && SDL_GetTicks64() < until) {
        SDL_Event e;
        // The first pass does not wait, so a frame is shown at once even with no event pending.
        bool woke = SDL_WaitEventTimeout(&e, std::exchange(first, false) ? 0 : rest_ms(until));
        if (!frame(woke ? &e : nullptr, false)) break;
    }
    return 0;
}

std::optional<std::pair<double, double>> game::page_point_of(const std::string& path) {
    auto centre = shown_item_centre(*doc, path);
    if (!centre) return std::nullopt;
    int ww = 1, wh = 1;
    SDL_GetWindowSize(window, &ww, &wh);
    const auto box = stage_fit::of(ww, wh);
    // The inverse of to_stage: with the box at x 10 and a scale of 2, stage x 100 lies at window x
    // 210.
    return std::pair{box.x + centre->first * box.scale, box.y + centre->second * box.scale};
}

bool game::stopped() const {
    return dev->exit_requested || stop_signal() != 0;
}

int game::run_script(const std::vector<script::script_line>& lines) {
    script_host host{*stage,
                     clock,
                     *doc,
                     *scripted_clock,
                     [this] { return stopped(); },
                     [this](const std::string& file) {
                         // Brings the drawing up to date first, so the file shows the stage as it
                         // is now; nothing is presented to the window.
                         draw->draw(*stage);
                         return draw->save_png(file);
                     },
                     [this](const std::string& line) { log(line); }};
    host.resize = [this](int w, int h) { SDL_SetWindowSize(window, w, h); };
    host.standing_still = [this] { return turned_upright(); };
    host.draw_frame = [this] { return draw->draw(*stage); };
    host.longest_rest_ms = longest_rest_ms;
    // Through SDL, whose own window events then reach the game as a player's would.
    host.show_window = [this](bool shown) {
        shown ? SDL_ShowWindow(window) : SDL_HideWindow(window);
        bool stalled = false;
        SDL_Event e;
        while (!stopped() && SDL_PollEvent(&e)) handle(e, stalled);
    };
    // Goes through SDL's queue, so the quit takes the same path in handle as a player's, end_game
    // included.
    host.close_window = [this] {
        SDL_Event quit{};
        quit.type = SDL_QUIT;
        SDL_PushEvent(&quit);
        bool stalled = false;
        SDL_Event e;
        while (!stopped() && SDL_PollEvent(&e)) handle(e, stalled);
    };
    if (opt.live)
        host.play_live = [this](std::int64_t ms) { main_loop(SDL_GetTicks64() + static_cast<Uint64>(ms)); };
    return script::run_script(lines, host);
}

// Follows the shell's convention for a run ended by a signal: SIGTERM, 15, gives 143.
int game::end_by_signal() {
    if (!dev->exit_requested) doc->end_game();
    return 128 + stop_signal();
}

// Blocks for up to about four seconds, trying again every 100 ms, and returns at once when no save
// is waiting. If time runs out, the progress is written to the error stream.
void game::finish_saving() {
    static constexpr Uint64 last_wait_ms = 4000, between_tries_ms = 100;
    if (!save->save_waiting()) return;
    const Uint64 until = SDL_GetTicks64() + last_wait_ms;
    while (save->save_waiting() && SDL_GetTicks64() < until) {
        SDL_Delay(between_tries_ms);
        doc->save_file.save();
    }
    if (save->save_waiting())
        std::cerr << "lane-defence: the save file is still held by another program; this progress was "
                     "not kept: "
                  << doc->save_file.progress() << '\n';
}

}  // namespace sdl
