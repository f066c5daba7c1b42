// The two moments the player can feel: a save (every return to the level select writes the whole
// profile, 112 keys) and the load behind the Play button (open the store and read every key).
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <vector>

#include "store/sqlite_store.h"
#include "support/damaged_save.h"

namespace {

namespace fs = std::filesystem;
using platform::stored_value;

constexpr int save_keys = 112;

std::vector<std::string> key_names() {
    std::vector<std::string> keys;
    for (int i = 0; i < save_keys; ++i) keys.push_back("profile_field_" + std::to_string(i));
    return keys;
}

// A fresh folder beside the other temporary files, removed when the benchmark ends.
class scratch_folder {
public:
    scratch_folder() {
        std::string pattern = (fs::temp_directory_path() / "lane-store-bench-XXXXXX").string();
        if (mkdtemp(pattern.data()) != nullptr) path_ = pattern;
    }
    ~scratch_folder() {
        std::error_code ec;
        if (!path_.empty()) fs::remove_all(path_, ec);
    }
    scratch_folder(const scratch_folder&) = delete;
    scratch_folder& operator=(const scratch_folder&) = delete;
    const fs::path& path() const { return path_; }

private:
    fs::path path_;
};

void fail_on_log(benchmark::State& state, const std::string& line) {
    state.SkipWithError(line.c_str());
}

void write_save(store::sqlite_store& s, const std::vector<std::string>& keys, double generation) {
    for (int i = 0; i < save_keys; ++i)
        s.set(keys[i],
              i % 2 == 0 ? stored_value::of_number(generation + i) : stored_value::of_flag(i % 4 == 1));
}

void commit_of_112_changed_keys(benchmark::State& state) {
    scratch_folder folder;
    const auto keys = key_names();
    store::sqlite_store s(folder.path(), [&](const std::string& line) { fail_on_log(state, line); });
    write_save(s, keys, 0);
    s.commit();
    double generation = 0;
    for (auto _ : state) {
        write_save(s, keys, ++generation);
        s.commit();
    }
}
BENCHMARK(commit_of_112_changed_keys)->Unit(benchmark::kMillisecond);

void open_and_read_112_keys(benchmark::State& state) {
    scratch_folder folder;
    const auto keys = key_names();
    {
        store::sqlite_store s(folder.path(), [&](const std::string& line) { fail_on_log(state, line); });
        write_save(s, keys, 1);
        s.commit();
    }
    for (auto _ : state) {
        store::sqlite_store s(folder.path(), [&](const std::string& line) { fail_on_log(state, line); });
        for (const std::string& key : keys) benchmark::DoNotOptimize(s.get(key));
    }
}
BENCHMARK(open_and_read_112_keys)->Unit(benchmark::kMillisecond);

// A damaged save of 5000 rows besides the game's, one page of them destroyed: every start with it
// reads past the damage and carries the values into a new file (a fresh copy each time).
void carry_over_of_a_damaged_save(benchmark::State& state) {
    scratch_folder folder;
    const fs::path save = folder.path() / "save";
    fs::create_directories(save);
    const std::string damaged = damaged_save::make(save, 5000).damaged_bytes;
    for (auto _ : state) {
        state.PauseTiming();
        fs::remove_all(save);
        fs::create_directories(save);
        damaged_save::write_file_bytes(save / "aca.sqlite", damaged);
        state.ResumeTiming();
        store::sqlite_store s(save, {});
        benchmark::DoNotOptimize(s.get("thereIsSave"));
    }
}
BENCHMARK(carry_over_of_a_damaged_save)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
