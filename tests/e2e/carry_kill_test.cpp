// A damaged save carried into a new file, killed with SIGKILL at random moments of the carry-over a
// few hundred times: after each kill the next start holds every value the damaged file had
// readable, and the damaged file is kept once, as it was.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <random>
#include <thread>

#include "store/sqlite_store.h"
#include "support/damaged_save.h"
#include "support/run_game.h"

namespace {

namespace fs = std::filesystem;
using platform::stored_value;

bool same(const stored_value& a, const stored_value& b) {
    if (a.k != b.k) return false;
    if (a.k == stored_value::kind::flag) return a.flag == b.flag;
    return a.k != stored_value::kind::number || a.number == b.number;
}

// The folder holds the damaged save alone, as a player's machine would before the game starts.
void put_back(const fs::path& folder, const std::string& damaged) {
    fs::remove_all(folder);
    fs::create_directories(folder);
    damaged_save::write_file_bytes(folder / "aca.sqlite", damaged);
}

pid_t start_carry_over(const fs::path& folder) {
    pid_t child = fork();
    if (child == 0) {
        store::sqlite_store s(folder, {});
        _exit(s.get("thereIsSave").is_true() ? 0 : 3);
    }
    return child;
}

}  // namespace

TEST(carry_kill, a_carry_over_killed_at_any_moment_keeps_every_readable_value) {
    // At least this many kills, and on until enough of them landed inside a carry-over: on a busy
    // machine more of them land before it has begun or after it has finished.
    constexpr int kills = 300, inside_wanted = kills / 10, most_kills = 3000;
    temp_dir dir;
    const fs::path folder = dir.path / "save";
    fs::create_directories(folder);
    const auto save = damaged_save::make(folder, 5000);
    ASSERT_FALSE(save.damaged_bytes.empty());
    ASSERT_TRUE(save.readable.count("thereIsSave"));

    // How long a whole carry-over takes on this machine as it is loaded now: the kills spread over
    // a little more than that.
    std::vector<double> whole_us;
    for (int i = 0; i < 5; ++i) {
        put_back(folder, save.damaged_bytes);
        auto start = std::chrono::steady_clock::now();
        pid_t child = start_carry_over(folder);
        ASSERT_GE(child, 0);
        int status = 0;
        waitpid(child, &status, 0);
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "a carry-over without a kill failed";
        whole_us.push_back(
            std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
    }
    std::sort(whole_us.begin(), whole_us.end());
    std::mt19937 gen(16);
    std::uniform_int_distribution<int> delay_us(0, static_cast<int>(whole_us[2] * 1.2));

    int mid_carry = 0, finished = 0, round = 0;
    for (; round < kills || (mid_carry <= inside_wanted && round < most_kills); ++round) {
        put_back(folder, save.damaged_bytes);
        pid_t child = start_carry_over(folder);
        ASSERT_GE(child, 0);
        std::this_thread::sleep_for(std::chrono::microseconds(delay_us(gen)));
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        finished += WIFEXITED(status);
        mid_carry += fs::exists(folder / "aca.sqlite.carry");

        std::vector<std::string> log;
        store::sqlite_store next(folder, [&](const std::string& line) { log.push_back(line); });
        int missing = 0;
        for (const auto& [key, v] : save.readable)
            if (!same(next.get(key), v) && ++missing <= 3)
                ADD_FAILURE() << "round " << round << ": " << key << " lost";
        ASSERT_EQ(missing, 0) << "round " << round << (log.empty() ? "" : ": " + log.front());
        ASSERT_TRUE(damaged_save::file_bytes(folder / "aca.sqlite.damaged-1") == save.damaged_bytes)
            << "round " << round << ": the damaged file is not kept as it was";
        ASSERT_FALSE(fs::exists(folder / "aca.sqlite.damaged-2")) << "round " << round;
        ASSERT_FALSE(fs::exists(folder / "aca.sqlite.carry")) << "round " << round;
    }
    std::cout << round << " kills: " << mid_carry << " left a new file beside the save, " << finished
              << " came after the carry-over had finished\n";
    EXPECT_GT(mid_carry, inside_wanted) << "too few kills landed inside a carry-over";
}
