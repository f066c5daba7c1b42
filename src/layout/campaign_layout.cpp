// The campaign's menus: the army upgrades screen, the quests screen with its cards, the quest
// refusal, the shop dialogs and the menu tutorials.
#include <array>
#include <string>

#include "layout/tables.h"

namespace layout {

namespace {

using align = engine::text_style::align;
constexpr std::uint32_t brown = 0xff8a5a32;

// The gem balance at the top right: the pill and its plus are one button.
void gem_hud(std::vector<node>& kids, bool pill_is_button) {
    if (pill_is_button)
        kids.push_back(
            group("gems_btn", 596, 10, {pic("pill", "hud_gems", 0, 0), pic("plus", "hud_plus", 138, 2)}));
    else
        kids.push_back(pic("gems_bg", "hud_gems", 596, 10));
    kids.push_back(txt("money_txt", 636, 10, 88, 44, 19));
}

void exp_hud(std::vector<node>& kids) {
    kids.push_back(pic("exp_bg", "hud_exp", 190, 10));
    kids.push_back(txt("exp_txt", 232, 10, 108, 44, 16));
}

node army_screen() {
    std::vector<node> page = {pic("arrow_left", "arrow_left", 8, 150),
                              pic("arrow_right", "arrow_right", 656, 150)};
    static const std::string plus[] = {"plus_1", "plus_2", "plus_3"};
    static const std::string bar[] = {"bar_1", "bar_2", "bar_3"};
    static const std::string price[] = {"exp_1", "exp_2", "exp_3"};
    for (int i = 0; i < 3; ++i) {
        const double row = army_row_y[i];
        page.push_back(pic(bar[i], "upgrade_bar", 330, row + 26));
        page.push_back(txt(price[i], 330, row + 58, 230, 24, 17, align::center, ink));
        page.push_back(pic(plus[i], "btn_plus", 590, row + 14));
    }
    std::vector<node> kids = {pic("back_btn", "btn_back", 10, 4)};
    exp_hud(kids);
    gem_hud(kids, true);
    kids.push_back(pic("mc", "army_page", 40, 68, std::move(page)));
    return pic("", "army_bg", 0, 0, std::move(kids));
}

node quests_screen() {
    std::vector<node> kids;
    kids.push_back(pic("mc", "quest_board", 0, panel_start_y,
                       {pic("back_btn", "btn_back", 10, -11), pic("arrow_up", "arrow_up", 712, 92),
                        pic("arrow_down", "arrow_down", 712, 318)}));
    kids.push_back(pic("lvl_bg", "hud_level", 84, 10));
    kids.push_back(txt("lvl_txt", 120, 10, 70, 44, 19));
    exp_hud(kids);
    kids.push_back(pic("energy_bg", "hud_energy", 350, 10));
    kids.push_back(txt("energy_txt", 390, 10, 96, 44, 19));
    gem_hud(kids, false);
    // The first-visit hint, put on screen with the rest of the layout.
    kids.push_back(pic("tutorial_01", "tutorial_01", 180, 414));
    return pic("", "quests_bg", 0, 0, std::move(kids));
}

node quest_card() {
    return pic("", "quest_card", 0, 0,
               {txt("num_txt", 80, 8, 200, 32, 22, align::left, ink),
                txt("info_txt", 80, 42, 200, 26, 16, align::left, brown),
                txt("reward_txt", 284, 18, 180, 42, 16, align::center, ink),
                txt("energy_txt", 492, 18, 40, 42, 22)});
}

// A shop panel's balance: the artwork writes its label, the number follows it.
node balance_txt(const char* name) {
    return txt(name, 244, 232, 150, 40, 24, align::left, ink);
}

}  // namespace

void declare_campaign(std::map<std::string_view, node>& m) {
    m["army_screen"] = army_screen();
    m["quests_screen"] = quests_screen();
    for (int q = 1; q <= 20; ++q) m[quest_card_class(q)] = quest_card();
    m["tutorial_01"] = pic("", "tutorial_01", 0, 0);
    m["quest_deny"] = dialog("panel_quest_deny", 160,
                             {pic("ok_btn", "btn_ok", 70, 302), pic("refil_btn", "btn_refill", 260, 302)});
    m["tutorial_03"] = dialog("tutorial_03_panel", 140,
                              {txt("info_txt", 30, 200, 460, 110, 20, align::center, ink),
                               pic("next_btn", "btn_tutorial_next", 370, 330)});

    m["buy_screen_coins"] =
        dialog("panel_shop_coins", 160,
               {pic("ok_btn", "btn_close", 414, 10), pic("refil_btn", "btn_trade_20", 145, 310),
                txt("info_txt", 40, 232, 400, 40, 24, align::center, ink)});
    m["buy_screen_gems"] =
        dialog("panel_shop_gems", 160,
               {pic("ok_btn", "btn_close", 414, 10), pic("refil_btn", "btn_trade_20", 40, 310),
                pic("rate_btn", "btn_rate_reward", 250, 310), balance_txt("money_txt")});
    m["buy_screen_refill"] = dialog("panel_shop_refill", 160,
                                    {pic("ok_btn", "btn_close", 414, 10),
                                     pic("refil_btn", "btn_trade_35", 145, 310), balance_txt("money_txt")});
    m["cash_menu"] = dialog("panel_cash", 160,
                            {pic("ok_btn", "btn_ok", 165, 340), pic("refil_btn", "cash_emblem", 165, 250),
                             txt("info_txt", 40, 96, 400, 140, 21, align::center, ink)});
}

std::string_view quest_card_class(int q) {
    static const auto names = [] {
        std::array<std::string, 21> all;
        for (int n = 1; n <= 20; ++n) all[n] = std::string(n < 10 ? "quest_0" : "quest_") + std::to_string(n);
        return all;
    }();
    return names[q >= 1 && q <= 20 ? q : 1];
}

void add_campaign_pictures(std::vector<picture_decl>& pictures) {
    const picture_decl campaign[] = {
        // Army upgrades: a training ground, and one page per soldier type 1..6 (portrait, name,
        // a line on health, range and damage, the three row labels).
        {"army_bg", 800, 480},
        {"army_page", 720, 400, 6},
        // Upgrade level 0..5: that many of five segments lit; 0 reads as "no upgrades".
        {"upgrade_bar", 230, 30, 5, 1, 0, 0},
        // A bought step: its segment fills from the left, then sparks (1 a green step, 2 the gold
        // top); drawn over the bar, which already shows the new level.
        {"upgrade_fill", 84, 60, 2, 16, 8},
        // 1 the gems can pay the step, 2 they cannot (dimmed).
        {"btn_plus", 56, 56, 2},
        // Page arrows: 1 active, 2 inactive.
        {"arrow_left", 56, 84, 2},
        {"arrow_right", 56, 84, 2},
        // Three pages about upgrades; the words come in info_txt.
        {"tutorial_03_panel", 520, 400, 3},
        // Quests: the backdrop, the list board (one variant per page of four cards), its arrows.
        {"quests_bg", 800, 480},
        {"quest_board", 800, 465, 5},
        {"arrow_up", 64, 64},
        {"arrow_down", 64, 64},
        // A quest card: 1 open, 2 won.
        {"quest_card", 560, 78, 2},
        // The quest refusal: 1 not enough energy, 2 the previous quest is not won.
        {"panel_quest_deny", 480, 450, 2},
        // The quests screen's two timed hints.
        {"tutorial_01", 440, 56, 2},
        // Shops: battle money, gems, energy refill, and the notice that the cash is short.
        {"panel_shop_coins", 480, 450},
        {"panel_shop_gems", 480, 450},
        {"panel_shop_refill", 480, 450},
        {"panel_cash", 480, 450},
        // Trade buttons carrying their price in cash: 1 the cash can pay it, 2 it cannot (dimmed).
        {"btn_trade_20", 190, 64, 2},
        {"btn_trade_35", 190, 64, 2},
        // The rating reward: 1 offered (+500 gems), 2 already taken.
        {"btn_rate_reward", 190, 64, 2},
        // The cash bundle shown on the cash notice; it takes no taps.
        {"cash_emblem", 150, 70},
    };
    pictures.insert(pictures.end(), std::begin(campaign), std::end(campaign));
}

}  // namespace layout
