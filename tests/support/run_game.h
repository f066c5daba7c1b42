#pragma once
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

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
    // Removes everything, also what a failed test left read-only: without root, a folder must be
    // its owner's to write before what it holds can go.
    ~temp_dir() {
        namespace fs = std::filesystem;
        std::error_code ec, entry_ec;
        fs::permissions(path, fs::perms::owner_all, fs::perm_options::add, ec);
        for (fs::recursive_directory_iterator it(path, ec), end; !ec && it != end; it.increment(ec))
            if (!it->is_symlink(entry_ec) && it->is_directory(entry_ec))
                fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add, entry_ec);
        fs::remove_all(path, ec);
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

// How long a test lets the game take to get anywhere at all: only a guard against a hang, long
// enough for the sanitizer build on a machine loaded to four times its cores.
inline constexpr std::chrono::seconds slow_machine_limit{180};

// Starts the game without waiting for it, with the store in `dir`/store and its log in
// `dir`/`name`.log; with a script, in script mode. Extra arguments follow.
inline pid_t start_game(const std::filesystem::path& dir, const std::string& script,
                        const std::string& name = "run", std::vector<std::string> extra = {}) {
    std::vector<std::string> args = {LANE_BINARY, "--store-dir", (dir / "store").string()};
    if (!script.empty()) {
        const auto file = dir / (name + ".script");
        std::ofstream(file) << script;
        args.insert(args.end(), {"--script", file.string()});
    }
    args.insert(args.end(), extra.begin(), extra.end());
    const std::string log = (dir / (name + ".log")).string();
    pid_t pid = fork();
    if (pid == 0) {
        std::vector<char*> argv;
        for (auto& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        if (!freopen(log.c_str(), "w", stderr)) _exit(126);
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        execv(argv[0], argv.data());
        _exit(127);
    }
    return pid;
}

// Waits up to `limit` for the process and gives its wait status; false if it had to be killed.
inline bool ended_within(pid_t pid, std::chrono::milliseconds limit, int& status) {
    auto until = std::chrono::steady_clock::now() + limit;
    while (waitpid(pid, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > until) {
            kill(pid, SIGKILL);
            waitpid(pid, &status, 0);
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
}

// Waits up to `limit` for the process; its exit status, or -1 if it was killed or had to be.
inline int wait_for(pid_t pid, std::chrono::milliseconds limit) {
    int status = 0;
    if (!ended_within(pid, limit, status)) return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

inline bool appears_within(const std::filesystem::path& file, std::chrono::milliseconds limit) {
    auto until = std::chrono::steady_clock::now() + limit;
    while (!std::filesystem::exists(file))
        if (std::chrono::steady_clock::now() > until)
            return false;
        else
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
    return true;
}
