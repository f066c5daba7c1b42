// The game killed with SIGKILL at random moments while it saves, a few hundred times: every store
// it leaves opens without repair and holds exactly the last finished save or the one under way.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <iostream>
#include <random>
#include <sstream>
#include <thread>

#include "store/sqlite_store.h"
#include "support/game_harness.h"
#include "support/run_game.h"
#include "support/script_checks.h"

namespace {

namespace fs = std::filesystem;
using platform::stored_value;

// Every save of generation g writes g into these fields, so each generation is a profile of its own.
void stamp_generation(shell::game_root& doc, double g) {
    doc.profile.gems = doc.profile.experience = doc.profile.player_level = doc.profile.premium_cash =
        doc.profile.energy = g;
    doc.profile.game_rated = static_cast<long long>(g) % 2 == 1;
    for (int n = 1; n <= profile::level_count; ++n) doc.profile.level_stars[n] = g + n;
    for (int t = 1; t <= profile::soldier_types; ++t) doc.profile.soldier_damage[t] = g * t;
}

// The 112 values a save of generation g writes.
std::map<std::string, stored_value> profile_of(double g) {
    game_harness h;
    stamp_generation(*h.doc, g);
    h.doc->save_file.save();
    return h.fake.save.disk;
}

bool same(const stored_value& a, const stored_value& b) {
    if (a.k != b.k) return false;
    if (a.k == stored_value::kind::flag) return a.flag == b.flag;
    return a.k != stored_value::kind::number || a.number == b.number ||
           (std::isnan(a.number) && std::isnan(b.number));
}

// Runs in the forked child: continues from the stored generation, says on `done` that it is about
// to save (generation 0), then reports each finished save and saves again until it is killed.
[[noreturn]] void save_forever(const fs::path& folder, int done) {
    fakes::platform_set fake;
    store::sqlite_store store(folder, [](const std::string&) { _exit(3); });
    platform::services services{fake.sound, store, fake.dev, fake.time, fake.rng};
    engine::scheduler clock;
    shell::game_root doc(services, clock, engine::stage::create(), wiring::switchboard(), {});
    auto stored = store.get("gems");
    const long long ready = 0;
    if (write(done, &ready, sizeof ready) != sizeof ready) _exit(4);
    for (double g = stored.is_number() ? stored.number + 1 : 1;; ++g) {
        stamp_generation(doc, g);
        doc.save_file.save();
        long long finished = static_cast<long long>(g);
        if (write(done, &finished, sizeof finished) != sizeof finished) _exit(4);
    }
}

}  // namespace

TEST(save_kill, a_save_killed_at_any_moment_leaves_exactly_the_old_save_or_the_new_one) {
    constexpr int kills = 300;
    temp_dir dir;
    std::mt19937 gen(2024);
    std::uniform_int_distribution<> delay_us(0, 12000);
    long long last = 0;  // the last save known to have finished
    int mid_save = 0, new_ones = 0;
    for (int round = 0; round < kills; ++round) {
        int pipe_ends[2];
        ASSERT_EQ(pipe(pipe_ends), 0);
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(pipe_ends[0]);
            save_forever(dir.path, pipe_ends[1]);
        }
        close(pipe_ends[1]);
        // The moment of the kill counts from when the saver is ready, however long a loaded
        // machine takes to start it, so that kills land among the saves.
        long long ready = -1;
        ASSERT_EQ(read(pipe_ends[0], &ready, sizeof ready), static_cast<ssize_t>(sizeof ready));
        ASSERT_EQ(ready, 0);
        std::this_thread::sleep_for(std::chrono::microseconds(delay_us(gen)));
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status))
            << "round " << round << ": the saver stopped by itself, status " << WEXITSTATUS(status);
        for (long long finished; read(pipe_ends[0], &finished, sizeof finished) == sizeof finished;)
            last = finished;
        close(pipe_ends[0]);
        mid_save += fs::exists(dir.path / "aca.sqlite-journal");

        std::vector<std::string> log;
        store::sqlite_store store(dir.path, [&](const std::string& line) { log.push_back(line); });
        ASSERT_TRUE(log.empty()) << "round " << round << ": " << log.front();
        auto gems = store.get("gems");
        long long g = gems.is_number() ? static_cast<long long>(gems.number) : 0;
        ASSERT_TRUE(g == last || g == last + 1)
            << "round " << round << ": holds save " << g << ", the last finished was " << last;
        if (g == 0) continue;  // killed before the very first save finished
        new_ones += g == last + 1;
        last = g;
        for (const auto& [key, v] : profile_of(static_cast<double>(g)))
            ASSERT_TRUE(same(store.get(key), v))
                << "round " << round << ": " << key << " is not from save " << g;
    }
    std::cout << kills << " kills: " << mid_save << " left a journal, " << new_ones
              << " caught a save between its commit and its report\n";
    EXPECT_GT(mid_save, kills / 10) << "too few kills landed inside a commit";
    EXPECT_GT(new_ones, 0) << "no kill caught a save between its commit and its report";
    for (const auto& entry : fs::directory_iterator(dir.path))
        EXPECT_EQ(entry.path().filename().string().find("damaged"), std::string::npos) << entry.path();
}

// The real game killed at random moments from the last stretch of a won battle of level 1 to the
// level select after it: whatever the moment, the store opens without repair and holds the save
// from before the battle (with the energy it cost) or the whole outcome, never a part of it; and
// once the first board was up, the outcome. The script leaves a mark every five seconds of the
// battle and after each board; each kill comes just after a mark drawn at random.
TEST(save_kill, a_kill_between_a_battle_and_the_next_screen_keeps_the_whole_outcome_or_none) {
    using namespace script_checks;
    constexpr int kills = 20;
    std::mt19937 gen(23);
    // Five seconds of the battle pass in a few milliseconds: the kill follows its mark closely.
    std::uniform_int_distribution<int> delay_us(0, 300);
    int before_the_win = 0, after_the_win = 0;
    for (int round = 0; round < kills; ++round) {
        temp_dir dir;
        auto mark = [&](int k) { return dir.path / ("mark_" + std::to_string(k) + ".json"); };
        // Every wait of the battle in steps of five seconds, each followed by a mark.
        std::string script = into_level_1;
        int marks = 0;
        std::istringstream lines(hold_lane_3 + "wait 20000\n");
        for (std::string line; std::getline(lines, line);) {
            if (!line.starts_with("wait ")) {
                script += line + "\n";
                continue;
            }
            for (int left = std::stoi(line.substr(5)); left > 0; left -= 5000)
                script += "wait " + std::to_string(std::min(left, 5000)) + "\ndump " +
                          mark(marks++).string() + "\n";
        }
        const int battle_marks = marks;
        script += "tap unlocked_mc/dim\nwait 500\ndump " + mark(marks).string() + "\n";
        script += "tap level_done_mc/mc/menu_btn\ndump " + mark(marks + 1).string() + "\nwait 86400000\n";
        marks += 2;
        pid_t game = start_game(dir.path, script, "run", {"--seed", "3"});
        // The last two minutes of the battle, and the boards.
        const int k = std::uniform_int_distribution<int>(marks - 24, marks - 1)(gen);
        const auto until = std::chrono::steady_clock::now() + slow_machine_limit;
        while (!fs::exists(mark(k)) && std::chrono::steady_clock::now() < until)
            std::this_thread::sleep_for(std::chrono::microseconds(100));
        ASSERT_TRUE(fs::exists(mark(k))) << read_text(dir.path / "run.log");
        std::this_thread::sleep_for(std::chrono::microseconds(delay_us(gen)));
        kill(game, SIGKILL);
        wait_for(game, slow_machine_limit);
        const bool board_was_up =
            has(read_text(mark(k - 1)), "\"class\":\"unlocked_mc\"") || k > battle_marks;

        std::vector<std::string> log;
        store::sqlite_store store(dir.path / "store", [&](const std::string& line) { log.push_back(line); });
        ASSERT_TRUE(log.empty()) << "round " << round << ": " << log.front();
        EXPECT_EQ(store.get("energy").number, 8) << "round " << round << ": the energy the level cost";
        if (store.get("level_1_beaten").is_true()) {
            ++after_the_win;
            EXPECT_EQ(store.get("level_1_stars").number, 3) << "round " << round;
            EXPECT_EQ(store.get("unlocked_soldiers").number, 2) << "round " << round;
            EXPECT_GT(store.get("experience").number, 0) << "round " << round;
        } else {
            ++before_the_win;
            EXPECT_FALSE(board_was_up) << "round " << round << ": the board was up, its save is not";
            EXPECT_EQ(store.get("unlocked_soldiers").number, 1) << "round " << round;
            EXPECT_EQ(store.get("experience").number, 0) << "round " << round;
        }
    }
    std::cout << kills << " kills: " << before_the_win << " before the win's save, " << after_the_win
              << " after it\n";
    EXPECT_GT(before_the_win, 0) << "no kill landed in the battle";
    EXPECT_GT(after_the_win, 0) << "no kill landed after the win";
}
