#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/item.h"

namespace layout {

// One declared item of a class's layout: a picture, a text, or a plain group.
struct node {
    std::string_view name;
    std::string_view art;  // empty: no picture
    double x = 0, y = 0;
    double w = 0, h = 0;  // taken from the picture when left 0
    bool text = false;
    double text_size = 20;
    engine::text_style::align alignment = engine::text_style::align::center;
    std::uint32_t color = 0xffffffff;
    std::vector<node> children;
    std::string_view cls;  // class name for the built item; defaults to the name
};

node pic(std::string_view name, std::string_view art, double x, double y, std::vector<node> children = {});
node txt(std::string_view name, double x, double y, double w, double h, double size,
         engine::text_style::align a = engine::text_style::align::center, std::uint32_t color = 0xffffffff);
node group(std::string_view name, double x, double y, std::vector<node> children);

// The declared layout of a class (its own picture and its named children), or null.
const node* of_class(std::string_view cls);

// Gives `self` the box and picture of its class and builds its declared children.
void populate(engine::item& self, std::string_view cls);
std::shared_ptr<engine::item> build(const node& n);

// The least touch area of a button, in stage units: 44 CSS pixels where the stage is smallest on
// the phones played on, a 740x360 one, which shows the 800x480 stage 600x360 pixels (0.75 a unit).
constexpr double fingertip = 59;

// A price the balance cannot pay is written in this red, on the soldier cards, the army page and
// the shops' trade buttons alike; such a button shows its picture's variant 2, dimmed.
constexpr std::uint32_t price_short_color = 0xffff5a4a;
constexpr int variant_affordable = 1, variant_unaffordable = 2;

// Where a sliding dialog panel comes to rest, and where it starts.
constexpr double panel_rest_y = 15;
constexpr double panel_start_y = 465;

// The army page's three rows (health, range, damage), from the page's top.
constexpr double army_row_y[3] = {40, 132, 224};
// Quest cards: four to a page of the list, stacked down the board from first_y.
constexpr int quests_per_page = 4;
constexpr double quest_card_x = 130, quest_card_first_y = 70, quest_card_step = 88;
// Lines of numbers on a field guide page (label_1 .. label_8 beside value_1 .. value_8).
constexpr int guide_rows = 8;
// The class of quest q's card: quest_01 .. quest_20.
std::string_view quest_card_class(int q);

}  // namespace layout
