#include "layout/tables.h"

namespace layout {

void declare_units(std::map<std::string_view, node>&) {}
void add_unit_pictures(std::vector<picture_decl>&) {}

}  // namespace layout
