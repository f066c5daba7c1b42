#pragma once
#include <memory>

#include "shell/screen.h"

namespace battle {

// The battle screen of campaign level n.
std::shared_ptr<shell::screen> make_level_screen(documentClass& doc, int n);

}  // namespace battle
