// The game offline: every file of one build is kept in a cache named after that build, and
// the page is answered from it first, so a visit with no network plays as any other. A new
// build (a new sw.js) fills its own cache beside the old one, and takes over only when the
// page says its game is running (all of its files already in memory), so a visit never mixes
// the code of one build with the data of another; the older caches go when it takes over.
"use strict";
const build = "__BUILD__";
const cacheName = "brimvault-" + build;
const files = __FILES__;

self.addEventListener("install", event => {
  event.waitUntil(caches.open(cacheName).then(cache => cache.addAll(files.map(f => new Request(f, { cache: "reload" })))));
});

self.addEventListener("activate", event => {
  event.waitUntil(caches.keys()
    .then(keys => Promise.all(keys.filter(k => k.startsWith("brimvault-") && k !== cacheName).map(k => caches.delete(k))))
    .then(() => self.clients.claim()));
});

// the page asks a waiting build to take over once its own game has started
self.addEventListener("message", event => {
  if (event.data === "take-over") self.skipWaiting();
});

self.addEventListener("fetch", event => {
  const request = event.request;
  if (request.method !== "GET") return;
  const url = new URL(request.url);
  if (url.origin !== self.location.origin) return;
  const scope = new URL(self.registration.scope);
  let name = url.pathname.startsWith(scope.pathname) ? url.pathname.slice(scope.pathname.length) : null;
  if (name === "") name = "index.html";
  if (!files.includes(name)) return;  // anything else (a replay's file) goes to the network
  event.respondWith(caches.open(cacheName).then(cache => cache.match(name)).then(hit => hit || fetch(request)));
});
