/*
 * Drives one game from its start through the menu, level select, shops, army and quest screens
 * into a battle, and calls a function given by the caller at each stop. It gets to a stop by
 * tapping as a player would, by writing profile values that force a certain notice, or by adding a
 * screen or dialog directly. The steps form one chain: later ones count on the screen, balances
 * and closed dialogs that earlier ones leave, so moving a step can break those after it.
 */
#pragma once
// A walk over every screen, dialog, board and tutorial page the game shows, with the values that
// make their texts longest (four-digit balances, every page of the field guide known and unknown,
// each soldier's army page, each loss tip): `look` is called at each, to look at what the stage
// shows then. The texts-fit test and the pseudo-language test walk it.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "battle/battle_dialogs.h"
#include "battle/level_screen.h"
#include "battle/loss_tips.h"
#include "battle/tutorials.h"
#include "language/texts.h"
#include "screens/army_screen.h"
#include "screens/field_guide.h"
#include "shell/save_notice.h"
#include "shell/settings_board.h"
#include "shell/tutorial.h"
#include "support/harness_extras.h"

struct every_screen_walk {
    game_harness& h;
    // Gets a label for the stop; further pages of a how-to add their number to it.
    std::function<void(const std::string& state)> look;
    // Initialised from h, so it must stay declared after it.
    shell::game_root& doc = *h.doc;

    // Collects the item itself and everything below it that is a T, parents before children.
    // Visibility is not tested, so hidden items are found too. The pointers own nothing and hold
    // only while the items stay alive.
    template <class T>
    static std::vector<T*> shown(engine::item& it) {
        std::vector<T*> out;
        if (auto* t = dynamic_cast<T*>(&it)) out.push_back(t);
        for (const auto& c : it.children())
            for (auto* t : shown<T>(*c)) out.push_back(t);
        return out;
    }
    // Looks at the stage, and at each further page of a paged how-to on it.
    void check(const std::string& state) {
        // The first look covers the page a how-to is already on; each click then brings the next.
        // With page() at 1 and pages() at 3, the loop clicks twice and labels pages 2 and 3. The
        // how-to is left on its last page, so another check of the same stage does not repeat
        // them.
        look(state);
        for (auto* tut : shown<shell::paged_tutorial>(*h.stage)) {
            const int pages = tut->pages();
            for (int p = tut->page(); p < pages; ++p) {
                tut->next_click();
                look(state + ", page " + std::to_string(p + 1));
            }
        }
    }
    void settle() { h.advance(1000); }
    // The cast throws if the current screen is not a battle, so this works only once the level has
    // been added and has become the screen. The method may share its name with the namespace
    // because lookup before :: ignores functions.
    battle::level_screen& battle() { return dynamic_cast<battle::level_screen&>(h.screen()); }
    // Builds a dialog from the game, the battle and any further arguments, and removes it after
    // the look so that the next one does not lie on top of it.
    template <class D, class... A>
    void over_battle(const std::string& state, A&&... args) {
        auto& b = battle();
        auto d = std::make_shared<D>(doc, b, std::forward<A>(args)...);
        b.add_child(d);
        settle();
        check(state);
        d->remove_from_parent();
    }

    void run() {
        // Numbers as long as a long-playing player's (four digits).
        doc.profile.premium_cash = 9999;
        doc.profile.energy = 10;

        h.start();
        // Taps until the sponsor item is gone, so the number of pages need not be known here.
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
        // Answers with keep, so the walk goes on from the menu with nothing deleted.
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
            // Closes the guide so that the second pass can tap its button again.
            extras::press_key(h, engine::key::back);
        }
        doc.profile.gems = 9999;
        h.tap("gems_btn");
        settle();
        check("gem shop");
        h.tap("buy_screen_gems/mc/ok_btn");
        // With no cash left, the refill button brings up the cash notice.
        doc.profile.premium_cash = 0;
        h.tap("gems_btn");
        settle();
        h.tap("buy_screen_gems/mc/refil_btn");
        settle();
        check("cash notice");
        h.tap("cash_menu/mc/ok_btn");
        // Zero energy makes the first level refuse to start, and that notice's own button leads to
        // the refill shop.
        doc.profile.energy = 0;
        h.tap("icon_1");
        settle();
        check("not enough energy");
        h.tap("level_locked/mc/refil_btn");
        settle();
        check("energy refill shop");
        // Energy is restored before icon_5 is tapped, so the refusal seen there is about the
        // locked level and not about energy.
        doc.profile.energy = 10;
        h.tap("buy_screen_refill/mc/ok_btn");
        settle();
        h.tap("icon_5");
        settle();
        check("locked level");

        doc.profile.unlocked_soldiers = 6;
        // Must be cleared before the army screen is added, so that its how-to appears.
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
                // The arrays are indexed by soldier type from 1. Values are written straight into
                // the profile, so update_screen has to follow before the look. The label names the
                // soldier but not which of the three levels was showing.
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
            // Tapped after the fifth look too, so the arrow has been used five times when quest_17
            // is tapped.
            h.tap("mc/arrow_down");
            settle();
        }
        // The same quest is tapped twice: without energy it is refused for energy, and with energy
        // for its order.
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
        // Shown by hand instead of playing on to the last zombies, and hidden again so that it is
        // not in the later looks.
        battle().find("progress_mc/banner_mc")->visible = true;
        check("battle, the last zombies' banner");
        battle().find("progress_mc/banner_mc")->visible = false;
        over_battle<battle::tutorial_02>("XP how-to");
        over_battle<battle::pause_screen>("pause");
        {
            // This board takes only the game and not the battle, so over_battle, which passes
            // both, cannot build it.
            auto settings = std::make_shared<shell::settings_board>(doc);
            battle().add_child(settings);
            settle();
            check("settings");
            settings->remove_from_parent();
        }
        // Cash has been 0 since the cash notice; the coin shop should show four digits again.
        doc.profile.premium_cash = 9999;
        over_battle<battle::buy_screen_coins>("coin shop");
        for (int type = 2; type <= 6; ++type) over_battle<battle::unlocked_mc>("unlock", type);
        over_battle<battle::reward_mc>("reward", "reward_mc", 1, 350.0);
        over_battle<battle::reward_mc>("reward", "reward_mc3", 3, 500.0);
        over_battle<battle::level_done_mc>("level done");
        {
            auto& b = battle();
            // One screen serves all the tips: only its text is swapped, in the current language.
            // That is why it is not built through over_battle, which removes its dialog after one
            // look.
            auto over = std::make_shared<battle::game_over_screen>(doc, b);
            b.add_child(over);
            settle();
            for (int why = 0; why < battle::loss_reasons; ++why) {
                over->find("mc/tip_txt")->text =
                    language::tr(battle::loss_tip(static_cast<battle::loss_reason>(why)));
                check("game over, tip " + std::to_string(why));
            }
            over->find("mc/relaxed_btn")->visible = true;
            check("game over with the relaxed offer");
            over->remove_from_parent();
        }
    }
};
