#pragma once
#include <memory>
#include <stdexcept>
#include <string>

#include "engine/scheduler.h"
#include "engine/stage.h"
#include "shell/game_root.h"
#include "support/fake_platform.h"
#include "wiring/switchboard.h"

// The real game over the fake platform and virtual time.
struct game_harness {
    fakes::platform_set fake;
    engine::scheduler clock;
    std::shared_ptr<engine::stage> stage = engine::stage::create();
    std::unique_ptr<shell::game_root> doc;

    game_harness() {
        clock.on_tick_while([this] { stage->advance_animations(); }, [this] { return stage->animating(); });
        doc = std::make_unique<shell::game_root>(fake.services, clock, stage, wiring::switchboard(),
                                                 shell::game_root::settings{});
    }

    void start() { doc->start(); }
    void advance(std::int64_t ms) { clock.advance(ms); }
    shell::screen& screen() const { return *doc->screens.shown_screen(); }
    std::string screen_class() const {
        return doc->screens.shown_screen() ? doc->screens.shown_screen()->cls : "";
    }

    // Taps the centre of a named item of the shown screen, through the normal hit test.
    void tap(const std::string& path) {
        auto it = find(path);
        auto b = it->stage_box();
        tap_at(b.x + b.w / 2, b.y + b.h / 2);
    }
    void tap_at(double x, double y) {
        stage->pointer_down(x, y);
        stage->pointer_up(x, y);
    }
    std::shared_ptr<engine::item> find(const std::string& path) const {
        auto it = doc->screens.shown_screen()->find(path);
        if (!it) throw std::runtime_error("no item " + path);
        return it;
    }
    // Closes the sponsor popup of the first main menu.
    void dismiss_sponsor() {
        while (doc->screens.shown_screen()->optional_child("sponsor_mc")) tap_at(400, 240);
    }
};
