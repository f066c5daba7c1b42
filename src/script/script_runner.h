#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "script/script.h"

namespace shell {
class game_root;
}
namespace engine {
class scheduler;
class stage;
}  // namespace engine

namespace script {

class script_clock;

// What a script drives: the game, its virtual time and the device around it.
struct script_host {
    engine::stage& stage;
    engine::scheduler& clock;
    shell::game_root& doc;
    script_clock& local;
    // True once the run must end: the game asked to exit, or the process was told to stop.
    std::function<bool()> stopped;
    // Draws the stage and writes it as a PNG; false when the file cannot be written.
    std::function<bool(const std::string& file)> shot;
    std::function<void(const std::string& line)> log;
    // When set, a wait plays in the real window on real time instead of stepping virtual time.
    std::function<void(std::int64_t ms)> play_live = {};
    // Gives the window another size; and whether the game stands still (behind the notice to
    // turn an upright window), taking no input and no time.
    std::function<void(int w, int h)> resize = [](int, int) {};
    std::function<bool()> standing_still = [] { return false; };
    // Hides or shows the window, as a minimise or a switch to another app would; unset, the
    // stage hears of the hiding directly.
    std::function<void(bool shown)> show_window = {};
    // Draws what changed on the stage since the last drawing; true when anything did, which the
    // window would present.
    std::function<bool()> draw_frame = [] { return false; };
    // The longest the window's loop rests without a wake-up.
    std::int64_t longest_rest_ms = 1000;
    // Asks the window to close as its close button does.
    std::function<void()> close_window = {};
};

// Runs the lines on virtual time, as fast as possible. Returns 0 when the script ran out or the
// run was stopped, and 2 (with a line naming the script line) at a line that cannot be carried
// out in the state the game is in.
int run_script(const std::vector<script_line>& lines, script_host& host);

// The stage point at the centre of a shown item of the shown screen, named by its path
// ("mc/ok_btn"); none when no such item is shown.
std::optional<std::pair<double, double>> shown_item_centre(shell::game_root& doc, const std::string& path);

}  // namespace script
