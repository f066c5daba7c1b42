#pragma once
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

// Runs the real binary in script mode in a fresh temporary folder of its own.
struct game_run {
    int status = -1;
    std::string log;  // what the game wrote to its debug log (standard error)
};

class temp_dir {
public:
    temp_dir() {
        std::string templ = (std::filesystem::temp_directory_path() / "lane-XXXXXX").string();
        path = mkdtemp(templ.data());
    }
    ~temp_dir() {
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
    std::filesystem::path path;
};

inline std::string read_text(const std::filesystem::path& p) {
    std::ifstream in(p);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Writes the script into `dir` and runs it with the store in `dir`/store; extra flags may follow.
inline game_run run_script(const std::filesystem::path& dir, const std::string& script,
                           const std::string& flags = "") {
    auto script_file = dir / "run.script";
    std::ofstream(script_file) << script;
    auto log_file = dir / "run.log";
    std::string cmd = std::string("SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy '") + LANE_BINARY +
                      "' --script '" + script_file.string() + "' --store-dir '" + (dir / "store").string() +
                      "' " + flags + " 2>'" + log_file.string() + "' >/dev/null";
    game_run r;
    int raw = std::system(cmd.c_str());
    r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    r.log = read_text(log_file);
    return r;
}
