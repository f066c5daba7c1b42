/*
 * Outside a browser, reports success within the call for every language.
 */
#include "sdl/language_files.h"

#ifndef __EMSCRIPTEN__

namespace sdl {

void fetch_language_files(const std::string&, std::function<void(bool ok)> then) {
    then(true);
}

}  // namespace sdl

#endif
