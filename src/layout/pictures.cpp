#include "layout/pictures.h"

#include <unordered_map>

#include "layout/tables.h"

namespace layout {

const std::vector<picture_decl>& all_pictures() {
    static const std::vector<picture_decl> list = [] {
        std::vector<picture_decl> all = {
            // menus
            {"main_menu_bg", 800, 480},
            {"btn_play", 240, 84},
            // 1 Delete, 2 Deleted, 3 Deleting (the file busy: it finishes at the next start).
            {"btn_delete", 150, 52, 3},
            {"btn_rate", 150, 52},
            {"btn_fb", 52, 52},
            // The sound switches of the main menu and the pause board: 1 on, 2 off (struck out).
            {"btn_music", 52, 52, 2},
            {"btn_effects", 52, 52, 2},
            // The settings' own button (a gear), and its two switches beside the sound ones:
            // relaxed mode (a shield) and full screen (four corners); 1 on, 2 off.
            {"btn_settings", 52, 52},
            {"btn_relaxed_switch", 52, 52, 2},
            {"btn_full_screen", 52, 52, 2},
            {"level_select_bg", 800, 480},
            {"hud_gems", 130, 44},
            {"hud_plus", 40, 40},
            {"hud_exp", 150, 44},
            {"hud_energy", 140, 44},
            {"hud_level", 96, 44},
            {"btn_back", 64, 56},
            {"btn_army", 170, 64},
            {"btn_quests", 170, 64},
            {"marker_new", 74, 30},
            {"marker_new_zombie", 110, 30},
            {"level_icon", 112, 112, 5},
            // What a level sends, over its icon: the zombie kinds (1 walkers, 2 armoured, 3 both)
            // times the lanes (1 the middle, 2 the middle three, 3 all five): variant (k-1)*3 + l.
            {"level_sends", 112, 24, 9},
            // The book button of the main menu and the level select that opens the field guide.
            {"btn_guide", 60, 60},
            // The field guide's book: the picture's frame on the left, eight wells for the numbers.
            {"panel_field_guide", 640, 450},
            // A soldier not yet unlocked or a zombie not yet met: a dark outline with "?".
            {"guide_unknown", 110, 160},
            // dialogs and popups
            {"dim", 800, 480},
            {"panel_level_locked", 480, 450, 2},
            {"btn_ok", 150, 60},
            {"btn_refill", 150, 60},
            {"tutorial_05_panel", 520, 450},
            {"sponsor_panel", 520, 450, 3},
            {"facebook_panel", 460, 450},
            {"btn_close", 56, 56},
            {"panel_delete_confirm", 480, 450},
            {"btn_keep", 150, 60},
            {"btn_confirm_delete", 150, 60},
            {"save_notice_banner", 580, 64},
            // Shown over the stage while the window stands upright: 1 a phone turning on its side
            // (on a touch screen), 2 a desktop window made wider.
            {"turn_phone", 400, 420, 2},
        };
        add_battle_pictures(all);
        add_unit_pictures(all);
        add_campaign_pictures(all);
        return all;
    }();
    return list;
}

const picture_decl* find_picture(std::string_view art) {
    // The pointers hold because the list is never resized after it is built. emplace keeps the
    // first entry when an art id occurs twice.
    static const std::unordered_map<std::string_view, const picture_decl*> index = [] {
        std::unordered_map<std::string_view, const picture_decl*> m;
        for (const auto& p : all_pictures()) m.emplace(p.art, &p);
        return m;
    }();
    auto it = index.find(art);
    // An undeclared id gives null, which callers have to expect.
    return it == index.end() ? nullptr : it->second;
}

}  // namespace layout
