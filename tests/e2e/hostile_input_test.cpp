// The binary under input a hostile user gives it: every bad line or option is refused at start with
// status 2 and a short message, stop signals end any run promptly, and a file-size limit is a save
// that is not written, not a crash.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "script/script.h"
#include "store/sqlite_store.h"
#include "support/run_game.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

const std::string to_level_select = "tap 400 240\ntap 400 240\ntap 400 240\ntap play_btn\nwait 500\n";

platform::stored_value stored(const fs::path& dir, const std::string& key) {
    store::sqlite_store store(dir / "store", [](const std::string&) {});
    return store.get(key);
}

}  // namespace

TEST(hostile_input, bad_lines_and_options_stop_the_run_at_start_with_a_short_message) {
    temp_dir dir;
    fs::create_directories(dir.path / "a_folder");
    const std::string huge_line = "tap " + std::string(200000, '9') + "x 5\n";
    struct case_ {
        std::string script, flags, expected;
    } cases[] = {
        {"wait 1\nclock 3 12:029:0\n", "", "script line 2"},
        {"quest 99999999999\n", "", "script line 1"},
        {"wait 9223372036854775807\n", "", "script line 1"},
        {"tap 1e400 5\n", "", "script line 1"},
        {huge_line, "", "script line 1"},
        {std::string(script::max_script_bytes + 1, '\n') + "wait 1\n", "", "larger than"},
        {"wait 1\n", "--window 1280x768junk", "--window"},
        {"wait 1\n", "--script " + (dir.path / "a_folder").string(), "is not one"},
        {"wait 1\n", "--store-dir ''", "--store-dir needs a value"},
        {"wait 1\n", "--rating-url notaurl", "--rating-url"},
    };
    for (auto& c : cases) {
        auto r = run_script(dir.path, c.script, c.flags);
        EXPECT_EQ(r.status, 2) << c.flags << " " << c.script.substr(0, 40);
        EXPECT_NE(r.log.find(c.expected), std::string::npos) << r.log.substr(0, 300);
        EXPECT_LT(r.log.size(), 400u) << "the message quotes only a short prefix";
        EXPECT_FALSE(fs::exists(dir.path / "store" / "aca.sqlite")) << "refused before the store opens";
    }
    EXPECT_EQ(run_script(dir.path, "tap 1e-310 5\nwait 10\n").status, 0)
        << "a tiny coordinate is a coordinate";
}

TEST(hostile_input, a_stop_signal_ends_a_run_promptly_saving_what_a_key_would_save) {
    struct case_ {
        const char* what;
        std::string script;  // ends in a wait far longer than the test
        int signal;
        double stored_gems;  // -1: nothing saved at all
    } cases[] = {
        {"main menu", "wait 1\n", SIGTERM, -1},
        {"level select", to_level_select + "set gems 77\n", SIGINT, 77},
        // Mid-battle nothing new is saved; the board of the battle lost has saved what it earned.
        {"battle", to_level_select + "quest 1\nwait 1000\nset gems 55\nkey back\n", SIGTERM, 0},
        {"battle lost", to_level_select + "quest 1\nset gems 55\nwait 400000\n", SIGTERM, 55},
        // The terminal the game was started from closes: an upgrade bought there is kept.
        {"army screen", to_level_select + "tap army_btn\nwait 300\nset gems 66\n", SIGHUP, 66},
    };
    for (auto& c : cases) {
        temp_dir dir;
        const fs::path ready = dir.path / "ready.json";
        pid_t pid = start_game(dir.path, c.script + "dump " + ready.string() + "\nwait 86400000\n");
        ASSERT_TRUE(appears_within(ready, slow_machine_limit))
            << c.what << ": " << read_text(dir.path / "run.log");
        kill(pid, c.signal);
        EXPECT_EQ(wait_for(pid, 5s), 128 + c.signal) << c.what << ": " << read_text(dir.path / "run.log");
        auto gems = stored(dir.path, "gems");
        if (c.stored_gems < 0)
            EXPECT_FALSE(stored(dir.path, "thereIsSave").is_true()) << c.what;
        else
            EXPECT_EQ(gems.number, c.stored_gems) << c.what;
    }
}

TEST(hostile_input, the_window_ends_promptly_on_a_stop_signal) {
    temp_dir dir;
    pid_t pid = start_game(dir.path, "");
    ASSERT_TRUE(appears_within(dir.path / "store" / "aca.sqlite", slow_machine_limit));
    std::this_thread::sleep_for(300ms);
    kill(pid, SIGTERM);
    EXPECT_EQ(wait_for(pid, 5s), 128 + SIGTERM) << read_text(dir.path / "run.log");
}

// Sent while the window is still being opened and the pictures and sounds made (seconds under the
// sanitizers on a loaded machine), a stop signal still ends the game within a few seconds.
TEST(hostile_input, a_stop_signal_during_start_up_ends_the_window_promptly) {
    for (int after_ms : {40, 150, 400}) {
        temp_dir dir;
        pid_t pid = start_game(dir.path, "");
        std::this_thread::sleep_for(std::chrono::milliseconds(after_ms));
        kill(pid, SIGTERM);
        int status = 0;
        ASSERT_TRUE(ended_within(pid, 5s, status)) << after_ms << " ms: " << read_text(dir.path / "run.log");
        // So early the handler may not be in place yet: then the signal's own action ends it.
        const bool ended_by_term = (WIFEXITED(status) && WEXITSTATUS(status) == 128 + SIGTERM) ||
                                   (WIFSIGNALED(status) && WTERMSIG(status) == SIGTERM);
        EXPECT_TRUE(ended_by_term) << after_ms << " ms: status " << status;
    }
}

// `lane-defence 2>&1 | head -c1`: the reader of the log goes away, the game and its saves go on.
TEST(hostile_input, a_log_reader_that_goes_away_stops_neither_the_game_nor_its_save) {
    temp_dir dir;
    int pipe_ends[2];
    ASSERT_EQ(pipe(pipe_ends), 0);
    close(pipe_ends[0]);
    std::ofstream(dir.path / "run.script") << to_level_select << "set gems 9\nkey other\n";
    pid_t pid = fork();
    if (pid == 0) {
        dup2(pipe_ends[1], 2);
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        execl(LANE_BINARY, LANE_BINARY, "--script", (dir.path / "run.script").c_str(), "--store-dir",
              (dir.path / "store").c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    close(pipe_ends[1]);
    int status = 0;
    ASSERT_TRUE(ended_within(pid, slow_machine_limit, status));
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
    EXPECT_EQ(stored(dir.path, "gems").number, 9);
}

TEST(hostile_input, a_file_size_limit_leaves_the_save_in_memory_instead_of_killing_the_game) {
    temp_dir dir;
    auto script = dir.path / "run.script";
    std::ofstream(script) << to_level_select << "set gems 9\nkey other\n";
    std::string cmd = "ulimit -f 8; SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy '" +
                      std::string(LANE_BINARY) + "' --script '" + script.string() + "' --store-dir '" +
                      (dir.path / "store").string() + "' 2>'" + (dir.path / "run.log").string() + "'";
    int raw = std::system(("sh -c \"" + cmd + "\"").c_str());
    std::string log = read_text(dir.path / "run.log");
    ASSERT_TRUE(WIFEXITED(raw)) << log;
    EXPECT_EQ(WEXITSTATUS(raw), 0) << log;
    EXPECT_NE(log.find("it is kept in memory"), std::string::npos) << log;
    EXPECT_FALSE(fs::exists(dir.path / "store" / "aca.sqlite.damaged-1"));
}
