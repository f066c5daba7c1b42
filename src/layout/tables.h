#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "layout/layout.h"
#include "layout/pictures.h"

// The battle's and the units' own declarations, kept beside the menus' ones.
namespace layout {

// Dark reading ink for words on parchment.
constexpr std::uint32_t ink = 0xff1b1b2f;
// A sliding dialog: a dimmed backdrop that swallows taps, and the panel `mc` below its rest.
node dialog(std::string_view panel_art, double panel_x, std::vector<node> panel_children);

void declare_battle(std::map<std::string_view, node>& m);
void add_battle_pictures(std::vector<picture_decl>& pictures);

void declare_units(std::map<std::string_view, node>& m);
void add_unit_pictures(std::vector<picture_decl>& pictures);

void declare_campaign(std::map<std::string_view, node>& m);
void add_campaign_pictures(std::vector<picture_decl>& pictures);

}  // namespace layout
