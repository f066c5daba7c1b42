#pragma once
#include <string>

#include "engine/item.h"
#include "engine/json_writer.h"

class documentClass;

namespace shell {

// A full-screen screen that the root replaces through its switches.
class screen : public engine::item {
public:
    screen(documentClass& doc, std::string cls) : engine::item(std::move(cls)), doc(doc) {}
    // Takes the screen off the display and ends its own key handling.
    virtual void remove_me();
    // What a scripted dump shows of this screen beyond the display list.
    virtual void dump_extra(engine::json_writer&) {}

protected:
    documentClass& doc;
};

}  // namespace shell
