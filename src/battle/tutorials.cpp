#include "battle/tutorials.h"

namespace battle {

tutorial_05::tutorial_05(documentClass& d) : shell::dialog(d, "tutorial_05") {
    on_tap = [this] { close(); };
}

}  // namespace battle
