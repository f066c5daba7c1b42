/*
 * Drives the whole game through a harness and checks what happens around the screens: the start of
 * a run, the switches from one screen to another, the main theme and the sound effects. Tests tap
 * named buttons, press keys, change the window's focus or advance the clock, then read the
 * profile, the fake sound player, the fake store and the fake device. The fakes keep running
 * records, so many checks take a count before an action and compare it afterwards. The fixtures
 * build on one another: switches begins at the main menu, and music adds the way to the level
 * select.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "support/harness_extras.h"

namespace {

using engine::key;
using platform::stored_value;
using strings = std::vector<std::string>;

// Besides the theme, this fixes the profile a new player gets and shows that starting up writes
// nothing to the store and logs nothing. The energy stamp is still unset, which is what a later
// load reports as having no recognisable date.
TEST(start_up, a_first_start_shows_the_main_menu_with_the_theme_and_loads_nothing) {
    game_harness h;
    EXPECT_TRUE(h.fake.sound.plays.empty());  // not started before the first menu
    h.start();
    EXPECT_EQ(h.screen_class(), "main_menu");
    EXPECT_EQ(h.doc->profile.total_times_game_started, 0);
    EXPECT_EQ(h.fake.dev.awake_requests, 2);  // at start-up and by the new menu

    ASSERT_EQ(h.fake.sound.plays.size(), 1u);
    const auto& theme = h.fake.sound.plays[0];
    EXPECT_EQ(theme.asset, "bluesTheme");
    EXPECT_EQ(theme.volume, 0.3);
    EXPECT_EQ(theme.pan, 0);
    // The player is told how often to repeat after the first play, so 99 repeats make 100 plays.
    // An effect played once has 0 repeats.
    EXPECT_EQ(theme.repeats + 1, 100);  // a hundred plays in a row
    // The profile keeps the handle of the running playback; later volume changes and stops need it
    // to reach the right one.
    EXPECT_EQ(h.doc->profile.main_theme_channel, theme.handle);
    EXPECT_FALSE(h.doc->profile.first_play);

    // The fresh profile stands and nothing was written.
    EXPECT_EQ(h.doc->profile.energy, 123);
    EXPECT_EQ(h.doc->profile.player_level, 1);
    EXPECT_EQ(h.doc->profile.gem_exp_needed, 90);
    EXPECT_EQ(h.doc->profile.gems, 0);
    EXPECT_TRUE(std::isnan(h.doc->profile.energy_added_d));
    EXPECT_TRUE(h.doc->profile.new_soldier);
    EXPECT_TRUE(h.doc->profile.game_started_first_time_ever);
    EXPECT_EQ(h.doc->profile.cur_level, 0);
    EXPECT_EQ(h.fake.save.commits, 0);
    EXPECT_TRUE(h.fake.save.order.empty());
    EXPECT_TRUE(h.fake.dev.lines.empty());
}

// Whole numbers from 0 to 999 go up by one, so 999 gives 1000. From 1000 on, and for a fraction, a
// negative number or a value of the wrong kind, the count falls back to 0. A missing key also
// gives 0, so the first start is number 0 and the second number 1.
TEST(start_up, the_start_counter_runs_from_0_to_1000_and_starts_again) {
    struct counter_case {
        const char* what;
        stored_value stored;
        double after;
    };
    const counter_case cases[] = {
        {"absent", {}, 0},
        {"0", stored_value::of_number(0), 1},
        {"41", stored_value::of_number(41), 42},
        {"999", stored_value::of_number(999), 1000},
        {"1000", stored_value::of_number(1000), 0},
        {"2.5", stored_value::of_number(2.5), 0},
        {"-1", stored_value::of_number(-1), 0},
        {"not a number", stored_value::of_number(NAN), 0},
        {"a flag", stored_value::of_flag(true), 0},
        {"damaged", stored_value{stored_value::kind::other}, 0},
    };
    for (const auto& c : cases) {
        game_harness h;
        // The value has to be in the store before start(), which is where the count is read. The
        // absent row stores nothing at all.
        if (c.stored.k != stored_value::kind::absent) h.fake.save.staged["totalTimesGameStarted"] = c.stored;
        h.start();
        EXPECT_EQ(h.doc->profile.total_times_game_started, c.after) << c.what;
        EXPECT_EQ(h.fake.save.commits, 0) << c.what;  // it reaches the store only with the next save
    }
}

// The start raises the count from 5 to 6 in memory alone, so the disk still says 5 at the menu.
// Tapping play saves, and the 6 goes out with the other fields.
TEST(start_up, the_counter_is_saved_with_the_profile_at_the_next_save) {
    game_harness h;
    h.fake.save.put("totalTimesGameStarted", 5.0);
    extras::to_main_menu(h);
    EXPECT_EQ(extras::on_disk(h, "totalTimesGameStarted").number, 5);
    h.tap("play_btn");
    EXPECT_EQ(extras::on_disk(h, "totalTimesGameStarted").number, 6);
}

// Checked on both sides of the tick: nothing at 999 ms, the cut at 1000. The fraction is dropped,
// not rounded, as 140.625 shows: it becomes 140, where rounding would give 141.
TEST(start_up, the_threshold_clock_cuts_the_experience_threshold_to_a_whole_number_every_second) {
    game_harness h;
    h.start();
    h.doc->profile.gem_exp_needed = 112.5;
    h.advance(999);
    EXPECT_EQ(h.doc->profile.gem_exp_needed, 112.5);
    h.advance(1);
    EXPECT_EQ(h.doc->profile.gem_exp_needed, 112);
    h.doc->profile.gem_exp_needed = 140.625;
    h.tap("play_btn");  // it keeps running whatever screen is shown
    h.advance(1000);
    EXPECT_EQ(h.doc->profile.gem_exp_needed, 140);
}

// Starts each test at the main menu, past the start-up steps. Tests derived from it share that
// beginning.
struct switches : ::testing::Test {
    game_harness h;
    void SetUp() override { extras::to_main_menu(h); }
    // The number of sounds played so far. Taken before an action and passed to sounds_since, it
    // leaves out the theme and earlier clicks.
    std::size_t mark() const { return h.fake.sound.plays.size(); }
};

TEST_F(switches, play_saves_raises_the_theme_and_replaces_the_menu) {
    // A weak pointer does not keep the menu alive, so expired() turns true only once nothing else
    // owns it. A handler or timer still holding the menu would fail the check.
    std::weak_ptr<engine::item> menu = h.screen().shared_from_this();
    h.tap("play_btn");
    EXPECT_EQ(h.screen_class(), "level_select");
    EXPECT_TRUE(menu.expired());
    EXPECT_EQ(h.fake.save.commits, 1);
    EXPECT_TRUE(extras::on_disk(h, "thereIsSave").is_true());
    EXPECT_EQ(extras::theme_volume(h), 0.45);
    // Still one playback: the volume of the running theme is changed from 0.3 to 0.45, and the
    // theme is not started again.
    EXPECT_EQ(h.fake.sound.count("bluesTheme"), 1);

    // The menu's key handling left with it: a key now saves before the game ends.
    h.fake.dev.lines.clear();
    extras::press_key(h, key::other);
    EXPECT_EQ(h.fake.dev.lines, strings{"Game saved."});
    EXPECT_EQ(h.fake.dev.exits, 1);
}

TEST_F(switches, the_way_back_to_the_menu_keeps_the_volume_and_the_theme_playing) {
    h.tap("play_btn");
    h.tap("tutorial_05");
    auto before = mark();
    h.tap("back_btn");
    EXPECT_EQ(h.screen_class(), "main_menu");
    EXPECT_EQ(extras::sounds_since(h, before), strings{"clicksound"});
    EXPECT_EQ(extras::theme_volume(h), 0.45);
    EXPECT_FALSE(extras::theme_stopped(h));
    EXPECT_EQ(h.screen().optional_child("sponsor_mc"), nullptr);  // only the first menu of a run shows it
    EXPECT_EQ(h.doc->profile.cur_level, 0);
}

// The order of the sounds counts: the click, then the level's start sound, then the sound of the
// battle being shown. The theme drops from 0.45 to 0.15 for the battle and goes back to 0.45 on
// return, and cur_level goes from 0 to 1 and back to 0.
TEST_F(switches, a_campaign_level_sets_the_level_plays_its_start_and_lowers_the_theme) {
    h.tap("play_btn");
    h.tap("tutorial_05");
    auto before = mark();
    h.tap("icon_1");
    EXPECT_EQ(h.screen_class(), "level_1_screen");
    EXPECT_EQ(h.doc->profile.cur_level, 1);
    EXPECT_EQ(extras::sounds_since(h, before), (strings{"clicksound", "LevelStartSound", "levelSound"}));
    EXPECT_EQ(extras::theme_volume(h), 0.15);

    // Leaving the battle for the level select saves and raises the theme again.
    auto commits = h.fake.save.commits;
    extras::press_key(h, key::back);  // a battle is left through its pause dialog
    h.tap("pause_screen/mc/menu_btn");
    EXPECT_EQ(h.screen_class(), "level_select");
    EXPECT_EQ(h.fake.save.commits, commits + 1);
    EXPECT_EQ(extras::theme_volume(h), 0.45);
    EXPECT_EQ(h.doc->profile.cur_level, 0);
}

// Follows the commit count from step to step: no change on entering the army screen, +1 on
// returning to the level select, +2 on showing the quests, +3 on returning again. The level select
// saves whenever it is shown here, whichever screen came before.
TEST_F(switches, army_and_quests_screens_come_and_go_through_the_level_select) {
    h.tap("play_btn");
    h.tap("tutorial_05");
    auto commits = h.fake.save.commits;

    h.tap("army_btn");
    EXPECT_EQ(h.screen_class(), "army_screen");
    EXPECT_EQ(h.fake.save.commits, commits);  // the army screen itself does not save
    EXPECT_EQ(extras::theme_volume(h), 0.45);
    h.tap("back_btn");
    EXPECT_EQ(h.screen_class(), "level_select");
    EXPECT_EQ(h.fake.save.commits, commits + 1);

    h.tap("quests_btn");
    EXPECT_EQ(h.screen_class(), "quests_screen");
    EXPECT_EQ(h.fake.save.commits, commits + 2);  // showing the quests screen saves
    h.advance(300);                               // the list slides in, its back button on it
    h.tap("mc/back_btn");
    EXPECT_EQ(h.screen_class(), "level_select");
    EXPECT_EQ(h.fake.save.commits, commits + 3);
}

TEST_F(switches, every_switch_gives_the_keyboard_back_to_the_window) {
    h.tap("play_btn");
    h.tap("tutorial_05");
    auto focus = h.fake.dev.focus_requests;
    // Each call gets the screen that is showing at that moment, as the one to be replaced.
    // h.screen() is asked again each time because the previous call has already removed the last
    // one. Six switches must make exactly six focus requests.
    h.doc->screens.add_army_screen(&h.screen());
    h.doc->screens.add_quests_screen(&h.screen());
    h.doc->screens.add_level_quest(profile::quest_battle_of(1), &h.screen());
    h.doc->screens.add_level_select(&h.screen());
    h.doc->screens.add_level(2, &h.screen());
    h.doc->screens.add_main_menu(&h.screen());
    EXPECT_EQ(h.fake.dev.focus_requests, focus + 6);
}

TEST_F(switches, only_one_screen_and_one_screen_key_handler_at_a_time) {
    h.tap("play_btn");
    h.tap("tutorial_05");
    // A round trip in which each button belongs to the screen the previous tap brought up, so the
    // entries cannot be reordered freely. The pause board's button exists only after the back key,
    // and the quests list needs 300 ms to slide in; the two lines before the tap see to that.
    for (std::string way : {"army_btn", "back_btn", "quests_btn", "mc/back_btn", "icon_1",
                            "pause_screen/mc/menu_btn", "back_btn"}) {
        if (way.starts_with("pause_screen")) extras::press_key(h, key::back);
        if (way == "mc/back_btn") h.advance(300);
        h.tap(way);
        int screens = 0;
        // Other things may sit on the stage beside the screen, so children are counted by type and
        // not by number.
        for (auto& c : h.stage->children()) screens += dynamic_cast<shell::screen*>(c.get()) != nullptr;
        EXPECT_EQ(screens, 1) << "after " << way;
    }
    ASSERT_EQ(h.screen_class(), "main_menu");
    h.fake.dev.lines.clear();
    extras::press_key(h, key::other);
    // A handler left over from the level select would save and log "Game saved." on this key. One
    // exit and an empty log show that the menu's handler alone was at work.
    EXPECT_EQ(h.fake.dev.exits, 1);
    EXPECT_TRUE(h.fake.dev.lines.empty());  // the menu's own handler, which does not save
}

// The main theme: playing, stopped by leaving the game or by the back key outside battles, and
// started anew at 0.3 by coming back or by any tap.
struct music : switches {
    void to_level_select() {
        h.tap("play_btn");
        h.tap("tutorial_05");
    }
};

// Coming back starts a new playback with a new handle instead of resuming the old one, hence the
// changed channel and the second bluesTheme. A second focus gain finds the theme running and
// leaves the count at 2.
TEST_F(music, focus_loss_outside_battles_stops_it_and_coming_back_restarts_it_at_0_3) {
    to_level_select();
    int old_channel = h.doc->profile.main_theme_channel;
    h.stage->focus(false);
    EXPECT_TRUE(extras::theme_stopped(h));
    EXPECT_TRUE(h.doc->profile.main_theme_stopped);

    h.stage->focus(true);
    EXPECT_FALSE(h.doc->profile.main_theme_stopped);
    EXPECT_NE(h.doc->profile.main_theme_channel, old_channel);
    const auto& again = h.fake.sound.plays.back();
    EXPECT_EQ(again.asset, "bluesTheme");
    EXPECT_EQ(again.volume, 0.3);  // not the 0.45 of the level select
    EXPECT_EQ(again.repeats + 1, 100);

    // Regaining focus while it plays starts nothing.
    h.stage->focus(true);
    EXPECT_EQ(h.fake.sound.count("bluesTheme"), 2);
}

// The first tap comes while the theme plays and must start nothing; the same tap after the focus
// loss brings the count to 2. The spot lies on no button, so the restart cannot come from a
// button's own action.
TEST_F(music, a_tap_anywhere_restarts_a_stopped_theme_and_nothing_else) {
    to_level_select();
    h.tap_at(790, 470);  // on no button
    EXPECT_EQ(h.fake.sound.count("bluesTheme"), 1);
    h.stage->focus(false);
    h.tap_at(790, 470);
    EXPECT_EQ(h.fake.sound.count("bluesTheme"), 2);
    EXPECT_EQ(extras::theme_volume(h), 0.3);
    EXPECT_FALSE(h.doc->profile.main_theme_stopped);
}

// The order of events decides the volume: the 0.45 goes to the playback that has already stopped,
// and the new one starts at its own 0.3. Restarting before the switch would leave it at 0.45.
TEST_F(music, a_tap_that_enters_the_level_select_while_stopped_leaves_it_at_0_3) {
    h.stage->focus(false);
    h.tap("play_btn");  // the switch sets 0.45 on the stopped playback, then the tap restarts it
    EXPECT_EQ(h.screen_class(), "level_select");
    EXPECT_EQ(h.fake.sound.count("bluesTheme"), 2);
    EXPECT_EQ(extras::theme_volume(h), 0.3);
}

// In a battle the theme is already down at 0.15, and losing focus neither stops it nor sets the
// stopped flag, unlike on the level select.
TEST_F(music, in_a_campaign_battle_focus_loss_leaves_the_theme_playing) {
    to_level_select();
    h.tap("icon_1");
    h.stage->focus(false);
    EXPECT_FALSE(extras::theme_stopped(h));
    EXPECT_FALSE(h.doc->profile.main_theme_stopped);
    EXPECT_EQ(extras::theme_volume(h), 0.15);
}

// The same key ends the game from the level select too, but there it saves first. From the menu
// nothing is saved, hence the zero commits.
TEST_F(music, the_back_key_on_the_main_menu_stops_the_theme_and_ends_the_game) {
    extras::press_key(h, key::back);
    EXPECT_TRUE(extras::theme_stopped(h));
    EXPECT_TRUE(h.doc->profile.main_theme_stopped);
    EXPECT_EQ(h.fake.dev.exits, 1);
    EXPECT_EQ(h.fake.save.commits, 0);
}

// A key other than back also ends the game from the level select, but the theme is left running
// and the stopped flag stays off.
TEST_F(music, other_keys_leave_the_theme_alone) {
    to_level_select();
    extras::press_key(h, key::other);
    EXPECT_FALSE(extras::theme_stopped(h));
    EXPECT_FALSE(h.doc->profile.main_theme_stopped);
    EXPECT_EQ(h.fake.dev.exits, 1);
}

TEST_F(music, the_back_key_on_the_level_select_stops_the_theme_saves_and_ends_the_game) {
    to_level_select();
    h.fake.dev.lines.clear();
    extras::press_key(h, key::back);
    EXPECT_TRUE(extras::theme_stopped(h));
    EXPECT_EQ(h.fake.dev.lines, strings{"Game saved."});
    EXPECT_EQ(h.fake.dev.exits, 1);
}

// Fixes the asset and volume for each sound in the table. Every row plays its sound twice: two
// entries with different handles and an empty stopped list show that the second play neither
// reuses nor cuts off the first.
TEST(sounds, each_effect_plays_its_asset_once_centred_at_its_volume) {
    struct sound_case {
        profile::sound play;
        const char* asset;
        double volume;
    };
    const sound_case cases[] = {
        {profile::sound::click, "clicksound", 1},
        {profile::sound::cash, "cashSound", 1},  // play_cash_sound and play_cash_sound_02
        {profile::sound::gem, "gemSound", 0.3},
        {profile::sound::error, "errorSound2", 1},
        {profile::sound::level_start, "LevelStartSound", 1},
        {profile::sound::battle_shown, "levelSound", 0.5},
        {profile::sound::win, "winSound", 1},
        {profile::sound::loss, "lossSound", 1},
        {profile::sound::soldier_deploy, "soldierDeploy", 0.15},
        {profile::sound::shovel, "shovelSound", 0.35},
        {profile::sound::shot, "shotSound1", 0.2},
        {profile::sound::sniper_shot, "sniperSound", 0.2},
        {profile::sound::bomb, "bombSound", 0.5},
        {profile::sound::zombie, "zombieSound", 0.5},
        {profile::sound::zombie_attack, "attachSound", 0.35},
        {profile::sound::fruit, "fruitSound", 1},
    };
    for (const auto& c : cases) {
        // A harness that has not been started has no theme running, so the two calls account for
        // all the plays recorded.
        game_harness h;
        h.doc->play(c.play);
        h.doc->play(c.play);  // a second call overlaps the first
        ASSERT_EQ(h.fake.sound.plays.size(), 2u) << c.asset;
        for (const auto& p : h.fake.sound.plays) {
            EXPECT_EQ(p.asset, c.asset);
            EXPECT_EQ(p.volume, c.volume) << c.asset;
            EXPECT_EQ(p.pan, 0) << c.asset;
            EXPECT_EQ(p.repeats, 0) << c.asset;
        }
        EXPECT_NE(h.fake.sound.plays[0].handle, h.fake.sound.plays[1].handle);
        EXPECT_TRUE(h.fake.sound.stopped.empty()) << c.asset;
    }
}

}  // namespace
