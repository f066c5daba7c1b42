#pragma once
#include <string>
#include <vector>

#include "battle/battle_dialogs.h"
#include "shell/tutorial.h"

namespace battle {

// A paged tutorial over a halted battle; the last page lets the battle run again.
class battle_tutorial : public shell::paged_tutorial {
public:
    battle_tutorial(shell::game_root& doc, std::string cls, level_screen& battle,
                    std::vector<std::string> pages);

protected:
    void finished() override;

private:
    level_screen& battle;
};

// How to place soldiers: shown on the third running second of every level 1 battle.
class tutorial_04 : public battle_tutorial {
public:
    tutorial_04(shell::game_root& doc, level_screen& battle);
};

// What experience is for: shown once, the first time level 1 takes experience above 15.
class tutorial_02 : public battle_tutorial {
public:
    tutorial_02(shell::game_root& doc, level_screen& battle);
};

}  // namespace battle
