/*
 * Tests the main menu as the gate between the store and the play: Play loads the save, applies the
 * refill and any rating reward, and only then opens the level select, which saves. Tests lay down
 * a save, change the profile in memory so that a real load can be told from leftovers, and then
 * start the menu. The delete button, its question and its delayed exit are followed tick by tick.
 * The last tests make the fake store read-only, unlocked, held or slow, and check that the save
 * survives and that the notice names the right reason.
 */
#include "screens/main_menu.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "shell/save_notice.h"
#include "support/harness_extras.h"

namespace {

using engine::key;
using strings = std::vector<std::string>;

using stored_map = std::map<std::string, platform::stored_value>;

// What a store holds, to compare two of them.
std::vector<std::string> listing(const stored_map& values) {
    // One line per value in the form key=kind:flag:number. The map is sorted by key, so equal
    // stores give equal lists, and a failing comparison prints the entries that differ.
    std::vector<std::string> out;
    for (auto& [key, v] : values)
        out.push_back(key + "=" + std::to_string(static_cast<int>(v.k)) + ":" + std::to_string(v.flag) + ":" +
                      std::to_string(v.number));
    return out;
}

// The text of the notice now on the screen, or an empty string when there is none, so a test can
// compare without asking first whether it exists.
std::string notice_words(const game_harness& h) {
    auto n = h.screen().optional_child("save_notice");
    return n ? n->child("info_txt")->text : "";
}

// Unlike a fixture that enters its screen in SetUp, this one leaves the start to each test,
// because saves, the time and faults of the store have to be in place before the menu appears.
struct main_menu_test : ::testing::Test {
    game_harness h;
    shell::game_root& doc = *h.doc;

    // A save from an earlier run: Monday 10:00:00, with this much energy and these gems.
    void saved_before(double energy, double gems) {
        doc.profile.energy = energy;
        doc.profile.gems = gems;
        doc.profile.energy_added_d = 1;
        doc.profile.energy_added_h = 10;
        doc.profile.energy_added_m = 0;
        doc.profile.energy_added_s = 0;
        doc.profile.training_added_d = 1;
        doc.save_file.save();
        // Memory now differs from the save on purpose: a test that later finds the saved energy or
        // gems knows they came from the load.
        doc.profile.energy = 123;
        doc.profile.gems = 0;
        // Drops the line written by the save above, so tests see only the messages of their own
        // steps.
        h.fake.dev.lines.clear();
    }
    // A cast to a reference throws when another screen is up, so a wrong screen fails the test
    // here instead of giving a bad pointer.
    screens::main_menu& menu() { return dynamic_cast<screens::main_menu&>(h.screen()); }
    std::size_t mark() const { return h.fake.sound.plays.size(); }
};

TEST_F(main_menu_test, the_first_menu_of_a_run_opens_the_sponsor_pages) {
    h.start();
    EXPECT_NE(h.screen().optional_child("sponsor_mc"), nullptr);
    EXPECT_FALSE(doc.profile.first_play_ever);
    h.dismiss_sponsor();
    EXPECT_EQ(h.screen().optional_child("sponsor_mc"), nullptr);
    EXPECT_FALSE(menu().tut_on_screen);

    // The next run shows them again: the flag is never saved.
    h.tap("play_btn");
    game_harness next;
    // A second harness with a copy of the store stands for the next run: it has what was saved and
    // nothing of what was only in memory.
    next.fake.save = h.fake.save;
    next.start();
    EXPECT_NE(next.screen().optional_child("sponsor_mc"), nullptr);
}

TEST_F(main_menu_test, play_loads_refills_and_opens_the_level_select_in_that_order) {
    saved_before(4, 40);
    // 41 minutes and 40 seconds after the save at 10:00:00. The saved 4 energy ends at 10 after
    // the refill.
    h.fake.time.set(1, 10, 41, 40);  // five refill steps later
    extras::to_main_menu(h);
    auto before = mark();
    h.tap("play_btn");

    EXPECT_EQ(extras::sounds_since(h, before),
              (strings{"cashSound", "LevelStartSound", "LevelStartSound", "LevelStartSound", "clicksound"}));
    // The order of these lines proves the order of the steps: load first, then the refill, and the
    // level select's save at the end. Saving before the load would put the in-memory values over
    // the save.
    EXPECT_EQ(h.fake.dev.lines,
              (strings{"Game loaded.", "Data recognized! It's 1", "Data recognized! It's 1", "Game saved."}));
    EXPECT_EQ(h.screen_class(), "level_select");
    EXPECT_EQ(doc.profile.energy, 10);
    EXPECT_EQ(doc.profile.gems, 40);
    EXPECT_EQ(extras::on_disk(h, "energy").number, 10);  // the level select's entry saved the refill
    // The time of the last refill moved from minute 0 to 41 and was stored along with the energy,
    // so the same wait is not paid twice.
    EXPECT_EQ(extras::on_disk(h, "energy_added_m").number, 41);
}

TEST_F(main_menu_test, the_first_play_on_an_empty_store_fills_energy_and_writes_the_first_save) {
    extras::to_main_menu(h);
    h.tap("play_btn");
    EXPECT_EQ(doc.profile.energy, 10);
    EXPECT_TRUE(extras::on_disk(h, "thereIsSave").is_true());
    // The kind is checked as well as the value, so the false below is known to be a stored flag.
    EXPECT_TRUE(extras::on_disk(h, "game_started_first_time_ever").is_flag());
    EXPECT_FALSE(extras::on_disk(h, "game_started_first_time_ever").flag);
    EXPECT_EQ(extras::on_disk(h, "energy").number, 10);
    // There is no "Game loaded." here: with an empty store Play starts from the fresh profile.
    EXPECT_EQ(h.fake.dev.lines, strings{"Game saved."});
}

TEST_F(main_menu_test, each_play_loads_the_save_again) {
    saved_before(6, 40);
    h.fake.time.set(1, 10, 1, 0);
    extras::to_level_select(h);
    doc.profile.gems = 999;  // changed after the last save
    h.tap("back_btn");
    h.tap("play_btn");
    // The unsaved 999 is lost, because the second Play reads the 40 from the store over it.
    EXPECT_EQ(doc.profile.gems, 40);
    EXPECT_EQ(extras::text_of(h, "money_txt"), "40");
}

// The reward cannot be added when the button is pressed: Play loads the saved gems over whatever
// is in memory. It is therefore held back and added after the load, 40 + 500 = 540.
TEST_F(main_menu_test,
       rating_opens_the_page_once_ever_and_the_next_play_pays_500_gems_on_the_loaded_balance) {
    saved_before(6, 40);
    h.fake.time.set(1, 10, 1, 0);
    extras::to_main_menu(h);
    auto before = mark();
    // Taken before the tap, so the check below shows exactly one commit for the rating.
    auto commits = h.fake.save.commits;
    h.tap("rate_btn");
    EXPECT_EQ(extras::sounds_since(h, before), strings{"cashSound"});
    EXPECT_EQ(h.fake.dev.pages, strings{shell::game_root::settings{}.rating_url});
    EXPECT_TRUE(doc.profile.game_rated);
    EXPECT_TRUE(extras::on_disk(h, "game_rated").is_true());  // committed at once
    EXPECT_EQ(h.fake.save.commits, commits + 1);
    EXPECT_EQ(doc.profile.gems, 0);  // not yet: the gems come with Play

    h.tap("rate_btn");  // a second time: only the sound
    EXPECT_EQ(h.fake.dev.pages.size(), 1u);
    EXPECT_EQ(extras::sounds_since(h, before), (strings{"cashSound", "cashSound"}));

    h.tap("play_btn");
    EXPECT_EQ(doc.profile.gems, 540);
    EXPECT_EQ(extras::text_of(h, "money_txt"), "540");
    EXPECT_EQ(extras::on_disk(h, "gems").number, 540);
    // The welcome panel takes the first tap for itself, so it must be gone before the back button
    // can be reached.
    extras::close_tutorial(h);

    // Back in the menu and Play again: no second payment.
    h.tap("back_btn");
    // Play loads 540 again. Another payment would make it 1040.
    h.tap("play_btn");
    EXPECT_EQ(doc.profile.gems, 540);
}

TEST_F(main_menu_test, a_rating_from_an_earlier_run_opens_nothing_and_pays_nothing) {
    // Written straight into the store before the start, as an earlier run would have left it. The
    // menu must know of it before Play has loaded the profile.
    h.fake.save.put("game_rated", true);
    extras::to_main_menu(h);
    h.tap("rate_btn");
    EXPECT_TRUE(h.fake.dev.pages.empty());
    h.tap("play_btn");
    EXPECT_EQ(doc.profile.gems, 0);
}

// The rating is stored at once but the reward waits in memory for Play. Ending the game in between
// loses it, and the next run finds the game already rated.
TEST_F(main_menu_test, rating_and_leaving_without_play_pays_nothing_now_or_later) {
    extras::to_main_menu(h);
    h.tap("rate_btn");
    extras::press_key(h, key::other);
    EXPECT_EQ(h.fake.dev.exits, 1);
    EXPECT_EQ(doc.profile.gems, 0);

    game_harness next;
    next.fake.save = h.fake.save;
    extras::to_main_menu(next);
    next.tap("rate_btn");
    next.tap("play_btn");
    EXPECT_TRUE(next.fake.dev.pages.empty());
    EXPECT_EQ(next.doc->profile.gems, 0);
}

TEST_F(main_menu_test, delete_asks_first_and_keep_a_key_or_the_back_key_change_nothing) {
    saved_before(6, 40);
    extras::to_main_menu(h);
    // A copy, not a reference, so it still holds the old save if an answer should change the
    // store.
    auto disk = h.fake.save.disk;
    // The tap beside the buttons has to stay the last case: it leaves the question up, and the
    // keys pressed after the loop depend on that.
    struct case_ {
        const char* what;
        std::function<void()> answer;
    } cases[] = {
        {"Keep", [&] { h.tap("delete_confirm/mc/keep_btn"); }},
        {"the back key", [&] { extras::press_key(h, key::back); }},
        {"any other key", [&] { extras::press_key(h, key::other); }},
        {"a tap beside the buttons", [&] { h.tap_at(400, 80); }},
    };
    for (auto& c : cases) {
        h.tap("delete_btn");
        ASSERT_NE(h.screen().optional_child("delete_confirm"), nullptr) << c.what;
        // The answers tap buttons on the sliding panel, which must be at rest first.
        h.advance(500);  // the panel has slid in
        c.answer();
        // Longer than the 60 ticks a confirmed delete waits, so an exit started by mistake would
        // show up here.
        h.advance(3000);
        EXPECT_EQ(h.fake.dev.exits, 0) << c.what;
        EXPECT_EQ(listing(h.fake.save.disk), listing(disk)) << c.what;
        // Button picture 1 is the normal label, 2 reads Deleted and 3 reads Deleting.
        EXPECT_EQ(extras::variant_of(h, "delete_btn"), 1) << c.what;
        EXPECT_TRUE(h.fake.dev.lines.empty()) << c.what;
        if (std::string(c.what) == "a tap beside the buttons")
            EXPECT_NE(h.screen().optional_child("delete_confirm"), nullptr)
                << "the question stays until it is answered";
        else
            EXPECT_EQ(h.screen().optional_child("delete_confirm"), nullptr) << c.what;
    }
    // The question from the last case is still up, so this key only closes it and the next one
    // reaches the menu.
    extras::press_key(h, key::other);
    EXPECT_EQ(h.fake.dev.exits, 0) << "the first key closes the question";
    extras::press_key(h, key::other);
    EXPECT_EQ(h.fake.dev.exits, 1) << "with no question up, a key ends the game as before";
}

TEST_F(main_menu_test, delete_wipes_the_save_shows_it_and_ends_the_game_on_the_60th_tick) {
    saved_before(6, 40);
    extras::to_main_menu(h);
    h.tap("delete_btn");
    EXPECT_EQ(h.fake.dev.lines, strings{}) << "the question comes first";
    EXPECT_FALSE(h.fake.save.disk.empty());
    h.advance(500);
    auto before = mark();
    h.tap("delete_confirm/mc/delete_btn");
    EXPECT_EQ(h.screen().optional_child("delete_confirm"), nullptr);
    EXPECT_EQ(extras::sounds_since(h, before), strings{"clicksound"});
    EXPECT_EQ(h.fake.dev.lines, strings{"Game deleted."});
    // The save is gone as soon as the question is answered; only the end of the game waits, so
    // that the changed button can be seen.
    EXPECT_TRUE(h.fake.save.disk.empty());
    EXPECT_EQ(extras::variant_of(h, "delete_btn"), 2);

    // The ticks are counted from the confirmation, not from the first press of the button.
    auto start = h.clock.ticks();
    while (h.clock.ticks() < start + 40) h.advance(1);
    // Brings the question up again at tick 40; it is confirmed at tick 59. If that started a new
    // count, the game would end only at tick 119. If it ended the game at once, the exit check at
    // tick 59 would fail.
    h.tap("delete_btn");  // deleting again does not bring the end nearer
    while (h.clock.ticks() < start + 59) h.advance(1);
    h.tap("delete_confirm/mc/delete_btn");
    EXPECT_EQ(h.fake.dev.exits, 0);
    // Goes exactly to the 60th tick, where the first count runs out.
    h.advance(h.clock.next_tick_due() - h.clock.now());
    EXPECT_EQ(h.clock.ticks(), start + 60);
    EXPECT_EQ(h.fake.dev.exits, 1);
    // The game object lives on in the test after the exit call, so a counter that kept firing
    // would be seen here.
    h.advance(5000);
    EXPECT_EQ(h.fake.dev.exits, 1);
}

TEST_F(main_menu_test, delete_on_a_held_file_shows_it_still_to_come_at_the_next_start_and_ends_the_game) {
    saved_before(6, 40);
    // The fake store now refuses to clear, as when another program holds the file.
    h.fake.save.clear_held = true;
    extras::to_main_menu(h);
    h.tap("delete_btn");
    h.advance(500);
    h.tap("delete_confirm/mc/delete_btn");
    EXPECT_EQ(h.fake.dev.lines, strings{}) << "nothing is said deleted while the rows are there";
    EXPECT_EQ(notice_words(h), shell::delete_later_words);
    EXPECT_EQ(extras::variant_of(h, "delete_btn"), 3) << "the button reads Deleting, not Deleted";
    // Enough for the 60 ticks: the game ends even though the rows could not be removed yet.
    h.advance(2000);
    EXPECT_EQ(h.fake.dev.exits, 1);
}

TEST_F(main_menu_test, leaving_the_menu_before_the_60th_tick_keeps_the_game_running) {
    extras::to_main_menu(h);
    h.tap("delete_btn");
    h.advance(500);
    h.tap("delete_confirm/mc/delete_btn");
    // About half of the 60 ticks, so the exit is still pending when Play is pressed.
    h.advance(1000);
    h.tap("play_btn");
    // Well past the 60th tick. The count belongs to the menu and must end with it, or it would
    // close the game in the middle of play.
    h.advance(5000);
    EXPECT_EQ(h.fake.dev.exits, 0);
    EXPECT_EQ(h.screen_class(), "level_select");
}

TEST_F(main_menu_test, any_key_ends_the_game_at_once_without_saving) {
    for (key k : {key::back, key::other}) {
        // Each key ends its game, so each one gets a new game.
        game_harness g;
        extras::to_main_menu(g);
        extras::press_key(g, k);
        EXPECT_EQ(g.fake.dev.exits, 1);
        // In the level select a key saves before the end. Here the profile may not be loaded yet,
        // and a save would write a blank one over the store.
        EXPECT_EQ(g.fake.save.commits, 0);
        EXPECT_TRUE(g.fake.dev.lines.empty());
    }
}

TEST_F(main_menu_test, the_facebook_button_opens_its_popup_without_a_sound) {
    extras::to_main_menu(h);
    auto before = mark();
    h.tap("fb_btn");
    EXPECT_NE(h.screen().optional_child("facebook_popup"), nullptr);
    EXPECT_TRUE(extras::sounds_since(h, before).empty());
}

TEST_F(main_menu_test, every_menu_asks_the_device_to_stay_awake_and_resets_the_level) {
    extras::to_level_select(h);
    // The route to the level select has already passed through one menu, so only the increase is
    // compared.
    auto requests = h.fake.dev.awake_requests;
    doc.profile.cur_level = 4;
    h.tap("back_btn");
    EXPECT_EQ(h.fake.dev.awake_requests, requests + 1);
    EXPECT_EQ(doc.profile.cur_level, 0);
}

}  // namespace

// Stands outside the unnamed namespace but can still use the fixture and helpers, since their
// names are visible throughout the same source file.
TEST_F(main_menu_test, a_second_copy_says_once_that_it_keeps_nothing_and_its_delete_deletes_nothing) {
    saved_before(6, 40);
    auto disk = h.fake.save.disk;
    // Set before the start, because the menu shows its notice from the very beginning, while the
    // sponsor pages are still up.
    h.fake.save.read_only = true;
    h.start();
    EXPECT_EQ(notice_words(h), shell::read_only_words);
    h.dismiss_sponsor();
    h.advance(8100);
    EXPECT_EQ(notice_words(h), "") << "the notice goes by itself";

    h.tap("delete_btn");
    EXPECT_EQ(h.screen().optional_child("delete_confirm"), nullptr)
        << "nothing to ask: nothing is deleted here";
    EXPECT_EQ(notice_words(h), shell::nothing_deleted_words);
    // Longer than the delay of a real delete, to show that no exit was started.
    h.advance(5000);
    EXPECT_EQ(h.fake.dev.exits, 0);
    EXPECT_EQ(extras::variant_of(h, "delete_btn"), 1);

    h.tap("play_btn");
    EXPECT_EQ(doc.profile.gems, 40) << "it plays with what it read";
    extras::close_tutorial(h);
    EXPECT_EQ(h.screen_class(), "level_select");
    EXPECT_EQ(listing(h.fake.save.disk), listing(disk));
    // The level select saves on entry, so this is where a copy that may not write would give
    // itself away.
    for (auto& line : h.fake.dev.lines) EXPECT_NE(line, "Game saved.");
}

TEST_F(main_menu_test, a_copy_whose_folder_cannot_be_locked_says_so_and_deletes_nothing) {
    saved_before(6, 40);
    auto disk = h.fake.save.disk;
    // The store can be read, but its lock was refused. That is a different cause from a second
    // copy, so both the start and the delete button use different words.
    h.fake.save.lock_refused_ = true;
    h.start();
    EXPECT_EQ(notice_words(h), shell::unlocked_words) << "not the words for a game open in another window";
    h.dismiss_sponsor();
    // Lets the first notice run out, so the words read after the tap belong to the delete button.
    h.advance(8100);
    h.tap("delete_btn");
    EXPECT_EQ(h.screen().optional_child("delete_confirm"), nullptr);
    EXPECT_EQ(notice_words(h), shell::nothing_deleted_unlocked_words);
    h.advance(5000);
    EXPECT_EQ(h.fake.dev.exits, 0);
    h.tap("play_btn");
    EXPECT_EQ(doc.profile.gems, 40);
    extras::close_tutorial(h);
    EXPECT_EQ(listing(h.fake.save.disk), listing(disk));
}

TEST_F(main_menu_test, play_while_the_save_is_still_being_read_says_so_then_names_a_held_file) {
    saved_before(6, 40);
    h.fake.save.reading_reads = 10;  // the start and some display ticks find it still being read
    h.fake.save.busy_reads = 10;     // then another program holds it for a while
    extras::to_main_menu(h);
    h.tap("play_btn");
    EXPECT_EQ(h.screen_class(), "main_menu");
    EXPECT_EQ(notice_words(h), shell::reading_words) << "no other program holds a save still being read";
    while (h.fake.save.still_reading()) h.advance(1);
    // The menu looks at the store on display ticks, so the words change with the first tick after
    // the reading is over.
    h.advance(h.clock.next_tick_due() - h.clock.now());
    EXPECT_EQ(notice_words(h), shell::waiting_words) << "read, it turned out held";
    // Time for the ten held reads to pass. Play is not pressed again: the first press is still
    // waiting and goes on by itself.
    h.advance(1000);
    extras::close_tutorial(h);
    EXPECT_EQ(h.screen_class(), "level_select");
    EXPECT_EQ(doc.profile.gems, 40);
}

TEST_F(main_menu_test, play_on_a_save_held_elsewhere_waits_says_so_and_loads_it_once_free) {
    saved_before(6, 40);
    h.fake.save.put("totalTimesGameStarted", 4.0);
    h.fake.save.busy_reads = 20;  // the start and nineteen display ticks find it held
    const int commits = h.fake.save.commits;
    extras::to_main_menu(h);
    h.tap("play_btn");
    EXPECT_EQ(h.screen_class(), "main_menu") << "no blank profile is played over a save not yet read";
    EXPECT_EQ(notice_words(h), shell::waiting_words);
    // Nothing may be written while the save is unread, or a blank profile would replace it.
    EXPECT_EQ(h.fake.save.commits, commits);
    h.tap("play_btn");  // a second press waits with the first
    h.advance(1000);
    extras::close_tutorial(h);
    EXPECT_EQ(h.screen_class(), "level_select");
    EXPECT_EQ(doc.profile.gems, 40);
    EXPECT_EQ(h.fake.save.disk.at("gems").number, 40);
    // The stored 4 plus this start gives 5. Counting before the load would have started from the
    // blank profile instead.
    EXPECT_EQ(h.fake.save.disk.at("totalTimesGameStarted").number, 5)
        << "the start is counted from the save once it is read";
    // Two presses but one load: the second press did not queue a load of its own.
    EXPECT_EQ(std::count(h.fake.dev.lines.begin(), h.fake.dev.lines.end(), "Game loaded."), 1);
}
