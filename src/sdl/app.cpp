#include "sdl/app.h"

#include <SDL.h>
#include <SDL_ttf.h>
#ifdef __GLIBC__
#include <malloc.h>
#endif

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <future>
#include <iostream>
#include <optional>

#include "assets/font/picture_font.h"
#include "assets/sound/sounds.h"
#include "engine/stage_fit.h"
#include "language/texts.h"
#include "layout/layout.h"
#include "process/signals.h"
#include "script/dump.h"
#include "script/options.h"
#include "script/script.h"
#include "script/script_clock.h"
#include "sdl/game.h"
#include "sdl/game_language.h"
#include "sdl/opening_store.h"
#include "sdl/renderer_choice.h"
#include "sdl/web.h"
#include "shell/game_root.h"
#include "store/sqlite_store.h"
#include "store/store_lock.h"
#include "store/switches_file.h"

namespace sdl {

// The rooms the start puts together: the command line and script mode, the stop signals, the
// stage's fit in the window, the pictures' font, the save store.
using assets::picture_font;
using engine::stage_fit;
using process::install_signal_handlers;
using process::stop_signal;
using script::option_help;
using script::options;
using script::parse_options;
using script::parse_script;
using script::read_script_file;
using script::script_clock;
using script::script_line;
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

#ifndef __EMSCRIPTEN__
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

// The command line and the script it names, read into g. A status when the run ends here: help,
// the version, or a fault in either.
std::optional<int> read_command_line(int argc, char** argv, game& g, std::vector<script_line>& lines) {
    std::string error;
    if (!parse_options(argc, argv, g.opt, error)) {
        std::cerr << "lane-defence: " << error << '\n' << usage;
        return 2;
    }
    options& o = g.opt;
    if (o.help || o.version) {
        std::cout << (o.help ? std::string(usage) + '\n' + option_help : "lane-defence " LANE_VERSION "\n");
        return 0;
    }
    bool scripted = !o.script.empty();
    g.headless = scripted && !o.live;
    if (scripted) {
        std::string text;
        if (!read_script_file(o.script, text, error) || !parse_script(text, lines, error)) {
            std::cerr << "lane-defence: " << error << '\n';
            return 2;
        }
    }
    if (g.headless) {
        SDL_setenv("SDL_VIDEODRIVER", "dummy", 1);
        SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
        o.win_w = 800;
        o.win_h = 480;
        o.fullscreen = false;
    }
    return std::nullopt;
}

// The game's font into g.font, and the folder it is in into g.data_dir; false, said on the error
// stream, when there is none it can use.
bool find_usable_font(game& g) {
    std::vector<std::string> looked_at;
    std::string& font = g.font = find_font(g.opt, looked_at);
    g.data_dir = font.empty() ? std::string() : std::filesystem::path(font).parent_path().parent_path().string();
    if (font.empty()) {
        std::cerr << "lane-defence: the game font is missing: looked for";
        for (std::size_t i = 0; i < looked_at.size(); ++i)
            std::cerr << (i == 0 ? " " : " and ") << script::quoted(looked_at[i]);
        std::cerr << '\n';
        return false;
    }
    if (auto why = assets::font_problem(font); !why.empty()) {
        std::cerr << "lane-defence: the game font " << script::quoted(font) << " cannot be used: " << why
                  << '\n';
        return false;
    }
    return true;
}

// SDL, the window and what draws in it, which takes over the pictures drawn `ahead` and the window
// `icon` drawn meanwhile. The name of the renderer chosen goes to `chosen`. A status when one of
// them cannot be had.
std::optional<int> open_window(game& g, std::future<renderer::prepared>& ahead,
                               std::future<window_icon>& icon, std::string& chosen) {
    options& o = g.opt;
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
    g.window = SDL_CreateWindow(language::tr("Lane Defence").c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, o.win_w,
                                o.win_h, flags);
    if (!g.window) {
        std::cerr << "lane-defence: cannot open a window: " << SDL_GetError() << '\n';
        return 1;
    }
    end_if_stopped();
    SDL_SetWindowMinimumSize(g.window, 320, 192);
    if (icon.valid()) {
        auto drawn = icon.get();
        set_window_icon(g.window, drawn);
    }
    g.sdl_renderer = create_renderer(g.window, chosen);
    if (!g.sdl_renderer) {
        std::cerr << "lane-defence: cannot draw: " << SDL_GetError() << '\n';
        return 1;
    }
    g.draw = std::make_unique<renderer>(g.sdl_renderer, g.fit_density(), g.font, g.font_face);
    if (ahead.valid()) {
        while (ahead.wait_for(std::chrono::milliseconds(20)) != std::future_status::ready) end_if_stopped();
        g.draw->adopt(ahead.get());
    }
    return std::nullopt;
}

#ifndef __EMSCRIPTEN__
// The save being read on a worker while the window opens: a big save costs its reading time once,
// not on top of the window's. Its log lines wait to come in their usual place.
struct save_opening {
    std::string folder;
    bool held_elsewhere = false;
    // Why the lock could not be taken, when it was refused for another reason than a second copy:
    // this copy then only reads too, since another copy may be writing the save.
    std::string refused_why;
    bool read_only() const { return held_elsewhere || !refused_why.empty(); }
    std::shared_ptr<held_log> log;
    std::future<std::unique_ptr<platform::store>> store;
};

// The lock is taken before the save is opened, so that only the copy that holds it repairs a
// damaged file.
save_opening start_opening_save(game& g) {
    save_opening s;
    s.folder = g.opt.store_dir.empty() ? default_store_dir() : g.opt.store_dir;
    g.save_lock = std::make_unique<store_lock>(s.folder);
    s.held_elsewhere = g.save_lock->status() == store_lock::state::held_elsewhere;
    if (g.save_lock->status() == store_lock::state::refused) s.refused_why = g.save_lock->why();
    const auto access = !s.refused_why.empty() ? sqlite_store::access::read_only_unlocked
                        : s.held_elsewhere     ? sqlite_store::access::read_only
                                               : sqlite_store::access::read_write;
    s.log = std::make_shared<held_log>(*g.dev);
    s.store = std::async(std::launch::async, [folder = s.folder, access, log = s.log] {
        return std::unique_ptr<platform::store>(std::make_unique<sqlite_store>(
            folder, [log](const std::string& line) { (*log)(line); }, access));
    });
    return s;
}
#else
struct save_opening {};
#endif

// What the game gets of the device: its log, audio, the save and the switches' file, the local
// clock (the script's in script mode) and the random source.
void open_device(game& g, bool scripted, const std::string& chosen, [[maybe_unused]] save_opening& opening) {
    const options& o = g.opt;
    auto log = [dev = g.dev.get()](const std::string& line) { dev->log(line); };
    if (!g.headless) log("Renderer: " + chosen);
    g.sound = std::make_unique<mixer_audio>(log);
#ifdef __EMSCRIPTEN__
    g.save = std::make_unique<web::kept_store>(std::make_unique<sqlite_store>(web::save_folder, log));
    g.switches = std::make_unique<web::kept_switches>(std::make_unique<switches_file>(web::save_folder, log));
#else
    if (opening.held_elsewhere)
        log("Another copy of the game holds the save in " + opening.folder +
            ": this one plays without saving, for its whole run.");
    else if (!opening.refused_why.empty())
        log("The save in " + opening.folder + " cannot be locked: " + opening.refused_why +
            "; this copy plays without saving, for its whole run.");
    // A scripted run waits for the save here, so that a script meets the same game, and the same
    // log, on every run. A player's first frame does not wait for it.
    if (scripted) {
        while (opening.store.wait_for(std::chrono::milliseconds(20)) != std::future_status::ready)
            end_if_stopped();
        g.save = opening.store.get();
    } else {
        g.save = std::make_unique<opening_store>(
            std::move(opening.store),
            opening_store::access{!opening.read_only(), !opening.refused_why.empty()});
    }
    opening.log->release();
    // A copy that only reads the save leaves the switches' file alone too.
    g.switches = std::make_unique<switches_file>(opening.folder, log,
                                                 [writes = !opening.read_only()] { return writes; });
#endif
    if (scripted) {
        auto c = std::make_unique<script_clock>([gp = &g] { return gp->clock.now(); });
        g.scripted_clock = c.get();
        g.local = std::move(c);
    } else {
        g.local = std::make_unique<system_clock>();
    }
    g.rng = std::make_unique<seeded_random>(o.seeded ? o.seed : std::random_device{}());
    g.dev->languages_here = [&g] { return languages_at(g.data_dir); };
    g.dev->speak = [&g](const std::string& code) { return g.speak(code); };
    g.services = std::make_unique<platform::services>(
        platform::services{*g.sound, *g.save, *g.dev, *g.local, *g.rng, g.switches.get()});
}

int start(int argc, char** argv, const shell::screen_makers& screens) {
    install_signal_handlers();
#ifdef __GLIBC__
    // Pictures are big blocks: each is mapped on its own and goes back to the system when it is
    // let go of, instead of staying in the heap for good once the heap has grown around it.
    mallopt(M_MMAP_THRESHOLD, 128 * 1024);
#endif
    auto g = std::make_unique<game>();
    std::vector<script_line> lines;
    if (auto status = read_command_line(argc, argv, *g, lines)) return *status;
    options& o = g->opt;
    const bool scripted = !o.script.empty();
    end_if_stopped();
    if (!find_usable_font(*g)) return 2;

    std::future<window_icon> icon;
#ifndef __EMSCRIPTEN__
    auto sounds = std::async(std::launch::async, synthesise_all);
    icon = std::async(std::launch::async, draw_window_icon);
#endif
    g->dev = std::make_unique<system_device>(!scripted);
#ifndef __EMSCRIPTEN__
    save_opening opening = start_opening_save(*g);
#else
    save_opening opening;
#endif
    // The language first: the pictures drawn from here on carry its words, in its font.
#ifdef __EMSCRIPTEN__
    const std::string spoken = g->starting_language(scripted, web::save_folder);
#else
    const std::string spoken = g->starting_language(scripted, opening.folder);
    if (spoken != "en") g->speak(spoken);
#endif
    // The words in pictures are drawn in the game's own font, from here on.
    g->words = std::make_unique<picture_font>(g->font, g->font_face);
    // Opening the window takes a while; the first screen's pictures are drawn meanwhile, for the
    // density the window's size asks for (a window that comes out otherwise draws its own). In a
    // browser there is no worker to draw them: the first frame does.
    std::future<renderer::prepared> ahead;
#ifndef __EMSCRIPTEN__
    if (!g->headless && !o.fullscreen)
        ahead = std::async(std::launch::async, renderer::prepare, first_screen_pictures(),
                           stage_fit::density(o.win_w, o.win_h));
#endif

    end_if_stopped();
    std::string chosen;
    if (auto status = open_window(*g, ahead, icon, chosen)) return *status;
    end_if_stopped();
    open_device(*g, scripted, chosen, opening);
#ifndef __EMSCRIPTEN__
    if (scripted) {
        while (sounds.wait_for(std::chrono::milliseconds(20)) != std::future_status::ready) end_if_stopped();
        g->sound->load(sounds.get());
    } else
        g->pending_sounds = std::move(sounds);
#endif

    g->clock.on_tick_while([st = g->stage.get()] { st->advance_animations(); },
                           [st = g->stage.get()] { return st->animating(); });
    shell::game_root::settings config;
    if (!o.rating_url.empty()) config.rating_url = o.rating_url;
    g->doc = std::make_unique<shell::game_root>(*g->services, g->clock, g->stage, screens, config);
    g->doc->start();
#ifdef __EMSCRIPTEN__
    std::shared_ptr<game> running = std::move(g);
    // A browser fetches another language's files first: the game starts in English and speaks
    // the language once they are in.
    if (spoken != "en") running->doc->switch_language(spoken, nullptr, false);
    web::expose({[running] { return script::dump_game(*running->doc); },
                 [running](const std::string& path) { return running->page_point_of(path); }});
    running->last_frame = SDL_GetTicks64();
    web::run_frames({[running](bool held) { return running->frame(nullptr, held); },
                     // Sounds are still being made one a frame: no rest until they are all there.
                     [running] { return running->sound->loaded() ? running->rest_ms(UINT64_MAX) : 0; },
                     [running] { running->doc->save_before_end(); }});
    return 0;
#else
    end_if_stopped();
    int status = scripted ? g->run_script(lines) : g->main_loop();
    if (!stop_signal()) {
        g->finish_saving();
        return status;
    }
    // Saved what a key would save; the sounds still being made are not waited for.
    status = g->end_by_signal();
    g->finish_saving();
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
