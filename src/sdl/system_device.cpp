#include "sdl/system_device.h"

#include <SDL.h>

#include <algorithm>
#include <cctype>
#include <ctime>
#include <iostream>

#include "sdl/web.h"

namespace sdl {

bool is_web_address(const std::string& address) {
    std::string lower(address.size(), ' ');
    std::transform(address.begin(), address.end(), lower.begin(),
                   [](unsigned char c) { return std::tolower(c); });
    bool scheme = lower.rfind("https://", 0) == 0 || lower.rfind("http://", 0) == 0;
    bool plain = std::all_of(address.begin(), address.end(),
                             [](unsigned char c) { return c > 0x20 && c < 0x7f && c != '"' && c != '\\'; });
    auto host_at = address.find("://") + 3;
    return scheme && plain && address.size() > host_at && address[host_at] != '/';
}

void system_device::keep_awake() {
#ifdef __EMSCRIPTEN__
    web::keep_awake();
#else
    SDL_DisableScreenSaver();
#endif
}

void system_device::open_web_page(const std::string& address) {
    if (!is_web_address(address)) {
        log("Not opening the rating page: not a web address: " + address);
        return;
    }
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

void system_device::focus_window() {
    // The window the player just tapped takes the keyboard back if something else holds it.
    SDL_Window* tapped = SDL_GetMouseFocus();
    if (tapped && SDL_GetKeyboardFocus() != tapped) SDL_SetWindowInputFocus(tapped);
}

void system_device::log(const std::string& line) {
    std::cerr << line << std::endl;
}

platform::local_time system_clock::now() const {
    std::time_t t = std::time(nullptr);
    std::tm local{};
    localtime_r(&t, &local);
    return {local.tm_wday, local.tm_hour, local.tm_min, local.tm_sec};
}

void script_clock::set(int weekday, int h, int m, int s) {
    base_seconds_ = static_cast<std::int64_t>(weekday) * 86400 + h * 3600 + m * 60 + s;
    set_at_ms_ = ms_();
}

platform::local_time script_clock::now() const {
    std::int64_t t = base_seconds_ + (ms_() - set_at_ms_) / 1000;
    t %= 7 * 86400;
    return {static_cast<int>(t / 86400), static_cast<int>(t % 86400 / 3600), static_cast<int>(t % 3600 / 60),
            static_cast<int>(t % 60)};
}

}  // namespace sdl
