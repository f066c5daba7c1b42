#include "screens/quests_screen.h"

#include "shell/document_class.h"

namespace screens {

quests_screen::quests_screen(documentClass& d)
    : menu_screen(d, "quests_screen", "Quests", "Twenty quests are on their way.\nCheck back soon!") {}

void quests_screen::added_to_stage() {
    menu_screen::added_to_stage();
    doc.save_game();
}

}  // namespace screens
