#include "battle/battle_dialogs.h"

#include <cmath>

#include "battle/level_screen.h"
#include "battle/loss_tips.h"
#include "layout/unit_names.h"
#include "shell/game_root.h"
#include "shell/settings_board.h"
#include "shell/sound_switch_buttons.h"
#include "language/texts.h"

namespace battle {

using language::tr;
using language::trf;
using language::trn;
using language::N_;

namespace {

std::string_view soldier_title(int type) {
    return layout::soldier_names[profile::clamped_index(type, 1, 7)];
}

// What a newly unlocked soldier does, told on its unlock dialog (types 2 to 6).
const char* soldier_deed(int type) {
    static const char* const deeds[] = {
        "",
        "",
        N_("It goes off two seconds after\nyou place it, hurting every\nzombie in its red circle."),
        N_("Frail, but it hits hard\nfrom far down its lane."),
        N_("Its frost shots slow\nthe zombies down."),
        N_("It goes off two seconds after\nyou place it, slowing every\nzombie in its red circle."),
        N_("It hits the hardest of all."),
    };
    return deeds[profile::clamped_index(type, 2, 6)];
}

// cur_level as a campaign level number, or 0 when it is none (the quest battle's 100, damage).
int campaign_level_number(double cur_level) {
    bool whole = cur_level == std::trunc(cur_level);
    return whole && cur_level >= 1 && cur_level <= profile::level_count ? static_cast<int>(cur_level) : 0;
}

bool under_another(const engine::item& it) {
    const auto* p = it.parent();
    return p && p->children().back().get() != &it;
}

// A pickup lying on a halted battle is credited within its next second.
constexpr int pickups_credited_ms = 1000;

// A button some boards leave out: not shown and not tapped.
void show_only_if(engine::item& button, bool shown) {
    button.visible = shown;
    button.takes_taps = shown;
}

void keep_on_top(engine::item& it) {
    if (under_another(it)) it.parent()->set_child_index(&it, it.parent()->children().size());
}

}  // namespace

battle_dialog::battle_dialog(shell::game_root& d, std::string cls, level_screen& b, const std::string& title,
                             const std::string& info, double rest_y)
    : shell::dialog(d, std::move(cls)), battle(b), rest_y_(rest_y) {
    // Boards without a heading or a line of text leave those parts out of their layout.
    if (auto t = mc().optional_child("title_txt")) t->text = title;
    if (auto t = mc().optional_child("info_txt")) t->text = info;
}

void battle_dialog::added_to_stage() {
    // A dialog that returns to the stage neither slides in again nor repeats the effects of
    // shown(), such as the win sounds.
    if (!first_showing()) return;
    slide_in(rest_y_);
    shown();
}

void battle_dialog::show_result() {
    auto set = [this](const char* name, const std::string& text) {
        if (auto t = mc().optional_child(name)) t->text = text;  // a board shows the lines it has
    };
    set("level_txt", battle.title());
    set("exp_txt", "+" + language::number(battle.earned_experience()));
    set("gems_txt", "+" + language::number(battle.earned_gems()));
    // A gem still lying on the field credits itself once the battle halts: the board follows it,
    // so that it and the top bar agree.
    for (auto* balance : {&doc.profile.gems, &doc.profile.experience}) balance->watch(this, [this] { show_result(); });
}

void battle_dialog::save_outcome() {
    doc.save_file.save();
    // Gems still lying on the field are credited in the battle's first halted second: once that
    // has passed, the save is made again if they brought any.
    const double saved_gems = doc.profile.gems;
    auto again = std::make_shared<engine::scheduler::id>(0);
    *again = doc.clock.every(
        pickups_credited_ms,
        [this, again, saved_gems] {
            doc.clock.cancel(*again);
            if (doc.profile.gems != saved_gems) doc.save_file.save();
        },
        weak_from_this());
}

void battle_dialog::removed_from_stage() {
    doc.profile.gems.forget(this);
    doc.profile.experience.forget(this);
}

void battle_dialog::tap_leads_to_level_done() {
    // The next board is added before this one closes, so the battle has a dialog over it
    // throughout the change.
    on_tap = [this] {
        battle.add_level_done();
        close();
    };
}

// ---- pause ----

pause_screen::pause_screen(shell::game_root& d, level_screen& b)
    : battle_dialog(d, "pause_screen", b, tr("Paused"), tr("The zombies are waiting.")) {
    battle.hold(this);
    shell::bind(*this, "mc/cont_btn", [this] {
        doc.focus();
        battle.let_go(this);
        close();
    });
    shell::bind(*this, "mc/menu_btn", [this] { doc.screens.add_level_select(&battle); });
    shell::bind(*this, "mc/gold_btn", [this] {
        battle.add_child(std::make_shared<buy_screen_coins>(doc, battle));
        battle.let_go(this);  // the shop holds the battle now
        doc.focus();
        close();
    });
    shell::bind_sound_switches(mc(), doc);
    shell::bind(*this, "mc/settings_btn", [this] { shell::settings_board::open_over(*this, mc(), doc); });
}

void pause_screen::shown() {
    // Looked at on every tick, but wanting one only once something has been put above it.
    doc.clock.on_tick_while([this] { keep_on_top(*this); }, [this] { return under_another(*this); },
                            weak_from_this());
}

// ---- game over ----

game_over_screen::game_over_screen(shell::game_root& d, level_screen& b)
    : battle_dialog(d, "game_over_screen", b, tr("Game over"), tr("The zombies broke through!")) {
    // The board's own buttons are tapped first and the tap then reaches the board: a tap that
    // started the level again goes nowhere else.
    on_tap = [this] {
        if (!started_again_) doc.screens.add_level_select(&battle);
    };
    mc().child("tip_txt")->text = tr(loss_tip(why_lost(battle, doc)));
    // The Replay starts the level as the win board's restart does: no energy, no save of its own.
    // A quest battle has no level to start again.
    const int level = campaign_level_number(doc.profile.cur_level);
    auto replay = mc().child("replay_btn");
    if (level)
        shell::bind(*this, "mc/replay_btn", [this, level] { start_again(level); });
    show_only_if(*replay, level != 0);
    // After two losses of one level the board offers relaxed mode, once ever.
    auto& settings = doc.play_settings;
    const bool offer = level && !settings.relaxed && !settings.relaxed_offered && settings.losses[level] >= 2;
    auto relaxed = mc().child("relaxed_btn");
    show_only_if(*relaxed, offer);
    if (!offer) return;
    settings.relaxed_offered = true;
    doc.save_play_settings();
    shell::bind(*this, "mc/relaxed_btn", [this, level] {
        doc.play_settings.relaxed = true;
        doc.save_play_settings();
        start_again(level);
    });
}

void game_over_screen::start_again(int level) {
    started_again_ = true;
    doc.screens.add_level(level, &battle);
}

void game_over_screen::shown() {
    show_result();
    save_outcome();
}

// ---- level done ----

level_done_mc::level_done_mc(shell::game_root& d, level_screen& b)
    : battle_dialog(d, "level_done_mc", b,
                    b.def().branch == end_branch::quest ? tr("Quest completed!") : tr("Level complete!"), "") {
    shell::bind(*this, "mc/menu_btn", [this] { doc.screens.add_level_select(&battle); });
    shell::bind(*this, "mc/restart_btn", [this] { restart_click(); });
    shell::bind(*this, "mc/next_btn", [this] { next_click(); });
}

void level_done_mc::shown() {
    doc.play(profile::sound::win);
    doc.play(profile::sound::level_start);
    show_result();
    mc().child("mc")->goto_variant(profile::clamped_index(battle.lives, 1, 3));  // the stars
    save_outcome();
    mc().child("stars_txt")->text = tr("A star for each life you kept");
}

void level_done_mc::restart_click() {
    if (int n = campaign_level_number(doc.profile.cur_level)) doc.screens.add_level(n, &battle);
}

void level_done_mc::next_click() {
    int n = campaign_level_number(doc.profile.cur_level);
    if (n >= 1 && n < 8) doc.screens.add_level(n + 1, &battle);
}

// ---- unlock ----

unlocked_mc::unlocked_mc(shell::game_root& d, level_screen& b, int item)
    : battle_dialog(
          d, "unlocked_mc", b, tr("New soldier!"),
          // TRANSLATORS: %1$s is the soldier's name, %2$s what it does (a few short lines).
          trf("%1$s joins your army!\n%2$s\nTap to go on.", tr(soldier_title(item)), tr(soldier_deed(item)))),
      item_number(item) {
    tap_leads_to_level_done();
}

void unlocked_mc::shown() {
    doc.profile.new_soldier = true;
    if (profile::clamped_index(doc.profile.unlocked_soldiers, 1, 6) < item_number)
        doc.profile.unlocked_soldiers = item_number;
    mc().goto_variant(profile::clamped_index(item_number - 1, 1, 5));
    save_outcome();
}

// ---- rewards ----

reward_mc::reward_mc(shell::game_root& d, level_screen& b, const char* cls, int picture, double gems)
    : battle_dialog(d, cls, b, tr("Reward!"),
                    trn("%1$d gem for your victory!\n\nTap to go on.", "%1$d gems for your victory!\n\nTap to go on.",
                        gems, gems)) {
    mc().goto_variant(picture);
    tap_leads_to_level_done();
}

// ---- battle money ----

namespace {
constexpr double coins_price = 20, coins_bought = 250;
}

buy_screen_coins::buy_screen_coins(shell::game_root& d, level_screen& b)
    : shell::shop_dialog(d, "buy_screen_coins"), battle(b) {
    battle.hold(this);
    shell::bind(*this, "mc/ok_btn", [this] {
        doc.play(profile::sound::click);
        doc.focus();
        battle.let_go(this);
        close();
    });
    shell::bind(*this, "mc/refil_btn", [this] { refil_click(); });
}

void buy_screen_coins::shown() {
    const double cash = doc.profile.premium_cash;
    mc().child("info_txt")->text = trn("You have %1$d cash", "You have %1$d cash", cash, cash);
    show_trade_price(coins_price);
}

void buy_screen_coins::refil_click() {
    if (!profile::pays(doc.profile.premium_cash, coins_price)) {
        // The notice stands over this dialog, which waits beneath it with the battle halted.
        add_child(std::make_shared<shell::cash_menu>(doc));
        return;
    }
    battle.let_go(this);
    doc.play(profile::sound::click);
    battle.money += coins_bought;
    doc.profile.premium_cash -= coins_price;
    doc.play(profile::sound::gem);
    close();
}

}  // namespace battle
