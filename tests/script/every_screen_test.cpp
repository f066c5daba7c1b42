// Every screen and every dialog the game has, opened once over the real game and its real units,
// with the tests' parts check on (tests/support/strict_parts.cpp): a part name, written or composed,
// that its layout does not declare fails here instead of on a player's tap.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "battle/battle_dialogs.h"
#include "battle/level_screen.h"
#include "engine/scheduler.h"
#include "engine/stage.h"
#include "script/script.h"
#include "script/script_clock.h"
#include "script/script_runner.h"
#include "shell/game_root.h"
#include "support/fake_platform.h"
#include "support/run_game.h"
#include "wiring/switchboard.h"

namespace {

// The real game as script mode runs it, over the fake platform.
struct scripted_game {
    fakes::platform_set fake;
    engine::scheduler clock;
    std::shared_ptr<engine::stage> stage = engine::stage::create();
    script::script_clock local{[this] { return clock.now(); }};
    platform::services services{fake.sound, fake.save, fake.dev, local, fake.rng};
    shell::game_root doc{services, clock, stage, wiring::switchboard(), {}};
    std::vector<std::string> log;
    script::script_host host{*stage,
                             clock,
                             doc,
                             local,
                             [this] { return fake.dev.exits > 0; },
                             [](const std::string&) { return true; },
                             [this](const std::string& line) { log.push_back(line); }};
    std::set<std::string> seen;  // the class of every item that has been on the stage

    scripted_game() {
        clock.on_tick([this] { stage->advance_animations(); });
        doc.start();
        note_classes();
    }

    void note_classes() {
        std::function<void(const engine::item&)> walk = [&](const engine::item& it) {
            seen.insert(it.cls);
            for (const auto& c : it.children()) walk(*c);
        };
        walk(*stage);
    }

    // Runs the script one line at a time, noting what is on the stage after each.
    void run(const std::string& text) {
        std::vector<script::script_line> lines;
        std::string error;
        ASSERT_TRUE(script::parse_script(text, lines, error)) << error;
        for (const auto& line : lines) {
            ASSERT_EQ(script::run_script({line}, host), 0) << (log.empty() ? "" : log.back());
            note_classes();
        }
    }
};

TEST(every_screen, each_screen_and_dialog_opens_with_every_part_it_names) {
    scripted_game game;
    temp_dir out;
    // The tour of every menu, shop and popup and a campaign battle, its files kept aside.
    std::string tour = read_text(std::filesystem::path(LANE_SOURCE_DIR) / "tests/tour/tour.script");
    for (auto at = tour.find("OUT/"); at != std::string::npos; at = tour.find("OUT/", at))
        tour.replace(at, 4, out.path.string() + "/");
    game.run(tour.substr(0, tour.rfind("quit")));

    // Each campaign battle and each quest battle, halted and left again.
    for (int n = 1; n <= profile::level_count; ++n) {
        game.doc.screens.add_level(n, game.doc.screens.shown_screen());
        game.run("wait 400\nkey back\nwait 400\n");
        game.note_classes();
    }
    for (int q = 1; q <= 20; ++q) game.run("quest " + std::to_string(q) + "\nwait 400\n");

    // The boards at a battle's end, over the battle that is up.
    auto* battle = dynamic_cast<battle::level_screen*>(game.doc.screens.shown_screen());
    ASSERT_NE(battle, nullptr);
    using board_maker = std::function<std::shared_ptr<engine::item>()>;
    shell::game_root& doc = game.doc;
    const board_maker boards[] = {
        [&] { return std::make_shared<battle::unlocked_mc>(doc, *battle, 2); },
        [&] { return std::make_shared<battle::reward_mc>(doc, *battle, "reward_mc", 1, 350); },
        [&] { return std::make_shared<battle::reward_mc>(doc, *battle, "reward_mc2", 2, 500); },
        [&] { return std::make_shared<battle::reward_mc>(doc, *battle, "reward_mc3", 3, 500); },
        [&] { return std::make_shared<battle::level_done_mc>(doc, *battle); },
        [&] { return std::make_shared<battle::game_over_screen>(doc, *battle); },
    };
    for (const auto& make : boards) {
        auto board = make();
        battle->add_child(board);
        game.run("wait 400\n");
        board->remove_from_parent();
    }

    // The one popup the tour leaves out, and back.
    game.doc.screens.add_main_menu(game.doc.screens.shown_screen());
    game.run("wait 400\ntap fb_btn\nwait 400\ntap 400 240\nwait 400\n");

    const char* every[] = {
        // screens
        "main_menu", "level_select", "army_screen", "quests_screen", "level_quest_screen", "level_1_screen",
        "level_2_screen", "level_3_screen", "level_4_screen", "level_5_screen", "level_6_screen",
        "level_7_screen", "level_8_screen", "level_9_screen", "level_10_screen",
        // the menus' dialogs and tutorials
        "sponsor_mc", "facebook_popup", "tutorial_05", "level_locked", "buy_screen_gems", "buy_screen_refill",
        "cash_menu", "tutorial_03", "quest_deny", "tutorial_01", "field_guide",
        // the battles' dialogs and tutorials
        "pause_screen", "buy_screen_coins", "tutorial_04", "tutorial_02", "unlocked_mc", "reward_mc",
        "reward_mc2", "reward_mc3", "level_done_mc", "game_over_screen",
        // the threshold clock
        "code_holder"};
    for (const char* cls : every) EXPECT_TRUE(game.seen.contains(cls)) << cls << " was never opened";
}

}  // namespace
