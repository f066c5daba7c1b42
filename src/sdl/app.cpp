#include "sdl/app.h"

#include <SDL.h>
#include <SDL_ttf.h>
#ifdef __GLIBC__
#include <malloc.h>
#endif

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <future>
#include <iostream>
#include <optional>
#include <utility>

#include "assets/picture_font.h"
#include "assets/sounds.h"
#include "engine/scheduler.h"
#include "engine/stage.h"
#include "engine/stage_fit.h"
#include "layout/layout.h"
#include "process/signals.h"
#include "script/dump.h"
#include "script/options.h"
#include "script/script.h"
#include "script/script_clock.h"
#include "script/script_runner.h"
#include "sdl/mixer_audio.h"
#include "sdl/renderer.h"
#include "sdl/renderer_choice.h"
#include "sdl/system_device.h"
#include "sdl/web.h"
#include "shell/document_class.h"
#include "store/sqlite_store.h"
#include "store/store_lock.h"
#include "store/switches_file.h"

namespace sdl {

// The rooms the window puts together: the command line and script mode, the stop signals, the
// stage's fit in the window, the pictures' font.
using assets::picture_font;
using engine::stage_fit;
using engine::upright;
using process::install_signal_handlers;
using process::stop_signal;
using script::option_help;
using script::options;
using script::parse_options;
using script::parse_script;
using script::read_script_file;
using script::run_script;
using script::script_clock;
using script::script_host;
using script::script_line;
using script::shown_item_centre;
using script::usage;
using store::sqlite_store;
using store::store_lock;
using store::switches_file;

namespace {

// The game's font, or empty; `looked_at` lists where it was looked for.
std::string find_font(const options& o, std::vector<std::string>& looked_at) {
    namespace fs = std::filesystem;
    std::vector<fs::path> dirs;
    if (!o.data_dir.empty())
        dirs.push_back(o.data_dir);
    else if (char* base = SDL_GetBasePath()) {
        // Installed, the data are where the install put them, found from the binary's folder so
        // any prefix works; in a build tree, in data/ next to the binary.
        const fs::path binary_dir = base;
        SDL_free(base);
        dirs.push_back(binary_dir / LANE_DATA_FROM_BINARY);
        dirs.push_back(binary_dir / "data");
    }
    for (auto& d : dirs) {
        auto f = d / "fonts" / "DejaVuSans-Bold.ttf";
        looked_at.push_back(f.string());
        std::error_code ec;
        if (fs::is_regular_file(f, ec)) return f.string();
    }
    return {};
}

// A browser tab can lose focus to its own address bar; what counts there is whether it is shown.
#ifdef __EMSCRIPTEN__
constexpr Uint8 focus_lost_event = SDL_WINDOWEVENT_HIDDEN, focus_gained_event = SDL_WINDOWEVENT_SHOWN;
#else
constexpr Uint8 focus_lost_event = SDL_WINDOWEVENT_FOCUS_LOST,
                focus_gained_event = SDL_WINDOWEVENT_FOCUS_GAINED;

std::string default_store_dir() {
    std::string dir;
    if (char* pref = SDL_GetPrefPath("FiveLanes", "LaneDefence")) {
        dir = pref;
        SDL_free(pref);
    }
    return dir.empty() ? "." : dir;
}

std::map<std::string, assets::pcm_sound> synthesise_all() {
    std::map<std::string, assets::pcm_sound> out;
    for (auto& name : assets::sound_names()) out[name] = assets::synthesize(name);
    return out;
}
#endif

// Everything that lives while the game runs.
struct game {
    options opt;
    SDL_Window* window = nullptr;
    SDL_Renderer* sdl_renderer = nullptr;
    std::unique_ptr<picture_font> words;
    std::unique_ptr<renderer> draw;
    std::string font;
    bool headless = false;
    bool window_stale = true;   // the window lost its picture (exposed, resized): present again
    bool shown_turned = false;  // the last presented frame showed the notice to turn the window
    std::unique_ptr<mixer_audio> sound;
    std::unique_ptr<store_lock> save_lock;
    std::unique_ptr<platform::store> save;
    std::unique_ptr<platform::switches_file> switches;
    std::unique_ptr<system_device> dev;
    std::unique_ptr<platform::local_clock> local;
    script_clock* scripted_clock = nullptr;
    std::unique_ptr<seeded_random> rng;
    std::unique_ptr<platform::services> services;
    engine::scheduler clock;
    std::shared_ptr<engine::stage> stage = engine::stage::create();
    std::unique_ptr<documentClass> doc;
    std::future<std::map<std::string, assets::pcm_sound>> pending_sounds;
    // Without threads (in a browser) the sounds are made one a frame, from the first frame on.
    std::map<std::string, assets::pcm_sound> sounds_made;
    Uint64 last_frame = 0;
    bool first_frame = true;
    static constexpr std::int64_t longest_rest_ms = 1000, late_frame_ms = 250;
    std::int64_t planned_rest_ms = 0;  // how long the loop meant to rest before this frame

    ~game() {
        doc.reset();
        draw.reset();
        sound.reset();
        if (sdl_renderer) SDL_DestroyRenderer(sdl_renderer);
        if (window) SDL_DestroyWindow(window);
        TTF_Quit();
        SDL_Quit();
    }

    void log(const std::string& line) { std::cerr << line << std::endl; }

    // Window position to stage position, through the letterbox of the window's size now. A point
    // in the room around the stage reaches no item (units walking in from off the stage, a panel
    // sliding up from below it): it goes where nothing stands, and is only a tap on the window.
    void to_stage(double wx, double wy, double& sx, double& sy) {
        int ww = 1, wh = 1;
        SDL_GetWindowSize(window, &ww, &wh);
        stage_fit::of(ww, wh).to_stage(wx, wy, sx, sy);
        if (sx < 0 || sy < 0 || sx >= renderer::stage_w || sy >= renderer::stage_h) sx = sy = nowhere;
    }
    static constexpr double nowhere = -1e6;

    // While the window stands upright the notice to turn it covers the stage: input goes nowhere
    // and virtual time stands still, as when the game is in the background.
    bool turned_upright() const {
        int ww = 1, wh = 1;
        SDL_GetWindowSize(window, &ww, &wh);
        return upright(ww, wh);
    }

    static bool is_input(Uint32 type) {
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

    void handle(const SDL_Event& e, bool& stalled) {
        double x, y;
        int ww = 1, wh = 1;
        if (is_input(e.type) && turned_upright()) {
            // A press begun before the turn is dropped, so nothing stays held under the notice.
            stage->cancel_press();
            return;
        }
        switch (e.type) {
            case SDL_QUIT:
                dev->exit_requested = true;
                break;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP:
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
                to_stage(e.tfinger.x * ww, e.tfinger.y * wh, x, y);
                if (e.type == SDL_FINGERDOWN)
                    stage->pointer_down(x, y);
                else if (e.type == SDL_FINGERUP)
                    stage->pointer_up(x, y);
                else
                    stage->pointer_move(x, y);
                break;
            case SDL_KEYDOWN:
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

    // Stage pixels per unit that fit the window's drawable size.
    double fit_density() const {
        if (headless) return 1;
        int pw = 0, ph = 0;
        SDL_GetRendererOutputSize(sdl_renderer, &pw, &ph);
        return stage_fit::density(pw, ph);
    }

    void window_changed(Uint8 what) {
        switch (what) {
            case SDL_WINDOWEVENT_SIZE_CHANGED:
            case SDL_WINDOWEVENT_DISPLAY_CHANGED:
                // Another size or another screen's density: pictures are made again at the
                // pixel size they are now drawn at.
                if (double d = fit_density(); d != draw->scale()) {
                    draw.reset();
                    draw = std::make_unique<renderer>(sdl_renderer, d, font);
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

    // How long the loop may sleep: until the scheduler next has something due, a timer or a
    // display tick someone wants, since nothing else changes the stage without input, and input
    // wakes it.
    int rest_ms(Uint64 until) {
        // Behind the turn notice nothing is due: only input (a resize) wakes the game.
        std::int64_t rest = turned_upright() ? longest_rest_ms : clock.next_due() - clock.now();
        if (until != UINT64_MAX)
            rest = std::min<std::int64_t>(rest, static_cast<std::int64_t>(until - SDL_GetTicks64()));
        planned_rest_ms = std::clamp<std::int64_t>(rest, 0, longest_rest_ms);
        return static_cast<int>(planned_rest_ms);
    }

    // Gives the scheduler the real time since it last had some. A frame that comes much later than
    // the loop meant to rest (background, a dragged window, a breakpoint), or after a stall, carries
    // on from here with one tick instead of fast-forwarding the battle.
    void feed_time(bool stalled) {
        Uint64 now = SDL_GetTicks64();
        auto elapsed = static_cast<std::int64_t>(now - last_frame);
        last_frame = now;
        if (stalled || elapsed > planned_rest_ms + late_frame_ms)
            elapsed = 1000 / engine::scheduler::ticks_per_second;
        if (!turned_upright()) clock.advance(elapsed);
    }

    // Draws what changed on the stage, and presents when the picture changed or the window
    // needs it again. Nothing at all when nothing visible changed.
    void show_frame(bool turned) {
        if (SDL_GetWindowFlags(window) & (SDL_WINDOW_MINIMIZED | SDL_WINDOW_HIDDEN)) return;
        if (draw->draw(*stage) || window_stale || turned != shown_turned) {
            draw->present(turned);
            window_stale = false;
            shown_turned = turned;
        }
    }

    // One frame: the event that woke the loop (if any) and those waiting behind it, the time since
    // the last frame, and a drawing of what changed. `held` says the device kept the game waiting
    // since the last frame. False once the game has asked to end.
    bool frame(const SDL_Event* woke, bool held) {
        bool stalled = held;
        // An idle clock stayed behind for the whole rest: it catches up before the input, so
        // that whatever the input starts (a slide, a count of ticks) starts from now.
        const bool was_idle = clock.idle();
        if (was_idle) feed_time(held);
        SDL_Event e;
        if (woke) handle(*woke, stalled);
        while (!stopped() && SDL_PollEvent(&e)) handle(e, stalled);
        if (stopped()) return false;
        feed_time(stalled && !was_idle);
        if (stopped()) return false;
        show_frame(turned_upright());
#ifndef __EMSCRIPTEN__
        // A browser lets a page start its sound only inside a gesture: there the device stays open.
        sound->rest_if_inaudible();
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
        if (pending_sounds.valid() &&
            pending_sounds.wait_for(std::chrono::seconds(0)) == std::future_status::ready)
            sound->load(pending_sounds.get());
        else if (!pending_sounds.valid() && !sound->loaded())
            make_next_sound();
        return true;
    }

    void make_next_sound() {
        const auto& names = assets::sound_names();
        if (sounds_made.size() < names.size()) {
            const auto& name = names[sounds_made.size()];
            sounds_made[name] = assets::synthesize(name);
        }
        if (sounds_made.size() == names.size()) sound->load(std::exchange(sounds_made, {}));
    }

    // Runs the game in its window until it exits or, for a live script, until `until` (SDL ticks).
    int main_loop(Uint64 until = UINT64_MAX) {
        last_frame = SDL_GetTicks64();
        bool first = true;
        while (!stopped() && SDL_GetTicks64() < until) {
            SDL_Event e;
            bool woke = SDL_WaitEventTimeout(&e, std::exchange(first, false) ? 0 : rest_ms(until));
            if (!frame(woke ? &e : nullptr, false)) break;
        }
        return 0;
    }

    // Where on the page (in window coordinates) the middle of a shown item is.
    std::optional<std::pair<double, double>> page_point_of(const std::string& path) {
        auto centre = shown_item_centre(*doc, path);
        if (!centre) return std::nullopt;
        int ww = 1, wh = 1;
        SDL_GetWindowSize(window, &ww, &wh);
        const auto box = stage_fit::of(ww, wh);
        return std::pair{box.x + centre->first * box.scale, box.y + centre->second * box.scale};
    }

    bool stopped() const {
        return dev->exit_requested || stop_signal() != 0;
    }

    int run_script(const std::vector<script_line>& lines) {
        script_host host{*stage,
                         clock,
                         *doc,
                         *scripted_clock,
                         [this] { return stopped(); },
                         [this](const std::string& file) {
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
        if (opt.live)
            host.play_live = [this](std::int64_t ms) {
                main_loop(SDL_GetTicks64() + static_cast<Uint64>(ms));
            };
        return script::run_script(lines, host);
    }

    // A stop signal ends the game as a key press on the shown screen would: the menus that save
    // on a key save first, a battle leaves its progress unsaved as a key leaves it there.
    int end_by_signal() {
        if (!dev->exit_requested) stage->key_down(engine::key::other);
        return 128 + stop_signal();
    }
};

#ifndef __EMSCRIPTEN__
// What the first frame shows: the main menu under the sponsor pages of the first start; drawn
// ahead on a worker where there are threads.
std::vector<renderer::variant_key_owned> first_screen_pictures() {
    std::vector<renderer::variant_key_owned> out;
    std::function<void(const layout::node&)> walk = [&](const layout::node& n) {
        renderer::variant_key_owned key{std::string(n.art), 1};
        if (!n.art.empty() && std::find(out.begin(), out.end(), key) == out.end()) out.push_back(key);
        for (const auto& c : n.children) walk(c);
    };
    for (const char* cls : {"main_menu", "sponsor_mc"})
        if (const auto* n = layout::of_class(cls)) walk(*n);
    return out;
}
#endif

// A stop signal during start-up ends the run at once: there is nothing to save yet, and the
// workers still drawing pictures or making sounds are not waited for.
void end_if_stopped() {
    if (int sig = stop_signal()) {
        std::cerr.flush();
        std::_Exit(128 + sig);
    }
}

int start(int argc, char** argv, const shell::screen_makers& screens) {
    install_signal_handlers();
#ifdef __GLIBC__
    // Pictures are big blocks: each is mapped on its own and goes back to the system when it is
    // let go of, instead of staying in the heap for good once the heap has grown around it.
    mallopt(M_MMAP_THRESHOLD, 128 * 1024);
#endif
    auto g = std::make_unique<game>();
    std::string error;
    if (!parse_options(argc, argv, g->opt, error)) {
        std::cerr << "lane-defence: " << error << '\n' << usage;
        return 2;
    }
    options& o = g->opt;
    if (o.help || o.version) {
        std::cout << (o.help ? std::string(usage) + '\n' + option_help : "lane-defence " LANE_VERSION "\n");
        return 0;
    }
    bool scripted = !o.script.empty();
    bool headless = g->headless = scripted && !o.live;
    std::vector<script_line> lines;
    if (scripted) {
        std::string text;
        if (!read_script_file(o.script, text, error) || !parse_script(text, lines, error)) {
            std::cerr << "lane-defence: " << error << '\n';
            return 2;
        }
    }
    if (headless) {
        SDL_setenv("SDL_VIDEODRIVER", "dummy", 1);
        SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
        o.win_w = 800;
        o.win_h = 480;
        o.fullscreen = false;
    }
    end_if_stopped();
    std::vector<std::string> looked_at;
    std::string& font = g->font = find_font(o, looked_at);
    if (font.empty()) {
        std::cerr << "lane-defence: the game font is missing: looked for";
        for (std::size_t i = 0; i < looked_at.size(); ++i)
            std::cerr << (i == 0 ? " " : " and ") << script::quoted(looked_at[i]);
        std::cerr << '\n';
        return 2;
    }
    if (auto why = assets::font_problem(font); !why.empty()) {
        std::cerr << "lane-defence: the game font " << script::quoted(font) << " cannot be used: " << why
                  << '\n';
        return 2;
    }

#ifndef __EMSCRIPTEN__
    auto sounds = std::async(std::launch::async, synthesise_all);
#endif
    // The words in pictures are drawn in the game's own font, from here on.
    g->words = std::make_unique<picture_font>(font);
    // Opening the window takes a while; the first screen's pictures are drawn meanwhile, for the
    // density the window's size asks for (a window that comes out otherwise draws its own). In a
    // browser there is no worker to draw them: the first frame does.
    std::future<renderer::prepared> ahead;
#ifndef __EMSCRIPTEN__
    if (!headless && !o.fullscreen)
        ahead = std::async(std::launch::async, renderer::prepare, first_screen_pictures(),
                           stage_fit::density(o.win_w, o.win_h));
#endif

    end_if_stopped();
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0 || TTF_Init() != 0) {
        std::cerr << "lane-defence: cannot start SDL: " << SDL_GetError() << '\n';
        return 1;
    }
    // Full screen is a window the size of the desktop: without a window manager to grow it (or
    // before one does), a window of the asked size would hang off the screen's edges.
    SDL_DisplayMode desktop;
    if (o.fullscreen && SDL_GetDesktopDisplayMode(0, &desktop) == 0) {
        o.win_w = desktop.w;
        o.win_h = desktop.h;
    }
    Uint32 flags =
        SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | (o.fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    g->window = SDL_CreateWindow("Lane Defence", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, o.win_w,
                                 o.win_h, flags);
    if (!g->window) {
        std::cerr << "lane-defence: cannot open a window: " << SDL_GetError() << '\n';
        return 1;
    }
    end_if_stopped();
    SDL_SetWindowMinimumSize(g->window, 320, 192);
#ifndef __EMSCRIPTEN__
    set_window_icon(g->window);
#endif
    std::string chosen;
    g->sdl_renderer = create_renderer(g->window, chosen);
    if (!g->sdl_renderer) {
        std::cerr << "lane-defence: cannot draw: " << SDL_GetError() << '\n';
        return 1;
    }
    g->draw = std::make_unique<renderer>(g->sdl_renderer, g->fit_density(), font);
    if (ahead.valid()) {
        while (ahead.wait_for(std::chrono::milliseconds(20)) != std::future_status::ready) end_if_stopped();
        g->draw->adopt(ahead.get());
    }
    end_if_stopped();

    g->dev = std::make_unique<system_device>(!scripted);
    auto log = [dev = g->dev.get()](const std::string& line) { dev->log(line); };
    if (!headless) log("Renderer: " + chosen);
    g->sound = std::make_unique<mixer_audio>(log);
#ifdef __EMSCRIPTEN__
    g->save = std::make_unique<web::kept_store>(std::make_unique<sqlite_store>(web::save_folder, log));
    g->switches =
        std::make_unique<web::kept_switches>(std::make_unique<switches_file>(web::save_folder, log));
#else
    const std::string store_dir = o.store_dir.empty() ? default_store_dir() : o.store_dir;
    // Taken before the save is opened, so that only the copy that holds it repairs a damaged file.
    g->save_lock = std::make_unique<store_lock>(store_dir);
    auto access = sqlite_store::access::read_write;
    if (g->save_lock->status() == store_lock::state::held_elsewhere) {
        access = sqlite_store::access::read_only;
        log("Another copy of the game holds the save in " + store_dir +
            ": this one plays without saving, for its whole run.");
    }
    g->save = std::make_unique<sqlite_store>(store_dir, log, access);
    // A copy that only reads the save leaves the switches' file alone too.
    g->switches = std::make_unique<switches_file>(
        store_dir, log, [writes = access == sqlite_store::access::read_write] { return writes; });
#endif
    if (scripted) {
        auto c = std::make_unique<script_clock>([gp = g.get()] { return gp->clock.now(); });
        g->scripted_clock = c.get();
        g->local = std::move(c);
    } else {
        g->local = std::make_unique<system_clock>();
    }
    g->rng = std::make_unique<seeded_random>(o.seeded ? o.seed : std::random_device{}());
    g->services = std::make_unique<platform::services>(
        platform::services{*g->sound, *g->save, *g->dev, *g->local, *g->rng, g->switches.get()});
#ifndef __EMSCRIPTEN__
    if (scripted) {
        while (sounds.wait_for(std::chrono::milliseconds(20)) != std::future_status::ready) end_if_stopped();
        g->sound->load(sounds.get());
    } else
        g->pending_sounds = std::move(sounds);
#endif

    g->clock.on_tick_while([st = g->stage.get()] { st->advance_animations(); },
                           [st = g->stage.get()] { return st->animating(); });
    documentClass::settings config;
    if (!o.rating_url.empty()) config.rating_url = o.rating_url;
    g->doc = std::make_unique<documentClass>(*g->services, g->clock, g->stage, screens, config);
    g->doc->start();
#ifdef __EMSCRIPTEN__
    std::shared_ptr<game> running = std::move(g);
    web::expose({[running] { return script::dump_game(*running->doc); },
                 [running](const std::string& path) { return running->page_point_of(path); }});
    running->last_frame = SDL_GetTicks64();
    web::run_frames({[running](bool held) { return running->frame(nullptr, held); },
                     // Sounds are still being made one a frame: no rest until they are all there.
                     [running] { return running->sound->loaded() ? running->rest_ms(UINT64_MAX) : 0; }});
    return 0;
#else
    end_if_stopped();
    int status = scripted ? g->run_script(lines) : g->main_loop();
    if (!stop_signal()) return status;
    // Saved what a key would save; the sounds still being made are not waited for.
    status = g->end_by_signal();
    std::cerr.flush();
    std::_Exit(status);
#endif
}

}  // namespace

int run(int argc, char** argv, const shell::screen_makers& screens) {
#ifdef __EMSCRIPTEN__
    // The save folder is read in from the browser's storage before anything else starts.
    web::load_saves([argc, argv, screens] { start(argc, argv, screens); });
    return 0;
#else
    try {
        return start(argc, argv, screens);
    } catch (const std::exception& e) {
        std::cerr << "lane-defence: stopped by an internal error: " << e.what() << '\n';
        return 1;
    }
#endif
}

}  // namespace sdl
