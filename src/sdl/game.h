#pragma once
// Everything that lives while the game runs, and the loop that runs it: events to the stage,
// real time to the scheduler, what changed to the window.
#include <SDL.h>

#include <cstdint>
#include <future>
#include <iostream>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "assets/font/picture_font.h"
#include "assets/sound/sounds.h"
#include "engine/scheduler.h"
#include "engine/stage.h"
#include "platform/platform.h"
#include "script/options.h"
#include "script/script.h"
#include "script/script_clock.h"
#include "sdl/mixer_audio.h"
#include "sdl/renderer.h"
#include "sdl/system_device.h"
#include "shell/game_root.h"
#include "store/store_lock.h"

namespace sdl {

struct game {
    script::options opt;
    SDL_Window* window = nullptr;
    SDL_Renderer* sdl_renderer = nullptr;
    std::unique_ptr<assets::picture_font> words;
    std::unique_ptr<renderer> draw;
    std::string data_dir;  // where the fonts and the catalogs are
    std::string font;      // the font file of the language spoken, and the face in it
    int font_face = 0;
    bool headless = false;
    bool window_stale = true;   // the window lost its picture (exposed, resized): present again
    bool shown_turned = false;  // the last presented frame showed the notice to turn the window
    std::unique_ptr<mixer_audio> sound;
    // Before the save, which logs through it until its very end (a Delete finishing as the game
    // ends among it).
    std::unique_ptr<system_device> dev;
    std::unique_ptr<store::store_lock> save_lock;
    std::unique_ptr<platform::store> save;
    std::unique_ptr<platform::switches_file> switches;
    std::unique_ptr<platform::local_clock> local;
    script::script_clock* scripted_clock = nullptr;
    std::unique_ptr<seeded_random> rng;
    std::unique_ptr<platform::services> services;
    engine::scheduler clock;
    std::shared_ptr<engine::stage> stage = engine::stage::create();
    std::unique_ptr<shell::game_root> doc;
    std::future<std::map<std::string, assets::pcm_sound>> pending_sounds;
    // Without threads (in a browser) the sounds are made one a frame, from the first frame on.
    std::map<std::string, assets::pcm_sound> sounds_made;
    Uint64 last_frame = 0;
    bool first_frame = true;
    static constexpr std::int64_t longest_rest_ms = 1000, late_frame_ms = 250;
    std::int64_t planned_rest_ms = 0;  // how long the loop meant to rest before this frame
    // The wait and the millisecond clock round apart: a rest that ends this little short of its
    // plan still counts as the whole rest, so what it waited for falls due now, not one wake-up
    // later. The time so lent is paid back from the next frame's.
    static constexpr std::int64_t rest_rounding_ms = 2;
    std::int64_t lent_ms = 0;

    ~game();

    // Speaks `code` from now on (sdl::speak: English when it cannot, said once), in the font it
    // is written in: every picture and text is drawn again. True when it speaks `code`.
    bool speak(const std::string& code);
    // The language the game starts in: --lang's, else (but for a script, which starts in English)
    // the settings file's in `settings_folder`, else the best of the system's for the catalogs here.
    std::string starting_language(bool scripted, const std::string& settings_folder) const;

    void log(const std::string& line) { std::cerr << line << std::endl; }

    // Window position to stage position, through the letterbox of the window's size now. A point
    // in the room around the stage reaches no item (units walking in from off the stage, a panel
    // sliding up from below it): it goes where nothing stands, and is only a tap on the window.
    void to_stage(double wx, double wy, double& sx, double& sy);
    static constexpr double nowhere = -1e6;

    // While the window stands upright the notice to turn it covers the stage: input goes nowhere
    // and virtual time stands still, as when the game is in the background.
    bool turned_upright() const;

    static bool is_input(Uint32 type);

    void handle(const SDL_Event& e, bool& stalled);

    // Stage pixels per unit that fit the window's drawable size.
    double fit_density() const;

    void window_changed(Uint8 what);

    // How long the loop may sleep: until the scheduler next has something due, a timer or a
    // display tick someone wants, since nothing else changes the stage without input, and input
    // wakes it.
    int rest_ms(Uint64 until);

    // Gives the scheduler the real time since it last had some. A frame that comes much later than
    // the loop meant to rest (background, a dragged window, a breakpoint), or after a stall, carries
    // on from here with one tick instead of fast-forwarding the battle.
    void feed_time(bool stalled);

    // Draws what changed on the stage, and presents when the picture changed or the window
    // needs it again. Nothing at all when nothing visible changed.
    void show_frame(bool turned);

    // One frame: the event that woke the loop (if any) and those waiting behind it, the time since
    // the last frame, and a drawing of what changed. `held` says the device kept the game waiting
    // since the last frame. False once the game has asked to end.
    bool frame(const SDL_Event* woke, bool held);

    void make_next_sound();

    // Runs the game in its window until it exits or, for a live script, until `until` (SDL ticks).
    int main_loop(Uint64 until = UINT64_MAX);

    // Where on the page (in window coordinates) the middle of a shown item is.
    std::optional<std::pair<double, double>> page_point_of(const std::string& path);

    bool stopped() const;

    int run_script(const std::vector<script::script_line>& lines);

    // A stop signal ends the game as a key press on the shown screen would: the menus that save
    // on a key save first; a battle's outcome and the energy it cost are saved already.
    int end_by_signal();
    // A save still waiting for a file another program holds is tried again for a few seconds
    // before the game ends; progress that still cannot be written is named, not lost in silence.
    void finish_saving();
};

}  // namespace sdl
