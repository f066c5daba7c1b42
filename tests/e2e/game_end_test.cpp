// However the game ends after a battle, what the battle decided is in the store: the window closed
// on the win board or on game over, a stop signal on "Level complete!", and a close while another
// program holds the file, which the game waits a few seconds for and otherwise names what it lost.
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

#include "support/run_game.h"
#include "support/script_checks.h"

using namespace script_checks;
using namespace std::chrono_literals;

namespace {

namespace fs = std::filesystem;

// Level 1 won: its first win shows the unlock board over the battle.
const std::string win_level_1 = into_level_1 + hold_lane_3 + "wait 150000\n";

bool log_says(const fs::path& log, const std::string& words) {
    return read_text(log).find(words) != std::string::npos;
}

}  // namespace

TEST(game_end, a_window_closed_on_a_battle_board_keeps_what_the_battle_decided) {
    struct case_ {
        const char* what;
        std::string script;
        const char* board;
    } cases[] = {
        {"the unlock board of a first win", win_level_1, "unlocked_mc"},
        {"the level-done board after the tap", win_level_1 + "tap unlocked_mc/dim\nwait 500\n",
         "level_done_mc"},
        {"game over", through_play + "tap tutorial_05\nquest 1\nset gems 55\nwait 400000\n",
         "game_over_screen"},
    };
    for (const auto& c : cases) {
        temp_dir dir;
        const fs::path board = dir.path / "board.json";
        auto r = run_script(dir.path, c.script + dump_line(board) + "window closed\nwait 1000\nset gems 1\n",
                            "--seed 3");
        ASSERT_EQ(r.status, 0) << c.what << ": " << r.log;
        const auto shown = read_text(board);
        ASSERT_TRUE(has(shown, std::string("\"class\":\"") + c.board + "\"")) << c.what;
        // What the dump shows is what the store holds; the line after the close never ran.
        EXPECT_EQ(stored(dir.path, "gems").number, number_of(shown, "gems")) << c.what;
        EXPECT_EQ(stored(dir.path, "experience").number, number_of(shown, "experience")) << c.what;
        if (std::string(c.board) == "game_over_screen") {
            EXPECT_EQ(stored(dir.path, "gems").number, 55) << c.what;
            continue;
        }
        EXPECT_TRUE(stored(dir.path, "level_1_beaten").is_true()) << c.what;
        EXPECT_EQ(stored(dir.path, "level_1_stars").number, 3) << c.what;
        EXPECT_EQ(stored(dir.path, "unlocked_soldiers").number, 2) << c.what;
        EXPECT_GT(stored(dir.path, "experience").number, 0) << c.what;
        EXPECT_EQ(stored(dir.path, "energy").number, 8) << c.what << ": the energy the level cost";
    }
}

TEST(game_end, a_stop_signal_on_level_complete_keeps_the_win) {
    temp_dir dir;
    const fs::path board = dir.path / "board.json";
    pid_t pid = start_game(
        dir.path, win_level_1 + "tap unlocked_mc/dim\nwait 500\n" + dump_line(board) + "wait 86400000\n",
        "run", {"--seed", "3"});
    ASSERT_TRUE(appears_within(board, slow_machine_limit)) << read_text(dir.path / "run.log");
    kill(pid, SIGTERM);
    EXPECT_EQ(wait_for(pid, slow_machine_limit), 128 + SIGTERM) << read_text(dir.path / "run.log");
    ASSERT_TRUE(has(read_text(board), "\"class\":\"level_done_mc\""));
    EXPECT_TRUE(stored(dir.path, "level_1_beaten").is_true());
    EXPECT_EQ(stored(dir.path, "gems").number, number_of(read_text(board), "gems"));
}

// Closed while another program holds the file: the save is tried again at the end. Let go of in
// time, the file gets it; held on, the game still ends, and says which progress it could not keep.
TEST(game_end, a_window_closed_with_a_save_waiting_tries_again_then_names_what_was_not_kept) {
    for (bool let_go : {true, false}) {
        temp_dir dir;
        ASSERT_EQ(run_script(dir.path, through_play + "set gems 40\nkey other\n").status, 0);
        const fs::path ready = dir.path / "ready.json", log = dir.path / "run.log";
        pid_t game =
            start_game(dir.path, through_play + dump_line(ready) + "wait 1500\nset gems 77\nwindow closed\n",
                       "run", {"--live"});
        ASSERT_TRUE(appears_within(ready, slow_machine_limit)) << read_text(log);

        sqlite3* holder = nullptr;
        ASSERT_EQ(sqlite3_open((dir.path / "store" / "aca.sqlite").c_str(), &holder), SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(holder, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
        auto until = std::chrono::steady_clock::now() + slow_machine_limit;
        while (!log_says(log, "Save not written") && std::chrono::steady_clock::now() < until)
            std::this_thread::sleep_for(10ms);
        if (let_go) {
            sqlite3_exec(holder, "ROLLBACK", nullptr, nullptr, nullptr);
            sqlite3_close(holder);
        }
        EXPECT_EQ(wait_for(game, slow_machine_limit), 0) << read_text(log);
        if (!let_go) {
            sqlite3_exec(holder, "ROLLBACK", nullptr, nullptr, nullptr);
            sqlite3_close(holder);
        }
        const std::string said = read_text(log);
        EXPECT_EQ(stored(dir.path, "gems").number, let_go ? 77 : 40) << said;
        EXPECT_EQ(has(said, "this progress was not kept: player level 1, experience 0, gems 77"), !let_go)
            << said;
    }
}
