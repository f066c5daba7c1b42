/*
 * Replaces the full-screen screen. A switch first sets the profile and sound its destination
 * needs, so that the maker already finds them in place, then swaps the screens, ending in show,
 * which holds the new screen, puts it on the stage and returns the focus. The quest refusal is the
 * exception: it goes on top of its holder and replaces nothing.
 */
#include "shell/screen_switches.h"

#include "shell/game_root.h"

namespace shell {

screen_switches::screen_switches(game_root& root, const screen_makers& makers) : root_(root), make_(makers) {}

screen_switches::~screen_switches() {
    if (shown_) shown_->remove_from_parent();
}

std::shared_ptr<engine::item> screen_switches::make_threshold_clock() const {
    return make_.threshold_clock(root_);
}

// Every switch ends here: the new screen on the stage, and keys given back to the window.
void screen_switches::show(std::shared_ptr<screen> s) {
    shown_ = s;
    root_.stage.add_child(std::move(s));
    root_.focus();
}

void screen_switches::obj_to_remove(screen* old) {
    if (old) old->remove_me();
}

void screen_switches::add_main_menu(screen* old) {
    if (root_.profile.first_play) {
        root_.profile.first_play = false;
        root_.theme.play();
    }
    obj_to_remove(old);
    show(make_.main_menu(root_));
}

void screen_switches::add_level_select(screen* old) {
    // Entering the level select is a save point: the profile is written before the old screen
    // goes.
    root_.save_file.save();
    root_.theme.set_volume(0.45);
    obj_to_remove(old);
    show(make_.level_select(root_));
}

void screen_switches::add_level(int n, screen* old) {
    root_.profile.cur_level = n;
    root_.play(profile::sound::level_start);
    root_.theme.set_volume(0.15);
    obj_to_remove(old);
    show(make_.level(root_, n));
}

void screen_switches::add_level_quest(const profile::quest_battle& card, screen* holder) {
    // Quest battles share the number 100; the card tells the maker which one to build.
    root_.profile.cur_level = 100;
    // The quest is built before the holder goes, because `card` is a reference that must still be
    // valid when the maker reads it.
    show(make_.quest(root_, card));
    obj_to_remove(holder);
}

void screen_switches::add_quest_deny(screen& holder, int num) {
    holder.add_child(make_.quest_deny(root_, num));
}

void screen_switches::add_army_screen(screen* old) {
    obj_to_remove(old);
    show(make_.army_screen(root_));
}

void screen_switches::add_quests_screen(screen* old) {
    obj_to_remove(old);
    show(make_.quests_screen(root_));
}

}  // namespace shell
