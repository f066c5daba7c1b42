#include "layout/tables.h"

namespace layout {

void declare_battle(std::map<std::string_view, node>&) {}
void add_battle_pictures(std::vector<picture_decl>&) {}

}  // namespace layout
