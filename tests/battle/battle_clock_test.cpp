// The battle clock: warm-up, spawn pacing in running seconds, lanes, zombie kinds and halts.
#include <set>

#include "battle/battle_fixture.h"
#include "battle/tutorials.h"

namespace {

using battle_test::battle_fixture;

struct schedule_case {
    const char* name;
    int level;  // 0: the quest battle
    int quest;
    std::vector<int> kinds;  // every zombie sent, in order
    int first_second;
    int interval;
    int watch_second;  // the running second whose turn starts the end watch
};

class schedules : public battle_fixture, public ::testing::WithParamInterface<schedule_case> {};

TEST_P(schedules, zombies_come_on_their_running_seconds_and_the_last_turn_starts_the_end_watch) {
    const auto& c = GetParam();
    if (c.level)
        open_level(c.level);
    else
        open_quest(c.quest);
    if (c.level == 1) {
        seconds(3);
        dismiss("tutorial_04");  // at once, so wall seconds stay running seconds
    }
    int watch_at = 0;
    for (int s = c.level == 1 ? 4 : 1; s <= c.watch_second + 1; ++s) {
        seconds(1);
        if (!watch_at && b->end_watch_running()) watch_at = s;
    }
    ASSERT_EQ(spawns.size(), c.kinds.size());
    for (std::size_t i = 0; i < spawns.size(); ++i) {
        EXPECT_EQ(spawns[i].ms, (c.first_second + static_cast<int>(i) * c.interval) * 1000)
            << "zombie " << i + 1;
        EXPECT_EQ(spawns[i].kind, c.kinds[i]) << "zombie " << i + 1;
    }
    EXPECT_EQ(watch_at, c.watch_second);
}

std::vector<int> repeat(int kind, int n) {
    return std::vector<int>(n, kind);
}

INSTANTIATE_TEST_SUITE_P(
    levels_and_quests, schedules,
    ::testing::Values(
        schedule_case{"level_1", 1, 0, repeat(1, 5), 38, 5, 63},
        schedule_case{"level_2", 2, 0, {1, 1, 2, 1, 2, 2, 1, 1, 2, 2, 2, 1, 2, 2}, 35, 7, 133},
        schedule_case{"level_3", 3, 0, {1, 1, 1, 2, 1, 1, 2, 1, 1, 1, 2, 1, 1, 2, 1, 1, 1, 2, 1}, 35, 7, 168},
        schedule_case{"level_8", 8, 0, {1, 2, 1, 2, 1, 1, 2, 1, 2, 1, 2, 1, 1, 2, 1, 2, 1, 1, 2}, 35, 7, 168},
        schedule_case{"quest_1_never_reads_its_first_entry", 0, 1, repeat(1, 4), 35, 7, 63},
        schedule_case{"quest_5", 0, 5, repeat(2, 5), 35, 7, 70},
        // 13 zombies, then six empty turns: the watch still waits for turn 20.
        schedule_case{"quest_11_leaves_six_turns_empty", 0, 11, repeat(2, 13), 35, 7, 168}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(battle_fixture, halted_seconds_count_neither_for_the_warm_up_nor_for_the_spawn_pace) {
    open_level(2);
    seconds(20);
    b->halt();
    seconds(60);
    EXPECT_EQ(b->able_timer, 20);
    b->resume();
    seconds(15);
    ASSERT_EQ(spawns.size(), 1u);
    EXPECT_EQ(spawns[0].ms, 95000);

    // Halted inside a spawn interval: the next zombie is late by just as long.
    b->halt();
    seconds(4);
    b->resume();
    seconds(7);
    ASSERT_EQ(spawns.size(), 2u);
    EXPECT_EQ(spawns[1].ms, 95000 + 4000 + 7000);
}

// The clock is not stopped while the battle is halted: it keeps its phase, so the first running
// second after Continue is the clock's next whole second, however soon after the resume it comes.
TEST_F(battle_fixture, the_first_running_second_after_a_resume_is_the_clocks_next_whole_second) {
    open_level(2);
    seconds(20);
    ASSERT_EQ(b->able_timer, 20);
    for (int into_second : {1, 500, 999}) {
        SCOPED_TRACE(into_second);
        const double counted = b->able_timer;
        h.stage->key_down(engine::key::back);
        ASSERT_FALSE(b->running());
        h.advance(2000 + into_second);  // two clock seconds pass halted
        EXPECT_EQ(b->able_timer, counted);
        tap(dialog("pause_screen")->find("mc/cont_btn"));
        ASSERT_TRUE(b->running());
        ASSERT_FALSE(dialog("pause_screen"));
        h.advance(1000 - into_second - 1);
        EXPECT_EQ(b->able_timer, counted);
        h.advance(1);  // 1000 - into_second ms after the resume
        EXPECT_EQ(b->able_timer, counted + 1);
        EXPECT_EQ(h.clock.now() % 1000, 0);
    }
    EXPECT_EQ(b->able_timer, 23);
}

TEST_F(battle_fixture, the_gate_opens_with_a_groan_on_its_second) {
    open_level(4);
    seconds(29);
    EXPECT_FALSE(b->able_to_spawn);
    EXPECT_EQ(sounds("zombieSound"), 0);
    seconds(1);
    EXPECT_TRUE(b->able_to_spawn);
    EXPECT_EQ(sounds("zombieSound"), 1);
    EXPECT_EQ(b->zombie_timer, 1);  // the spawn step ran on the gate's own second
}

struct lane_case {
    int level;
    std::set<double> lanes;
};

TEST_F(battle_fixture, each_level_sends_zombies_down_its_own_lanes_only) {
    const std::set<double> middle = {230, 310, 390}, all = {150, 230, 310, 390, 470};
    const lane_case cases[] = {{1, {310}},  {2, middle}, {3, all},    {4, middle},  {5, all},   {6, middle},
                               {7, middle}, {8, all},    {9, middle}, {10, middle}, {0, middle}};
    for (const auto& c : cases) {
        spawns.clear();
        zombies.clear();
        if (b) b->remove_me();
        if (c.level)
            open_level(c.level);
        else
            open_quest(9);
        // Draws from both ends of [0, 1) and between.
        h.fake.rng.queue = {0.0, 0.2, 0.34, 0.5, 0.67, 0.8, 0.999999, 0.0, 0.5, 0.9};
        b->able_to_spawn = true;
        std::set<double> seen;
        for (int turn = 0; turn < 10; ++turn) {
            b->zombie_timer = b->def().spawn_threshold;
            seconds(1);
        }
        for (auto& z : zombies) {
            seen.insert(z->y);
            EXPECT_EQ(z->x, 900);
        }
        EXPECT_EQ(seen, c.lanes) << "level " << c.level;
    }
}

TEST_F(battle_fixture, level_1_halts_for_its_placing_tutorial_on_the_third_running_second) {
    open_level(1);
    seconds(2);
    EXPECT_EQ(dialog("tutorial_04"), nullptr);
    seconds(1);
    auto tut = dialog<battle::battle_tutorial>("tutorial_04");
    ASSERT_NE(tut, nullptr);
    EXPECT_FALSE(b->running());
    seconds(30);
    EXPECT_EQ(b->able_timer, 3);

    for (int page = 1; page <= 3; ++page) {
        EXPECT_EQ(tut->page(), page);
        tap(tut->find("mc/next_btn"));
        EXPECT_FALSE(b->running()) << "page " << page;
    }
    EXPECT_EQ(tut->page(), 4);
    EXPECT_EQ(tut->find("mc")->pic.variant, 4);
    tap(tut->find("mc/next_btn"));
    EXPECT_TRUE(b->running());
    EXPECT_EQ(dialog("tutorial_04"), nullptr);
    EXPECT_EQ(sounds("clicksound"), 4);

    // Every play of level 1 shows it again, whatever was played before.
    b->remove_me();
    open_level(1);
    seconds(3);
    EXPECT_NE(dialog("tutorial_04"), nullptr);
}

// The placing tutorial's steps, taken as it tells them: the money sack first (the starting money
// pays it, and not yet the rifleman), then the rifleman on the middle lane once the tree has paid.
TEST_F(battle_fixture, the_first_battles_how_to_asks_only_for_what_the_money_allows) {
    open_level(1);
    seconds(3);
    dismiss("tutorial_04");
    tap("some_mc/slot_01");
    EXPECT_EQ(b->sel_soldier, 0) << "the rifleman is beyond the starting money";
    tap("some_mc/slot_07");
    EXPECT_EQ(b->sel_soldier, 7);
    h.tap_at(150, 150 - 20);  // a patch on the top lane, out of the zombies' way
    EXPECT_EQ(b->soldiers_array.size(), 1u);
    b->money += 60;  // what the tree's drops bring
    tap("some_mc/slot_01");
    EXPECT_EQ(b->sel_soldier, 1);
    h.tap_at(150, 310 - 20);
    ASSERT_EQ(b->soldiers_array.size(), 2u);
    EXPECT_EQ(b->soldiers_array[1]->y, 310) << "the middle lane";
}

// The coins, XP and gems show their new value the moment they change, halted or not; the rest of
// the top (the lives, the XP a level needs) follows the running seconds.
TEST_F(battle_fixture, the_hud_shows_each_balance_as_it_changes_and_the_rest_once_per_running_second) {
    open_level(5);
    auto hud = b->child("hud_mc");
    auto text = [&](const char* name) { return hud->child(name)->text; };
    EXPECT_EQ(text("money_txt"), "150");
    for (bool running : {true, false}) {
        SCOPED_TRACE(running);
        if (running)
            b->resume();
        else
            b->halt();
        b->money -= 110;
        EXPECT_EQ(text("money_txt"), "40");
        doc.profile.experience += 12;
        EXPECT_EQ(text("exp_txt"), "12/90");
        doc.profile.gems = 7;
        EXPECT_EQ(text("gems_txt"), "7");
        b->money = 150;
        doc.profile.experience = 0;
        doc.profile.gems = 0;
        EXPECT_EQ(text("gems_txt"), "0");
    }

    b->resume();
    b->lives = 2;
    doc.profile.gem_exp_needed = 112.5;
    EXPECT_EQ(b->child("lives_mc")->pic.variant, 3);
    seconds(1);
    EXPECT_EQ(b->child("lives_mc")->pic.variant, 2);
    EXPECT_EQ(text("exp_txt"), "0/112.5");

    // A battle that has left watches nothing.
    b->remove_me();
    doc.profile.gems = 9;
    EXPECT_EQ(text("gems_txt"), "0");
}

TEST_F(battle_fixture, the_zombie_counter_counts_every_zombie_sent_even_while_halted) {
    open_level(1);
    auto info = b->find("level_info_mc/info_txt");
    EXPECT_EQ(info->text, "Zombies: 1/6");
    seconds(3);  // the tutorial halts the battle; the counter goes on
    for (int i = 0; i < 5; ++i)
        b->zombies_array.push_back(std::make_shared<battle_test::fake_zombie>(game, 1));
    seconds(1);
    EXPECT_EQ(info->text, "Zombies: 6/6");
}

TEST_F(battle_fixture, a_short_quest_list_stops_the_counter_short_of_its_total) {
    open_quest(11);
    for (int s = 0; s < 170; ++s) seconds(1);
    EXPECT_EQ(b->find("level_info_mc/info_txt")->text, "Zombies: 14/20");
}

}  // namespace
