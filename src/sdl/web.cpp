#ifdef __EMSCRIPTEN__
#include "sdl/web.h"

#include <SDL.h>
#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <utility>
#include <vector>

#include "language/texts.h"

// The page (web/index.html) provides window.lanePage with notice(text), firstFrame() and ended();
// every call below also works on a page without it.

// clang-format off
// In web_storage.cpp.
extern "C" void js_load_saves(const char* folder, const char* no_storage_words, const char* other_tab_words);
extern "C" void js_keep_storage(const char* may_clear_words, const char* iphone_words);
extern "C" int js_has_save(const char* folder);

EM_JS(void, js_write_back, (), {
    var answered = false;
    var answer = function(outcome) {
        if (answered) return;
        answered = true;
        _lane_saves_written(outcome);
    };
    // IDBFS loses some of IndexedDB's errors on the way and then never calls back: a write that has
    // not answered in ten seconds has failed.
    var give_up = setTimeout(function() { answer(1); }, 10000);
    FS.syncfs(false, function(error) {
        clearTimeout(give_up);
        answer(!error ? 0 : error.name === "QuotaExceededError" ? 2 : 1);
    });
});

EM_JS(void, js_notice, (const char* text), {
    var line = UTF8ToString(text);
    if (window.lanePage) lanePage.notice(line); else console.warn(line);
});

EM_JS(void, js_page_event, (const char* what), {
    var name = UTF8ToString(what);
    if (window.lanePage && lanePage[name]) lanePage[name]();
});

EM_JS(void, js_open_in_new_tab, (const char* address), {
    // noopener: the page opened gets no handle on this one.
    window.open(UTF8ToString(address), "_blank", "noopener");
});

EM_JS(void, js_keep_awake, (), {
    if (!navigator.wakeLock || Module.laneWakeLock) return;
    Module.laneWakeLock = true;
    var ask = function() {
        if (document.visibilityState === "visible") navigator.wakeLock.request("screen").catch(function() {});
    };
    document.addEventListener("visibilitychange", ask);
    ask();
});

EM_JS(void, js_watch_page, (), {
    // Browsers keep audio locked until the player does something; SDL's own unlock listens for
    // touchstart, which does not count in every browser.
    var unlock = function() {
        var audio = Module.SDL2 && Module.SDL2.audioContext;
        if (audio && audio.state === "suspended") audio.resume();
    };
    ["touchend", "pointerup", "mousedown", "keydown"].forEach(function(type) {
        document.addEventListener(type, unlock, true);
    });
    // A phone's back gesture walks back through the history. Entries of our own stand ahead of the
    // page's, each one the game; going back onto an earlier one is the back key. Browsers skip
    // entries a page adds while the player does nothing (Chromium does, for the back gesture), so
    // a touch or a key fills them up to three, and each back gesture puts one back at once: back
    // gestures in a row, with no touch between, stay in the game. Leaving is the menus' exit.
    var ahead = 3;
    var depth = function() { return (history.state && history.state.lane) | 0; };
    var at = depth();
    var fill = function() {
        for (var d = depth(); d < ahead; d++) history.pushState({ lane: d + 1 }, "");
        at = depth();
    };
    ["pointerup", "touchend", "keydown"].forEach(function(type) { window.addEventListener(type, fill, true); });
    window.addEventListener("popstate", function() {
        var now = depth();
        var back = now < at;
        at = now;
        if (!back) return;  // forward again, onto an entry of ours
        _lane_back_gesture();
        history.pushState({ lane: now + 1 }, "");
        at = depth();
    });
});

EM_JS(void, js_expose, (), {
    Module.lane = {
        dump: function() { return JSON.parse(UTF8ToString(_lane_dump())); },
        find: function(path) {
            var text = ccall("lane_find", "string", ["string"], [path]);
            return text ? JSON.parse(text) : null;
        },
        // Frames run since the last call, and the main-thread milliseconds they took.
        frames: function() { return JSON.parse(UTF8ToString(_lane_frames())); }
    };
});
// clang-format on

namespace {

void keep_storage() {
    js_keep_storage(language::tr("This browser may clear the game's progress when it needs space.").c_str(),
                    language::tr("On an iPhone, the game added to the home screen keeps a save of its own, apart "
                                 "from the browser's.")
                        .c_str());
}

}  // namespace

namespace sdl::web {

namespace {

// Writing the save folder back to the browser: one write at a time, another one after it when a
// commit came in between.
struct save_state {
    std::function<void()> loaded;
    bool writable = false;
    bool writing = false;
    bool again = false;
    bool unwritten = false;  // the last write failed; tried again with the next commit or on hiding
    bool failure_said = false;
    double started_ms = 0;
};
save_state saves;

// The game waits for a write for this long at most, then goes on; the write still finishes.
constexpr double longest_hold_ms = 3000;

void write_back() {
    if (!saves.writable) return;
    if (saves.writing) {
        saves.again = true;
        return;
    }
    saves.writing = true;
    saves.started_ms = emscripten_get_now();
    js_write_back();
}

bool holding() {
    return saves.writing && emscripten_get_now() - saves.started_ms < longest_hold_ms;
}

struct page_probe_state {
    page_probe probe;
    std::string answer;
} probes;

struct loop_state {
    frame_hooks hooks;
    bool running = false;
    bool in_frame = false;
    bool display_frame_asked = false;
    long timer = 0;
    double timer_due_ms = 0;
    bool held = false;  // a write kept the game waiting since its last frame
    bool ending = false;
    // The time each frame took since the page last asked (tests read them: see lane_frames).
    std::vector<double> frame_ms;
};
loop_state loop;

void ask_for_frame(std::int64_t in_ms);

void let_go_of_game(void*) {
    loop.hooks = {};
    probes.probe = {};
    js_page_event("ended");
}

// The game may have ended inside one of SDL's own event handlers: it is let go of just after.
void end_game() {
    loop.ending = false;
    emscripten_set_timeout(let_go_of_game, 0, nullptr);
}

void run_frame() {
    if (!loop.running || loop.in_frame) return;
    if (holding()) {
        // Resumed when the write is done, or when the game has waited long enough.
        loop.held = true;
        double waited_ms = emscripten_get_now() - saves.started_ms;
        ask_for_frame(static_cast<std::int64_t>(longest_hold_ms - waited_ms) + 1);
        return;
    }
    loop.in_frame = true;
    double started = emscripten_get_now();
    bool going = loop.hooks.frame(std::exchange(loop.held, false));
    // A page that never asks keeps a few minutes' worth at most.
    if (loop.frame_ms.size() >= 8192) loop.frame_ms.clear();
    loop.frame_ms.push_back(emscripten_get_now() - started);
    loop.in_frame = false;
    if (!going) {
        loop.running = false;
        if (saves.writing)
            loop.ending = true;  // once the write is done
        else
            end_game();
        return;
    }
    ask_for_frame(loop.hooks.rest_ms());
}

EM_BOOL on_display_frame(double, void*) {
    loop.display_frame_asked = false;
    run_frame();
    return EM_FALSE;
}

// A rest's end runs its frame straight from the timer: what falls due after a long rest (a
// clock's second) changes little or nothing, and a still screen asks for no display frames.
void on_timer(void*) {
    loop.timer = 0;
    run_frame();
}

// A display frame is asked for when something is due within a few frames; a longer rest sleeps on
// a timer, so a resting game costs the page nothing.
constexpr std::int64_t display_frames_within_ms = 50;

void ask_for_frame(std::int64_t in_ms) {
    if (!loop.running || loop.display_frame_asked) return;
    if (in_ms <= display_frames_within_ms) {
        if (loop.timer) emscripten_clear_timeout(loop.timer);
        loop.timer = 0;
        loop.display_frame_asked = true;
        emscripten_request_animation_frame(on_display_frame, nullptr);
        return;
    }
    double due = emscripten_get_now() + static_cast<double>(in_ms);
    if (loop.timer && loop.timer_due_ms <= due) return;
    if (loop.timer) emscripten_clear_timeout(loop.timer);
    loop.timer_due_ms = due;
    loop.timer = emscripten_set_timeout(on_timer, static_cast<double>(in_ms), nullptr);
}

bool is_gesture(const SDL_Event& e) {
    switch (e.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
        case SDL_FINGERDOWN:
        case SDL_FINGERUP:
        case SDL_KEYDOWN:
            return true;
        default:
            return false;
    }
}

// The page hidden or unloaded may never come back: the game saves as a closed window does, and
// the save is written back at once.
void leave() {
    if (loop.hooks.leaving) loop.hooks.leaving();
    if (saves.unwritten) write_back();
}

// A hidden page gets no display frames: the game is told it is hidden by a frame run on a timer,
// so that it has done what it does on leaving (music off, a battle paused) before it is shown again.
void on_hidden_timer(void*) {
    if (!loop.running) return;
    if (holding()) {
        double waited_ms = emscripten_get_now() - saves.started_ms;
        emscripten_set_timeout(on_hidden_timer, longest_hold_ms - waited_ms + 1, nullptr);
        return;
    }
    run_frame();
    leave();
}

// Every event SDL receives from the page passes here first, inside the page's own handler. A tap
// or a key runs a frame at once, so that what it does (a page opened, sound unlocked) is still the
// player's doing to the browser; the page hidden (SDL's window hidden, which is what a desktop
// window minimised or hidden away sends too) runs one soon; anything else wakes the loop for the
// next display frame.
int on_event(void*, SDL_Event* e) {
    const bool hidden = e->type == SDL_WINDOWEVENT && e->window.event == SDL_WINDOWEVENT_HIDDEN;
    if (hidden && loop.running && !loop.in_frame && !holding()) {
        // Inside the page's own handler, since an unloading page runs no later timer: the game
        // sees the page hidden (music off, a battle paused), then saves as a closed window does.
        SDL_PeepEvents(e, 1, SDL_ADDEVENT, 0, 0);
        run_frame();
        leave();
        return 0;
    }
    if (hidden && saves.unwritten) write_back();
    // SDL marks the end of each poll with an event of its own: that is no news, and waking for it
    // would ask for a display frame after every frame.
    if (!loop.running || e->type == SDL_POLLSENTINEL) return 1;
    if (hidden) {
        emscripten_set_timeout(on_hidden_timer, 0, nullptr);
        return 1;
    }
    if (is_gesture(*e) && !loop.in_frame && !holding()) {
        SDL_PeepEvents(e, 1, SDL_ADDEVENT, 0, 0);
        run_frame();
        return 0;
    }
    ask_for_frame(0);
    return 1;
}

}  // namespace

void load_saves(std::function<void()> then) {
    saves.loaded = std::move(then);
    js_load_saves(save_folder, language::tr("This browser keeps no storage for the game: progress will not be kept.").c_str(),
                  language::tr("The game is open in another tab: progress made here will not be kept.").c_str());
}

bool kept_store::commit() {
    bool written = inner_->commit();
    write_back();
    return written;
}

void kept_store::clear() {
    inner_->clear();
    write_back();
}

void kept_switches::save_settings(const platform::settings& s) {
    inner_->save_settings(s);
    write_back();
}

void run_frames(frame_hooks hooks) {
    loop.hooks = std::move(hooks);
    loop.running = true;
    js_watch_page();
    SDL_SetEventFilter(on_event, nullptr);
    ask_for_frame(0);
}

void expose(page_probe probe) {
    probes.probe = std::move(probe);
    js_expose();
}

void first_frame_shown() {
    js_page_event("firstFrame");
}

std::vector<std::string> browser_language_tags() {
    const std::string all =
        emscripten_run_script_string("(navigator.languages || [navigator.language || '']).join(',')");
    std::vector<std::string> tags;
    for (std::size_t at = 0; at < all.size();) {
        const std::size_t end = std::min(all.find(',', at), all.size());
        if (end > at) tags.push_back(all.substr(at, end - at));
        at = end + 1;
    }
    return tags;
}

void open_in_new_tab(const std::string& address) {
    js_open_in_new_tab(address.c_str());
}

void keep_awake() {
    js_keep_awake();
}

}  // namespace sdl::web

using namespace sdl::web;

extern "C" {

EMSCRIPTEN_KEEPALIVE void lane_saves_loaded(int writable) {
    saves.writable = writable != 0;
    if (saves.writable && js_has_save(save_folder)) keep_storage();
    if (auto then = std::exchange(saves.loaded, {})) then();
}

EMSCRIPTEN_KEEPALIVE void lane_saves_written(int error) {
    saves.writing = false;
    saves.unwritten = error != 0;
    if (error && !saves.failure_said) {
        saves.failure_said = true;
        js_notice(error == 2 ? language::tr("The browser's storage is full: the latest progress is not kept.").c_str()
                             : language::tr("The browser did not keep the latest progress.").c_str());
    }
    if (!error) {
        saves.failure_said = false;
        keep_storage();
    }
    if (std::exchange(saves.again, false)) write_back();
    if (saves.writing) return;
    if (loop.ending)
        end_game();
    else if (loop.held)
        ask_for_frame(0);
}

EMSCRIPTEN_KEEPALIVE void lane_back_gesture() {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.state = SDL_PRESSED;
    e.key.keysym.scancode = SDL_SCANCODE_AC_BACK;
    e.key.keysym.sym = SDLK_AC_BACK;
    SDL_PushEvent(&e);
    e.type = SDL_KEYUP;
    e.key.state = SDL_RELEASED;
    SDL_PushEvent(&e);
}

EMSCRIPTEN_KEEPALIVE const char* lane_dump() {
    probes.answer = probes.probe.dump ? probes.probe.dump() : "null";
    return probes.answer.c_str();
}

EMSCRIPTEN_KEEPALIVE const char* lane_frames() {
    auto& took = loop.frame_ms;
    std::sort(took.begin(), took.end());
    double sum = 0;
    for (double ms : took) sum += ms;
    auto at = [&](double share) { return took.empty() ? 0.0 : took[static_cast<std::size_t>(share * (took.size() - 1))]; };
    probes.answer = "{\"count\":" + std::to_string(took.size()) + ",\"ms\":" + std::to_string(sum) +
                    ",\"p95_ms\":" + std::to_string(at(0.95)) + ",\"longest_ms\":" + std::to_string(at(1.0)) + "}";
    took.clear();
    return probes.answer.c_str();
}

EMSCRIPTEN_KEEPALIVE const char* lane_find(const char* path) {
    probes.answer.clear();
    if (probes.probe.find)
        if (auto at = probes.probe.find(path))
            probes.answer = "[" + std::to_string(at->first) + "," + std::to_string(at->second) + "]";
    return probes.answer.c_str();
}

}  // extern "C"
#endif
