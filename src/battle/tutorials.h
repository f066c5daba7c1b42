#pragma once
#include "shell/dialog.h"

namespace battle {

// The level select's welcome panel; a tap anywhere removes it.
class tutorial_05 : public shell::dialog {
public:
    explicit tutorial_05(documentClass& doc);

protected:
    void added_to_stage() override { slide_in(15); }
};

}  // namespace battle
