/*
 * Builds the banner from its layout and keeps its words in English, so that a language switch can
 * translate them afresh. Its first time on the stage starts the listening for that switch and,
 * given a positive lifetime, the countdown.
 */
#include "shell/save_notice.h"

#include "layout/layout.h"
#include "shell/game_root.h"
#include "language/texts.h"

namespace shell {

using language::tr;

save_notice::save_notice(game_root& doc, const std::string& words, int lifetime_ticks)
    : engine::item("save_notice"), doc_(doc), lifetime_(lifetime_ticks) {
    layout::populate(*this, "save_notice");
    name = "save_notice";
    const auto* n = layout::of_class("save_notice");
    x = n->x;
    y = n->y;
    takes_taps = false;
    children_take_taps = false;
    say(words);
}

void save_notice::say(const std::string& words) {
    words_ = words;
    child("info_txt")->text = tr(words);
}

void save_notice::added_to_stage() {
    if (!told_) {
        told_ = true;
        doc_.on_language_change([this] { say(words_); }, weak_from_this());
    }
    if (lifetime_ <= 0 || counting_) return;
    counting_ = true;
    doc_.clock.on_tick(
        [this] {
            // With a lifetime of 3 the third tick removes the banner; the count then passes 3 and
            // no longer matches.
            if (++ticks_ == lifetime_) remove_from_parent();
        },
        weak_from_this());
}

}  // namespace shell
