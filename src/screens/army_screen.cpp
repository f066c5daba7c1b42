#include "screens/army_screen.h"

namespace screens {

army_screen::army_screen(documentClass& d)
    : menu_screen(d, "army_screen", "Army", "Your soldiers are training.\nUpgrades open soon!") {}

}  // namespace screens
