/*
 * Turns a panel's pages by matching its variant number to the page number, both counted from 1.
 */
#include "shell/tutorial.h"

#include "shell/game_root.h"

namespace shell {

paged_tutorial::paged_tutorial(game_root& d, std::string cls, std::vector<std::string> pages, double rest_y)
    : dialog(d, std::move(cls)), pages_(std::move(pages)), rest_y_(rest_y) {
    shell::bind(*this, "mc/next_btn", [this] { next_click(); });
    // Where the panel has a text part, `pages` must not be empty: page 1 reads its first entry.
    show_page(1);
}

void paged_tutorial::added_to_stage() {
    if (!first_showing()) return;
    slide_in(rest_y_);
}

void paged_tutorial::show_page(int n) {
    page_ = n;
    mc().goto_variant(n);
    // A tutorial drawn with its words in the pictures has no text part.
    if (auto t = mc().optional_child("info_txt")) t->text = pages_[n - 1];
}

void paged_tutorial::next_click() {
    doc.play(profile::sound::click);
    // With 3 pages, taps on 1 and 2 turn the page; the tap on 3 runs finished and closes.
    if (page_ < pages()) {
        show_page(page_ + 1);
        return;
    }
    finished();
    close();
}

}  // namespace shell
