#pragma once
#include <string>

namespace shell {
class game_root;
}

namespace script {

// The whole game state as one JSON object: time, shown screen, profile, what the shown screen
// adds of its own (a battle, say), display list.
std::string dump_game(shell::game_root& doc);

}  // namespace script
