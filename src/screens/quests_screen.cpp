/*
 * Lists the quests as cards, a page at a time, and starts a battle from a press. The screen builds
 * every card once, and show_page() puts only the chosen page's cards in the list. A card reads its
 * state from the profile when staged; a press either spends energy, saves and opens the battle, or
 * brings up a refusal, which for short energy leads on to the refill.
 */
#include "screens/quests_screen.h"

#include "engine/json_writer.h"
#include "layout/layout.h"
#include "screens/shop_dialogs.h"
#include "screens/tutorial_01.h"
#include "shell/game_root.h"
#include "language/texts.h"
#include "shell/shown_numbers.h"

namespace screens {

using language::trf;
using language::trn;

namespace {

using profile::num;

constexpr double list_rest_y = 15;
constexpr double idle_arrow_opacity = 0.45;  // an arrow at the end of the list

}  // namespace

// ---- a card ----

quest_card::quest_card(shell::game_root& d, int n, quests_screen& holder)
    : engine::item(std::string(layout::quest_card_class(n))),
      battle(profile::quest_battle_of(n)),
      doc(d),
      holder_(holder) {
    layout::populate(*this, cls);
    name = cls;
    child("num_txt")->text = trf("Quest %1$d", n);
    const int zombies = profile::zombies_sent(battle);
    child("info_txt")->text = trn("%1$d zombie", "%1$d zombies", zombies, zombies);
    on_tap = [this] { press(); };
}

void quest_card::added_to_stage() {
    const int n = quest_num();
    if (doc.profile.quest_beaten[n]) {
        goto_variant(2);
        return;
    }
    goto_variant(1);
    child("reward_txt")->text = trf("Reward: %1$d XP", doc.profile.quest_reward[n]);
    child("energy_txt")->text = language::number(doc.profile.quest_energy[n]);
}

void quest_card::press() {
    doc.play(profile::sound::click);
    // Variant 2 was set in added_to_stage() for a beaten quest, which can't be played or paid for
    // again.
    if (pic.variant == 2) return;
    const int n = quest_num();
    // With whole numbers the test below is energy >= cost: a cost of 3 passes with 3 energy (4 >
    // 3) and fails with 2 (3 > 3).
    const double cost = doc.profile.quest_energy[n];
    // Energy is tested first: short of it, the refusal offers a refill whatever else is missing.
    if (!(doc.profile.energy + 1 > cost)) return doc.screens.add_quest_deny(holder_, 1);
    // Quests open in order; quest 1 has none before it, so the n > 1 test lets it through without
    // a look at entry 0.
    if (n > 1 && !doc.profile.quest_beaten[n - 1]) return doc.screens.add_quest_deny(holder_, 2);
    doc.profile.energy -= cost;
    doc.save_file.save();  // paid is paid, even if the battle is never finished
    doc.screens.add_level_quest(battle, &holder_);
}

void quest_card::dump_fields(engine::json_writer& j) const {
    j.key("quest_num").value(battle.quest_num).key("zombies_amount").value(battle.zombies_amount);
}

// ---- the screen ----

quests_screen::quests_screen(shell::game_root& d) : menu_screen(d, "quests_screen") {
    // Pushed in order, so cards_[n - 1] is quest n, which show_page() counts on.
    for (int n = 1; n <= profile::quest_count; ++n)
        cards_.push_back(std::make_shared<quest_card>(doc, n, *this));
    shell::bind(list(), "back_btn", [this] { back_click(); });
    shell::bind(list(), "arrow_up", [this] { up_click(); });
    shell::bind(list(), "arrow_down", [this] { down_click(); });
    // The layout places the hint; it comes to life here.
    auto spot = child("tutorial_01");
    auto hint = std::make_shared<tutorial_01>(doc);
    hint->x = spot->x;
    hint->y = spot->y;
    // The spot's index is taken while it is still a child, so the hint lands in the same place
    // among its siblings; only then can the spot go.
    add_child_at(hint, child_index(spot.get()));
    remove_child(spot.get());
    show_page(1);
}

int quests_screen::pages() const {
    // Rounds up: 10 quests at 4 a page would give (10 + 3) / 4 = 3.
    return (profile::quest_count + layout::quests_per_page - 1) / layout::quests_per_page;
}

void quests_screen::added_to_stage() {
    menu_screen::added_to_stage();
    doc.save_file.save();
    update_texts();
    shell::slide_panel_in(doc.clock, list(), list_rest_y, weak_from_this());
}

void quests_screen::update_texts() {
    child("money_txt")->text = language::number(doc.profile.gems);
    child("exp_txt")->text = shell::experience_shown(doc.profile);
    child("energy_txt")->text = shell::energy_shown(doc.profile);
    // TRANSLATORS: the player's level on the top bar; a tight box: about 5 characters.
    child("lvl_txt")->text = trf("Lv.%1$d", doc.profile.player_level);
}

void quests_screen::show_page(int n) {
    // page_ must not start out as 1, or the constructor's call would stop here with no card
    // placed.
    if (page_ == n) return;
    for (auto& c : cards_) list().remove_child(c.get());
    page_ = n;
    list().goto_variant(n);
    // At 4 a page, page 3 would start at index 8; with 10 quests the loop's second bound then
    // stops it after two cards.
    const int first = (n - 1) * layout::quests_per_page;
    for (int i = 0; i < layout::quests_per_page && first + i < profile::quest_count; ++i) {
        auto& card = cards_[first + i];
        card->x = layout::quest_card_x;
        card->y = layout::quest_card_first_y + i * layout::quest_card_step;
        list().add_child(card);
    }
    list().child("arrow_up")->opacity = n > 1 ? 1 : idle_arrow_opacity;
    list().child("arrow_down")->opacity = n < pages() ? 1 : idle_arrow_opacity;
}

void quests_screen::up_click() {
    doc.play(profile::sound::click);
    if (page_ > 1) show_page(page_ - 1);
}

void quests_screen::down_click() {
    doc.play(profile::sound::click);
    if (page_ < pages()) show_page(page_ + 1);
}

// Silent: the level select's arrival is sound enough.
void quests_screen::back_click() {
    doc.screens.add_level_select(this);
}

void quests_screen::dump_fields(engine::json_writer& j) const {
    j.key("page").value(page_);
}

// ---- the refusal ----

quest_deny::quest_deny(shell::game_root& d, int n) : shell::dialog(d, "quest_deny"), num(n) {
    // The number is both reason and picture: press() passes 1 for short energy, 2 for an unwon
    // quest before this one.
    mc().goto_variant(num);
    shell::bind(*this, "mc/ok_btn", [this] {
        doc.play(profile::sound::click);
        close();
    });
    // Only energy can be bought; an unwon quest leaves nothing to offer.
    if (num == 1) shell::bind(*this, "mc/refil_btn", [this] { refil_click(); });
    offer_refill(num == 1);
}

void quest_deny::added_to_stage() {
    if (!first_showing()) return;
    slide_in(layout::panel_rest_y);
}

// The refill goes on the refusal's parent, not on the refusal, which closes right after; parent()
// is therefore read before close().
void quest_deny::refil_click() {
    if (auto* holder = parent()) {
        auto refill = std::make_shared<buy_screen_refill>(doc);
        // The screen writes its balances only when shown; a bought refill must not leave 0/10 up.
        if (dynamic_cast<quests_screen*>(holder))
            refill->on_closed = [screen = holder->weak_from_this()] {
                // The screen is held weakly: if it is gone when the refill closes, nothing is
                // updated.
                if (auto s = std::static_pointer_cast<quests_screen>(screen.lock())) s->update_texts();
            };
        holder->add_child(refill);
    }
    close();
}

void quest_deny::dump_fields(engine::json_writer& j) const {
    j.key("num").value(num);
}

}  // namespace screens
