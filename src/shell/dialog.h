#pragma once
#include <functional>
#include <string>
#include <string_view>

#include "engine/item.h"
#include "engine/scheduler.h"

class documentClass;

namespace shell {

// Gives the named descendant its tap handler.
void bind(engine::item& root, std::string_view path, std::function<void()> fn);

// A dialog or popup put on top of a screen; it removes itself.
class dialog : public engine::item {
public:
    dialog(documentClass& doc, std::string cls);

protected:
    // From now on, every display tick moves the panel `mc` up 75 until it rests at stop_y.
    void slide_in(double stop_y);
    void close() { remove_from_parent(); }
    engine::item& mc() { return *child("mc"); }

    documentClass& doc;

private:
    engine::scheduler::id slide_ = 0;
};

}  // namespace shell
