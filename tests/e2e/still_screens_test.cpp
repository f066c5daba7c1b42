// Every screen where a player rests costs only what its own clocks show: the built game, in script
// mode, rests ten seconds on each as the window would and says what it wanted meanwhile.
#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "support/run_game.h"

namespace {

struct still_screen {
    const char* name;
    const char* open;  // the script lines that bring it on, from the one before, and let it settle
    int most_wakes, most_ticks, most_frames;
};

// The level select's energy countdown changes its text once a second, under every popup of that
// screen too; the window's loop never rests longer than a second. A zombie's walk plays on while
// the battle is halted: the pause board over one draws its pictures, as a tutorial page draws
// the picture it plays.
const std::vector<still_screen> screens = {
    {"settings_languages_mc", "tap 400 240\ntap 400 240\ntap 400 240\nwait 400\ntap settings_btn\nwait 2000\n", 10, 0, 0},
    {"level_select", "tap settings_mc/mc/ok_btn\nwait 400\ntap play_btn\nwait 500\ntap tutorial_05\nwait 2000\n", 10,
     0, 10},
    {"buy_screen_gems", "tap gems_btn\nwait 2000\n", 10, 0, 10},
    {"cash_menu", "tap buy_screen_gems/mc/refil_btn\nwait 2000\n", 10, 0, 10},
    {"level_locked_for_energy", "tap cash_menu/mc/ok_btn\nwait 300\nset energy 0\ntap icon_1\nwait 2000\n", 10, 0, 10},
    {"quests_screen", "tap level_locked/mc/ok_btn\nset energy 10\nwait 300\ntap quests_btn\nwait 12000\n", 10, 0, 0},
    {"quest_deny", "tap mc/quest_02\nwait 2000\n", 10, 0, 0},
    {"quest_deny_for_energy", "tap quest_deny/mc/ok_btn\nwait 300\nset energy 0\ntap mc/quest_01\nwait 2000\n", 10, 0, 0},
    {"buy_screen_refill", "tap quest_deny/mc/refil_btn\nwait 2000\n", 10, 0, 0},
    {"tutorial_04", "tap buy_screen_refill/mc/ok_btn\nwait 300\nset energy 10\ntap mc/back_btn\nwait 300\n"
                    "set exp_tutorial_shown false\ntap icon_1\nwait 12000\n", 10, 0, 0},
    {"pause_screen", "tap tutorial_04/mc/next_btn\ntap tutorial_04/mc/next_btn\ntap tutorial_04/mc/next_btn\n"
                     "tap tutorial_04/mc/next_btn\nwait 300\nset money 2000\ntap some_mc/slot_07\ntap 105 110\n"
                     "tap some_mc/slot_01\ntap 105 270\nwait 3000\nkey back\nwait 3000\n", 10, 0, 0},
    {"buy_screen_coins", "tap pause_screen/mc/gold_btn\nwait 2000\n", 10, 0, 0},
    {"cash_menu_over_the_battle", "set kestle_money 0\ntap buy_screen_coins/mc/refil_btn\nwait 2000\n", 10, 0, 0},
    {"pause_screen_with_a_zombie", "tap buy_screen_coins/cash_menu/mc/ok_btn\ntap buy_screen_coins/mc/ok_btn\nwait 30000\n"
                                   "key back\nwait 2000\n", 300, 300, 300},
    // The XP page's own picture stands still; the zombie walking in place behind it shows at the
    // panel's left edge, and its walk plays on while halted.
    {"tutorial_02", "tap pause_screen/mc/cont_btn\nset lives 1\nset money 0\nwait 120000\n", 300, 300, 150},
    // The zombies left on a lost battle are faded out: their walks cost nothing.
    {"game_over_screen", "tap tutorial_02/mc/next_btn\ntap tutorial_02/mc/next_btn\ntap tutorial_02/mc/next_btn\n"
                         "wait 150000\n", 10, 0, 0},
    {"level_locked_for_level", "tap 400 240\nwait 500\nset level_1_beaten true\nset energy 10\nwait 1500\n"
                               "tap icon_2\nwait 2000\n", 10, 0, 10},
    {"unlocked_mc", "tap level_locked/mc/ok_btn\nset level_1_beaten false\nwait 1500\ntap icon_1\nwait 3100\n"
                    "tap tutorial_04/mc/next_btn\ntap tutorial_04/mc/next_btn\ntap tutorial_04/mc/next_btn\n"
                    "tap tutorial_04/mc/next_btn\nwait 300\nset money 2000\ntap some_mc/slot_07\ntap 105 110\n"
                    "tap some_mc/slot_01\ntap 105 270\nwait 20000\ntap some_mc/slot_01\ntap 175 270\nwait 250000\n",
     10, 0, 0},
    {"level_done_mc", "tap 400 240\nwait 2000\n", 10, 0, 0},
    // Level 3 pays its reward on every win; lives to spare let every zombie through to the end.
    {"reward_mc", "tap level_done_mc/mc/menu_btn\nwait 500\nset level_2_beaten true\nset player_level 10\n"
                  "wait 1500\ntap icon_3\nwait 3100\nset lives 1000\nwait 600000\n", 10, 0, 0},
};

TEST(still_screens, want_no_more_than_their_own_clocks_over_ten_still_seconds) {
    std::string script;
    temp_dir dir;
    for (const auto& s : screens)
        script += std::string(s.open) + "dump " + (dir.path / s.name).string() + ".json\nstill 10000\n";
    auto run = run_script(dir.path, script, "--seed 7");
    ASSERT_EQ(run.status, 0) << run.log;
    const std::regex line(R"(still 10000 ms: (\d+) wake-ups, (\d+) display ticks, (\d+) frames)");
    std::vector<std::smatch> found;
    for (auto it = std::sregex_iterator(run.log.begin(), run.log.end(), line); it != std::sregex_iterator(); ++it)
        found.push_back(*it);
    ASSERT_EQ(found.size(), screens.size()) << run.log;
    for (std::size_t i = 0; i < screens.size(); ++i) {
        const auto& s = screens[i];
        // The rest was taken on the board it is named after (the energy and level popups are one
        // board with two pictures).
        std::string board = s.name;
        board = board.substr(0, board.find("_for_"));
        board = board.substr(0, board.find("_over_the_"));
        board = board.substr(0, board.find("_with_"));
        EXPECT_NE(read_text(dir.path / (std::string(s.name) + ".json")).find("\"class\":\"" + board + "\""),
                  std::string::npos)
            << s.name;
        EXPECT_LE(std::stoi(found[i][1]), s.most_wakes) << s.name;
        EXPECT_LE(std::stoi(found[i][2]), s.most_ticks) << s.name;
        EXPECT_LE(std::stoi(found[i][3]), s.most_frames) << s.name;
    }
}

}  // namespace
