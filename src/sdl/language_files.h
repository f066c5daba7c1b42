#pragma once
// The files a language needs besides the game's code: its catalog, <data dir>/locale/<code>.mo,
// and its font, the first of language::font_files(code) found under the data dir. On the desktop
// they are on disk from the install; in a browser only English's come with the page and another
// language's are fetched when it is chosen, so a change of language goes through this one call.
#include <functional>
#include <string>

namespace sdl {

// Makes the files of language `code` readable at their paths under the game's data dir (the
// folder holding fonts/ and locale/, the one the game found its English font in: in a browser
// /data, so /data/locale/<code>.mo and, say, /data/fonts/NotoSansCJK-Bold-ja.otf), then calls
// `then(true)`, or `then(false)` when they cannot be had (the game stays in its language). The
// desktop's files are there already and `then` runs before the call returns; the browser's runs
// later, from the event loop, once the fetch is done.
void fetch_language_files(const std::string& code, std::function<void(bool ok)> then);

}  // namespace sdl
