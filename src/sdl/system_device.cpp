/*
 * Carries out what the game asks of the system, through SDL on a desktop and through the page in
 * an Emscripten build, the choice being made at compile time. Full-screen calls look up their
 * window afresh each time, so with neither pointer nor keyboard on a window the query answers
 * false and the change does nothing. A worker's lines queue under a mutex until release, then go
 * straight to the device's log on standard error.
 */
#include "sdl/system_device.h"

#include <SDL.h>

#include <algorithm>
#include <cctype>
#include <ctime>
#include <iostream>

#include "language/current.h"
#include "platform/web_address.h"
#include "sdl/language_files.h"
#include "sdl/web.h"

namespace sdl {

void system_device::keep_awake() {
#ifdef __EMSCRIPTEN__
    web::keep_awake();
#else
    SDL_DisableScreenSaver();
#endif
}

void system_device::open_web_page(const std::string& address) {
    if (!platform::is_web_address(address)) {
        log("Not opening the rating page: not a web address: " + address);
        return;
    }
    // Checked after the address, so a scripted run still logs a refused address as refused.
    if (!open_pages_) {
        log("Opening web page: " + address);
        return;
    }
#ifdef __EMSCRIPTEN__
    web::open_in_new_tab(address);
#else
    if (SDL_OpenURL(address.c_str()) != 0)
        log(std::string("Could not open the rating page: ") + SDL_GetError());
#endif
}

std::string system_device::language() const {
    return std::string(language::current_code());
}

void system_device::switch_language(const std::string& code, std::function<void(bool ok)> done) {
    if (!speak) {
        device::switch_language(code, std::move(done));
        return;
    }
    // The callback holds this and its own copy of code, so the device must outlive the fetch. A
    // failed fetch short-circuits to done(false) without calling speak.
    fetch_language_files(code, [this, code, done = std::move(done)](bool fetched) {
        if (!fetched) log("lane-defence: the files of language " + code + " cannot be had; staying in " +
                          std::string(language::current_code()));
        done(fetched && speak(code));
    });
}

void system_device::focus_window() {
    // The window the player just tapped takes the keyboard back if something else holds it.
    SDL_Window* tapped = SDL_GetMouseFocus();
    if (tapped && SDL_GetKeyboardFocus() != tapped) SDL_SetWindowInputFocus(tapped);
}

bool system_device::can_go_full_screen() const {
#ifdef __EMSCRIPTEN__
    return false;
#else
    return true;
#endif
}

// The window the player is using: the one under the pointer, else the one with the keyboard.
static SDL_Window* players_window() {
    SDL_Window* w = SDL_GetMouseFocus();
    return w ? w : SDL_GetKeyboardFocus();
}

bool system_device::full_screen() const {
    SDL_Window* w = players_window();
    // The desktop flag is several bits and shares one with SDL_WINDOW_FULLSCREEN, so the whole
    // mask is compared: a nonzero test would also accept the other full-screen mode.
    return w && (SDL_GetWindowFlags(w) & SDL_WINDOW_FULLSCREEN_DESKTOP) == SDL_WINDOW_FULLSCREEN_DESKTOP;
}

void system_device::set_full_screen(bool on) {
    if (SDL_Window* w = players_window()) SDL_SetWindowFullscreen(w, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
}

void system_device::log(const std::string& line) {
    // A log nobody reads any more (a closed pipe) fails quietly; a later line tries again.
    std::cerr.clear();
    std::cerr << line << std::endl;
}

void held_log::operator()(const std::string& line) {
    std::lock_guard<std::mutex> hold(mutex_);
    if (released_)
        dev_.log(line);
    else
        held_.push_back(line);
}

void held_log::release() {
    // Held through the whole flush, so a line logged meanwhile waits and cannot land ahead of
    // older ones.
    std::lock_guard<std::mutex> hold(mutex_);
    for (const auto& line : held_) dev_.log(line);
    held_.clear();
    released_ = true;
}

platform::local_time system_clock::now() const {
    std::time_t t = std::time(nullptr);
    std::tm local{};
    // Fills our own buffer, where localtime would share a static one between threads. tm_wday
    // counts from 0 for Sunday.
    localtime_r(&t, &local);
    return {local.tm_wday, local.tm_hour, local.tm_min, local.tm_sec};
}

}  // namespace sdl
