/*
 * Holds the screen layouts as plain node trees and turns them into live engine items. pic, txt,
 * group and dialog make the nodes; declare collects them by class name, together with those of
 * declare_battle, declare_units and declare_campaign. of_class keeps that table for the whole run
 * and looks classes up in it. build makes a new item from a node, while populate fills an item
 * that already exists; both go through apply, which calls build for each child and so walks down
 * the tree.
 */
#include "layout/layout.h"

#include <map>
#include <string>

#include "layout/pictures.h"
#include "layout/tables.h"

namespace layout {

using align = engine::text_style::align;

// Sets no width or height: where they are 0, apply takes the size from the picture's declaration.
// Name and art are kept as views, so the strings behind them must outlive the node.
node pic(std::string_view name, std::string_view art, double x, double y, std::vector<node> children) {
    node n;
    n.name = name;
    n.art = art;
    n.x = x;
    n.y = y;
    n.children = std::move(children);
    return n;
}

node txt(std::string_view name, double x, double y, double w, double h, double size, align a,
         std::uint32_t color) {
    node n;
    n.name = name;
    n.x = x;
    n.y = y;
    n.w = w;
    n.h = h;
    n.text = true;
    n.text_size = size;
    n.alignment = a;
    n.color = color;
    return n;
}

// A node with empty art: apply then skips the picture lookup, and the item only holds its
// children.
node group(std::string_view name, double x, double y, std::vector<node> children) {
    return pic(name, "", x, y, std::move(children));
}

namespace {

// Expects n from 1 to 10, as it indexes names with n - 1. The icons stand in two rows of five: n =
// 7 gives column 1, row 1, and so x = 70 + 136 = 206, y = 140 + 140 = 280.
node level_icon(int n) {
    // Static because the nodes keep views into these strings after the function returns.
    static const std::string names[] = {"icon_1", "icon_2", "icon_3", "icon_4", "icon_5",
                                        "icon_6", "icon_7", "icon_8", "icon_9", "icon_10"};
    int col = (n - 1) % 5, row = (n - 1) / 5;
    auto icon = pic(names[n - 1], "level_icon", 70 + col * 136, 140 + row * 140,
                    {txt("info_txt", 0, 16, 112, 60, 42), txt("lvl_txt", 0, 80, 112, 24, 15),
                     pic("sends_mc", "level_sends", 0, -26)});
    icon.cls = "level_icon";
    return icon;
}

std::map<std::string_view, node> declare() {
    std::map<std::string_view, node> m;
    m["main_menu"] =
        pic("", "main_menu_bg", 0, 0,
            {pic("play_btn", "btn_play", 280, 250), pic("delete_btn", "btn_delete", 20, 412),
             pic("fb_btn", "btn_fb", 566, 412), pic("rate_btn", "btn_rate", 630, 412),
             pic("music_btn", "btn_music", 436, 412), pic("effects_btn", "btn_effects", 496, 412),
             pic("settings_btn", "btn_settings", 376, 412), pic("guide_btn", "btn_guide", 308, 408)});

    node ls = pic("", "level_select_bg", 0, 0,
                  {pic("back_btn", "btn_back", 10, 4), pic("lvl_bg", "hud_level", 84, 10),
                   txt("lvl_txt", 120, 10, 70, 44, 19), pic("exp_bg", "hud_exp", 190, 10),
                   txt("exp_txt", 232, 10, 108, 44, 16), pic("energy_bg", "hud_energy", 350, 10),
                   txt("energy_txt", 390, 10, 96, 44, 19), txt("info_txt", 350, 56, 140, 22, 15),
                   pic("gems_btn", "hud_gems", 596, 10), txt("money_txt", 636, 10, 88, 44, 19),
                   pic("get_gems_btn", "hud_plus", 734, 12), txt("stars_txt", 150, 80, 500, 24, 16)});
    for (int n = 1; n <= 10; ++n) ls.children.push_back(level_icon(n));
    for (auto&& extra :
         {pic("army_btn", "btn_army", 200, 406), pic("quests_btn", "btn_quests", 430, 406),
          pic("new_soldier_mc", "marker_new", 318, 396), pic("new_zombie_mc", "marker_new_zombie", 20, 430),
          pic("guide_btn", "btn_guide", 690, 408)})
        ls.children.push_back(extra);
    m["level_select"] = ls;

    // The field guide's book: the unit's picture and the paging on the left page, its name, what
    // it does and its numbers on the right.
    std::vector<node> guide = {txt("title_txt", 0, 8, 640, 56, 28),
                               pic("close_btn", "btn_close", 576, 4),
                               pic("figure_mc", "guide_unknown", 60, 94),
                               txt("page_txt", 30, 300, 170, 28, 17, align::center, ink),
                               pic("prev_btn", "btn_slot_page", 30, 336),
                               pic("next_btn", "btn_slot_page", 144, 336),
                               txt("name_txt", 226, 72, 388, 36, 24, align::left, ink),
                               txt("info_txt", 226, 108, 388, 42, 14, align::left, ink)};
    // Label names first, then value names. The loop below finds a row's value at guide_rows + i,
    // so the names match their columns only while guide_rows is 8.
    static const std::string rows[] = {"label_1", "label_2", "label_3", "label_4", "label_5", "label_6",
                                       "label_7", "label_8", "value_1", "value_2", "value_3", "value_4",
                                       "value_5", "value_6", "value_7", "value_8"};
    for (int i = 0; i < guide_rows; ++i) {
        guide.push_back(txt(rows[i], 236, 152 + 32 * i, 230, 28, 15, align::left, ink));
        guide.push_back(txt(rows[guide_rows + i], 466, 152 + 32 * i, 140, 28, 15, align::right, ink));
    }
    m["field_guide"] = dialog("panel_field_guide", 80, std::move(guide));

    m["level_locked"] = dialog("panel_level_locked", 160,
                               {pic("ok_btn", "btn_ok", 70, 302), pic("refil_btn", "btn_refill", 260, 302)});
    m["tutorial_05"] = dialog("tutorial_05_panel", 140, {});
    m["sponsor_mc"] = dialog("sponsor_panel", 140, {pic("rate_btn", "btn_rate", 185, 330)});
    m["facebook_popup"] = dialog("facebook_panel", 170, {});
    m["delete_confirm"] =
        dialog("panel_delete_confirm", 160,
               {pic("keep_btn", "btn_keep", 70, 302), pic("delete_btn", "btn_confirm_delete", 260, 302)});
    // A banner at the top of a screen about the save; the words are written into info_txt.
    m["save_notice"] = pic("", "save_notice_banner", 110, 6,
                           {txt("info_txt", 62, 4, 500, 56, 17, align::center, 0xff4a3020)});
    // These write into the same map, where assigning a class name again replaces the earlier tree.
    declare_battle(m);
    declare_units(m);
    declare_campaign(m);
    return m;
}

}  // namespace

// The panel's children are placed from its own corner. panel_x centres the panel on the 800-wide
// screen: 160 for one 480 wide, 140 for one 520 wide.
node dialog(std::string_view panel_art, double panel_x, std::vector<node> panel_children) {
    return group(
        "", 0, 0,
        {pic("dim", "dim", 0, 0), pic("mc", panel_art, panel_x, panel_start_y, std::move(panel_children))});
}

// The table is built on the first call and never changed, so the returned pointers stay valid; an
// unknown class gives null. Nothing that declare runs may call this, as re-entering the
// initialisation of a static is undefined.
const node* of_class(std::string_view cls) {
    static const std::map<std::string_view, node> table = declare();
    auto it = table.find(cls);
    return it == table.end() ? nullptr : &it->second;
}

static void apply(engine::item& it, const node& n) {
    // A class's root node has no name, so an item filled by populate keeps the name it was given.
    if (!n.name.empty()) it.name = std::string(n.name);
    it.x = n.x;
    it.y = n.y;
    it.w = n.w;
    it.h = n.h;
    if (!n.art.empty()) {
        it.pic.art = std::string(n.art);
        // An undeclared picture leaves the size and frames as they are. Width and height are
        // filled in separately, so a node may fix just one of them.
        if (const auto* p = find_picture(n.art)) {
            if (it.w == 0) it.w = p->w;
            if (it.h == 0) it.h = p->h;
            it.pic.frames = p->frames;
        }
    }
    if (n.text) {
        it.is_text = true;
        it.takes_taps = false;
        it.style.size = n.text_size;
        it.style.alignment = n.alignment;
        it.style.color = n.color;
        // Light words get a dark edge to stand out on pictures; dark words sit on plain cards.
        double lum =
            0.3 * ((n.color >> 16) & 0xff) + 0.59 * ((n.color >> 8) & 0xff) + 0.11 * (n.color & 0xff);
        // The weights give 0 to 255, with alpha left out. The save notice's 0xff4a3020 comes to
        // 0.3 * 74 + 0.59 * 48 + 0.11 * 32, about 54, and gets no edge; white comes to 255 and
        // gets one.
        it.style.outline = lum > 128;
    }
    for (const auto& c : n.children) it.add_child(build(c));
}

// cls only becomes the item's class name here; the table is not consulted, so just the node's own
// children are built.
std::shared_ptr<engine::item> build(const node& n) {
    auto it = std::make_shared<engine::item>(std::string(n.cls.empty() ? (n.text ? "text" : "item") : n.cls));
    apply(*it, n);
    return it;
}

// Does nothing for a class without a layout. Each call adds the children anew, so a second call on
// the same item would double them.
void populate(engine::item& self, std::string_view cls) {
    const node* n = of_class(cls);
    if (!n) return;
    // apply overwrites the position with the root node's, usually 0, 0, which would move an item
    // its parent has already placed.
    double keep_x = self.x, keep_y = self.y;
    apply(self, *n);
    self.x = keep_x;
    self.y = keep_y;
}

}  // namespace layout
