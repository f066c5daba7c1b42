#ifdef __EMSCRIPTEN__
// The page's side of the save folder: mounting it from IndexedDB with the claim on it, and asking
// the browser to keep it. The words the page may say come in from the game, in its language.
#include <emscripten.h>

// clang-format off
EM_JS(void, js_load_saves, (const char* folder, const char* no_storage_words, const char* other_tab_words), {
    var dir = UTF8ToString(folder);
    var no_storage = UTF8ToString(no_storage_words), other_tab = UTF8ToString(other_tab_words);
    var page = window.lanePage || { notice: function(text) { console.warn(text); } };
    var finish = function(writable, notice) {
        if (notice) page.notice(notice);
        _lane_saves_loaded(writable ? 1 : 0);
    };
    var read = function(holder) {
        if (typeof indexedDB === "undefined") {
            finish(false, no_storage);
            return;
        }
        FS.syncfs(true, function(error) {
            if (error)
                finish(false, no_storage);
            else if (!holder)
                finish(false, other_tab);
            else
                finish(true, null);
        });
    };
    // Only one tab may write the save back. Web Locks hold the claim for the tab's whole life;
    // where they are missing (pages served over plain http), tabs ask each other over a channel.
    var by_channel = function() {
        if (typeof BroadcastChannel === "undefined") { read(true); return; }
        var channel = new BroadcastChannel("lane-defence-save");
        var held_elsewhere = false, holding = false;
        channel.onmessage = function(e) {
            if (e.data === "who holds the save?" && holding) channel.postMessage("held");
            if (e.data === "held") held_elsewhere = true;
        };
        channel.postMessage("who holds the save?");
        setTimeout(function() { holding = !held_elsewhere; read(holding); }, 250);
    };
    try {
        FS.mkdir(dir);
        FS.mount(IDBFS, {}, dir);
    } catch (e) {
        finish(false, no_storage);
        return;
    }
    if (!navigator.locks) { by_channel(); return; }
    navigator.locks.request("lane-defence-save", { ifAvailable: true }, function(lock) {
        read(!!lock);
        // Held until the tab closes.
        return lock ? new Promise(function() {}) : null;
    }).catch(by_channel);
});

EM_JS(void, js_keep_storage, (const char* may_clear_words, const char* iphone_words), {
    // Once there is a save, the browser is asked to keep the game's storage rather than clear it
    // when short of space (Safari clears sites unused for a week). Asked once a visit; where it
    // refuses, the page says so once, ever: that is remembered in local storage, never in the save.
    if (Module.laneStorageAsked) return;
    Module.laneStorageAsked = true;
    // Plain http offers no such request: nothing to ask, and nothing to say.
    if (!navigator.storage || !navigator.storage.persist) return;
    // Read now: the words live only as long as this call, and the answers come after it.
    var may_clear = UTF8ToString(may_clear_words), iphone = UTF8ToString(iphone_words);
    var key = "lane-defence.storage-notice";
    navigator.storage.persisted().then(function(kept) {
        return kept || navigator.storage.persist();
    }).then(function(kept) {
        if (kept) return;
        try {
            if (localStorage.getItem(key)) return;
            localStorage.setItem(key, "said");
        } catch (e) {
            // Not remembered: said anyway, since such a browser is the likeliest to clear it.
        }
        var text = may_clear;
        // Only there does the game added to the home screen keep a save apart from the browser's.
        var ios = /iPhone|iPad|iPod/.test(navigator.userAgent) || (navigator.platform === "MacIntel" && navigator.maxTouchPoints > 1);
        if (ios) text += " " + iphone;
        if (window.lanePage) lanePage.notice(text); else console.warn(text);
    }).catch(function() {});
});

EM_JS(int, js_has_save, (const char* folder), {
    try {
        return FS.readdir(UTF8ToString(folder)).length > 2;  // more than "." and ".."
    } catch (e) {
        return false;
    }
});
// clang-format on
#endif
