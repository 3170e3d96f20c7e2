// Settings files: Open (the button, the file input, a file dropped on the
// page), and the offer of the last visit's settings. The model reads and
// checks them; a refusal is its message.
import { $ } from "./dom.js";
import { showMessage } from "./messages.js";

export class Files {
  constructor(session) { this.session = session; }

  // Opens a settings file's text or bytes; false when refused.
  openSettings(content, fileName) {
    let refusal = null;
    this.session.act(() => {
      const r = this.session.bridge.openSettings(content, fileName);
      if (!r.ok) refusal = r;
    });
    if (refusal) showMessage("warning", refusal.caption, refusal.text);
    return refusal === null;
  }

  // A file over the limit is refused before it is read.
  openFile(file) {
    if (!this.session.ready) return;
    if (file.size > this.session.limit) {
      const m = this.session.bridge.tooLarge(file.name);
      return showMessage("warning", m.caption, m.text);
    }
    file.arrayBuffer().then((bytes) => {
      if (this.openSettings(new Uint8Array(bytes), file.name))
        document.dispatchEvent(new CustomEvent("padwright:opened", { detail: file.name }));
    });
  }

  wire() {
    const input = $("profileFile");
    $("openProfile").addEventListener("click", () => input.click());
    input.addEventListener("change", () => {
      if (input.files.length) this.openFile(input.files[0]);
      input.value = "";
    });
    document.addEventListener("dragover", (ev) => ev.preventDefault());
    document.addEventListener("drop", (ev) => {
      ev.preventDefault();
      if (ev.dataTransfer.files.length) this.openFile(ev.dataTransfer.files[0]);
    });
    for (const id of ["openProfile", "saveProfile"]) $(id).disabled = false;
  }

  // The page starts on the defaults; the last visit's settings are offered,
  // and no more once refused.
  offerLastVisit() {
    const key = this.session.storageKey();
    let previous = null;
    try { previous = localStorage.getItem(key); } catch (e) { /* storage off */ }
    const bar = $("restore");
    if (previous === null || previous === this.session.bridge.settingsText()) return;
    bar.hidden = false;
    $("restoreButton").addEventListener("click", () => {
      bar.hidden = true;
      if (!this.openSettings(previous, "Last visit")) {
        try { localStorage.removeItem(key); } catch (e) { /* storage off */ }
      }
    });
    $("restoreDismiss").addEventListener("click", () => { bar.hidden = true; });
  }
}
