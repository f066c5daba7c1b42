// Keeps the game for play without a network. Each version of the page lives in a cache of its
// own, named after a hash of all its files; the page, its script, code and data always come from
// the same one, so a start never mixes two versions. A new version is fetched in the background
// while the old one plays, and the next start is the new one.
"use strict";
var version = "@VERSION@";
var files = @FILES@;
// Each language's catalog and font, fetched only for a player of that language: {code: [file, ...]}.
var languageFiles = @LANGUAGE_FILES@;
var prefix = "lane-defence-";
var cacheName = prefix + version;
// Which version is in use, kept in a cache of its own: the one that activation keeps beside the new.
var stateName = prefix + "state";
var inUseKey = "lane-defence-version-in-use";
var scope = new URL(self.registration.scope);

// The page's own address: the folder, or index.html in it.
function isPage(url) {
  return url.origin === scope.origin && (url.pathname === scope.pathname || url.pathname === scope.pathname + "index.html");
}

// A file's path under the scope, and the same without its content's hash: what two versions'
// copies of one file have in common.
function underScope(url) {
  return new URL(url, scope).pathname.slice(scope.pathname.length);
}
function unhashed(path) {
  return path.replace(/\.[0-9a-f]{12}(\.[^./]+)$/, "$1");
}

// The languages an earlier version kept come into this one: a file both versions have is copied
// across, a changed one fetched. Without a network for a changed one the install fails, and the
// version in use keeps its files until a later try has them all.
function carryLanguages(cache) {
  return caches.keys().then(function (names) {
    var earlier = names.filter(function (n) { return n.indexOf(prefix) === 0 && n !== cacheName && n !== stateName; });
    return Promise.all(earlier.map(function (n) {
      return caches.open(n).then(function (c) { return c.keys(); });
    }));
  }).then(function (keyLists) {
    var held = {};
    keyLists.forEach(function (keys) {
      keys.forEach(function (request) { held[unhashed(underScope(request.url))] = true; });
    });
    var carried = Object.keys(languageFiles).filter(function (code) {
      return languageFiles[code].some(function (f) { return held[unhashed(f)]; });
    });
    return Promise.all([].concat.apply([], carried.map(function (code) {
      return languageFiles[code].map(function (f) {
        return caches.match(f).then(function (old) {
          if (old) return cache.put(f, old);
          return fetch(f).then(function (response) {
            if (!response.ok) throw new Error("the server answered " + response.status + " for " + f);
            return cache.put(f, response);
          });
        });
      });
    })));
  });
}

self.addEventListener("install", function (event) {
  // An install that fails leaves nothing behind: a half-filled cache must never pass for a version.
  var dropOnFailure = function (why) {
    return caches.delete(cacheName).then(function () { throw why; });
  };
  event.waitUntil(caches.open(cacheName).then(function (cache) {
    return cache.addAll(files).then(function () { return cache.match("./"); }).then(function (page) {
      return page.text();
    }).then(function (text) {
      // The server may have moved on to a newer version between this worker and its page: such a
      // page would name files this cache lacks. The browser tries again on a later visit.
      var named = files.filter(function (f) { return /\.[0-9a-f]{12}\./.test(f); });
      if (!named.every(function (f) { return text.indexOf(f) >= 0; })) throw new Error("the page is of another version");
    }).then(function () { return carryLanguages(cache); });
  }).catch(dropOnFailure).then(function () { return self.skipWaiting(); }));
});

self.addEventListener("activate", function (event) {
  // The version in use until now stays: another tab may still be starting from it. Every other one
  // goes, whatever the order the browser lists them in.
  event.waitUntil(caches.open(stateName).then(function (state) {
    return state.match(inUseKey).then(function (answer) { return answer ? answer.text() : ""; }).then(function (before) {
      return caches.keys().then(function (names) {
        var others = names.filter(function (n) { return n.indexOf(prefix) === 0 && n !== cacheName && n !== stateName; });
        // Workers before this record was kept filled their caches one after another: the last is theirs.
        if (!before) before = others[others.length - 1];
        // Activated again itself, it cannot tell which one came before: all stay.
        if (before === cacheName) return;
        var gone = others.filter(function (n) { return n !== before; });
        return Promise.all(gone.map(function (n) { return caches.delete(n); }));
      }).then(function () { return state.put(inUseKey, new Response(cacheName)); });
    });
  }).then(function () { return self.clients.claim(); }));
});

self.addEventListener("fetch", function (event) {
  var request = event.request;
  var url = new URL(request.url);
  if (request.method !== "GET" || url.origin !== scope.origin) return;
  var key = isPage(url) ? "./" : request;
  event.respondWith(caches.open(cacheName).then(function (cache) {
    return cache.match(key, { ignoreSearch: isPage(url) }).then(function (hit) {
      if (hit) return hit;
      return fetch(request).then(function (response) {
        // What the page fetches later (an icon, a page it links) is kept for next time too.
        if (response.ok && response.type === "basic" && !isPage(url)) cache.put(request, response.clone());
        return response;
      }, function (offline) {
        // Without a network, a file of the version before may still be at hand.
        return caches.match(request).then(function (old) { if (old) return old; throw offline; });
      });
    });
  }));
});
