// In the tests a look-up of a part that is not there fails the test that made it, with the name:
// a misspelt or composed part name shows up here rather than on a player's tap.
#include <stdexcept>
#include <string>

#include "engine/item.h"

namespace {

[[noreturn]] void fail_on_missing_part(const engine::item& owner, std::string_view path) {
    throw std::logic_error("no part \"" + std::string(path) + "\" in " + owner.cls);
}

const bool strict = [] {
    engine::on_missing_part(fail_on_missing_part);
    return true;
}();

}  // namespace
