// Every text the game shows, measured with the font it ships and draws with, at the sizes the
// renderer asks for, against the box the layout gives it: a text that spills out of its box (less a
// margin) or whose wrapping leaves one short word alone on a line fails, naming the screen, the
// item and the words. The walk goes over every screen, dialog and tutorial page with the values
// that make their texts longest.
#include <SDL.h>
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "battle/battle_dialogs.h"
#include "battle/level_screen.h"
#include "battle/loss_tips.h"
#include "battle/tutorials.h"
#include "screens/army_screen.h"
#include "screens/field_guide.h"
#include "shell/save_notice.h"
#include "shell/settings_board.h"
#include "shell/tutorial.h"
#include "support/harness_extras.h"

namespace {

using engine::item;

// Stage units kept clear inside the left and right of a box. Upright, a line's height already holds
// room above and below its letters: it has only to stay inside the box.
constexpr double margin_x = 4;
constexpr int shortest_lone_word = 6;  // letters a word needs to stand alone on a wrapped line

std::vector<std::string> split(const std::string& s, char by) {
    std::vector<std::string> out;
    std::string part;
    std::istringstream in(s);
    while (std::getline(in, part, by)) out.push_back(part);
    if (!s.empty() && s.back() == by) out.emplace_back();
    return out;
}

int letters(const std::string& word) {
    int n = 0;
    for (unsigned char c : word) n += std::isalpha(c) ? 1 : 0;
    return n;
}

class text_measure {
public:
    text_measure() { TTF_Init(); }
    ~text_measure() {
        for (auto& [px, f] : fonts_) TTF_CloseFont(f);
        TTF_Quit();
    }

    // What is wrong with the text of `it` drawn at `scale` pixels a unit, or nothing.
    std::vector<std::string> faults(const item& it, double scale) {
        std::vector<std::string> out;
        const int px = std::max(6, static_cast<int>(std::lround(it.style.size * scale)));
        const int wrap = static_cast<int>(std::lround(it.w * scale));
        TTF_Font* f = font(px);
        if (!f) return {"the font does not open"};
        const int outline = it.style.outline ? std::max(1, px / 10) : 0;
        int plain_w = width(f, it.text);
        const bool multi = it.text.find('\n') != std::string::npos || (wrap > 0 && plain_w > wrap);
        int text_w = plain_w, lines = 1;
        if (multi) {
            // The renderer's wrapping: each paragraph filled word by word up to the box's width.
            text_w = 0;
            lines = 0;
            for (const auto& para : split(it.text, '\n')) {
                std::vector<std::string> wrapped;
                std::string line;
                for (const auto& word : split(para, ' ')) {
                    std::string longer = line.empty() ? word : line + " " + word;
                    if (!line.empty() && width(f, longer) > wrap) {
                        wrapped.push_back(line);
                        line = word;
                    } else {
                        line = longer;
                    }
                }
                wrapped.push_back(line);
                for (const auto& l : wrapped) {
                    text_w = std::max(text_w, width(f, l));
                    if (wrapped.size() > 1 && l.find(' ') == std::string::npos && letters(l) > 0 &&
                        letters(l) < shortest_lone_word)
                        out.push_back("wrapping leaves \"" + l + "\" alone on a line");
                }
                lines += static_cast<int>(wrapped.size());
            }
        }
        const int text_h = multi ? (lines - 1) * TTF_FontLineSkip(f) + TTF_FontHeight(f) : TTF_FontHeight(f);
        const double room_w = (it.w - 2 * margin_x) * scale, room_h = it.h * scale;
        if (text_w + 2 * outline > room_w + 0.5)
            out.push_back(std::to_string(text_w + 2 * outline) + " px wide in " + std::to_string(room_w) +
                          " px");
        if (text_h > room_h + 0.5)
            out.push_back(std::to_string(text_h) + " px tall in " + std::to_string(room_h) + " px");
        return out;
    }

private:
    TTF_Font* font(int px) {
        auto& f = fonts_[px];
        if (!f) f = TTF_OpenFont(LANE_SOURCE_DIR "/data/fonts/DejaVuSans-Bold.ttf", px);
        return f;
    }
    static int width(TTF_Font* f, const std::string& s) {
        int w = 0;
        TTF_SizeUTF8(f, s.c_str(), &w, nullptr);
        return w;
    }
    std::map<int, TTF_Font*> fonts_;
};

std::string path_of(const item& it) {
    std::string p = it.name.empty() ? it.cls : it.name;
    for (const item* up = it.parent(); up && up->parent(); up = up->parent())
        p = (up->name.empty() ? up->cls : up->name) + "/" + p;
    return p;
}

struct texts_fit : ::testing::Test {
    game_harness h;
    shell::game_root& doc = *h.doc;
    text_measure measure;
    std::map<std::string, std::string> faults;  // one line per item and text, whichever state showed it

    // Measures every shown text on the stage, at the density of a plain window and of a sharp one.
    void check(const std::string& state) {
        walk(*h.stage, state);
        // Paged how-tos: each of their pages as well.
        for (auto* tut : shown<shell::paged_tutorial>(*h.stage)) {
            const int pages = tut->pages();
            for (int p = tut->page(); p < pages; ++p) {
                tut->next_click();
                walk(*h.stage, state + ", page " + std::to_string(p + 1));
            }
        }
    }
    void walk(const item& it, const std::string& state) {
        if (!it.visible || it.opacity <= 0) return;
        if (it.is_text && !it.text.empty()) {
            for (double scale : {1.0, 2.0})
                for (const auto& f : measure.faults(it, scale))
                    faults.emplace(path_of(it) + " \"" + it.text + "\"", state + ": " + f);
        }
        for (const auto& c : it.children()) walk(*c, state);
    }
    template <class T>
    std::vector<T*> shown(item& it) {
        std::vector<T*> out;
        if (auto* t = dynamic_cast<T*>(&it)) out.push_back(t);
        for (const auto& c : it.children())
            for (auto* t : shown<T>(*c)) out.push_back(t);
        return out;
    }
    void settle() { h.advance(1000); }
    battle::level_screen& battle() { return dynamic_cast<battle::level_screen&>(h.screen()); }
    template <class D, class... A>
    void over_battle(const std::string& state, A&&... args) {
        auto& b = battle();
        auto d = std::make_shared<D>(doc, b, std::forward<A>(args)...);
        b.add_child(d);
        settle();
        check(state);
        d->remove_from_parent();
    }
};

TEST_F(texts_fit, every_text_of_every_screen_and_dialog_fits_its_box) {
    // Numbers as long as a long-playing player's (four digits).
    doc.profile.premium_cash = 9999;
    doc.profile.energy = 10;

    h.start();
    while (h.screen().optional_child("sponsor_mc")) {
        check("sponsor pages");
        h.tap_at(400, 240);
    }
    settle();
    check("main menu");
    for (const char* words : {shell::read_only_words, shell::nothing_deleted_words, shell::unlocked_words,
                              shell::nothing_deleted_unlocked_words, shell::delete_later_words,
                              shell::waiting_words, shell::reading_words}) {
        auto notice = std::make_shared<shell::save_notice>(doc, words);
        h.screen().add_child(notice);
        check("save notice");
        notice->remove_from_parent();
    }
    h.tap("delete_btn");
    settle();
    check("the question before Delete");
    h.tap("delete_confirm/mc/keep_btn");
    settle();
    h.tap("play_btn");
    settle();
    check("level select with its welcome");
    extras::close_tutorial(h);
    // The field guide, every page known and with upgrades bought, then every page an outline.
    for (double known : {6.0, 1.0}) {
        doc.profile.unlocked_soldiers = known;
        doc.profile.unlocked_zombies = known > 1 ? 2 : 1;
        for (auto& level :
             {&doc.profile.soldier_health, &doc.profile.soldier_range, &doc.profile.soldier_damage})
            level->fill(known > 1 ? 4 : 1);
        h.tap("guide_btn");
        settle();
        auto& guide = dynamic_cast<screens::field_guide&>(*h.screen().child("field_guide"));
        for (int p = 1; p <= guide.pages(); ++p) {
            guide.show_page(p);
            check("field guide, page " + std::to_string(p));
        }
        extras::press_key(h, engine::key::back);
    }
    doc.profile.gems = 9999;
    h.tap("gems_btn");
    settle();
    check("gem shop");
    h.tap("buy_screen_gems/mc/ok_btn");
    doc.profile.premium_cash = 0;
    h.tap("gems_btn");
    settle();
    h.tap("buy_screen_gems/mc/refil_btn");
    settle();
    check("cash notice");
    h.tap("cash_menu/mc/ok_btn");
    doc.profile.energy = 0;
    h.tap("icon_1");
    settle();
    check("not enough energy");
    h.tap("level_locked/mc/refil_btn");
    settle();
    check("energy refill shop");
    doc.profile.energy = 10;
    h.tap("buy_screen_refill/mc/ok_btn");
    settle();
    h.tap("icon_5");
    settle();
    check("locked level");

    doc.profile.unlocked_soldiers = 6;
    doc.profile.tutorial_03_shown = false;
    doc.profile.player_level = 10;
    doc.profile.experience = 9999;
    doc.profile.gem_exp_needed = 9999;
    h.advance(100);
    doc.screens.add_army_screen(&h.screen());
    h.advance(3000);
    check("army screen and its how-to");
    auto& army = dynamic_cast<screens::army_screen&>(h.screen());
    for (int type = 1; type <= 6; ++type) {
        army.cur_sol = type;
        for (double level : {0.0, 3.0, 5.0}) {
            doc.profile.soldier_health[type] = doc.profile.soldier_range[type] =
                doc.profile.soldier_damage[type] = level;
            army.update_screen();
            check("army screen, soldier " + std::to_string(type));
        }
    }

    doc.screens.add_quests_screen(&h.screen());
    h.advance(6000);
    for (int page = 1; page <= 5; ++page) {
        check("quests, page " + std::to_string(page));
        h.tap("mc/arrow_down");
        settle();
    }
    doc.profile.energy = 0;
    h.tap("mc/quest_17");
    settle();
    check("quest refusal, energy");
    h.tap("quest_deny/mc/ok_btn");
    settle();
    doc.profile.energy = 10;
    h.tap("mc/quest_17");
    settle();
    check("quest refusal, order");

    doc.profile.energy = 10;
    doc.profile.exp_tutorial_shown = false;
    doc.screens.add_level(1, &h.screen());
    h.advance(3100);
    check("first battle's how-to");
    battle().money = 9999;
    h.advance(1000);
    check("battle");
    battle().find("progress_mc/banner_mc")->visible = true;
    check("battle, the last zombies' banner");
    battle().find("progress_mc/banner_mc")->visible = false;
    over_battle<battle::tutorial_02>("XP how-to");
    over_battle<battle::pause_screen>("pause");
    {
        auto settings = std::make_shared<shell::settings_board>(doc);
        battle().add_child(settings);
        settle();
        check("settings");
        settings->remove_from_parent();
    }
    doc.profile.premium_cash = 9999;
    over_battle<battle::buy_screen_coins>("coin shop");
    for (int type = 2; type <= 6; ++type) over_battle<battle::unlocked_mc>("unlock", type);
    over_battle<battle::reward_mc>("reward", "reward_mc", 1, 350.0);
    over_battle<battle::reward_mc>("reward", "reward_mc3", 3, 500.0);
    over_battle<battle::level_done_mc>("level done");
    {
        auto& b = battle();
        auto over = std::make_shared<battle::game_over_screen>(doc, b);
        b.add_child(over);
        settle();
        for (int why = 0; why < battle::loss_reasons; ++why) {
            over->find("mc/tip_txt")->text = battle::loss_tip(static_cast<battle::loss_reason>(why));
            check("game over, tip " + std::to_string(why));
        }
        over->find("mc/relaxed_btn")->visible = true;
        check("game over with the relaxed offer");
        over->remove_from_parent();
    }

    std::string all;
    for (const auto& [what, why] : faults) all += "\n  " + what + "\n    " + why;
    EXPECT_TRUE(faults.empty()) << faults.size() << " texts do not fit:" << all;
}

}  // namespace
