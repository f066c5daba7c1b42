#pragma once
#include <string>

#include "engine/item.h"

class documentClass;

namespace shell {

// A full-screen screen that the root replaces through its switches.
class screen : public engine::item {
public:
    screen(documentClass& doc, std::string cls) : engine::item(std::move(cls)), doc(doc) {}
    // Takes the screen off the display and ends its own key handling.
    virtual void remove_me();

protected:
    documentClass& doc;
};

}  // namespace shell
