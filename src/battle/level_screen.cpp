#include "battle/level_screen.h"

#include <algorithm>
#include <cmath>

#include "battle/battle_dialogs.h"
#include "battle/field_cell.h"
#include "battle/field_preview.h"
#include "battle/first_battle_marks.h"
#include "battle/level_progress.h"
#include "battle/slot_bar.h"
#include "battle/tutorials.h"
#include "battle/zombie_counter.h"
#include "layout/layout.h"
#include "shell/dialog.h"
#include "shell/game_root.h"
#include "shell/settings_board.h"
#include "language/texts.h"
#include "shell/shown_numbers.h"

namespace battle {

using language::trf;

namespace {
constexpr double tutorial_04_second = 3;
constexpr double exp_tutorial_after = 15;
// Stars recorded when a level is finished through add_level_done; a win without a dialog in
// between records the lives left.
constexpr double full_stars = 3;
}  // namespace

level_screen::level_screen(shell::game_root& d, const level_def& def, unit_source units)
    : shell::screen(d, std::string(def.screen_class)),
      def_(def),
      relaxed_(d.play_settings.relaxed),
      units_(std::move(units)),
      unit_services_(d.battle_clock, d.device.sound, d.device.rng, d.profile),
      gems_at_start_(d.profile.gems) {
    own_animations = &pictures_;
    layout::populate(*this, cls);
    money = def.money * ease().start_money;
    zombies_amount = def.zombies_amount;
    zombies_in_level.assign(def.zombies_in_level.begin(), def.zombies_in_level.end());
    build_field();
    shell::bind_optional(*this, "add_btn", [this] { add_btn_click(); });  // quest battles only
    shell::bind(*this, "pause_btn", [this] { pause(); });
    shell::bind(*this, "speed_btn", [this] { toggle_speed(); });
    child("speed_btn")->goto_variant(doc.battle_speed());
    // The HUD only shows numbers: a touch at its edge belongs to the buttons beside it.
    child("hud_mc")->takes_taps = false;
}

// The layout marks where the cells, the slot bar, the counter and the gem indicator go; the
// working items take those places.
void level_screen::build_field() {
    int cell = 0;
    auto marks = children();
    for (auto& mark : marks) {
        std::shared_ptr<engine::item> real;
        if (mark->cls == "field_mc") {
            real = std::make_shared<field_cell>(
                doc, [this](int type) { return units_.soldier(unit_services_, type); });
            real->goto_variant(cell++ % 2 + 1);
        } else if (mark->cls == "some_menu") {
            real = bar_ = std::make_shared<slot_bar>(doc);
        } else if (mark->cls == "level_info_mc") {
            real = std::make_shared<zombie_counter>(doc);
        } else if (mark->cls == "progress_mc") {
            real = progress_ = std::make_shared<level_progress>(doc, *this);
        } else if (mark->cls == "gem_mc") {
            real = gem_ = units_.gem_indicator ? units_.gem_indicator(unit_services_) : nullptr;
            if (gem_) gem_->opacity = 0;  // it shows up with the first level-up of the battle
        } else {
            continue;
        }
        if (real) {
            real->name = mark->name;
            real->x = mark->x;
            real->y = mark->y;
            add_child_at(real, child_index(mark.get()));
        }
        remove_child(mark.get());
    }
    // The preview lies over the cells and under everything that stands on them.
    std::size_t after_cells = 0;
    for (std::size_t i = 0; i < children().size(); ++i)
        if (children()[i]->cls == "field_mc") after_cells = i + 1;
    preview_ = std::make_shared<field_preview>(
        *this, [this](int type) { return units_.reach ? units_.reach(type, doc.profile) : 0.0; });
    preview_->name = "field_preview";
    add_child_at(preview_, after_cells);
}

void level_screen::setup(const profile::quest_battle& card) {
    quest_num = card.quest_num;
    zombies_in_level = card.zombies_in_level;
    zombies_amount = card.zombies_amount;
    money = quest_start_money * ease().start_money;
}

engine::item* level_screen::slot_bar_item() {
    return bar_.get();
}

bool level_screen::end_watch_running() const {
    return watch_ && doc.battle_clock.active(watch_);
}
bool level_screen::clock_running() const {
    return clock_ && doc.battle_clock.active(clock_);
}

void level_screen::hold(const void* holder) {
    halt();
    if (!held_by(holder)) holds_.push_back(holder);
}

void level_screen::let_go(const void* holder) {
    std::erase(holds_, holder);
    if (holds_.empty() && !ended_) resume();
}

bool level_screen::held_by(const void* holder) const {
    return std::find(holds_.begin(), holds_.end(), holder) != holds_.end();
}

template <class T>
bool level_screen::showing() const {
    // The cast also matches derived classes, so asking for shell::dialog finds any dialog built on
    // it.
    for (const auto& c : children())
        if (dynamic_cast<const T*>(c.get())) return true;
    return false;
}

// ---- start and the battle clock ----

void level_screen::added_to_stage() {
    // The top bar shows a balance the moment it changes, halted or not.
    for (auto* balance : {&money, &doc.profile.gems, &doc.profile.experience})
        balance->watch(this, [this] { show_balances(); });
    if (started_) return;
    started_ = true;
    // First on the battle clock, so that a tick advances the pictures before the units look at them.
    doc.battle_clock.on_tick_while([this] { pictures_.advance(); }, [this] { return pictures_.animating(); },
                                   weak_from_this());
    listen_for_keys();
    listen_for_hiding();
    doc.play(profile::sound::battle_shown);
    // Its seconds keep falling while the battle is halted, but do nothing then: none wakes the game.
    clock_ = doc.battle_clock.every_while(
        1000, [this] { on_second(); }, [this] { return running(); }, weak_from_this());
    if (first_battle_marks::wanted(doc, *this)) add_child(std::make_shared<first_battle_marks>(doc, *this));
    update_screen();
}

void level_screen::on_second() {
    if (!able_to_spawn && running()) {
        able_timer += 1;
        if (def_.tutorials && able_timer == tutorial_04_second) {
            add_child(std::make_shared<tutorial_04>(doc, *this));
        }
        if (able_timer == def_.gate_second) {
            doc.play(profile::sound::zombie);
            able_to_spawn = true;
        }
    }
    if (running() && on_stage()) {
        update_hud_depths();
        update_screen();
        if (able_to_spawn) check_spawn();
    }
}

void level_screen::check_spawn() {
    zombie_timer += 1;
    if (!(zombie_timer > def_.spawn_threshold * ease().spawn_gap)) return;
    zombie_timer = -1;
    zombies_amount -= 1;
    if (zombies_amount > 0)
        spawn_zombie();
    else if (!end_watch_running())
        start_end_watch();
}

int level_screen::lane_for_spawn() {
    switch (def_.lanes) {
        case lane_range::middle_only:
            return 3;
        case lane_range::middle_three:
            return profile::clamped_index(std::floor(doc.device.rng.next() * 3 + 2), 2, 4);
        case lane_range::all_five:
            return profile::clamped_index(std::floor(doc.device.rng.next() * 5 + 1), 1, 5);
    }
    return 3;
}

// The kind of the next zombie (1 or 2), or 0 for a turn whose list entry is missing or unknown.
int level_screen::kind_for_spawn() {
    // Such levels leave the zombie list and next_zombie untouched.
    if (def_.only_enemy_01) return 1;
    next_zombie += 1;
    double at = next_zombie;
    // Written as a negated range test so that NaN also gives 0, and checked before the cast to an
    // index.
    if (!(at >= 0 && at < static_cast<double>(zombies_in_level.size()))) return 0;
    double kind = zombies_in_level[static_cast<std::size_t>(at)];
    return kind == 1 || kind == 2 ? static_cast<int>(kind) : 0;
}

void level_screen::spawn_zombie() {
    int lane = lane_for_spawn();
    int kind = kind_for_spawn();
    auto z = kind && units_.zombie ? units_.zombie(unit_services_, kind) : nullptr;
    if (!z) return;
    z->health *= ease().zombie_health;
    add_child(z);
    z->x = zombie_start_x;
    z->y = lane_y[lane - 1];
    zombies_array.push_back(z);
    set_character_depths();
}

// ---- the end ----

void level_screen::start_end_watch() {
    // Run on every tick, halted or not; it wants one only when it would end the battle: no zombie
    // left on the screen while lives remain.
    watch_ = doc.battle_clock.on_tick_while([this] { last_enemy_on_stage(); },
                                            [this] { return !any_zombie_on_screen() && lives > 0; },
                                            weak_from_this());
}

bool level_screen::any_zombie_on_screen() const {
    // The array may keep zombies that have left the battle, so its being empty is not the test.
    for (const auto& z : zombies_array)
        if (z->parent() == this) return true;
    return false;
}

void level_screen::last_enemy_on_stage() {
    if (!on_stage()) {
        doc.battle_clock.cancel(watch_);
        return;
    }
    if (any_zombie_on_screen() || !(lives > 0)) return;
    doc.battle_clock.cancel(watch_);
    doc.play(profile::sound::level_start);
    doc.play(profile::sound::win);
    run_end_branch();
}

void level_screen::run_end_branch() {
    ended_ = true;
    switch (def_.branch) {
        case end_branch::unlock:
            if (profile::clamped_index(doc.profile.unlocked_soldiers, 1, 6) < def_.unlocks) {
                halt();
                record_win(full_stars);
                add_child(std::make_shared<unlocked_mc>(doc, *this, def_.unlocks));
                return;
            }
            break;
        case end_branch::reward_every_win:
            if (!reward_shown) {
                reward_shown = true;
                return reward(def_.reward_gems, "reward_mc", 1);
            }
            break;
        case end_branch::reward_once_lvl5:
            if (!doc.profile.reward_shown_lvl5) {
                doc.profile.reward_shown_lvl5 = true;
                return reward(def_.reward_gems, "reward_mc2", 2);
            }
            break;
        case end_branch::reward_once_lvl7:
            if (!doc.profile.reward_shown_lvl7) {
                doc.profile.reward_shown_lvl7 = true;
                return reward(def_.reward_gems, "reward_mc3", 3);
            }
            break;
        case end_branch::quest:
            return quest_won();
    }
    finish_level(lives);
}

void level_screen::reward(double gems, const char* dialog_class, int picture) {
    doc.profile.gems += gems;
    halt();
    record_win(full_stars);
    add_child(std::make_shared<reward_mc>(doc, *this, dialog_class, picture, gems));
}

// The unlock and reward boards save as they show, so the win their tap will record (the level
// beaten, 3 stars) is recorded before them and is in that save.
void level_screen::record_win(double stars) {
    doc.profile.level_beaten[def_.number] = true;
    doc.profile.level_stars[def_.number] = stars;
}

void level_screen::finish_level(double stars) {
    halt();
    record_win(stars);
    add_child(std::make_shared<level_done_mc>(doc, *this));
}

void level_screen::add_level_done() {
    if (def_.branch == end_branch::quest) return;
    if (end_watch_running()) doc.battle_clock.cancel(watch_);
    ended_ = true;
    finish_level(full_stars);
}

void level_screen::quest_won() {
    halt();
    doc.device.dev.log("Quest completed!");
    bool known = quest_num == std::trunc(quest_num) && quest_num >= 1 && quest_num <= profile::quest_count;
    if (known) {
        int q = static_cast<int>(quest_num);
        add_experience(doc.profile.quest_reward[q]);
        doc.profile.quest_beaten[q] = true;
    }
    add_child(std::make_shared<level_done_mc>(doc, *this));
}

std::string level_screen::title() const {
    if (def_.branch == end_branch::quest) return trf("Quest %1$d", quest_num);
    return trf("Level %1$d", def_.number);
}

double level_screen::earned_gems() const {
    return doc.profile.gems - gems_at_start_;
}

// ---- lives, experience, HUD ----

void level_screen::decrease_life() {
    lives -= 1;
    // Only reaching exactly 0 ends the battle. A further zombie taking lives to -1 returns here,
    // so game_over is not repeated.
    if (lives != 0) return;
    for (auto& z : zombies_array)
        if (z->parent() == this) z->opacity = 0;
    game_over();
}

void level_screen::game_over() {
    if (def_.branch != end_branch::quest) {
        doc.play_settings.losses[def_.number] += 1;
        doc.save_play_settings();
    }
    doc.play(profile::sound::loss);
    doc.battle_clock.cancel(clock_);
    halt();
    ended_ = true;
    add_child(std::make_shared<game_over_screen>(doc, *this));
}

void level_screen::add_experience(double amount) {
    doc.profile.experience += amount;
    earned_experience_ += amount;
    bool quest = def_.branch == end_branch::quest;
    if (def_.tutorials && doc.profile.experience > exp_tutorial_after && !doc.profile.exp_tutorial_shown) {
        doc.profile.exp_tutorial_shown = true;
        add_child(std::make_shared<tutorial_02>(doc, *this));
    }
    using kind = profile::player_profile::battle_kind;
    if (doc.profile.level_up_check(quest ? kind::quest : kind::campaign)) {
        experience_anim();
        doc.play(profile::sound::gem);
    }
}

void level_screen::experience_anim() {
    if (gem_) gem_->opacity = 1;
}

void level_screen::update_screen() {
    child("lives_mc")->goto_variant(profile::clamped_index(lives, 1, 3));
    show_balances();
}

void level_screen::show_balances() {
    auto hud = child("hud_mc");
    hud->child("money_txt")->text = language::number(money);
    hud->child("exp_txt")->text = shell::experience_shown(doc.profile);
    hud->child("gems_txt")->text = language::number(doc.profile.gems);
}

// ---- drawing order ----

void level_screen::raise(engine::item* it) {
    // Ignores null and items that have left the battle, so callers can pass pointers unchecked.
    if (it && it->parent() == this) set_child_index(it, children().size());
}

void level_screen::update_hud_depths() {
    raise(child("hud_mc").get());
}

void level_screen::set_character_depths() {
    std::array<std::vector<engine::item*>, lane_y.size()> bands;
    auto sort_in = [&](const auto& list) {
        for (const auto& u : list) {
            int lane = lane_of(u->y);
            if (u->parent() == this && lane >= 0) bands[lane].push_back(u.get());
        }
    };
    if (def_.bands == band_order::zombies_first) {
        sort_in(zombies_array);
        sort_in(soldiers_array);
    } else {
        sort_in(soldiers_array);
        sort_in(zombies_array);
    }
    for (auto& band : bands)
        for (auto* u : band) raise(u);
    for (auto& p : money_array) raise(p.get());
    raise(bar_.get());
    raise(child("lives_mc").get());
    raise(child("hud_mc").get());
    raise(progress_.get());
    raise(child("speed_btn").get());
}

// ---- input and removal ----

bool level_screen::key_down(engine::key k) {
    if (k != engine::key::back) return false;
    // Over the pause board's settings the back key closes them, back to the pause.
    for (const auto& c : children())
        if (c->cls == "pause_screen" && shell::settings_board::close_over(*c)) return true;
    pause();
    return true;
}

void level_screen::pause() {
    // Once the battle is over there is nothing to pause, and one pause dialog is enough. Over a
    // tutorial or the money shop the pause comes on top, and its Continue gives the battle back
    // to the hold beneath.
    if (!ended_ && !showing<pause_screen>()) {
        add_child(std::make_shared<pause_screen>(doc, *this));
    }
}

// A battle left out of sight (another app, a minimised window) is found halted on the way back.
// Whatever already holds it (the pause, a tutorial, the money shop, an end board) is found as it
// was left, with no pause put over it.
void level_screen::window_hidden() {
    // A pause dialog is itself a shell::dialog, so hiding the window again adds no second one.
    if (!showing<shell::dialog>()) pause();
}

void level_screen::selection_changed() {
    if (preview_) preview_->selection_changed();
}

void level_screen::pointer_on_cell(field_cell& cell) {
    if (preview_) preview_->pointer_on(cell);
}

void level_screen::toggle_speed() {
    doc.set_battle_speed(doc.battle_speed() == 2 ? 1 : 2);
    child("speed_btn")->goto_variant(doc.battle_speed());
}

void level_screen::add_btn_click() {
    add_child(std::make_shared<buy_screen_coins>(doc, *this));
}

// Off the stage the top bar is not seen: it stops watching the balances.
void level_screen::removed_from_stage() {
    shell::screen::removed_from_stage();
    doc.profile.gems.forget(this);
    doc.profile.experience.forget(this);
}

void level_screen::remove_me() {
    doc.battle_clock.cancel(clock_);
    doc.battle_clock.cancel(watch_);
    shell::screen::remove_me();
}

}  // namespace battle
