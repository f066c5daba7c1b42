#include "battle/battle_factory.h"

#include "screens/menu_screen.h"
#include "shell/document_class.h"

namespace battle {

namespace {
// Stands in for a battle until the battlefield is built: shows the level and leads back.
class battle_placeholder : public screens::menu_screen {
public:
    battle_placeholder(documentClass& d, int n)
        : screens::menu_screen(d, "battle_placeholder", "Level " + std::to_string(n),
                               "The zombies are gathering.\nThis battle opens soon!") {}

protected:
    void added_to_stage() override {
        menu_screen::added_to_stage();
        doc.playLevelSound();
    }
};
}  // namespace

std::shared_ptr<shell::screen> make_level_screen(documentClass& doc, int n) {
    return std::make_shared<battle_placeholder>(doc, n);
}

void start_quest(documentClass&, int) {}

}  // namespace battle
