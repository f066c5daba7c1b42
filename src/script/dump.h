#pragma once
#include <string>

class documentClass;

namespace script {

// The whole game state as one JSON object: time, shown screen, profile, what the shown screen
// adds of its own (a battle, say), display list.
std::string dump_game(documentClass& doc);

}  // namespace script
