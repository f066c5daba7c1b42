// The music and effects switches of the main menu and the pause board: what they silence, what
// they keep, and that the switches outlive a run and a deleted save.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/harness_extras.h"

namespace {

using platform::sound_switches;

struct sound_switches_test : ::testing::Test {
    game_harness h;
    shell::game_root& doc = *h.doc;

    void SetUp() override { extras::to_main_menu(h); }
    std::size_t mark() const { return h.fake.sound.plays.size(); }
    std::vector<std::string> sounds(std::size_t from) const { return extras::sounds_since(h, from); }
    double theme() const { return extras::theme_volume(h); }
    void into_battle() {
        h.tap("play_btn");
        extras::close_tutorial(h);
        doc.screens.add_level(2, &h.screen());
    }
    std::shared_ptr<engine::item> pause() {
        extras::press_key(h, engine::key::back);
        h.advance(400);
        return h.find("pause_screen");
    }
};

TEST_F(sound_switches_test, effects_off_silences_every_effect_and_is_kept) {
    EXPECT_EQ(extras::variant_of(h, "effects_btn"), 1);
    h.tap("effects_btn");
    EXPECT_FALSE(doc.sound_switches().effects);
    EXPECT_EQ(extras::variant_of(h, "effects_btn"), 2);
    EXPECT_EQ(h.fake.switches.kept, (sound_switches{true, false}));
    EXPECT_EQ(h.fake.switches.saves, 1);

    auto before = mark();
    h.tap("play_btn");  // the cash and click sounds of Play, none heard now
    extras::close_tutorial(h);
    h.tap("army_btn");
    EXPECT_TRUE(sounds(before).empty());

    doc.screens.add_main_menu(&h.screen());
    before = mark();
    h.tap("effects_btn");
    EXPECT_EQ(sounds(before), std::vector<std::string>{"clicksound"});  // on again, and heard
}

// The screens go on setting the theme's volume while music is off; music on again plays at the
// volume the shown screen set last.
TEST_F(sound_switches_test, music_off_mutes_the_theme_and_on_again_resumes_at_the_screens_volume) {
    h.tap("music_btn");
    EXPECT_EQ(theme(), 0);
    EXPECT_EQ(h.fake.switches.kept, (sound_switches{false, true}));
    into_battle();
    EXPECT_EQ(theme(), 0);
    auto board = pause();
    EXPECT_EQ(extras::variant_of(h, "pause_screen/mc/music_btn"), 2);
    h.tap("pause_screen/mc/music_btn");
    EXPECT_EQ(theme(), 0.15);  // a campaign battle's volume
    h.tap("pause_screen/mc/music_btn");
    EXPECT_EQ(theme(), 0);
    h.tap("pause_screen/mc/menu_btn");
    EXPECT_EQ(theme(), 0);
    EXPECT_EQ(h.screen_class(), "level_select");
}

TEST_F(sound_switches_test, the_switches_outlive_the_run_and_a_deleted_save) {
    h.tap("music_btn");
    h.tap("effects_btn");
    h.tap("delete_btn");
    h.advance(400);
    h.tap("delete_confirm/mc/delete_btn");  // the save is wiped
    EXPECT_FALSE(h.fake.save.disk.count("gems"));
    EXPECT_EQ(doc.sound_switches(), (sound_switches{false, false}));
    EXPECT_EQ(h.fake.switches.kept, (sound_switches{false, false}));

    // The next run starts with them: the theme silent, the buttons struck out.
    game_harness next;
    next.fake.switches.kept = {false, false};
    next.doc = std::make_unique<shell::game_root>(next.fake.services, next.clock, next.stage,
                                                  wiring::switchboard(), shell::game_root::settings{});
    extras::to_main_menu(next);
    EXPECT_EQ(extras::theme_volume(next), 0);
    EXPECT_EQ(extras::variant_of(next, "music_btn"), 2);
    EXPECT_EQ(extras::variant_of(next, "effects_btn"), 2);
    ASSERT_EQ(next.fake.sound.plays.size(), 1u);  // the theme only, playing unheard
}

}  // namespace
