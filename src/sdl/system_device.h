#pragma once
#include <cstdint>
#include <functional>
#include <mutex>
#include <random>
#include <string>
#include <vector>

#include "platform/clock.h"
#include "platform/device.h"
#include "platform/random.h"

namespace sdl {

class system_device : public platform::device {
public:
    // With open_pages false (tests, scripted runs) a page is only logged, never opened.
    explicit system_device(bool open_pages) : open_pages_(open_pages) {}
    void keep_awake() override;
    void exit_game() override { exit_requested = true; }
    void open_web_page(const std::string& address) override;
    void focus_window() override;
    void log(const std::string& line) override;
    bool can_go_full_screen() const override;
    bool full_screen() const override;
    void set_full_screen(bool on) override;
    std::vector<std::string> languages() const override { return languages_here ? languages_here() : device::languages(); }
    std::string language() const override;
    void switch_language(const std::string& code, std::function<void(bool ok)> done) override;

    bool exit_requested = false;
    // What the game's languages are here and how one is spoken, given once the game has its data.
    std::function<std::vector<std::string>()> languages_here;
    std::function<bool(const std::string& code)> speak;

private:
    bool open_pages_;
};

// A log for a worker that starts before its lines may be written: they are held until release(),
// so that they come in their usual place among the main thread's, then written as they come.
class held_log {
public:
    explicit held_log(platform::device& dev) : dev_(dev) {}
    void operator()(const std::string& line);
    void release();

private:
    platform::device& dev_;
    std::mutex mutex_;
    std::vector<std::string> held_;
    bool released_ = false;
};

// The device's local clock.
class system_clock : public platform::local_clock {
public:
    platform::local_time now() const override;
};

class seeded_random : public platform::random_source {
public:
    explicit seeded_random(std::uint64_t seed) : gen_(seed) {}
    // The distribution is made anew for each number, so gen_ holds all the state and an equal seed
    // repeats the sequence.
    double next() override { return std::uniform_real_distribution<double>(0.0, 1.0)(gen_); }

private:
    std::mt19937_64 gen_;
};

}  // namespace sdl
