// The save in ordinary life, with real processes: two copies of the game on one save folder, and
// a save file another program holds while the game starts.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <map>
#include <string>
#include <thread>

#include "store/sqlite_store.h"
#include "support/run_game.h"
#include "support/script_checks.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

using script_checks::stored;
using script_checks::through_play;

std::size_t count_of(const std::string& text, const std::string& what) {
    std::size_t n = 0;
    for (auto at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
}

// Whether some other process holds the save folder's lock now.
bool lock_held_elsewhere(const fs::path& folder) {
    int fd = open((folder / "aca.sqlite.lock").c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    bool held = flock(fd, LOCK_EX | LOCK_NB) != 0;
    close(fd);
    return held;
}

bool becomes_true(const std::function<bool()>& test, std::chrono::milliseconds limit) {
    auto until = std::chrono::steady_clock::now() + limit;
    while (!test())
        if (std::chrono::steady_clock::now() > until)
            return false;
        else
            std::this_thread::sleep_for(10ms);
    return true;
}

// Every file of the folder with what it holds, to see that nothing there changed; a pipe, which
// would not be read to its end, is only named.
std::map<std::string, std::string> folder_contents(const fs::path& folder) {
    std::map<std::string, std::string> out;
    for (auto& entry : fs::directory_iterator(folder))
        out[entry.path().filename().string()] = entry.is_regular_file() ? read_text(entry.path()) : "";
    return out;
}

std::vector<std::string> names_of(const std::map<std::string, std::string>& contents) {
    std::vector<std::string> out;
    for (auto& [name, text] : contents) out.push_back(name);
    return out;
}

}  // namespace

TEST(save_life, a_second_copy_reads_the_save_and_writes_nothing_even_after_the_first_is_killed) {
    temp_dir dir;
    const fs::path folder = dir.path / "store";
    ASSERT_EQ(run_script(dir.path, through_play + "set gems 40\nkey other\n").status, 0);

    pid_t first = start_game(dir.path, "", "first");  // the window, idle on its main menu
    ASSERT_TRUE(becomes_true([&] { return lock_held_elsewhere(folder); }, slow_machine_limit))
        << read_text(dir.path / "first.log");
    const auto before = folder_contents(folder);

    // The second copy plays in real time, so that the first can be killed while it runs. Its
    // music switch, turned off, is kept for its run only: no file of the switches is written.
    const fs::path ready = dir.path / "ready.json", played = dir.path / "played.json";
    pid_t second = start_game(dir.path,
                              "dump " + ready.string() +
                                  "\nwait 1500\ntap 400 240\ntap 400 240\ntap 400 240\n" + "tap music_btn\n" +
                                  through_play + "dump " + played.string() + "\nset gems 77\nkey other\n",
                              "second", {"--live"});
    ASSERT_TRUE(appears_within(ready, slow_machine_limit)) << read_text(dir.path / "second.log");
    kill(first, SIGKILL);
    EXPECT_EQ(wait_for(first, 5s), -1);
    EXPECT_EQ(wait_for(second, slow_machine_limit), 0) << read_text(dir.path / "second.log");

    const std::string log = read_text(dir.path / "second.log");
    EXPECT_EQ(count_of(log, "Another copy of the game holds the save"), 1u) << log;
    EXPECT_EQ(count_of(log, "Game saved."), 0u) << log;
    EXPECT_NE(read_text(played).find("\"gems\":40"), std::string::npos) << "it plays with the save it read";
    const auto after = folder_contents(folder);
    EXPECT_EQ(names_of(after), names_of(before)) << "no file made beside the save";
    EXPECT_TRUE(after == before) << "the save is as the first copy left it";
    EXPECT_EQ(stored(dir.path, "gems").number, 40);

    // The first copy is gone for good: the next copy holds the save again.
    auto third = run_script(dir.path, through_play + "set gems 77\nkey other\n");
    ASSERT_EQ(third.status, 0) << third.log;
    EXPECT_EQ(count_of(third.log, "Another copy"), 0u) << third.log;
    EXPECT_EQ(stored(dir.path, "gems").number, 77);
}

TEST(save_life, a_save_another_program_holds_is_waited_for_then_loaded_and_saved) {
    temp_dir dir;
    ASSERT_EQ(run_script(dir.path, through_play + "set gems 55\nkey other\n").status, 0);

    sqlite3* holder = nullptr;
    ASSERT_EQ(sqlite3_open((dir.path / "store" / "aca.sqlite").c_str(), &holder), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(holder, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);

    // Rating commits at once (a save that must wait); Play must wait for the save before it loads.
    const fs::path waiting = dir.path / "waiting.json", played = dir.path / "played.json";
    const fs::path shot = dir.path / "waiting.png";
    pid_t game = start_game(dir.path,
                            "tap 400 240\ntap 400 240\ntap 400 240\ntap rate_btn\ntap play_btn\nwait 100\n"
                            "dump " +
                                waiting.string() + "\nshot " + shot.string() + "\nwait 5000\ndump " +
                                played.string() + "\nkey other\n",
                            "run", {"--live"});
    ASSERT_TRUE(appears_within(waiting, slow_machine_limit)) << read_text(dir.path / "run.log");
    std::this_thread::sleep_for(300ms);
    EXPECT_NE(read_text(waiting).find("\"screen\":\"main_menu\""), std::string::npos)
        << "no blank profile is played over a save not read yet";
    sqlite3_exec(holder, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(holder);

    EXPECT_EQ(wait_for(game, slow_machine_limit), 0) << read_text(dir.path / "run.log");
    const std::string log = read_text(dir.path / "run.log");
    EXPECT_EQ(count_of(log, "is held by another program; the game reads it"), 1u) << log;
    EXPECT_EQ(count_of(log, "the save is written once it is free"), 1u) << log;
    EXPECT_NE(read_text(played).find("\"screen\":\"level_select\""), std::string::npos) << log;
    EXPECT_NE(read_text(played).find("\"gems\":555"), std::string::npos) << "loaded, then the rating's 500";
    EXPECT_TRUE(stored(dir.path, "game_rated").is_true()) << "the save made while it waited reached the file";
    EXPECT_EQ(stored(dir.path, "gems").number, 555);
    EXPECT_EQ(stored(dir.path, "totalTimesGameStarted").number, 1);
}

// A lock that cannot be taken for another reason than a second copy (here a pipe at the lock
// file's name): the copy only reads, and says why on screen as on standard error, not that the
// game is open in another window.
TEST(save_life, a_copy_whose_lock_is_refused_says_so_on_screen_and_writes_nothing) {
    temp_dir dir;
    ASSERT_EQ(run_script(dir.path, through_play + "set gems 40\nkey other\n").status, 0);
    const fs::path folder = dir.path / "store";
    fs::remove(folder / "aca.sqlite.lock");
    ASSERT_EQ(::mkfifo((folder / "aca.sqlite.lock").c_str(), 0644), 0);
    const auto before = folder_contents(folder);
    const fs::path shown = dir.path / "shown.json";
    auto r = run_script(
        dir.path, "wait 100\ndump " + shown.string() + "\n" + through_play + "set gems 77\nkey other\n");
    ASSERT_EQ(r.status, 0) << r.log;
    EXPECT_EQ(count_of(r.log, "cannot be locked"), 1u) << r.log;
    EXPECT_EQ(count_of(r.log, "Game saved."), 0u) << r.log;
    const std::string dump = read_text(shown);
    EXPECT_NE(dump.find("The save folder cannot be locked"), std::string::npos) << dump;
    EXPECT_EQ(dump.find("open in another window"), std::string::npos) << dump;
    EXPECT_TRUE(folder_contents(folder) == before);
    EXPECT_EQ(stored(dir.path, "gems").number, 40);
}
