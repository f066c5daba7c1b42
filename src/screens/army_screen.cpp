#include "screens/army_screen.h"

#include <cmath>

#include "engine/json_writer.h"
#include "layout/layout.h"
#include "layout/pictures.h"
#include "screens/shop_dialogs.h"
#include "shell/game_root.h"
#include "language/texts.h"
#include "shell/shown_numbers.h"

namespace screens {

using language::tr;
using language::trn;

namespace {

using profile::attribute;
using profile::num;
using profile::upgrade_price;

constexpr int max_level = 5;
constexpr double tutorial_tick = 45;  // the tutorial comes on the tick that passes this count
constexpr double tutorial_rest_y = 35;
constexpr double idle_plus_opacity = 0.4;
// A bought step shows itself for this many display ticks: the new segment fills and sparks, and
// the gem balance counts down to what is left.
constexpr int celebration_ticks = 16;
// Where segment n (from 0) of an upgrade bar stands inside the bar's picture.
constexpr double segment_x0 = 4, segment_step = 45.2, segment_w = 41.2, segment_y = 5;
constexpr attribute attributes[] = {attribute::health, attribute::range, attribute::damage};
const char* const plus_names[] = {"plus_1", "plus_2", "plus_3"};
const char* const bar_names[] = {"bar_1", "bar_2", "bar_3"};
const char* const price_names[] = {"exp_1", "exp_2", "exp_3"};

double& level_of(shell::game_root& doc, int type, attribute a) {
    switch (a) {
        case attribute::health:
            return doc.profile.soldier_health[type];
        case attribute::range:
            return doc.profile.soldier_range[type];
        default:
            return doc.profile.soldier_damage[type];
    }
}

// The price entry the next step of a level costs; a damaged level reads as the nearest one.
const upgrade_price& next_price(int type, attribute a, double level) {
    return profile::fixed_tables::prices(type, a)[profile::clamped_index(level, 0, max_level) + 1];
}

// Whether a soldier has this row at all: a bomb has no health to raise nor damage of its own, and
// its price list says so by refusing the very first step.
// What the next step of a row costs: "100 gems", or why there is none to buy.
std::string price_shown(const upgrade_price& p, bool in_gems) {
    switch (p.k) {
        case upgrade_price::kind::not_available:
            // TRANSLATORS: an upgrade this soldier cannot have; a tight box: about 6 characters.
            return tr("N/A");
        case upgrade_price::kind::max:
            // TRANSLATORS: the upgrade is at its top; a tight box: about 6 characters.
            return tr("MAX");
        default:
            return in_gems ? trn("%1$d gem", "%1$d gems", p.gems, p.gems) : language::number(p.gems);
    }
}

bool has_row(int type, attribute a) {
    return profile::fixed_tables::prices(type, a)[1].k != upgrade_price::kind::not_available;
}

}  // namespace

army_screen::army_screen(shell::game_root& d) : menu_screen(d, "army_screen") {
    for (int i = 0; i < 3; ++i) {
        attribute a = attributes[i];
        shell::bind(page(), plus_names[i], [this, a] { upgrade_click(a); });
    }
    shell::bind(page(), "arrow_left", [this] { left_click(); });
    shell::bind(page(), "arrow_right", [this] { right_click(); });
    shell::bind(*this, "gems_btn", [this] { gems_click(); });
    shell::bind(*this, "back_btn", [this] { back_click(); });
    price_color_ = page().child(price_names[0])->style.color;
    show_soldier(1);
}

void army_screen::added_to_stage() {
    menu_screen::added_to_stage();
    doc.profile.new_soldier = false;
    update_screen();
    if (!ticking_) ticking_ = doc.clock.on_tick([this] { count_tick(); }, weak_from_this());
    // Wanted only while the balance shown is behind, so a still army screen costs no frames.
    if (!watching_)
        watching_ = doc.clock.on_tick_while(
            [this] { watch_gems(); }, [this] { return doc.profile.gems != shown_gems_; }, weak_from_this());
}

void army_screen::count_tick() {
    timer += 1;
    if (timer <= tutorial_tick) return;
    doc.clock.cancel(ticking_);
    if (doc.profile.tutorial_03_shown) return;
    doc.profile.tutorial_03_shown = true;
    add_child(std::make_shared<tutorial_03>(doc));
}

void army_screen::show_soldier(int type) {
    cur_sol = type;
    page().goto_variant(type);
}

void army_screen::update_screen() {
    child("money_txt")->text = language::number(doc.profile.gems);
    child("exp_txt")->text = shell::experience_shown(doc.profile);
    const int type = static_cast<int>(cur_sol);
    for (int i = 0; i < 3; ++i) {
        const double level = level_of(doc, type, attributes[i]);
        page().child(bar_names[i])->goto_variant(profile::clamped_index(level, 0, max_level));
        const auto& price = next_price(type, attributes[i], level);
        const bool in_gems = price.k == upgrade_price::kind::gems && !(level >= max_level);
        page().child(price_names[i])->text = price_shown(price, in_gems);
        // A step that no balance could pay (N/A, or the top reached) shows its plus at rest.
        page().child(plus_names[i])->opacity = in_gems ? 1 : idle_plus_opacity;
        // A row the soldier does not have is left out, as the page's picture leaves it out.
        const bool has = has_row(type, attributes[i]);
        for (const char* part : {bar_names[i], price_names[i], plus_names[i]}) {
            page().child(part)->visible = has;
            page().child(part)->takes_taps = has;
        }
    }
    show_affordable();
    update_arrows();
}

// Each plus and its price show whether the gems pay the next step, as the tap would decide it.
void army_screen::show_affordable() {
    shown_gems_ = doc.profile.gems;
    const int type = static_cast<int>(cur_sol);
    for (int i = 0; i < 3; ++i) {
        const double level = level_of(doc, type, attributes[i]);
        const auto& price = next_price(type, attributes[i], level);
        const bool in_gems = price.k == upgrade_price::kind::gems && !(level >= max_level);
        const bool paid = !in_gems || profile::pays(doc.profile.gems, price.gems);
        auto& plus = *page().child(plus_names[i]);
        const int v = paid ? layout::variant_affordable : layout::variant_unaffordable;
        if (plus.pic.variant != v) plus.goto_variant(v);
        page().child(price_names[i])->style.color = paid ? price_color_ : layout::price_short_color;
    }
}

// The gem balance may change under the screen (a shop over it): the looks follow it.
void army_screen::watch_gems() {
    if (doc.profile.gems == shown_gems_) return;
    child("money_txt")->text = language::number(doc.profile.gems);
    show_affordable();
}

void army_screen::update_arrows() {
    page().child("arrow_left")->goto_variant(cur_sol > 1 ? 1 : 2);
    const int viewable = profile::clamped_index(doc.profile.unlocked_soldiers, 1, profile::soldier_types);
    page().child("arrow_right")->goto_variant(viewable > cur_sol ? 1 : 2);
}

// No click sound: the cash sound tells a bought step, and silence a refused one.
void army_screen::upgrade_click(attribute a) {
    double& level = level_of(doc, static_cast<int>(cur_sol), a);
    // Only a whole level below the top has a next step; anything else a damaged save left is refused.
    if (!(level >= 0 && level < max_level && level == std::trunc(level))) return;
    const auto& price = next_price(static_cast<int>(cur_sol), a, level);
    if (price.k != upgrade_price::kind::gems || !profile::pays(doc.profile.gems, price.gems)) return;
    doc.play(profile::sound::cash);
    const double gems_before = doc.profile.gems;
    doc.profile.gems -= price.gems;
    level += 1;
    update_screen();
    celebrate(static_cast<int>(a), static_cast<int>(level), gems_before);
}

// Decoration only: the texts and the bar already hold the new values, and the dump reads those.
void army_screen::celebrate(int row, int new_level, double gems_before) {
    end_celebration();
    auto& bar = *page().child(bar_names[row]);
    fill_ = std::make_shared<engine::item>("upgrade_fill");
    fill_->name = "upgrade_fill";
    fill_->pic.art = "upgrade_fill";
    const auto* decl = layout::find_picture(fill_->pic.art);
    fill_->w = decl->w;
    fill_->h = decl->h;
    fill_->pic.frames = decl->frames;
    fill_->pic.playing = true;
    fill_->pic.variant = new_level >= max_level ? 2 : 1;
    fill_->x = bar.x + segment_x0 + (new_level - 1) * segment_step + (segment_w - fill_->w) / 2;
    fill_->y = bar.y + segment_y + (bar.h - 2 * segment_y - fill_->h) / 2;
    fill_->takes_taps = false;
    page().add_child(fill_);

    auto& balance = *child("money_txt");
    count_ = std::make_shared<engine::item>("text");
    count_->name = "gems_count";
    count_->is_text = true;
    count_->x = balance.x;
    count_->y = balance.y;
    count_->w = balance.w;
    count_->h = balance.h;
    count_->style = balance.style;
    count_->text = language::number(gems_before);
    count_->takes_taps = false;
    balance.opacity = 0;
    add_child(count_);

    celebration_tick_ = 0;
    celebrating_ = doc.clock.on_tick(
        [this, gems_before] {
            ++celebration_tick_;
            const double t = std::min(1.0, celebration_tick_ / (celebration_ticks * 0.75));
            count_->text = language::number(std::round(gems_before + (doc.profile.gems - gems_before) * t));
            if (celebration_tick_ >= celebration_ticks) end_celebration();
        },
        weak_from_this());
}

void army_screen::end_celebration() {
    if (celebrating_) doc.clock.cancel(celebrating_);
    celebrating_ = 0;
    if (fill_) fill_->remove_from_parent();
    if (count_) count_->remove_from_parent();
    fill_.reset();
    count_.reset();
    child("money_txt")->opacity = 1;
}

void army_screen::left_click() {
    if (page().child("arrow_left")->pic.variant != 1) return;
    end_celebration();
    doc.play(profile::sound::click);
    show_soldier(static_cast<int>(cur_sol) - 1);
    update_screen();
}

void army_screen::right_click() {
    if (page().child("arrow_right")->pic.variant != 1) return;
    end_celebration();
    doc.play(profile::sound::click);
    show_soldier(static_cast<int>(cur_sol) + 1);
    update_screen();
}

void army_screen::gems_click() {
    doc.play(profile::sound::click);
    auto shop = std::make_shared<buy_screen_gems>(doc);
    // The screen's texts wait for its next refresh; bought gems show at once.
    shop->on_closed = [self = weak_from_this()] {
        if (auto me = std::static_pointer_cast<army_screen>(self.lock())) me->update_screen();
    };
    add_child(shop);
}

void army_screen::back_click() {
    doc.play(profile::sound::click);
    doc.screens.add_level_select(this);
}

void army_screen::dump_fields(engine::json_writer& j) const {
    j.key("cur_sol").value(cur_sol).key("timer").value(timer);
}

tutorial_03::tutorial_03(shell::game_root& d)
    : shell::paged_tutorial(
          d, "tutorial_03",
          {tr("Gems make your soldiers stronger.\nEarn one at every new player level\nand more "
           "for some victories."),
           tr("Tap + beside health, range or damage\nto raise it one step. The price\nof the "
           "next step stands under its bar."),
           tr("The arrows show your other soldiers.\nNew soldiers join your army\nas you win "
           "levels.")},
          tutorial_rest_y) {}

}  // namespace screens
