#include <system_error>

#include "store/sqlite_common.h"
#include "store/sqlite_store.h"

namespace store {

namespace fs = std::filesystem;

// A second copy reads what it can and leaves the file, damaged or not, to the copy that holds it.
void sqlite_store::open_to_read() {
    std::error_code ec;
    if (!fs::exists(file_, ec)) return;
    if (!plain_or_missing(file_)) {
        note("Save file " + file_.string() +
             " is not a plain file (a pipe or a folder); it is left as it is.");
        return;
    }
    std::string why;
    outcome result = connect(true, why);
    if (result == outcome::unusable && busy_) {
        wait_for_file();
        return;
    }
    if (result == outcome::ready) return;
    db_.reset();
    note("Save file " + file_.string() + " could not be read whole (" + why + "); " +
         std::to_string(values_.size()) + " values were read and it is left as it is.");
}

}  // namespace store
