// The offline copy of the page: its files, kept under this version's name.
// Requests go to the network while it answers, so the next visit after an
// update gets the new version; the copy answers when the network fails, when
// it has not begun to answer within a few seconds (a server that accepts and
// never answers), or when it answers an error status (a file missing from a
// deploy half done).
"use strict";
const VERSION = "@VERSION@";
const FILES = /* @FILES@ */ [];
const CACHE = "padwright-" + VERSION;
const NETWORK_WAIT_MS = 3000;

self.addEventListener("install", (ev) => {
  ev.waitUntil(caches.open(CACHE).then((cache) => cache.addAll(FILES)).then(() => self.skipWaiting()));
});

self.addEventListener("activate", (ev) => {
  ev.waitUntil(caches.keys()
    .then((keys) => Promise.all(keys.filter((k) => k.startsWith("padwright-") && k !== CACHE).map((k) => caches.delete(k))))
    .then(() => self.clients.claim()));
});

// The copy kept of the request's file; for a page, the copy of the start page.
async function kept(request) {
  const cache = await caches.open(CACHE);
  const copy = await cache.match(request, { ignoreSearch: true });
  if (copy || request.mode !== "navigate") return copy;
  return cache.match("./");
}

async function answer(request) {
  const network = fetch(request).catch(() => null);
  let timer = 0;
  const late = new Promise((resolve) => { timer = setTimeout(resolve, NETWORK_WAIT_MS, "late"); });
  const first = await Promise.race([network, late]);
  clearTimeout(timer);
  if (first && first !== "late" && first.status < 400) return first;
  const copy = await kept(request);
  if (copy) return copy;
  // Nothing kept: the network's answer, however late or bad.
  return (first === "late" ? await network : first) || Response.error();
}

self.addEventListener("fetch", (ev) => {
  const request = ev.request;
  if (request.method !== "GET" || new URL(request.url).origin !== self.location.origin) return;
  ev.respondWith(answer(request));
});
