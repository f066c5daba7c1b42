#pragma once
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "language/current.h"
#include "platform/platform.h"

namespace fakes {

struct played {
    std::string asset;
    double volume;
    double pan;
    int repeats;
    int handle;
};

class audio : public platform::audio {
public:
    platform::playback play(const std::string& asset, double volume, double pan, int repeats) override {
        // The first sound gets handle 1, and the handle is stored with the call, so a later `stop`
        // can be matched to its asset.
        plays.push_back({asset, volume, pan, repeats, next});
        volumes[next] = volume;
        return next++;
    }
    void set_volume(platform::playback p, double volume) override { volumes[p] = volume; }
    void stop(platform::playback p) override { stopped.push_back(p); }
    int count(const std::string& asset) const {
        int n = 0;
        for (auto& p : plays) n += p.asset == asset;
        return n;
    }
    std::vector<std::string> names() const {
        std::vector<std::string> out;
        for (auto& p : plays) out.push_back(p.asset);
        return out;
    }

    std::vector<played> plays;
    std::map<int, double> volumes;
    std::vector<int> stopped;
    int next = 1;
};

// A store held in memory; `disk` is what the last commit (or clear) left.
class store : public platform::store {
public:
    platform::stored_value get(const std::string& key) const override {
        auto it = staged.find(key);
        return it == staged.end() ? platform::stored_value{} : it->second;
    }
    void set(const std::string& key, const platform::stored_value& v) override {
        staged[key] = v;
        order.push_back(key);
    }
    bool commit() override {
        ++commits;
        if (!writes || !writable()) return false;
        disk = staged;
        return true;
    }
    void clear() override {
        staged.clear();
        if (!clear_held) disk.clear();
    }
    void put(const std::string& key, double n) {
        staged[key] = disk[key] = platform::stored_value::of_number(n);
    }
    void put(const std::string& key, bool b) { staged[key] = disk[key] = platform::stored_value::of_flag(b); }
    void put_other(const std::string& key) {
        staged[key] = disk[key] = platform::stored_value{platform::stored_value::kind::other};
    }

    bool writable() const override { return !read_only && !lock_refused_; }
    bool lock_refused() const override { return lock_refused_; }
    bool readable() override {
        if (reading_reads > 0) {
            --reading_reads;
            return false;
        }
        return busy_reads <= 0 || --busy_reads < 0;
    }
    bool still_reading() const override { return reading_reads > 0; }
    bool cleared() const override { return !clear_held; }

    std::map<std::string, platform::stored_value> staged, disk;
    bool writes = true;              // false: every commit fails
    bool read_only = false;          // a second copy of the game
    bool lock_refused_ = false;      // a copy whose save folder could not be locked
    int reading_reads = 0;           // how many readable() calls, before busy_reads, find it still being read
    int busy_reads = 0;              // how many readable() calls still find the file busy
    bool clear_held = false;         // clear() finds the file held: the delete is finished later
    std::vector<std::string> order;  // every set, in order
    int commits = 0;
};

class device : public platform::device {
public:
    void keep_awake() override { ++awake_requests; }
    void exit_game() override { ++exits; }
    void open_web_page(const std::string& address) override { pages.push_back(address); }
    void focus_window() override { ++focus_requests; }
    void log(const std::string& line) override { lines.push_back(line); }
    // English alone, unless a test gives the device catalogs: code -> an MO file's bytes.
    std::vector<std::string> languages() const override {
        std::vector<std::string> out = {"en"};
        for (const auto& [code, bytes] : catalogs) out.push_back(code);
        return out;
    }
    std::string language() const override { return std::string(language::current_code()); }
    void switch_language(const std::string& code, std::function<void(bool ok)> done) override {
        switches.push_back(code);
        std::string problem;
        auto found = catalogs.find(code);
        const bool ok = language::use_language(code, found == catalogs.end() ? std::string() : found->second, problem);
        if (!ok) lines.push_back(problem);
        done(ok);
    }

    std::map<std::string, std::string> catalogs;
    std::vector<std::string> switches;  // every language asked for, in order
    int awake_requests = 0;
    int exits = 0;
    int focus_requests = 0;
    std::vector<std::string> pages;
    std::vector<std::string> lines;
};

class clock : public platform::local_clock {
public:
    platform::local_time now() const override { return t; }
    void set(int weekday, int h, int m, int s) { t = {weekday, h, m, s}; }
    platform::local_time t{1, 10, 0, 0};
};

class random : public platform::random_source {
public:
    double next() override {
        if (!queue.empty()) {
            double v = queue.front();
            queue.erase(queue.begin());
            return v;
        }
        // The product wraps at 64 bits, as unsigned arithmetic does. The shift keeps the top 53
        // bits, which a double holds exactly, and dividing by 2^53 gives a value from 0 up to but
        // not including 1.
        state = state * 6364136223846793005ULL + 1442695040888963407ULL;
        return static_cast<double>(state >> 11) / static_cast<double>(1ULL << 53);
    }
    std::vector<double> queue;  // values handed out first, for tests that need exact draws
    unsigned long long state = 42;
};

// The settings file: the switches and the other settings last saved, and how often.
struct switches_file : platform::switches_file {
    platform::settings load_settings() override {
        platform::settings s = others;
        s.music = kept.music;
        s.effects = kept.effects;
        return s;
    }
    void save_settings(const platform::settings& s) override {
        kept = s.switches();
        others = s;
        ++saves;
    }
    platform::sound_switches kept;
    platform::settings others;
    int saves = 0;
};

struct platform_set {
    audio sound;
    store save;
    device dev;
    clock time;
    random rng;
    switches_file switches;
    // Declared last because members are built in order and this one is handed the parts above.
    platform::services services{sound, save, dev, time, rng, &switches};
};

}  // namespace fakes
