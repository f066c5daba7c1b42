#pragma once
#include <cstdint>
#include <functional>
#include <random>
#include <string>

#include "platform/clock.h"
#include "platform/device.h"
#include "platform/random.h"

namespace sdl {

// Only plain web addresses may reach the system browser.
bool is_web_address(const std::string& address);

class system_device : public platform::device {
public:
    // With open_pages false (tests, scripted runs) a page is only logged, never opened.
    explicit system_device(bool open_pages) : open_pages_(open_pages) {}
    void keep_awake() override;
    void exit_game() override { exit_requested = true; }
    void open_web_page(const std::string& address) override;
    void focus_window() override;
    void log(const std::string& line) override;

    bool exit_requested = false;

private:
    bool open_pages_;
};

// The device's local clock.
class system_clock : public platform::local_clock {
public:
    platform::local_time now() const override;
};

// A clock set by a script that then runs on with virtual time.
class script_clock : public platform::local_clock {
public:
    explicit script_clock(std::function<std::int64_t()> virtual_ms) : ms_(std::move(virtual_ms)) {}
    void set(int weekday, int h, int m, int s);
    platform::local_time now() const override;

private:
    std::function<std::int64_t()> ms_;
    std::int64_t base_seconds_ = 1 * 86400 + 10 * 3600;  // Monday 10:00:00 until a script says otherwise
    std::int64_t set_at_ms_ = 0;
};

class seeded_random : public platform::random_source {
public:
    explicit seeded_random(std::uint64_t seed) : gen_(seed) {}
    double next() override { return std::uniform_real_distribution<double>(0.0, 1.0)(gen_); }

private:
    std::mt19937_64 gen_;
};

}  // namespace sdl
