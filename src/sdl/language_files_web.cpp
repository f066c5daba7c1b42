#ifdef __EMSCRIPTEN__

#include <emscripten.h>

#include <map>
#include <utility>

#include "sdl/language_files.h"

// In a browser the page downloads English alone; another language's catalog and font are fetched
// here when the game first speaks it, from the files web/site.py put beside the page (the page's
// lanePage.languageFiles names them), and written into the in-memory file system where the game
// reads them. The service worker keeps what was fetched for offline play, so a later start offline
// finds them in its cache; a fetch that nothing answers (offline, never kept) fails the change.

namespace {

// The callers waiting for their files, by the number their fetch answers with.
std::map<int, std::function<void(bool)>>& waiting() {
    static std::map<int, std::function<void(bool)>> calls;
    return calls;
}

// Answers lane_language_files_fetched(id, ok) from the event loop, never before it returns. Every
// file is fetched before any is written, so a language is there whole or not at all.
EM_JS(void, js_fetch_language_files, (const char* code_text, int id), {
    var code = UTF8ToString(code_text);
    // The data folder the game reads: where the page's data file puts the English font (web/page.cmake).
    var dataDir = "/data/";
    var answer = function(ok) { _lane_language_files_fetched(id, ok ? 1 : 0); };
    // English's files came with the page.
    var files = code === "en" ? [] : window.lanePage && window.lanePage.languageFiles(code);
    if (!files) {
        console.log("The page has no files for the language " + code + ".");
        setTimeout(answer, 0, false);
        return;
    }
    // English, or a language fetched once already since the page opened: the files are in memory.
    if (files.every(function(file) { return FS.analyzePath(dataDir + file.path).exists; })) {
        if (window.lanePage) window.lanePage.speaks(code);
        setTimeout(answer, 0, true);
        return;
    }
    Promise.all(files.map(function(file) {
        return fetch(file.url).then(function(response) {
            if (!response.ok) throw new Error("the server answered " + response.status + " for " + file.url);
            return response.arrayBuffer();
        }).then(function(bytes) { return { path: dataDir + file.path, bytes: new Uint8Array(bytes) }; });
    })).then(function(fetched) {
        fetched.forEach(function(file) {
            FS.mkdirTree(file.path.slice(0, file.path.lastIndexOf("/")));
            FS.writeFile(file.path, file.bytes);
        });
        window.lanePage.speaks(code);
        answer(true);
    }, function(why) {
        console.log("The files of the language " + code + " could not be fetched: " + (why && why.message || why) + ".");
        answer(false);
    });
});

}  // namespace

extern "C" {

EMSCRIPTEN_KEEPALIVE void lane_language_files_fetched(int id, int ok) {
    auto found = waiting().find(id);
    if (found == waiting().end()) return;
    auto then = std::move(found->second);
    waiting().erase(found);
    then(ok != 0);
}

}  // extern "C"

namespace sdl {

void fetch_language_files(const std::string& code, std::function<void(bool ok)> then) {
    static int next_id = 0;
    const int id = ++next_id;
    waiting().emplace(id, std::move(then));
    js_fetch_language_files(code.c_str(), id);
}

}  // namespace sdl

#endif
