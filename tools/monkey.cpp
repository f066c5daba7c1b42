// The monkey: random taps, slides, keys, focus changes, profile changes and clock jumps over every
// screen, run as scripts through the game binary (normally the sanitizer build), on every core.
// Each run is made from one seed alone, so a fault is reported with the seed that brings it back.
//
//   monkey --binary PATH --out DIR --minutes M [--jobs N] [--seed FIRST]   runs for M minutes
//   monkey --binary PATH --out DIR --replay SEED                        runs one seed again
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

// POSIX leaves this declaration to the program. It is handed to the child so that the game
// inherits the environment, sanitizer settings included.
extern char** environ;

namespace {

namespace fs = std::filesystem;
using clock_type = std::chrono::steady_clock;

// Counts turns of the script loop; a focus turn writes three lines, so a script is somewhat longer
// than this.
constexpr int lines_per_run = 400;
// With 400 turns this gives 16 dumps, plus the one at the end.
constexpr int dump_every = 25;
// Real time, not the game's virtual time. A run that exceeds it is killed and counted as a fault.
constexpr auto run_limit = std::chrono::seconds(180);
// Limits both the faults printed as they happen and those listed at the end; the rest are only
// counted.
constexpr std::size_t shown_faults = 20;

// Entries are picked by index, so adding, removing or reordering them changes the script that an
// old seed produces. The same holds for the flags below.
const char* const profile_numbers[] = {"gems",
                                       "energy",
                                       "player_level",
                                       "experience",
                                       "kestle_money",
                                       "unlocked_soldiers",
                                       "unlocked_zombies",
                                       "level_3_stars",
                                       "soldier_02_range",
                                       "soldier_05_damage"};
const char* const profile_flags[] = {"level_1_beaten",     "level_5_beaten",    "quest_1_beaten",
                                     "game_rated",         "tutorial_01_shown", "tutorial_05_shown",
                                     "exp_tutorial_shown", "reward_shown_lvl5", "new_soldier"};

// One run's script, made from its seed alone.
std::string make_script(std::uint64_t seed, const fs::path& dumps) {
    // The only source of chance in a script. Any added, dropped or reordered draw changes
    // everything after it for every seed. The standard fixes this generator's numbers but not
    // those of the distributions, so another standard library may turn the same seed into another
    // script.
    std::mt19937_64 gen(seed);
    // Gives 0 to n - 1, so n must be at least 1.
    auto pick = [&](int n) { return static_cast<int>(std::uniform_int_distribution<>(0, n - 1)(gen)); };
    auto real = [&](double lo, double hi) { return std::uniform_real_distribution<>(lo, hi)(gen); };
    std::ostringstream s;
    // Half of the calls set a flag and half a number.
    auto set_something = [&] {
        if (pick(2) == 0) {
            s << "set " << profile_flags[pick(std::size(profile_flags))]
              << (pick(2) ? " true\n" : " false\n");
            return;
        }
        s << "set " << profile_numbers[pick(std::size(profile_numbers))] << ' ';
        // One value in twenty is null, one is zero or negative down to -999, and one is a fraction
        // up to a million. The other seventeen are whole numbers from 0 to 15.
        int odd = pick(20);
        if (odd == 0)
            s << "null\n";
        else if (odd == 1)
            s << -pick(1000) << '\n';
        else if (odd == 2)
            s << real(0, 1e6) << '\n';
        else
            s << pick(16) << '\n';
    };
    // A profile that opens much of the game, then through the sponsor pages to Play.
    s << "set unlocked_soldiers " << 1 + pick(7) << "\nset player_level " << 1 + pick(16) << "\nset gems "
      << pick(400) << "\nset energy 10\n";
    // The count is drawn once, before the loop. A draw of 3 marks levels 1 to 3 as beaten, and 0
    // marks none, so the beaten levels have no gaps.
    for (int n = 1, open = pick(10); n <= open; ++n) s << "set level_" << n << "_beaten true\n";
    for (int i = 0; i < 3; ++i) s << "tap 400 240\n";
    // Delete asks first; the monkey answers Delete, so the run ends as a deleted save.
    s << (pick(8) == 0 ? "tap delete_btn\nwait 300\ntap delete_confirm/mc/delete_btn" : "tap play_btn")
      << "\nwait 300\n";
    for (int line = 0; line < lines_per_run; ++line) {
        // The dump precedes the turn's own action, so d0.json shows the state before the first
        // random step, and the names run d0, d25 and so on to d375.
        if (line % dump_every == 0)
            s << "dump " << (dumps / ("d" + std::to_string(line) + ".json")).string() << '\n';
        // The limits below are cumulative shares of 1000: 380 taps, 100 slides, 320 waits, 30 each
        // for quests, focus and clock, 97 profile changes, 10 back keys and 3 other keys.
        int what = pick(1000);
        // The range reaches 10 beyond each edge of an 800 by 480 screen, so some touches fall
        // outside. Both numbers are drawn on every turn, used or not; moving them into the
        // branches would change all scripts.
        double x = real(-10, 810), y = real(-10, 490);
        if (what < 380) {
            s << "tap " << x << ' ' << y << '\n';
        } else if (what < 480) {
            s << "slide " << x << ' ' << y << ' ' << real(-10, 810) << ' ' << real(-10, 490) << '\n';
        } else if (what < 800) {
            // One wait in ten is long, from 5000 to 64999, and the others stay below 1500.
            s << "wait " << (pick(10) == 0 ? 5000 + pick(60000) : pick(1500)) << '\n';
        } else if (what < 830) {
            s << "quest " << 1 + pick(20) << '\n';
        } else if (what < 860) {
            s << "focus lost\nwait " << pick(3000) << "\nfocus gained\n";
        } else if (what < 890) {
            char time[16];
            // The time takes eight characters and a terminator, which fits the buffer.
            std::snprintf(time, sizeof time, "%02d:%02d:%02d", pick(24), pick(60), pick(60));
            s << "clock " << pick(7) << ' ' << time << '\n';
        } else if (what < 987) {
            set_something();
        } else if (what < 997) {
            s << "key back\n";  // pauses a battle; on the menus it ends the run, as a key does
        } else {
            s << "key other\n";
        }
    }
    s << "dump " << (dumps / "end.json").string() << '\n';
    return s.str();
}

struct outcome {
    int status = 0;  // the exit status, 128 + a signal, or -1 when it ran over its time
    std::int64_t virtual_ms = 0;
    std::set<std::string> screens;
};

// A plain text search rather than a JSON parser: it needs the key, colon and value without spaces
// between, takes the first match and does not understand escaped quotes. The 4 skips the key's two
// quotes, the colon and the value's opening quote. A missing key gives an empty string.
std::string json_string_after(const std::string& text, const std::string& key) {
    auto at = text.find("\"" + key + "\":\"");
    if (at == std::string::npos) return {};
    at += key.size() + 4;
    return text.substr(at, text.find('"', at) - at);
}

// Runs one seed from script to verdict: writes the script, starts the game on it, waits within the
// time limit, then reads the dumps it left. All its files lie in a directory named after the seed,
// so workers with different seeds do not disturb each other.
outcome run_one(const fs::path& binary, const fs::path& out, std::uint64_t seed) {
    const fs::path dir = out / std::to_string(seed);
    // Leftovers of an earlier run with this seed must go, or the game would start from an old
    // store and old dumps would be counted.
    fs::remove_all(dir);
    fs::create_directories(dir / "dumps");
    const fs::path script = dir / "run.script", log = dir / "run.log";
    // The temporary stream is closed at the end of this statement, so the script is completely on
    // disk before the game starts.
    std::ofstream(script) << make_script(seed, dir / "dumps");

    std::vector<std::string> args = {binary.string(),          "--script", script.string(),     "--store-dir",
                                     (dir / "store").string(), "--seed",   std::to_string(seed)};
    // These pointers refer into args, which must stay alive and unchanged until the spawn. The
    // null at the end is how the child finds the end of its arguments.
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    // Standard output is thrown away; standard error, where sanitizers report by default, goes to
    // the log.
    posix_spawn_file_actions_addopen(&files, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&files, 2, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    pid_t pid = 0;
    outcome o;
    if (posix_spawn(&pid, argv[0], &files, nullptr, argv.data(), environ) != 0) {
        o.status = 127;
        return o;
    }
    posix_spawn_file_actions_destroy(&files);
    int raw = 0;
    auto until = clock_type::now() + run_limit;
    // With WNOHANG the call returns 0 while the child still runs, so the loop can watch the clock
    // between polls 20 ms apart.
    while (waitpid(pid, &raw, WNOHANG) == 0) {
        if (clock_type::now() > until) {
            kill(pid, SIGKILL);
            // The killed child still has to be waited for, or it would remain as a zombie process.
            waitpid(pid, &raw, 0);
            o.status = -1;
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    // A status of -1 from the time limit is kept. Death by a signal becomes 128 plus its number,
    // so an abort, signal 6, reads as 134.
    if (o.status == 0) o.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : 128 + WTERMSIG(raw);
    // Dumps are read after a fault too, so the time and screens of failed runs count. Directory
    // order is not defined, hence the maximum instead of the last value.
    for (const auto& entry : fs::directory_iterator(dir / "dumps")) {
        std::ifstream in(entry.path());
        std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        auto at = text.find("\"time_ms\":");
        if (at != std::string::npos)
            o.virtual_ms = std::max<std::int64_t>(o.virtual_ms, std::atoll(text.c_str() + at + 10));
        auto screen = json_string_after(text, "screen");
        if (!screen.empty()) o.screens.insert(screen);
    }
    // Any value of the variable keeps the files, even an empty one. Runs with a fault keep theirs
    // regardless, for the replay.
    if (o.status == 0 && std::getenv("MONKEY_KEEP") == nullptr)
        fs::remove_all(dir);  // a clean run leaves nothing
    return o;
}

// Returns the argument after the first match of name. The loop stops one short of the end, so a
// name without a value gives the fallback.
std::string arg(int argc, char** argv, const std::string& name, const std::string& fallback) {
    for (int i = 1; i + 1 < argc; ++i)
        if (argv[i] == name) return argv[i + 1];
    return fallback;
}

}  // namespace

int main(int argc, char** argv) {
    const fs::path binary = arg(argc, argv, "--binary", "");
    const fs::path out = arg(argc, argv, "--out", "monkey");
    if (binary.empty() || !fs::exists(binary)) {
        std::fprintf(stderr, "monkey: --binary PATH of the game is needed\n");
        return 2;
    }
    fs::create_directories(out);
    const std::string replay = arg(argc, argv, "--replay", "");
    // A replay runs its single seed and exits with 1 if the fault comes back, without starting
    // workers.
    if (!replay.empty()) {
        std::uint64_t seed = std::stoull(replay);
        outcome o = run_one(binary, out, seed);
        std::printf(
            "seed %llu: status %d, %.1f virtual minutes; script and log in %s\n",
            static_cast<unsigned long long>(seed), o.status, o.virtual_ms / 60000.0,
            o.status == 0 ? "(removed: a clean run; MONKEY_KEEP=1 keeps them)" : (out / replay).c_str());
        return o.status == 0 ? 0 : 1;
    }

    const double minutes = std::stod(arg(argc, argv, "--minutes", "1"));
    // hardware_concurrency may return 0 when the count is unknown, hence the minimum of one
    // worker.
    const unsigned jobs = std::stoul(
        arg(argc, argv, "--jobs", std::to_string(std::max(1u, std::thread::hardware_concurrency()))));
    const std::uint64_t first =
        std::stoull(arg(argc, argv, "--seed", std::to_string(std::random_device{}() % 1000000000)));
    // Fractions work: 0.5 minutes is 30000 ms. Workers look at this only before starting a run, so
    // the last runs may finish later.
    const auto end = clock_type::now() + std::chrono::milliseconds(static_cast<long long>(minutes * 60000));

    // Guards the totals, screens and faults below while workers run; the seed counter is atomic
    // and needs no lock.
    std::mutex m;
    std::atomic<std::uint64_t> next{first};
    std::int64_t virtual_ms = 0;
    int runs = 0;
    std::set<std::string> screens;
    std::vector<std::string> faults;
    std::vector<std::thread> workers;
    for (unsigned w = 0; w < jobs; ++w)
        workers.emplace_back([&] {
            while (clock_type::now() < end) {
                // Seeds are handed out in sequence across all workers: starting from 100, the
                // first three runs get 100, 101 and 102.
                std::uint64_t seed = next++;
                // The run happens before the lock is taken; holding it here would let only one
                // game run at a time.
                outcome o = run_one(binary, out, seed);
                std::lock_guard<std::mutex> lock(m);
                ++runs;
                virtual_ms += o.virtual_ms;
                screens.insert(o.screens.begin(), o.screens.end());
                if (o.status != 0) {
                    faults.push_back("seed " + std::to_string(seed) + ": " +
                                     (o.status < 0 ? std::string("ran over its time")
                                                   : "status " + std::to_string(o.status)) +
                                     "; script and log in " + (out / std::to_string(seed)).string());
                    if (faults.size() <= shown_faults)
                        std::fprintf(stderr, "monkey: fault at %s\n", faults.back().c_str());
                }
            }
        });
    // After the joins no worker is left, so the totals are read without the lock.
    for (auto& t : workers) t.join();

    std::string seen;
    for (const auto& s : screens) seen += (seen.empty() ? "" : ", ") + s;
    std::printf("monkey: %d runs from seed %llu on %u workers, %.1f hours of virtual time; screens: %s\n",
                runs, static_cast<unsigned long long>(first), jobs, virtual_ms / 3600000.0, seen.c_str());
    for (std::size_t i = 0; i < faults.size() && i < shown_faults; ++i)
        std::printf("FAULT %s\n", faults[i].c_str());
    if (faults.size() > shown_faults) std::printf("FAULT and %zu more\n", faults.size() - shown_faults);
    if (faults.empty()) std::printf("monkey: no fault\n");
    return faults.empty() ? 0 : 1;
}
