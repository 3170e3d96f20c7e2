// The page's storage: IndexedDB holds each tab's copy of its work and the
// versions' text (both written and read by the model), this tab's id (kept
// in sessionStorage, so that a reload finds its own copy) and the lock that
// tells a live tab from a closed one. A write that fails (storage full,
// turned off, a private window) is said once, in the model's words.
const DB_NAME = "padwright";
export const COPIES = "copies";
export const VERSIONS = "versions";
const TAB_KEY = "padwright.tab";
const LOCK_PREFIX = "padwright.tab.";

const newId = () => Array.from(crypto.getRandomValues(new Uint8Array(8)), (b) => b.toString(16).padStart(2, "0")).join("");

// An IndexedDB request as a promise.
const done = (request) => new Promise((resolve, reject) => {
  request.onsuccess = () => resolve(request.result);
  request.onerror = () => reject(request.error);
});
// A transaction's end: its error when it was aborted (a quota reached).
const finished = (tx) => new Promise((resolve, reject) => {
  tx.oncomplete = () => resolve();
  tx.onabort = tx.onerror = () => reject(tx.error || new DOMException("aborted", "AbortError"));
});

export class Store {
  constructor() {
    this.db = null;
    this.opening = null;
    this.failed = "";          // the name of the first error met, "" while none
    this.onFailure = () => {}; // told once, with that name
    this.persistAsked = false;
    this.persisted = null;     // whether the browser keeps the storage for good (null: not told)
  }

  fail(error) {
    const name = (error && error.name) || "";
    console.warn("Padwright: the browser's storage failed:", error);
    if (this.failed) return;
    this.failed = name || "UnknownError";
    this.onFailure(name);
  }

  // The database, opened once; null when the browser gives none.
  open() {
    if (this.opening) return this.opening;
    this.opening = (async () => {
      try {
        const request = indexedDB.open(DB_NAME, 1);
        request.onupgradeneeded = () => {
          for (const name of [COPIES, VERSIONS])
            if (!request.result.objectStoreNames.contains(name)) request.result.createObjectStore(name);
        };
        this.db = await done(request);
        // Another page of a later Padwright wants the database: this one lets go.
        this.db.onversionchange = () => this.db.close();
        return this.db;
      } catch (e) {
        this.fail(e);
        return null;
      }
    })();
    return this.opening;
  }

  // Runs `fn(objectStore, give)` in a transaction: fn returns its request
  // (its result is the value) or calls give(value). Resolves to { ok, value };
  // not ok when the storage failed (said once).
  async run(storeName, mode, fn) {
    const db = await this.open();
    if (!db) return { ok: false };
    try {
      const tx = db.transaction(storeName, mode);
      let given;
      const request = fn(tx.objectStore(storeName), (v) => { given = v; });
      const [value] = await Promise.all([request ? done(request) : Promise.resolve(undefined), finished(tx)]);
      return { ok: true, value: request ? value : given };
    } catch (e) {
      this.fail(e);
      return { ok: false };
    }
  }

  async get(storeName, key) { return (await this.run(storeName, "readonly", (s) => s.get(key))).value; }
  async put(storeName, key, value) { return (await this.run(storeName, "readwrite", (s) => s.put(value, key))).ok; }
  async remove(storeName, key) { return (await this.run(storeName, "readwrite", (s) => s.delete(key))).ok; }

  // Every [key, value] of a store.
  async entries(storeName) {
    const r = await this.run(storeName, "readonly", (s, give) => {
      const out = [];
      give(out);
      const cursor = s.openCursor();
      cursor.onsuccess = () => {
        const c = cursor.result;
        if (!c) return;
        out.push([c.key, c.value]);
        c.continue();
      };
      return null;
    });
    return r.value || [];
  }

  // Reads `key` and writes what `change(old, objectStore)` gives (nothing
  // when undefined) in one transaction, so that two tabs never write over
  // each other's; false when the storage failed.
  async update(storeName, key, change) {
    let thrown = null;
    const r = await this.run(storeName, "readwrite", (s) => {
      const read = s.get(key);
      read.onsuccess = () => {
        let value;
        try {
          value = change(read.result, s);
        } catch (e) {
          thrown = e;  // the page's own fault, not the storage's: nothing is written
          return;
        }
        if (value === undefined) return;
        try {
          s.put(value, key);
        } catch (e) {
          this.fail(e);  // said with its own name before the abort's
          s.transaction.abort();
        }
      };
      return null;
    });
    if (thrown) throw thrown;
    return r.ok;
  }

  // Asks the browser to keep the storage for good (not cleared when space
  // runs short); what it answered is kept in `persisted`.
  // Asked once; some browsers ask the player, and answer when they have.
  async persist() {
    if (this.persistAsked) return;
    this.persistAsked = true;
    try {
      if (!navigator.storage || !navigator.storage.persist) return;
      this.persisted = (await navigator.storage.persisted()) || (await navigator.storage.persist());
    } catch (e) {
      this.persisted = false;
    }
  }
}

// Holds the lock of tab `id` for as long as this page lives; false when a
// live tab holds it (a tab duplicated with its session storage). Without
// locks every id counts as free.
function hold(id) {
  if (!navigator.locks) return Promise.resolve(true);
  return new Promise((resolve) => {
    navigator.locks.request(LOCK_PREFIX + id, { ifAvailable: true }, (lock) => {
      resolve(Boolean(lock));
      return lock ? new Promise(() => {}) : undefined;
    }).catch(() => resolve(true));
  });
}

// This tab's id: the one its session storage holds when no live tab holds
// it too (a reload lets go of it as the page goes; it is asked again for a
// moment), else a new one. `copiedFrom`: the id of the tab this one was
// duplicated from, whose copy it starts from.
export async function claimTab() {
  let kept = null;
  try { kept = sessionStorage.getItem(TAB_KEY); } catch (e) { /* no session storage */ }
  let id = null, copiedFrom = null;
  if (kept) {
    for (let tries = 0; tries < 10 && !id; tries++) {
      if (await hold(kept)) id = kept;
      else await new Promise((r) => setTimeout(r, 50));
    }
    if (!id) copiedFrom = kept;
  }
  while (!id) {
    const fresh = newId();
    if (await hold(fresh)) id = fresh;
  }
  try { sessionStorage.setItem(TAB_KEY, id); } catch (e) { /* the id lasts as long as the page */ }
  return { id, copiedFrom };
}

// The ids of the tabs open now; null when the browser cannot tell.
export async function liveTabs() {
  if (!navigator.locks || !navigator.locks.query) return null;
  try {
    const { held } = await navigator.locks.query();
    return new Set(held.map((l) => l.name).filter((n) => n.startsWith(LOCK_PREFIX)).map((n) => n.slice(LOCK_PREFIX.length)));
  } catch (e) {
    return null;
  }
}
