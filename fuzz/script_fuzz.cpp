// Fuzz target: any script text either is refused by the parser with a line number, or runs to its
// end (or to an error naming its line) without a crash, over the real game.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/scheduler.h"
#include "engine/stage.h"
#include "engine/stage_fit.h"
#include "fuzz_folder.h"
#include "script/script.h"
#include "script/script_clock.h"
#include "script/script_runner.h"
#include "shell/game_root.h"
#include "support/fake_platform.h"
#include "wiring/switchboard.h"

namespace {

// Virtual time one input may cover, so that a long wait does not stall the fuzzer.
constexpr std::int64_t budget_ms = 10 * 60 * 1000;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static fuzz_folder folder;
    std::vector<script::script_line> lines;
    std::string error;
    if (!script::parse_script(std::string(reinterpret_cast<const char*>(data), size), lines, error)) {
        if (error.rfind("script line ", 0) != 0 || error.size() > 200) __builtin_trap();
        return 0;
    }
    // Files a script names are kept inside the fuzzer's own folder.
    const auto out = (folder.fresh() / "out").string();
    for (auto& l : lines)
        if (auto* d = std::get_if<script::step::dump>(&l.what)) d->file = out;

    fakes::platform_set fake;
    engine::scheduler clock;
    auto stage = engine::stage::create();
    clock.on_tick_while([&] { stage->advance_animations(); }, [&] { return stage->animating(); });
    script::script_clock local([&] { return clock.now(); });
    platform::services services{fake.sound, fake.save, fake.dev, local, fake.rng};
    shell::game_root doc(services, clock, stage, wiring::switchboard(), {});
    doc.start();
    script::script_host host{*stage,
                             clock,
                             doc,
                             local,
                             [&] { return fake.dev.exits > 0 || clock.now() > budget_ms; },
                             [](const std::string&) { return true; },
                             [](const std::string&) {}};
    bool upright = false;
    host.resize = [&](int w, int h) { upright = engine::upright(w, h); };
    host.standing_still = [&] { return upright; };
    script::run_script(lines, host);
    return 0;
}
