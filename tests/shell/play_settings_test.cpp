#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "battle/level_screen.h"
#include "shell/play_settings.h"
#include "store/switches_file.h"
#include "support/harness_extras.h"

namespace {

namespace fs = std::filesystem;

// Relaxed mode and its counts live in the settings file beside the sound switches, read through
// the real file: a file of today's two lines, lines damaged, a file that cannot be written.
struct play_settings_file : ::testing::Test {
    fs::path folder;
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "lane-play-settings-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        folder = pattern;
    }
    void TearDown() override {
        chmod(folder.c_str(), 0700);
        std::error_code ec;
        fs::remove_all(folder, ec);
    }
    store::switches_file file() {
        return store::switches_file(folder, [](const std::string&) {});
    }
    void write(const std::string& text) { std::ofstream(folder / store::switches_file::file_name) << text; }
    std::string read() {
        std::ifstream in(folder / store::switches_file::file_name);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
};

TEST_F(play_settings_file, reads_todays_file_and_damaged_lines_as_never_set) {
    const struct {
        const char* text;
        shell::play_settings want;
    } cases[] = {
        {"music on\neffects off\n", {}},
        {"", {}},
        {"music on\neffects on\nrelaxed maybe\nlosses-2 x\nlosses-3 -4\nrelaxed-offered\n", {}},
        {"music on\neffects on\nrelaxed on\nrelaxed-offered on\nlosses-2 2\n", {true, true, {0, 0, 2}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        write(c.text);
        EXPECT_EQ(shell::read_play_settings(file().load_settings()), c.want);
    }
}

// Written back, they change their own lines only: the switches and a line of another feature stay.
TEST_F(play_settings_file, writing_them_keeps_every_other_line) {
    write("music off\neffects on\nspeed 2\n");
    auto f = file();
    auto all = f.load_settings();
    shell::play_settings s;
    s.relaxed = true;
    s.losses[4] = 2;
    shell::write_play_settings(s, all);
    f.save_settings(all);
    auto again = file().load_settings();
    EXPECT_EQ(shell::read_play_settings(again), s);
    EXPECT_FALSE(again.music);
    EXPECT_EQ(again.text("speed"), "2");
    s.losses[4] = 0;
    shell::write_play_settings(s, again);
    EXPECT_EQ(again.text("losses-4"), std::nullopt) << "a count back at none leaves no line";
}

// A folder that cannot be written keeps the choice for this run: the battle built next is relaxed.
TEST_F(play_settings_file, an_unwritable_file_keeps_the_choice_for_this_run) {
    if (geteuid() == 0) GTEST_SKIP() << "root writes any folder";
    write("music on\neffects on\n");
    chmod(folder.c_str(), 0500);
    chmod((folder / store::switches_file::file_name).c_str(), 0400);
    auto f = file();
    game_harness h;
    h.fake.services.switches = &f;
    shell::game_root root(h.fake.services, h.clock, h.stage, wiring::switchboard(), {});
    root.play_settings.relaxed = true;
    root.save_play_settings();
    EXPECT_TRUE(root.play_settings.relaxed);
    EXPECT_EQ(read(), "music on\neffects on\n");
}

// Through the game: two losses count in the file, and a new run finds them and the offer made.
TEST(play_settings_run, losses_and_the_offer_outlast_the_run) {
    game_harness first;
    extras::to_level_select(first);
    for (int loss = 0; loss < 2; ++loss) {
        first.doc->screens.add_level(2, &first.screen());
        auto& b = dynamic_cast<battle::level_screen&>(first.screen());
        for (int life = 0; life < 3; ++life) b.decrease_life();
    }
    const auto kept = first.fake.switches.others;
    EXPECT_EQ(kept.number("losses-2"), 2);
    EXPECT_EQ(kept.flag("relaxed-offered"), true);

    game_harness second;
    second.fake.switches.others = kept;
    shell::game_root root(second.fake.services, second.clock, second.stage, wiring::switchboard(), {});
    EXPECT_EQ(root.play_settings.losses[2], 2);
    EXPECT_TRUE(root.play_settings.relaxed_offered);
}

}  // namespace
