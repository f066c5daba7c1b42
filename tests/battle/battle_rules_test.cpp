// Experience and level-ups, the drawing order, the back key and its dialogs, removal mid-battle.
#include "battle/battle_dialogs.h"
#include "battle/battle_fixture.h"
#include "battle/field_cell.h"
#include "battle/tutorials.h"
#include "shell/game_root.h"

namespace {

using battle_test::battle_fixture;
using battle_test::fake_soldier;
using battle_test::fake_zombie;

// One gain of experience and what it should leave. The first two numbers are the profile's
// experience and threshold before the gain, and the last two are the same after it.
struct experience_case {
    const char* name;
    int level;  // 0: a quest battle
    double experience, needed, gained;
    bool levels_up;
    double experience_after, needed_after;
};

class experience : public battle_fixture, public ::testing::WithParamInterface<experience_case> {};

TEST_P(experience, a_gain_above_the_threshold_gives_one_player_level_and_a_gem) {
    const auto& c = GetParam();
    doc.profile.experience = c.experience;
    doc.profile.gem_exp_needed = c.needed;
    doc.profile.exp_tutorial_shown = true;
    doc.profile.new_soldier = false;
    c.level ? open_level(c.level) : open_quest(3);
    auto gem = b->child("gemMC");
    ASSERT_NE(gem, nullptr);
    // Any value but full opacity would do: it shows whether the gain lit the gem or left it alone.
    gem->opacity = 0.2;
    b->add_experience(c.gained);
    EXPECT_EQ(doc.profile.experience, c.experience_after);
    EXPECT_EQ(doc.profile.gem_exp_needed, c.needed_after);
    EXPECT_EQ(doc.profile.player_level, c.levels_up ? 2 : 1);
    EXPECT_EQ(doc.profile.gems, c.levels_up ? 1 : 0);
    EXPECT_EQ(doc.profile.new_soldier, c.levels_up);
    EXPECT_EQ(gem->opacity, c.levels_up ? 1 : 0.2);
    EXPECT_EQ(sounds("gemSound"), c.levels_up ? 1 : 0);
}

// The sum must pass the threshold, not just reach it: 89 + 1 = 90 gives nothing. In the campaign
// 89 + 5 = 94 passes, experience falls to 0 and the threshold grows by a quarter, 90 to 112.5. A
// quest takes off only the old threshold, 80 + 20 - 90 = 10, and the new one is half as much
// again, 135. One gain gives one level at most: 10000 - 90 leaves 9910, far above 135, and still
// no second level.
INSTANTIATE_TEST_SUITE_P(
    battles, experience,
    ::testing::Values(
        experience_case{"exactly_the_threshold_is_not_enough", 2, 89, 90, 1, false, 90, 90},
        experience_case{"campaign_starts_again_from_zero", 4, 89, 90, 5, true, 0, 112.5},
        experience_case{"campaign_gains_one_level_however_far_above", 6, 0, 90, 1000, true, 0, 112.5},
        experience_case{"quest_keeps_the_excess", 0, 80, 90, 20, true, 10, 135},
        experience_case{"quest_reward_far_above_gives_one_level", 0, 0, 90, 10000, true, 9910, 135}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(battle_fixture, level_1_explains_experience_once_when_it_first_passes_15) {
    doc.profile.experience = 10;
    open_level(1);
    // 10 + 5 = 15 only reaches the mark; the next point makes 16 and passes it.
    b->add_experience(5);
    EXPECT_EQ(dialog("tutorial_02"), nullptr);
    b->add_experience(1);
    auto tut = dialog<battle::battle_tutorial>("tutorial_02");
    ASSERT_NE(tut, nullptr);
    EXPECT_TRUE(doc.profile.exp_tutorial_shown);
    EXPECT_FALSE(b->running());
    EXPECT_EQ(tut->pages(), 3);
    // A gain while the tutorial is still open must not stack a second one, so the copies among the
    // children are counted.
    b->add_experience(1);
    int shown = 0;
    for (auto& c : b->children()) shown += c->cls == "tutorial_02";
    EXPECT_EQ(shown, 1);
    ticks(10);
    EXPECT_EQ(tut->find("mc")->y, 50);
    dismiss("tutorial_02");
    EXPECT_TRUE(b->running());
    // One click for each of the three pages.
    EXPECT_EQ(sounds("clicksound"), 3);
}

TEST_F(battle_fixture, other_battles_never_show_the_experience_tutorial) {
    // Well past 15, so only the kind of battle can keep the tutorial away. The flag must stay
    // false too, or level 1 would never explain experience afterwards.
    doc.profile.experience = 40;
    for (int level : {2, 7, 0}) {
        if (b) b->remove_me();
        level ? open_level(level) : open_quest(2);
        b->add_experience(1);
        EXPECT_EQ(dialog("tutorial_02"), nullptr) << level;
        EXPECT_FALSE(doc.profile.exp_tutorial_shown);
    }
}

// ---- drawing order ----

class drawing_order : public battle_fixture {
protected:
    // Adds the zombie both as a child, which gives it a place in the drawing order, and to
    // zombies_array, where the battle keeps its units.
    std::shared_ptr<fake_zombie> zombie_at(double y) {
        auto z = std::make_shared<fake_zombie>(game, 1);
        b->add_child(z);
        z->x = 500;
        z->y = y;
        b->zombies_array.push_back(z);
        return z;
    }
    std::shared_ptr<fake_soldier> soldier_at(double y) {
        auto s = std::make_shared<fake_soldier>(game, 1);
        b->add_child(s);
        s->x = 200;
        s->y = y;
        b->soldiers_array.push_back(s);
        return s;
    }
    // The names of the last n children, front-most last.
    std::vector<const engine::item*> tail(std::size_t n) const {
        // n must not exceed the number of children: the subtraction is unsigned and would wrap.
        std::vector<const engine::item*> out;
        const auto& kids = b->children();
        for (std::size_t i = kids.size() - n; i < kids.size(); ++i) out.push_back(kids[i].get());
        return out;
    }
};

// The progress bar and the speed button come last: a zombie walking in at the right edge passes
// under the button rather than over it.
TEST_F(drawing_order, lanes_go_from_top_to_bottom_then_pickups_then_the_bar_lives_and_hud) {
    open_level(2);
    // The units are added out of lane order, so the expected order can come only from the sort.
    // Within lane 310 the zombies come before the soldier and keep their own order, though the
    // soldier was added between them.
    auto s5 = soldier_at(470);
    auto z3a = zombie_at(310);
    auto s3 = soldier_at(310);
    auto z1 = zombie_at(150);
    auto z3b = zombie_at(310);
    auto off_lane = zombie_at(300);
    auto gone = zombie_at(230);
    // It has left the battle but is still in zombies_array; the sort must not bring it back, or it
    // would turn up between z1 and z3a.
    gone->remove_me();
    auto pickup = std::make_shared<engine::item>("money_anim");
    b->add_child(pickup);
    b->money_array.push_back(pickup);
    // A child in none of the arrays: added last, it must still end up beneath everything the sort
    // raises.
    b->add_child(std::make_shared<engine::item>("stray"));

    b->set_character_depths();
    std::vector<const engine::item*> expected = {z1.get(),
                                                 z3a.get(),
                                                 z3b.get(),
                                                 s3.get(),
                                                 s5.get(),
                                                 pickup.get(),
                                                 b->slot_bar_item(),
                                                 b->child("lives_mc").get(),
                                                 b->child("hud_mc").get(),
                                                 b->child("progress_mc").get(),
                                                 b->child("speed_btn").get()};
    EXPECT_EQ(tail(expected.size()), expected);
    EXPECT_LT(index_of(off_lane.get()), index_of(z1.get()));  // a unit off every lane stays put
}

TEST_F(drawing_order, level_7_draws_the_soldiers_of_a_lane_under_its_zombies) {
    open_level(7);
    auto z = zombie_at(390);
    auto s = soldier_at(390);
    auto z2 = zombie_at(230);
    b->set_character_depths();
    // Three units and the five fixed items. The lanes still go from top to bottom, 230 before 390;
    // only the order inside a lane is turned round.
    EXPECT_EQ(tail(8),
              (std::vector<const engine::item*>{z2.get(), s.get(), z.get(), b->slot_bar_item(),
                                                b->child("lives_mc").get(), b->child("hud_mc").get(),
                                                b->child("progress_mc").get(), b->child("speed_btn").get()}));
}

TEST_F(drawing_order, each_spawn_sorts_the_new_zombie_into_its_band) {
    open_level(2);
    auto s = soldier_at(230);
    h.fake.rng.queue = {0.0};  // lane 2
    last_turn_next();
    b->zombies_amount = 5;
    seconds(1);
    ASSERT_EQ(zombies.size(), 1u);
    // The test never sorts by itself. A zombie merely added at the end would be drawn over the
    // soldier already standing in lane 2, so this shows that the spawn does the sorting.
    EXPECT_LT(index_of(zombies[0].get()), index_of(s.get()));
}

// ---- the back key and its dialogs ----

TEST_F(battle_fixture, the_back_key_pauses_once_and_is_kept_from_later_handlers) {
    open_level(3);
    int later = 0;
    // Added after the battle's own handler, it counts the keys that the battle lets through. Both
    // back presses are kept from it, even the one that opens no second pause, and only the other
    // key arrives.
    h.stage->add_key_handler([&](engine::key) {
        ++later;
        return false;
    });
    h.stage->key_down(engine::key::back);
    auto pause = dialog("pause_screen");
    ASSERT_NE(pause, nullptr);
    EXPECT_FALSE(b->running());
    EXPECT_EQ(later, 0);
    h.stage->key_down(engine::key::back);
    int pauses = 0;
    for (auto& c : b->children()) pauses += c->cls == "pause_screen";
    EXPECT_EQ(pauses, 1);
    h.stage->key_down(engine::key::other);
    EXPECT_EQ(later, 1);

    // It stays on top while the field is re-sorted under it.
    b->set_character_depths();
    // The sort raises the lanes, the slot bar and the HUD above the pause; by the next tick the
    // pause must be front-most again.
    ticks(1);
    EXPECT_EQ(b->children().back(), pause);

    tap(pause->find("mc/cont_btn"));
    EXPECT_TRUE(b->running());
    EXPECT_EQ(dialog("pause_screen"), nullptr);
}

TEST_F(battle_fixture, a_finished_battle_takes_the_back_key_without_pausing) {
    doc.profile.unlocked_soldiers = 6;
    open_level(2);
    auto last = std::make_shared<fake_zombie>(game, 1);
    b->add_child(last);
    b->zombies_array.push_back(last);
    last_turn_next();
    seconds(1);
    h.stage->key_down(engine::key::back);  // paused while the last zombie goes down
    // The win is found even while the battle is paused, so the level's end board and the pause are
    // open together when Continue is tapped.
    last->remove_me();
    ticks(1);
    ASSERT_NE(dialog("level_done_mc"), nullptr);
    tap(dialog("pause_screen")->find("mc/cont_btn"));
    EXPECT_FALSE(b->running());  // continue does not bring a won battle back to life

    h.stage->key_down(engine::key::back);
    EXPECT_EQ(dialog("pause_screen"), nullptr);
    EXPECT_FALSE(b->running());
}

TEST_F(battle_fixture, the_pause_menu_leaves_for_the_level_select) {
    open_level(6);
    h.stage->key_down(engine::key::back);
    tap(dialog("pause_screen")->find("mc/menu_btn"));
    EXPECT_EQ(h.screen_class(), "level_select");
    // The battle can still be asked after it has left the stage, because the fixture keeps hold of
    // it.
    EXPECT_FALSE(b->on_stage());
    EXPECT_FALSE(b->clock_running());
    h.stage->key_down(engine::key::back);  // the battle's handler has gone with it
}

TEST_F(battle_fixture, the_gold_button_keeps_the_battle_halted_until_the_money_dialog_closes) {
    open_level(2);
    h.stage->key_down(engine::key::back);
    tap(dialog("pause_screen")->find("mc/gold_btn"));
    // The pause goes, but the halt passes on to the shop, so there is no moment in between when
    // the battle runs.
    EXPECT_EQ(dialog("pause_screen"), nullptr);
    auto shop = dialog("buy_screen_coins");
    ASSERT_NE(shop, nullptr);
    seconds(5);
    EXPECT_FALSE(b->running());
    tap(shop->find("mc/ok_btn"));
    EXPECT_TRUE(b->running());
    EXPECT_EQ(dialog("buy_screen_coins"), nullptr);
}

TEST_F(battle_fixture, the_quest_battle_has_a_money_button_that_halts_it) {
    open_level(2);
    // A campaign battle has no such button, so its shop is reached through the pause instead.
    EXPECT_EQ(b->optional_child("add_btn"), nullptr);
    b->remove_me();
    open_quest(4);
    tap("add_btn");
    EXPECT_FALSE(b->running());
    auto shop = dialog("buy_screen_coins");
    ASSERT_NE(shop, nullptr);
    tap(shop->find("mc/ok_btn"));
    EXPECT_TRUE(b->running());
}

// ---- removal ----

TEST(battle_screen_removal, a_battle_left_mid_fight_stops_every_unit_on_it) {
    game_harness h;
    auto& doc = *h.doc;
    h.start();
    doc.profile.unlocked_soldiers = 6;
    doc.screens.add_level(3, doc.screens.shown_screen());
    // A plain pointer, so that the test does not keep the battle alive itself. It must not be used
    // once the level select has taken over.
    auto* b = dynamic_cast<battle::level_screen*>(doc.screens.shown_screen());
    ASSERT_NE(b, nullptr);
    b->able_to_spawn = true;
    // Enough for every placement below, so no card is refused for its price.
    b->money = 100000;
    // One soldier of every type down the field, then zombies on every lane.
    for (int type = 1; type <= 7; ++type)
        for (double lane : battle::lane_y) {
            for (auto& c : b->children())
                if (auto* cell = dynamic_cast<battle::field_cell*>(c.get());
                    cell && cell->placement_point().y == lane && cell->check_if_field_is_empty()) {
                    b->sel_soldier = type;
                    cell->on_click();
                    // One soldier of a type is enough for a lane. Stopping here also ends the walk
                    // over the children, which placing a soldier may change.
                    break;
                }
        }
    h.advance(80000);
    ASSERT_GT(b->zombies_array.size(), 3u);

    std::weak_ptr<engine::item> gone = b->weak_from_this();
    // Weak pointers, like the one to the battle: shared ones would keep the zombies alive and
    // spoil the check at the end.
    std::vector<std::weak_ptr<units::zombie>> zombies(b->zombies_array.begin(), b->zombies_array.end());
    doc.screens.add_level_select(b);
    EXPECT_TRUE(gone.expired());  // nothing of the battle keeps it alive
    // Counted after the battle has gone, so a sound in the next minute would mean that some unit's
    // timer outlived it.
    auto plays = h.fake.sound.plays.size();
    h.advance(60000);
    EXPECT_EQ(h.fake.sound.plays.size(), plays);
    for (auto& z : zombies) EXPECT_TRUE(z.expired());
    EXPECT_EQ(h.screen_class(), "level_select");
}

}  // namespace
