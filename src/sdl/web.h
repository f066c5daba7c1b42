#pragma once
#ifdef __EMSCRIPTEN__
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/sound_switches.h"
#include "platform/store.h"

// The browser's side of the device: the page around the canvas, the save folder kept in the
// browser's IndexedDB, and the frames the browser hands out. Only built for the web.
namespace sdl::web {

// The save folder: an in-memory folder that is read from and written back to IndexedDB.
inline constexpr const char* save_folder = "/save";

// Mounts the save folder and reads into it what the browser kept, then calls `then`. The save is
// claimed for this tab first: while another tab of the game holds it, this one plays with what it
// read but never writes it back. Whatever fails, `then` runs and the page says once that progress
// will not be kept.
void load_saves(std::function<void()> then);

// The save store: `inner` keeps its file in the save folder; after each commit the folder is
// written back to the browser, and the game waits (see holding()) until that write is done.
class kept_store : public platform::store {
public:
    explicit kept_store(std::unique_ptr<platform::store> inner) : inner_(std::move(inner)) {}
    platform::stored_value get(const std::string& key) const override { return inner_->get(key); }
    void set(const std::string& key, const platform::stored_value& v) override { inner_->set(key, v); }
    bool commit() override;
    void clear() override;
    bool readable() override { return inner_->readable(); }
    bool save_waiting() const override { return inner_->save_waiting(); }
    bool cleared() const override { return inner_->cleared(); }

private:
    std::unique_ptr<platform::store> inner_;
};

// The sound switches' file, kept in the save folder: after each change the folder is written back
// to the browser as after a commit (a second tab, which never writes back, keeps them for its run).
class kept_switches : public platform::switches_file {
public:
    explicit kept_switches(std::unique_ptr<platform::switches_file> inner) : inner_(std::move(inner)) {}
    platform::settings load_settings() override { return inner_->load_settings(); }
    void save_settings(const platform::settings& s) override;

private:
    std::unique_ptr<platform::switches_file> inner_;
};

struct frame_hooks {
    // One frame: the queued events, the time that passed, the drawing. `held` says the game was
    // kept waiting in between and must not catch up on that time. False once the game has ended.
    std::function<bool(bool held)> frame;
    // Milliseconds until the game has something to do again; 0 asks for the next frame.
    std::function<std::int64_t()> rest_ms;
    // The page is hidden or unloaded, and may never come back: saves as a closed window does.
    std::function<void()> leaving;
};

// Hands the frames to the browser and returns: from now on the browser calls them, on its display
// frames while something is due, not at all while the game rests, and never while a save is being
// written back. Once the game has ended and its save is written back, the hooks and the probe
// below are let go of (and with them the game) and the page shows its end page.
void run_frames(frame_hooks hooks);

// What tests and tools on the page may ask: the script-mode dump, and where on the page the middle
// of a shown item is (the same paths script mode taps).
struct page_probe {
    std::function<std::string()> dump;
    std::function<std::optional<std::pair<double, double>>(const std::string& path)> find;
};
void expose(page_probe probe);

// The game's first frame is on the canvas: the page takes its loading bar away.
void first_frame_shown();

// The browser's languages (navigator.languages), the most preferred first: "de-AT", "en".
std::vector<std::string> browser_language_tags();

void open_in_new_tab(const std::string& address);
void keep_awake();

}  // namespace sdl::web
#endif
