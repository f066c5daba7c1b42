#include "battle/tutorials.h"

#include "battle/level_screen.h"
#include "shell/document_class.h"

namespace battle {

namespace {
constexpr double tutorial_rest_y = 50;
}

tutorial_05::tutorial_05(documentClass& d) : shell::dialog(d, "tutorial_05") {
    on_tap = [this] { close(); };
}

battle_tutorial::battle_tutorial(documentClass& d, std::string cls, level_screen& b,
                                 std::vector<std::string> pages)
    : shell::dialog(d, std::move(cls)), battle(b), pages_(std::move(pages)) {
    shell::bind(*this, "mc/next_btn", [this] { next_click(); });
    show_page(1);
}

void battle_tutorial::added_to_stage() {
    if (was_shown_) return;
    was_shown_ = true;
    slide_in(tutorial_rest_y);
}

void battle_tutorial::show_page(int n) {
    page_ = n;
    mc().goto_variant(n);
    if (auto t = mc().child("info_txt")) t->text = pages_[n - 1];
}

void battle_tutorial::next_click() {
    doc.clickSound();
    if (page_ < pages()) {
        show_page(page_ + 1);
        return;
    }
    battle.resume();
    close();
}

tutorial_04::tutorial_04(documentClass& d, level_screen& b)
    : battle_tutorial(
          d, "tutorial_04", b,
          {"Zombies are coming down the middle lane!\n\nTap a soldier card at the top\nto choose a "
           "soldier.",
           "Then tap a free patch of grass on the lane\nto put your soldier there.\n\nEvery soldier "
           "costs battle money.",
           "Soldiers shoot at the zombies in their own lane.\n\nEach zombie that reaches the left "
           "edge\ncosts you one of your three lives.",
           "Fallen zombies leave gems behind:\nslide your finger over them to collect them.\n\nGood "
           "luck, commander!"}) {}

tutorial_02::tutorial_02(documentClass& d, level_screen& b)
    : battle_tutorial(
          d, "tutorial_02", b,
          {"Every hit on a zombie earns you experience.",
           "When your experience passes the bar at the top\nyou reach a new level and earn a gem.",
           "Spend gems on the army screen\nto make your soldiers stronger."}) {}

}  // namespace battle
