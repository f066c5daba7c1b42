#pragma once
#include <functional>
#include <string>
#include <vector>

namespace platform {

class device {
public:
    virtual ~device() = default;
    virtual void keep_awake() = 0;
    // Asks the application to end; the main loop stops after the current event.
    virtual void exit_game() = 0;
    virtual void open_web_page(const std::string& address) = 0;
    // Gives the keyboard back to the game's window, so the next key press reaches the game.
    virtual void focus_window() = 0;
    virtual void log(const std::string& line) = 0;
    // A desktop window can fill the screen; a phone or a browser page has no such switch.
    virtual bool can_go_full_screen() const { return false; }
    virtual bool full_screen() const { return false; }
    virtual void set_full_screen(bool) {}
    // The languages the game can speak here, by code ("en" first, then those whose catalog the
    // device has), and the one it speaks.
    virtual std::vector<std::string> languages() const { return {"en"}; }
    virtual std::string language() const { return "en"; }
    // Speaks `code` from now on, with its catalog and font; `done(true)` once it does (at once,
    // or later where the files are fetched first), `done(false)` when the game stays as it was.
    virtual void switch_language(const std::string& code, std::function<void(bool ok)> done) { done(code == "en"); }
};

}  // namespace platform
