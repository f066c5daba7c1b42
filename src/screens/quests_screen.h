#pragma once
#include "screens/menu_screen.h"

namespace screens {

class quests_screen : public menu_screen {
public:
    explicit quests_screen(documentClass& doc);

protected:
    void added_to_stage() override;
};

}  // namespace screens
