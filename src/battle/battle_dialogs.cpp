#include "battle/battle_dialogs.h"

#include <cmath>

#include "battle/level_screen.h"
#include "shell/game_root.h"
#include "shell/sound_switch_buttons.h"

namespace battle {

namespace {

const char* soldier_title(int type) {
    static const char* const names[] = {"",           "Rifleman",     "Bomb",       "Sniper", "Frost gunner",
                                        "Frost bomb", "Heavy gunner", "Money maker"};
    return names[profile::clamped_index(type, 1, 7)];
}

// What a newly unlocked soldier does, told on its unlock dialog (types 2 to 6).
const char* soldier_deed(int type) {
    static const char* const deeds[] = {
        "",
        "",
        "It goes off two seconds after\nyou place it, hurting every\nzombie in its red circle.",
        "Frail, but it hits hard\nfrom far down its lane.",
        "Its frost shots slow\nthe zombies down.",
        "It goes off two seconds after\nyou place it, slowing every\nzombie in its red circle.",
        "It hits the hardest of all.",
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
    if (!first_showing()) return;
    slide_in(rest_y_);
    shown();
}

void battle_dialog::show_result() {
    auto set = [this](const char* name, const std::string& text) {
        if (auto t = mc().optional_child(name)) t->text = text;  // a board shows the lines it has
    };
    set("level_txt", battle.title());
    set("exp_txt", "+" + profile::num(battle.earned_experience()));
    set("gems_txt", "+" + profile::num(battle.earned_gems()));
}

void battle_dialog::tap_leads_to_level_done() {
    on_tap = [this] {
        battle.add_level_done();
        close();
    };
}

// ---- pause ----

pause_screen::pause_screen(shell::game_root& d, level_screen& b)
    : battle_dialog(d, "pause_screen", b, "Paused", "The zombies are waiting.") {
    shell::bind(*this, "mc/cont_btn", [this] {
        doc.focus();
        battle.resume_unless_ended();
        close();
    });
    shell::bind(*this, "mc/menu_btn", [this] { doc.screens.add_level_select(&battle); });
    shell::bind(*this, "mc/gold_btn", [this] {
        battle.add_child(std::make_shared<buy_screen_coins>(doc, battle));
        doc.focus();
        close();
    });
    shell::bind_sound_switches(mc(), doc);
}

void pause_screen::shown() {
    // Looked at on every tick, but wanting one only once something has been put above it.
    doc.clock.on_tick_while([this] { keep_on_top(*this); }, [this] { return under_another(*this); },
                            weak_from_this());
}

// ---- game over ----

game_over_screen::game_over_screen(shell::game_root& d, level_screen& b)
    : battle_dialog(d, "game_over_screen", b, "Game over", "The zombies broke through!") {
    on_tap = [this] { doc.screens.add_level_select(&battle); };
}

// ---- level done ----

level_done_mc::level_done_mc(shell::game_root& d, level_screen& b)
    : battle_dialog(d, "level_done_mc", b,
                    b.def().branch == end_branch::quest ? "Quest completed!" : "Level complete!", "") {
    shell::bind(*this, "mc/menu_btn", [this] { doc.screens.add_level_select(&battle); });
    shell::bind(*this, "mc/restart_btn", [this] { restart_click(); });
    shell::bind(*this, "mc/next_btn", [this] { next_click(); });
}

void level_done_mc::shown() {
    doc.play(profile::sound::win);
    doc.play(profile::sound::level_start);
    show_result();
    mc().child("mc")->goto_variant(profile::clamped_index(battle.lives, 1, 3));  // the stars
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
          d, "unlocked_mc", b, "New soldier!",
          std::string(soldier_title(item)) + " joins your army!\n" + soldier_deed(item) + "\nTap to go on."),
      item_number(item) {
    tap_leads_to_level_done();
}

void unlocked_mc::shown() {
    doc.profile.new_soldier = true;
    if (profile::clamped_index(doc.profile.unlocked_soldiers, 1, 6) < item_number)
        doc.profile.unlocked_soldiers = item_number;
    mc().goto_variant(profile::clamped_index(item_number - 1, 1, 5));
}

// ---- rewards ----

reward_mc::reward_mc(shell::game_root& d, level_screen& b, const char* cls, int picture, double gems)
    : battle_dialog(d, cls, b, "Reward!", profile::num(gems) + " gems for your victory!\n\nTap to go on.") {
    mc().goto_variant(picture);
    tap_leads_to_level_done();
}

// ---- battle money ----

namespace {
constexpr double coins_price = 20, coins_bought = 250;
}

buy_screen_coins::buy_screen_coins(shell::game_root& d, level_screen& b)
    : shell::shop_dialog(d, "buy_screen_coins"), battle(b) {
    shell::bind(*this, "mc/ok_btn", [this] {
        doc.play(profile::sound::click);
        doc.focus();
        battle.resume_unless_ended();
        close();
    });
    shell::bind(*this, "mc/refil_btn", [this] { refil_click(); });
}

void buy_screen_coins::shown() {
    mc().child("info_txt")->text = "You have " + profile::num(doc.profile.premium_cash) + " cash";
    show_trade_price(coins_price);
}

void buy_screen_coins::refil_click() {
    if (!profile::pays(doc.profile.premium_cash, coins_price)) {
        // The notice stands over this dialog, which waits beneath it with the battle halted.
        add_child(std::make_shared<shell::cash_menu>(doc));
        return;
    }
    battle.resume_unless_ended();
    doc.play(profile::sound::click);
    battle.money += coins_bought;
    doc.profile.premium_cash -= coins_price;
    doc.play(profile::sound::gem);
    close();
}

}  // namespace battle
