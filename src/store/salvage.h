#pragma once
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "platform/store.h"

namespace store {

// The values of a save by key, in the byte order of the keys (the order the file keeps them in).
using value_map = std::map<std::string, platform::stored_value, std::less<>>;

// One column of a row as the file holds it: what SQLite calls its storage class, and its content.
struct column {
    enum class type { null, integer, real, text, blob };
    type t = type::null;
    std::string_view text;  // text only
    std::int64_t integer = 0;
    double real = 0;
};

// What a row's `kind` and `value` columns mean: anything that is not exactly what the store writes
// reads as "other", except a whole number under "number", which is what a hand edit of a number
// most likely leaves. SQLite cannot hold NaN and turns it into NULL, so NULL under "number" is NaN.
platform::stored_value stored_value_of(const column& kind, const column& value);

// Every row of the table of values that can still be read from the SQLite file at `file`, read
// straight from its pages without SQLite, so that damage anywhere in the file costs only the rows
// on the damaged pages. Rows are found by walking the table's b-tree from its root (as the file's
// schema names it), and on every page that no tree of the file and no free list reaches, such as
// the children of a damaged interior page. A row reached from the root wins over a copy found on a
// page reached from nowhere. An unreadable file yields nothing.
value_map salvage_values(const std::filesystem::path& file);

}  // namespace store
