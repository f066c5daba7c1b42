#include <string>

#include "layout/tables.h"

namespace layout {

namespace {

using align = engine::text_style::align;

// The battlefield grid: 9 columns of cells on each of the five lanes. A cell's bottom edge sits one
// unit above its lane, and its anchor `point_mc` on that edge, so a soldier stands on the lane.
constexpr double lane_y[] = {150, 230, 310, 390, 470};
constexpr int field_columns = 9;
constexpr double field_left = 70, cell_w = 70, cell_h = 76;

// Cards on the slot bar: page 1 shows cards 1, 2, 3 and 7 in these places, page 2 cards 4, 5, 6.
constexpr double card_x[] = {6, 74, 142, 210};
constexpr double card_y = 4;
// The pause button's place beside the "+": its touch square starts where the slot bar ends (the
// bar lies in front while the battle runs), and the "+" a fingertip further, at the HUD's end.
constexpr double pause_x_beside_add = 356;

const std::string& numbered(const char* stem, int n, const char* tail = "") {
    static std::map<std::string, std::string> names;  // keeps the views into it valid
    auto s = stem + std::to_string(n) + tail;
    return names.try_emplace(s, s).first->second;
}

node with_class(node n, std::string_view cls) {
    n.cls = cls;
    return n;
}

// A battle dialog: a dimmed backdrop that takes the taps behind it, and the panel `mc`.
std::vector<node> panel_texts() {
    return {txt("title_txt", 0, 24, 480, 50, 30), txt("info_txt", 40, 90, 400, 150, 20, align::center, ink)};
}

node battle_screen(bool quest) {
    std::vector<node> kids;
    for (int lane = 0; lane < 5; ++lane)
        for (int col = 0; col < field_columns; ++col)
            kids.push_back(
                with_class(group("", field_left + col * cell_w, lane_y[lane] - cell_h, {}), "field_mc"));
    kids.push_back(with_class(group("level_info_mc", 352, 48, {}), "level_info_mc"));
    kids.push_back(with_class(group("gemMC", 540, 40, {}), "gem_mc"));
    kids.push_back(pic("lives_mc", "lives", 668, 46));
    kids.push_back(pic(
        "hud_mc", "battle_hud", 448, 2,
        {txt("money_txt", 36, 0, 80, 40, 19, align::left), txt("exp_txt", 150, 0, 104, 40, 15, align::left),
         txt("gems_txt", 282, 0, 66, 40, 19, align::left)}));
    // For phones without a back key: it opens the same pause. Beside the quest battles' "+" the
    // two stand a fingertip apart, centre to centre, so their touch squares only meet.
    if (quest) kids.push_back(pic("add_btn", "btn_add_money", pause_x_beside_add + fingertip, 4));
    kids.push_back(pic("pause_btn", "btn_pause", quest ? pause_x_beside_add : 358, 4));
    // At the right end, under the lives, clear of every other button's touch square.
    kids.push_back(pic("speed_btn", "btn_speed", 750, 82));
    // Along the foot of the field, under the fifth lane's cells.
    kids.push_back(with_class(group("progress_mc", 250, 465, {}), "progress_mc"));
    kids.push_back(with_class(group("some_mc", 0, 0, {}), "some_menu"));
    return pic("", "battle_bg", 0, 0, std::move(kids));
}

node slot_bar() {
    std::vector<node> kids;
    const int page_1[] = {1, 2, 3, 7};
    for (int i = 0; i < 4; ++i)
        kids.push_back(with_class(group(numbered("slot_0", page_1[i]), card_x[i], card_y, {}),
                                  numbered("soldier_", page_1[i], "_slot")));
    for (int t = 4; t <= 6; ++t)
        kids.push_back(with_class(group(numbered("slot_0", t), card_x[t - 4], card_y, {}),
                                  numbered("soldier_", t, "_slot")));
    kids.push_back(pic("next_btn", "btn_slot_page", 282, 10));
    return pic("", "slot_bar", 0, 0, std::move(kids));
}

node tutorial(std::string_view panel_art) {
    return dialog(panel_art, 140,
                  {txt("info_txt", 40, 48, 440, 192, 21, align::center, ink),
                   pic("next_btn", "btn_tutorial_next", 370, 330)});
}

}  // namespace

void declare_battle(std::map<std::string_view, node>& m) {
    for (int n = 1; n <= 10; ++n) m[numbered("level_", n, "_screen")] = battle_screen(false);
    m["level_quest_screen"] = battle_screen(true);

    // The anchor is a bare point: where the cell's soldier puts its feet.
    m["field_mc"] = pic("", "field_cell", 0, 0, {group("point_mc", cell_w / 2, cell_h - 1, {})});
    m["some_menu"] = slot_bar();
    for (int t = 1; t <= 7; ++t)
        m[numbered("soldier_", t, "_slot")] =
            pic("", numbered("card_soldier_", t), 0, 0, {txt("price_txt", 0, 50, 62, 16, 13)});
    // The gauge `mc` is the refill count the rules measure (20 units growing past 85); `fill` draws
    // it to scale inside the card.
    m["cover_mc"] =
        pic("", "card_cover", 0, 0, {group("mc", 52, 66, {}), pic("fill", "cover_gauge", 52, 66)});
    m["error_01"] = pic("", "error_mark", 0, 0);
    // Level 1 points a newcomer at the money maker's card, then at the cells near the house.
    // Its line ends left of the x2 button.
    m["first_battle_marks"] =
        group("", 0, 0, {pic("hint_bg", "hint_bar", 322, 80, {txt("hint_txt", 12, 3, 396, 44, 16, align::left)})});
    m["hint_card_mc"] = pic("", "hint_card", -3, -3);
    // With a card selected: a free cell's glow, and a shooter's reach along its lane.
    m["cell_free_mc"] = pic("", "cell_free", 0, 0);
    m["reach_band_mc"] = pic("", "reach_band", 0, 0);
    m["hint_cell_mc"] = pic("", "hint_cell", 0, 0);
    m["level_info_mc"] = group("", 0, 0, {txt("info_txt", 0, 0, 180, 26, 17, align::left)});
    // The bar's fill is stretched to the share beaten; the banner stands over the middle lane.
    m["progress_mc"] =
        group("", 0, 0,
              {pic("bar", "progress_bar", 0, 0), pic("fill", "progress_fill", 0, 0),
               pic("flag_mc", "progress_flag", 0, -14),
               pic("banner_mc", "last_zombies_banner", -60, -193, {txt("info_txt", 10, 6, 400, 48, 22)})});

    // Its three ways on, one under the other in buttons of one size, and below them the sound
    // switches and the settings.
    m["pause_screen"] = dialog(
        "panel_battle", 160,
        {txt("title_txt", 0, 24, 480, 50, 30), txt("info_txt", 40, 96, 400, 44, 20, align::center, ink),
         pic("cont_btn", "btn_continue", 140, 146), pic("menu_btn", "btn_menu_wide", 140, 212),
         pic("gold_btn", "btn_gold", 140, 278), pic("music_btn", "btn_music", 134, 350),
         pic("effects_btn", "btn_effects", 214, 350), pic("settings_btn", "btn_settings", 294, 350)});
    // The result boards: the title on the ribbon, which battle it was, and what it earned.
    m["level_done_mc"] = dialog(
        "panel_level_done", 130,
        {txt("title_txt", 0, 42, 540, 44, 26), txt("level_txt", 0, 102, 540, 28, 19, align::center, ink),
         pic("mc", "stars", 150, 132), txt("exp_txt", 150, 222, 100, 34, 20, align::left),
         txt("gems_txt", 320, 222, 100, 34, 20, align::left),
         txt("stars_txt", 40, 262, 460, 28, 16, align::center, ink), pic("menu_btn", "btn_menu", 35, 306),
         pic("restart_btn", "btn_restart", 195, 306), pic("next_btn", "btn_next_level", 355, 306)});
    // The loss board: which battle, what it earned, a Replay with a tip beside it, and the relaxed
    // mode's one offer below; a tap anywhere else goes back.
    m["game_over_screen"] = dialog(
        "panel_game_over", 180,
        {txt("title_txt", 0, 42, 440, 44, 26), txt("level_txt", 0, 100, 440, 26, 19, align::center, ink),
         txt("info_txt", 20, 128, 400, 30, 19, align::center, ink),
         txt("exp_txt", 100, 166, 100, 34, 20, align::left), txt("gems_txt", 270, 166, 100, 34, 20, align::left),
         pic("replay_btn", "btn_replay", 36, 218), txt("tip_txt", 198, 210, 214, 78, 15, align::left, ink),
         pic("relaxed_btn", "btn_relaxed", 80, 296)});
    m["unlocked_mc"] = dialog("panel_unlocked", 160, panel_texts());
    for (auto cls : {"reward_mc", "reward_mc2", "reward_mc3"})
        m[cls] = dialog("panel_reward", 160, panel_texts());
    // The settings, one switch a row with its name beside it; full screen only on a desktop.
    {
        std::vector<node> rows = {txt("title_txt", 0, 24, 480, 50, 30)};
        const struct {
            const char *button, *picture, *label;
        } row[] = {{"music_btn", "btn_music", "music_txt"},
                   {"effects_btn", "btn_effects", "effects_txt"},
                   {"relaxed_btn", "btn_relaxed_switch", "relaxed_txt"},
                   {"full_screen_btn", "btn_full_screen", "full_screen_txt"}};
        for (int i = 0; i < 4; ++i) {
            const double y = 100 + i * 58;
            rows.push_back(pic(row[i].button, row[i].picture, 56, y));
            rows.push_back(txt(row[i].label, 124, y - 3, 320, 58, i == 2 ? 16 : 20, align::left, ink));
        }
        // The same board where the game has more languages than English: the language, in its
        // own name, with the arrow to the next one, stands beside the OK.
        std::vector<node> with_language = rows;
        with_language.push_back(pic("lang_btn", "btn_slot_page", 36, 340));
        with_language.push_back(txt("lang_txt", 98, 336, 184, 64, 18, align::left, ink));
        with_language.push_back(pic("ok_btn", "btn_ok", 296, 338));
        m["settings_languages_mc"] = dialog("panel_battle", 160, std::move(with_language));
        // The OK stands inside the board's light page, as on every other board.
        rows.push_back(pic("ok_btn", "btn_ok", 165, 338));
        m["settings_mc"] = dialog("panel_battle", 160, std::move(rows));
    }
    m["tutorial_02"] = tutorial("tutorial_02_panel");
    m["tutorial_04"] = tutorial("tutorial_04_panel");
}

void add_battle_pictures(std::vector<picture_decl>& pictures) {
    const picture_decl battle[] = {
        // Grass battlefield, five worn lane paths at y 150..470, a fence at the left edge.
        {"battle_bg", 800, 480},
        // One patch of turf a soldier can stand on; 1 and 2 light and dark, laid as a checkerboard.
        {"field_cell", 70, 76, 2},
        // Wooden slot bar; 1 with the first page dot lit, 2 with the second.
        {"slot_bar", 346, 76, 2},
        // Soldier cards with the soldier's portrait; 1 plain, 2 glowing when selected.
        {"card_soldier_1", 62, 68, 2},  // rifleman
        {"card_soldier_2", 62, 68, 2},  // damage bomb
        {"card_soldier_3", 62, 68, 2},  // sniper
        {"card_soldier_4", 62, 68, 2},  // frost gunner
        {"card_soldier_5", 62, 68, 2},  // slowing bomb
        {"card_soldier_6", 62, 68, 2},  // heavy gunner
        {"card_soldier_7", 62, 68, 2},  // money maker (gold sack)
        // Page arrow of the slot bar; 1 points to page 2, 2 back to page 1.
        {"btn_slot_page", 56, 56, 2},
        // Dark veil over card 7 while it refills.
        {"card_cover", 62, 68},
        // Green refill bar of the veil, stretched to its height as it grows.
        {"cover_gauge", 8, 20},
        // Red cross over a cell the battle money cannot pay for.
        {"error_mark", 70, 76},
        // The first battle's pointers: a gold frame around a card, and a framed cell with an arrow.
        {"hint_card", 68, 74},
        {"hint_cell", 70, 76},
        // A free cell's soft glow while a card is selected.
        {"cell_free", 70, 76},
        // A shooter's reach along its lane before it is placed, stretched to its width.
        {"reach_band", 150, 64},
        // A dark band behind the first battle's line of advice.
        {"hint_bar", 420, 50},
        // HUD strip: coin, star and gem icons before the three numbers.
        {"battle_hud", 350, 40},
        // Lives: 1, 2 or 3 hearts lit.
        {"lives", 126, 28, 3},
        // Round "+" coin button of the quest battle.
        {"btn_add_money", 40, 40},
        // Round pause button of the battle HUD: two white bars on orange.
        {"btn_pause", 40, 40},
        // Round speed button: 1 one arrow and "x1" on blue, 2 two arrows and "x2" on gold.
        {"btn_speed", 44, 44, 2},
        // The level's progress: a dark trough, its green fill, and the flag of the last zombies.
        {"progress_bar", 300, 14},
        {"progress_fill", 300, 14},
        {"progress_flag", 16, 16},
        // The red band behind "Here come the last zombies!".
        {"last_zombies_banner", 420, 60},
        // Wooden dialog panel for the battle's pause, end and shop placeholders.
        {"panel_battle", 480, 450},
        // Level-done board: green title ribbon, rays behind the stars, wells for experience and gems.
        {"panel_level_done", 540, 450},
        // Game-over board: red title ribbon, wells for experience and gems, room for the Replay
        // and its tip, a tap-anywhere hint.
        {"panel_game_over", 440, 450},
        // Unlock panel; variant k shows soldier type k + 1 stepping forward.
        {"panel_unlocked", 480, 450, 5},
        // Reward chest panel; 1 with 350 gems, 2 and 3 with 500 gems.
        {"panel_reward", 480, 450, 3},
        // Stars of a won level: 1, 2 or 3 gold stars.
        {"stars", 240, 76, 3},
        {"btn_continue", 200, 60},    // "Continue"
        {"btn_menu", 150, 60},        // "Menu"
        {"btn_menu_wide", 200, 60},   // "Menu", as wide as the pause board's other buttons
        {"btn_gold", 200, 60},        // "Coins" with a coin
        {"btn_restart", 150, 60},     // circular arrow
        {"btn_replay", 150, 60},      // circular arrow and "Replay"
        {"btn_relaxed", 280, 56},     // "Try relaxed mode" with a shield
        {"btn_next_level", 150, 60},  // "Next" with an arrow
        // Tutorial boards; each variant one page: 02 about experience and gems, 04 about placing soldiers.
        {"tutorial_02_panel", 520, 400, 3},
        {"tutorial_04_panel", 520, 400, 4},
        {"btn_tutorial_next", 120, 50},  // "Next"
    };
    pictures.insert(pictures.end(), std::begin(battle), std::end(battle));
}

}  // namespace layout
