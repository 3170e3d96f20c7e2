// The offline copy of the page: its files, kept under this version's name.
// Requests go to the network while it answers, so the next visit after an
// update gets the new version; without a network the copy answers.
"use strict";
const VERSION = "@VERSION@";
const FILES = /* @FILES@ */ [];
const CACHE = "padwright-" + VERSION;

self.addEventListener("install", (ev) => {
  ev.waitUntil(caches.open(CACHE).then((cache) => cache.addAll(FILES)).then(() => self.skipWaiting()));
});

self.addEventListener("activate", (ev) => {
  ev.waitUntil(caches.keys()
    .then((keys) => Promise.all(keys.filter((k) => k.startsWith("padwright-") && k !== CACHE).map((k) => caches.delete(k))))
    .then(() => self.clients.claim()));
});

self.addEventListener("fetch", (ev) => {
  const request = ev.request;
  if (request.method !== "GET" || new URL(request.url).origin !== self.location.origin) return;
  ev.respondWith(fetch(request).catch(async () => {
    const cache = await caches.open(CACHE);
    const kept = await cache.match(request, { ignoreSearch: true });
    if (kept) return kept;
    if (request.mode === "navigate") return (await cache.match("./")) || Response.error();
    return Response.error();
  }));
});
