// The offline copy: every file of this version in one cache, named by the version. A new
// version fills its own cache first and only then deletes the old ones, so a page never mixes
// the files of two versions. Filling the cache revalidates what the page has just fetched
// ("no-cache"), so a first visit downloads each file once. The files fetched only when the game
// needs them (the parental gate's voice) are kept when they are first fetched.
"use strict";
var VERSION = "@VERSION@";
var FILES = @FILES@;
var ON_DEMAND = @ON_DEMAND@;
var CACHE = "shopalong-" + VERSION;

self.addEventListener("install", function (event) {
  event.waitUntil(caches.open(CACHE).then(function (cache) {
    return cache.addAll(FILES.map(function (f) { return new Request(f, { cache: "no-cache" }); }));
  }).then(function () { return self.skipWaiting(); }));
});

self.addEventListener("activate", function (event) {
  event.waitUntil(caches.keys().then(function (names) {
    return Promise.all(names.filter(function (n) {
      return n.lastIndexOf("shopalong-", 0) === 0 && n !== CACHE;
    }).map(function (n) { return caches.delete(n); }));
  }).then(function () { return self.clients.claim(); }));
});

self.addEventListener("fetch", function (event) {
  if (event.request.method !== "GET") return;
  event.respondWith(caches.open(CACHE).then(function (cache) {
    // A navigation to one of the game's own pages (the privacy policy) gets that page; every
    // other navigation gets the game. A file fetched only when needed is kept when it comes.
    return cache.match(event.request, { ignoreSearch: true }).then(function (hit) {
      if (hit || event.request.mode !== "navigate") return hit;
      return cache.match("./");
    }).then(function (hit) {
      if (hit) return hit;
      return fetch(event.request).then(function (response) {
        var path = event.request.url.split(/[?#]/)[0].slice(self.registration.scope.length);
        if (response.ok && ON_DEMAND.indexOf(path) >= 0) cache.put(event.request, response.clone());
        return response;
      });
    });
  }));
});
