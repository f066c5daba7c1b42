#include "screens/field_guide.h"

#include <algorithm>
#include <string>

#include "layout/layout.h"
#include "layout/pictures.h"
#include "shell/game_root.h"
#include "language/texts.h"

namespace screens {

using language::tr;
using language::trf;

namespace {
constexpr double figure_scale = 2.5;  // the battle picture, two and a half times its battle size
constexpr int arrow_forward = 1, arrow_back = 2;
}  // namespace

field_guide::field_guide(shell::game_root& d) : shell::dialog(d, "field_guide") {
    if (auto make = doc.screens.facts().guide_pages) pages_ = make(doc.profile, doc.play_settings.relaxed);
    auto& panel = mc();
    panel.child("title_txt")->text = tr("Field guide");
    shell::bind(panel, "close_btn", [this] {
        doc.play(profile::sound::click);
        close();
    });
    shell::bind(panel, "prev_btn", [this] {
        doc.play(profile::sound::click);
        turn(-1);
    });
    shell::bind(panel, "next_btn", [this] {
        doc.play(profile::sound::click);
        turn(1);
    });
    panel.child("prev_btn")->goto_variant(arrow_back);
    panel.child("next_btn")->goto_variant(arrow_forward);
    shell::bind(panel, "figure_mc", [this] { play_figure(); });
    panel.child("figure_mc")->shows_press = false;
    // A swipe anywhere on the book turns a page: to the left for the next one.
    panel.on_swipe = [this](double dx) { turn(dx < 0 ? 1 : -1); };
    // The dimmed backdrop keeps taps from the screen beneath.
    child("dim")->on_tap = [] {};
    child("dim")->shows_press = false;
    // Open at once: the guide is read, not watched arriving.
    panel.y = layout::panel_rest_y;
    show_page(1);
}

void field_guide::added_to_stage() {
    if (first_showing()) play_figure();
}

// One page on or back, round from the last to the first and back.
void field_guide::turn(int by) {
    if (pages() > 0) show_page((page_ - 1 + by + pages()) % pages() + 1);
}

void field_guide::show_page(int n) {
    if (pages_.empty()) return;
    page_ = std::clamp(n, 1, pages());
    const auto& p = pages_[static_cast<std::size_t>(page_ - 1)];
    auto& panel = mc();
    panel.child("page_txt")->text = trf("%1$d / %2$d", page_, pages());
    auto& figure = *panel.child("figure_mc");
    const auto* look = layout::find_picture(p.known ? p.art : "guide_unknown");
    figure.pic = {};
    figure.pic.art = look ? std::string(look->art) : "guide_unknown";
    figure.pic.variant = p.known ? p.variant : 1;
    figure.pic.frames = look ? look->frames : 1;
    double scale = p.known ? figure_scale : 1;
    figure.w = (look ? look->w : 110) * scale;
    figure.h = (look ? look->h : 160) * scale;
    // Standing on the frame's floor, in its middle.
    figure.x = 115 - figure.w / 2;
    figure.y = 274 - figure.h;
    // Put on again, so that the display lists the new picture's frames to play.
    if (figure.on_stage()) {
        auto keep = figure.shared_from_this();
        auto at = panel.child_index(&figure);
        panel.remove_child(&figure);
        panel.add_child_at(keep, at);
    }
    panel.child("name_txt")->text = p.known ? p.name : "?";
    const bool zombie = p.unit.rfind("enemy", 0) == 0;
    panel.child("info_txt")->text = p.known  ? p.deed
                                    : zombie ? tr("Not met yet: it shows here once it comes.")
                                             : tr("Not unlocked yet: win more levels.");
    for (int i = 0; i < layout::guide_rows; ++i) {
        bool shown = p.known && i < static_cast<int>(p.numbers.size());
        panel.child("label_" + std::to_string(i + 1))->text =
            shown ? p.numbers[static_cast<std::size_t>(i)].label : "";
        panel.child("value_" + std::to_string(i + 1))->text =
            shown ? p.numbers[static_cast<std::size_t>(i)].value : "";
    }
    if (on_stage()) play_figure();
}

void field_guide::play_figure() {
    auto& figure = *mc().child("figure_mc");
    if (figure.pic.frames <= 1) return;
    figure.pic.frame = 0;
    figure.pic.playing = true;
    if (!doc.clock.active(playing_))
        playing_ = doc.clock.on_tick_while([this] { figure_tick(); },
                                           [this] { return mc().child("figure_mc")->pic.playing; },
                                           weak_from_this());
}

void field_guide::figure_tick() {
    auto& figure = *mc().child("figure_mc");
    if (figure.pic.playing && figure.pic.frame >= figure.pic.frames - 1) {
        figure.pic.playing = false;
        figure.pic.frame = 0;
        doc.clock.cancel(playing_);
    }
}

bool close_field_guide(engine::item& holder) {
    auto guide = holder.optional_child("field_guide");
    if (!guide) return false;
    guide->remove_from_parent();
    return true;
}

}  // namespace screens
