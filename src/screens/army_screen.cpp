#include "screens/army_screen.h"

#include <cmath>

#include "engine/json_writer.h"
#include "screens/shop_dialogs.h"
#include "shell/document_class.h"

namespace screens {

namespace {

using shell::attribute;
using shell::num;
using shell::upgrade_price;

constexpr int max_level = 5;
constexpr double tutorial_tick = 45;  // the tutorial comes on the tick that passes this count
constexpr double tutorial_rest_y = 35;
constexpr double idle_plus_opacity = 0.4;
constexpr attribute attributes[] = {attribute::health, attribute::range, attribute::damage};
const char* const plus_names[] = {"plus_1", "plus_2", "plus_3"};
const char* const bar_names[] = {"bar_1", "bar_2", "bar_3"};
const char* const price_names[] = {"exp_1", "exp_2", "exp_3"};

double& level_of(documentClass& doc, int type, attribute a) {
    switch (a) {
        case attribute::health:
            return doc.soldier_health[type];
        case attribute::range:
            return doc.soldier_range[type];
        default:
            return doc.soldier_damage[type];
    }
}

// The price entry the next step of a level costs; a damaged level reads as the nearest one.
const upgrade_price& next_price(int type, attribute a, double level) {
    return shell::fixed_tables::prices(type, a)[shell::clamped_index(level, 0, max_level) + 1];
}

}  // namespace

army_screen::army_screen(documentClass& d) : menu_screen(d, "army_screen") {
    for (int i = 0; i < 3; ++i) {
        attribute a = attributes[i];
        shell::bind(page(), plus_names[i], [this, a] { upgrade_click(a); });
    }
    shell::bind(page(), "arrow_left", [this] { left_click(); });
    shell::bind(page(), "arrow_right", [this] { right_click(); });
    shell::bind(*this, "gems_btn", [this] { gems_click(); });
    shell::bind(*this, "back_btn", [this] { back_click(); });
    show_soldier(1);
}

void army_screen::added_to_stage() {
    menu_screen::added_to_stage();
    doc.new_soldier = false;
    update_screen();
    if (!ticking_) ticking_ = doc.clock.on_tick([this] { count_tick(); }, weak_from_this());
}

void army_screen::count_tick() {
    timer += 1;
    if (timer <= tutorial_tick) return;
    doc.clock.cancel(ticking_);
    if (doc.tutorial_03_shown) return;
    doc.tutorial_03_shown = true;
    add_child(std::make_shared<tutorial_03>(doc));
}

void army_screen::show_soldier(int type) {
    cur_sol = type;
    page().goto_variant(type);
}

void army_screen::update_screen() {
    child("money_txt")->text = num(doc.gems);
    child("exp_txt")->text = doc.experience_text();
    const int type = static_cast<int>(cur_sol);
    for (int i = 0; i < 3; ++i) {
        const double level = level_of(doc, type, attributes[i]);
        page().child(bar_names[i])->goto_variant(shell::clamped_index(level, 0, max_level));
        const auto& price = next_price(type, attributes[i], level);
        const bool in_gems = price.k == upgrade_price::kind::gems && !(level >= max_level);
        page().child(price_names[i])->text = price.text() + (in_gems ? " gems" : "");
        // A step that no balance could pay (N/A, or the top reached) shows its plus at rest.
        page().child(plus_names[i])->opacity = in_gems ? 1 : idle_plus_opacity;
    }
    update_arrows();
}

void army_screen::update_arrows() {
    page().child("arrow_left")->goto_variant(cur_sol > 1 ? 1 : 2);
    const int viewable = shell::clamped_index(doc.unlocked_soldiers, 1, shell::soldier_types);
    page().child("arrow_right")->goto_variant(viewable > cur_sol ? 1 : 2);
}

// No click sound: the cash sound tells a bought step, and silence a refused one.
void army_screen::upgrade_click(attribute a) {
    double& level = level_of(doc, static_cast<int>(cur_sol), a);
    // Only a whole level below the top has a next step; anything else a damaged save left is refused.
    if (!(level >= 0 && level < max_level && level == std::trunc(level))) return;
    const auto& price = next_price(static_cast<int>(cur_sol), a, level);
    if (price.k != upgrade_price::kind::gems || !(doc.gems + 1 > price.gems)) return;
    doc.play(shell::sound::cash);
    doc.gems -= price.gems;
    level += 1;
    update_screen();
}

void army_screen::left_click() {
    if (page().child("arrow_left")->pic.variant != 1) return;
    doc.play(shell::sound::click);
    show_soldier(static_cast<int>(cur_sol) - 1);
    update_screen();
}

void army_screen::right_click() {
    if (page().child("arrow_right")->pic.variant != 1) return;
    doc.play(shell::sound::click);
    show_soldier(static_cast<int>(cur_sol) + 1);
    update_screen();
}

void army_screen::gems_click() {
    doc.play(shell::sound::click);
    auto shop = std::make_shared<buy_screen_gems>(doc);
    // The screen's texts wait for its next refresh; bought gems show at once.
    shop->on_closed = [self = weak_from_this()] {
        if (auto me = std::static_pointer_cast<army_screen>(self.lock())) me->update_screen();
    };
    add_child(shop);
}

void army_screen::back_click() {
    doc.play(shell::sound::click);
    doc.screens.add_level_select(this);
}

void army_screen::dump_fields(engine::json_writer& j) const {
    j.key("cur_sol").value(cur_sol).key("timer").value(timer);
}

tutorial_03::tutorial_03(documentClass& d)
    : shell::paged_tutorial(
          d, "tutorial_03",
          {"Gems make your soldiers stronger.\nEarn one at every new player level\nand more "
           "for some victories.",
           "Tap + beside health, range or damage\nto raise it one step. The price\nof the "
           "next step stands under its bar.",
           "The arrows show your other soldiers.\nNew soldiers join your army\nas you win "
           "levels."},
          tutorial_rest_y) {}

}  // namespace screens
