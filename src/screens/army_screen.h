#pragma once
#include "screens/menu_screen.h"

namespace screens {

class army_screen : public menu_screen {
public:
    explicit army_screen(documentClass& doc);
};

}  // namespace screens
