// The tab's session, kept through the model as the window's keeper keeps a
// window's: after each change the model's snapshot of the whole work (held
// for a restart after a fault, and stored under this tab's id for a reload),
// the versions' text when it changed (merged with the other tabs' in one
// transaction), and a word to the other tabs when the work of a profile
// changes or is saved. At the start the tab's own copy comes back whole;
// the copies that closed tabs left are offered, newest first.
import { $ } from "./dom.js";
import { Fault } from "./bridge.js";
import { COPIES, VERSIONS, Store, claimTab, liveTabs } from "./store.js";
import { ask, status } from "./messages.js";

const CHANNEL = "padwright";
const VERSIONS_KEY = "all";
const ASIDE = "unreadable-";  // texts that did not read back, kept as they were
const COPIES_KEPT = 20;       // closed tabs' copies kept for an offer, the newest
const ANY = { limit: Infinity };
// The work as the page went, in this tab's session storage: a reload right
// after a change finds it even when the storage's write had not ended.
const LEAVING_KEY = "padwright.leaving";

export class Keeper {
  constructor(session) {
    this.session = session;
    this.store = new Store();
    this.store.onFailure = (name) => this.storageFailed(name);
    this.failure = null;       // the storage's error name, until the model can word it
    this.tab = null;           // { id, copiedFrom }
    this.snapshot = null;      // the work after the last change
    this.snapshotTime = 0;
    this.writing = null;
    this.writeAgain = false;
    this.versionsWritten = -1; // the versions' revision the storage holds
    this.versionsWriting = null;
    this.versionsAgain = false;
    this.versionsLeftAlone = false;  // a later Padwright's text: never written over
    this.versionsHeld = null;  // the versions' text while the storage fails
    this.told = new Set();     // the other tabs' news said, per profile
    this.savedElsewhere = new Set();  // profiles another tab saved since this one did
    this.announced = null;     // the profile whose changes this tab has told of
    this.offers = [];          // closed tabs' copies: { key, text }
    this.onVersions = () => {};  // the versions view redraws
    this.keepChangesFirst = async () => true;
    this.channel = typeof BroadcastChannel === "function" ? new BroadcastChannel(CHANNEL) : null;
    if (this.channel) this.channel.onmessage = (ev) => this.heard(ev.data);
    // Asked while the model's code loads.
    this.claimed = claimTab().then((tab) => (this.tab = tab));
    this.ownCopy = this.claimed.then((tab) => this.store.get(COPIES, tab.copiedFrom || tab.id));
    this.storedVersions = this.store.get(VERSIONS, VERSIONS_KEY);
  }

  get bridge() { return this.session.bridge; }

  post(message) {
    if (this.channel && this.tab) this.channel.postMessage({ ...message, tab: this.tab.id });
  }

  // The model runs: the tab's own copy comes back whole (a reload; a tab
  // duplicated starts from its original's), then the versions kept.
  async begin() {
    let [own, versions] = await Promise.all([this.ownCopy, this.storedVersions]);
    try {
      const leaving = JSON.parse(sessionStorage.getItem(LEAVING_KEY) || "null");
      sessionStorage.removeItem(LEAVING_KEY);
      const from = this.tab.copiedFrom || this.tab.id;
      if (leaving && leaving.id === from && typeof leaving.text === "string" && (!own || !(own.time > leaving.time)))
        own = leaving;
    } catch (e) { /* no session storage, or not ours */ }
    if (own && typeof own.text === "string") {
      const r = this.bridge.call("restore_snapshot", [own.text], ANY);
      if (!r.ok) {
        console.warn("Padwright: this tab's copy of its work did not read back:", r.why);
        this.store.put(COPIES, ASIDE + this.tab.id, own);
      }
    }
    if (typeof versions === "string") this.readVersions(versions);
    this.versionsWritten = typeof versions === "string" && !this.versionsLeftAlone ? this.bridge.versionsRevision() : -1;
    this.session.redraw();
    this.afterAction();
    if (this.failure !== null) this.storageFailed(this.failure);
    document.addEventListener("padwright:saved", (ev) => this.saved(ev.detail));
    window.addEventListener("pagehide", () => {
      if (!this.snapshot) return;
      try {
        sessionStorage.setItem(LEAVING_KEY, JSON.stringify({ id: this.tab.id, time: this.snapshotTime, text: this.snapshot }));
      } catch (e) { /* too large for it, or none: the stored copy answers */ }
    });
  }

  // After each action: the work's snapshot when it changed, the versions
  // when they did.
  afterAction() {
    if (!this.session.ready || !this.tab) return;
    try {
      if (this.bridge.changed) {
        this.bridge.changed = false;
        // The first change: the work is worth keeping for good.
        this.store.persist();
        this.snapshot = this.bridge.snapshotText();
        this.snapshotTime = Date.now();
        this.writeCopy();
        this.tellChanged();
      }
      if (this.bridge.versionsRevision() !== this.versionsWritten) this.writeVersions();
    } catch (e) {
      if (!(e instanceof Fault)) throw e;
    }
  }

  // The newest snapshot to storage, one write at a time.
  writeCopy() {
    if (this.writing) {
      this.writeAgain = true;
      return;
    }
    const record = { time: this.snapshotTime, text: this.snapshot, profile: this.bridge.document().fileName };
    this.writing = this.store.put(COPIES, this.tab.id, record).finally(() => {
      this.writing = null;
      if (this.writeAgain) {
        this.writeAgain = false;
        this.writeCopy();
      }
    });
  }

  // The versions read in beside this tab's and written back in one
  // transaction, so that no tab's versions are written over.
  writeVersions() {
    if (this.versionsLeftAlone) return;
    if (this.versionsWriting) {
      this.versionsAgain = true;
      return;
    }
    const bridge = this.bridge;
    this.versionsWriting = this.store.update(VERSIONS, VERSIONS_KEY, (old, store) => {
      if (typeof old === "string") this.readVersions(old, store);
      return this.versionsLeftAlone ? undefined : bridge.versionsText();
    }).then((ok) => {
      this.versionsWritten = bridge.versionsRevision();
      this.versionsHeld = ok ? null : bridge.versionsText();
      if (ok) this.post({ kind: "versions" });
      this.onVersions();
    }).catch((e) => {
      if (!(e instanceof Fault)) console.error("Padwright: the versions were not written:", e);
    }).finally(() => {
      this.versionsWriting = null;
      if (this.versionsAgain) {
        this.versionsAgain = false;
        this.afterAction();
      }
    });
  }

  // A versions text read in; what did not read back is kept aside (in
  // `store`, a transaction's, when given) and said.
  readVersions(text, store) {
    const keptAs = ASIDE + new Date().toISOString();
    const r = this.bridge.call("read_versions", [text, "the browser's storage (" + keptAs + ")"], ANY);
    if (r.laterFormat) this.versionsLeftAlone = true;
    else if (r.lost) {
      if (store) store.put(text, keptAs);
      else this.store.put(VERSIONS, keptAs, text);
    }
    if (r.notice) status(r.notice, true);
    return r;
  }

  // Another tab wrote the versions: read in, for the view.
  async mergeStored() {
    const text = await this.store.get(VERSIONS, VERSIONS_KEY);
    if (typeof text !== "string" || !this.session.ready) return;
    try {
      const written = this.bridge.versionsRevision() === this.versionsWritten;
      this.readVersions(text);
      if (written) this.versionsWritten = this.bridge.versionsRevision();
      this.onVersions();
    } catch (e) {
      if (!(e instanceof Fault)) throw e;
    }
  }

  // ---- Other tabs -----------------------------------------------------------
  tellChanged() {
    const d = this.bridge.document();
    if (!d.fileName || !d.unsaved || this.announced === d.fileName) return;
    this.announced = d.fileName;
    this.post({ kind: "changed", path: d.fileName });
  }

  saved(fileName) {
    this.savedElsewhere.delete(fileName);
    for (const kind of ["changed", "saved"]) this.told.delete(kind + "\n" + fileName);
    this.announced = null;
    this.post({ kind: "saved", path: fileName });
  }

  heard(m) {
    if (!m || !this.tab || m.tab === this.tab.id) return;
    if (m.kind === "versions") return this.mergeStored();
    if ((m.kind !== "changed" && m.kind !== "saved") || !this.session.ready) return;
    try {
      if (this.bridge.document().fileName !== m.path || !m.path) return;
      if (m.kind === "saved") this.savedElsewhere.add(m.path);
      const key = m.kind + "\n" + m.path;
      if (this.told.has(key)) return;
      this.told.add(key);
      status(this.bridge.otherTab(m.path, m.kind === "saved" ? 1 : 0).note);
    } catch (e) {
      if (!(e instanceof Fault)) throw e;
    }
  }

  // Save asks before it writes over a profile another tab saved since.
  async mayWrite(fileName) {
    if (!this.savedElsewhere.has(fileName)) return true;
    const q = this.bridge.otherTab(fileName, 1).question;
    const t = this.session.tables().texts;
    return (await ask(q.caption, q.text, [["save", t.save], ["cancel", t.cancel]])) === "save";
  }

  // ---- Storage that fails ------------------------------------------------------
  storageFailed(name) {
    if (!this.session.ready) {
      this.failure = name;
      return;
    }
    this.failure = null;
    try { status(this.bridge.storageFailed(name), true); } catch (e) { if (!(e instanceof Fault)) throw e; }
  }

  // ---- A fault: the work and versions on the new module -----------------------
  async restart() {
    const snapshot = this.snapshot;
    // A snapshot that faults the new module is not given to the next one.
    this.snapshot = null;
    if (snapshot) this.bridge.call("restore_snapshot", [snapshot], ANY);
    this.snapshot = snapshot;
    const text = this.versionsHeld !== null ? this.versionsHeld : await this.store.get(VERSIONS, VERSIONS_KEY);
    if (typeof text === "string") this.readVersions(text);
    this.versionsWritten = this.versionsHeld === null ? this.bridge.versionsRevision() : -1;
    this.bridge.changed = false;
  }

  // ---- Closed tabs' copies, offered newest first ---------------------------------
  async offerOthers() {
    const [live, entries] = await Promise.all([liveTabs(), this.store.entries(COPIES)]);
    if (!this.session.ready) return;
    const closed = entries.filter(([key, v]) => key !== this.tab.id && !String(key).startsWith(ASIDE) &&
                                                !(live && live.has(key)) && v && typeof v.text === "string")
      .sort((a, b) => b[1].time - a[1].time);
    this.offers = [];
    for (const [key, v] of closed) {
      const o = this.bridge.call("snapshot_offer", [v.text, 0], ANY);
      if (o.offer && this.offers.length < COPIES_KEPT) {
        this.offers.push({ key, text: v.text });
        continue;
      }
      if (!o.readable) this.store.put(COPIES, ASIDE + key, v);
      this.store.remove(COPIES, key);  // nothing to recover in it, or too old
    }
    $("restoreButton").onclick = () => this.restoreOffered();
    $("restoreDismiss").onclick = () => this.dismissOffered();
    this.showOffer();
  }

  showOffer() {
    const bar = $("restore");
    if (!this.offers.length) {
      bar.hidden = true;
      return;
    }
    $("restoreButton").textContent = this.bridge.call("snapshot_offer", [this.offers[0].text, this.offers.length - 1], ANY).text;
    bar.hidden = false;
  }

  async restoreOffered() {
    const offer = this.offers[0];
    if (!offer || !(await this.keepChangesFirst())) return;
    this.offers.shift();
    let r = null;
    this.session.act(() => { r = this.bridge.call("restore_snapshot", [offer.text], ANY); });
    if (r && r.ok) this.store.remove(COPIES, offer.key);
    this.showOffer();
  }

  dismissOffered() {
    const offer = this.offers.shift();
    if (offer) this.store.remove(COPIES, offer.key);
    this.showOffer();
  }
}
