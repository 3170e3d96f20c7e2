// The page as a site: the note that it was updated since the last visit,
// its offline copy (the service worker), and why its code did not load.
import { status } from "./messages.js";

const VERSION_KEY = "padwright.version";

export function noteVersion() {
  const meta = document.querySelector('meta[name="padwright-version"]');
  if (!meta) return;
  try {
    const seen = localStorage.getItem(VERSION_KEY);
    if (seen && seen !== meta.content) status("Padwright was updated since your last visit.");
    localStorage.setItem(VERSION_KEY, meta.content);
  } catch (e) { /* storage off */ }
}

export function offline() {
  if (!("serviceWorker" in navigator) || !/^https?:$/.test(location.protocol)) return;
  navigator.serviceWorker.register("sw.js").catch((e) => console.warn("Padwright: no offline copy:", e));
}

// Says the code is still loading after a while, unless it has failed or
// loaded by then (`settled`); the page's element says when it has looked
// (data-load-watched), for tests.
export function watchLoading(settled) {
  setTimeout(() => {
    if (!settled()) status("Padwright's code is still loading: a slow connection, or the site is missing a file.", true);
    document.documentElement.dataset.loadWatched = "";
  }, 4000);
}

// Why the code did not load (from a file, index.html has said so).
export function loadFailed(error) {
  console.error("Padwright: not loaded:", error);
  if (location.protocol === "file:") return;
  status("Padwright could not load its code (padwright.wasm). Check the connection and reload the page.", true);
}
