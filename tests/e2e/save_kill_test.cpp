#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <random>
#include <thread>

#include "sdl/sqlite_store.h"
#include "support/game_harness.h"
#include "support/run_game.h"

namespace {

// Every save of generation g writes g into these fields, so a whole save has them all equal.
void stamp_generation(documentClass& doc, double g) {
    doc.gems = doc.experience = doc.player_level = doc.kestle_money = g;
    for (int n = 1; n <= shell::level_count; ++n) doc.level_stars[n] = g;
    for (int t = 1; t <= shell::soldier_types; ++t) doc.soldier_damage[t] = g;
}

[[noreturn]] void save_forever(const std::filesystem::path& folder) {
    fakes::platform_set fake;
    sdl::sqlite_store store(folder, [](const std::string&) {});
    platform::services services{fake.sound, store, fake.dev, fake.time, fake.rng};
    engine::scheduler clock;
    documentClass doc(services, clock, engine::stage::create(), wiring::switchboard(), {});
    for (double g = 1;; ++g) {
        stamp_generation(doc, g);
        doc.save_game();
    }
}

}  // namespace

TEST(save_kill, a_save_killed_at_any_moment_leaves_the_old_save_or_the_new_one_whole) {
    temp_dir dir;
    std::mt19937 gen(2024);
    int mid_save_kills = 0;
    for (int round = 0; round < 60; ++round) {
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) save_forever(dir.path);
        std::this_thread::sleep_for(
            std::chrono::microseconds(std::uniform_int_distribution<>(0, 30000)(gen)));
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);

        sdl::sqlite_store store(dir.path, [](const std::string&) {});
        if (!store.get("thereIsSave").is_true()) continue;  // killed before the very first commit
        double g = store.get("gems").number;
        EXPECT_EQ(store.get("experience").number, g);
        EXPECT_EQ(store.get("player_level").number, g);
        EXPECT_EQ(store.get("kestle_money").number, g);
        for (int n = 1; n <= shell::level_count; ++n)
            EXPECT_EQ(store.get(shell::level_name(n, "stars")).number, g);
        for (int t = 1; t <= shell::soldier_types; ++t)
            EXPECT_EQ(store.get(shell::soldier_name(t, "damage")).number, g) << "round " << round;
        mid_save_kills += g > 1;
    }
    EXPECT_GT(mid_save_kills, 0);  // the kills did land among running saves
}
