// Settings files: Open (the button, the file input, a file dropped on the
// page). The model reads and checks them; a refusal is its message. A
// profile or a script opened is reviewed first (review.js), which also
// offers to save work at risk.
import { $ } from "./dom.js";
import { showMessage } from "./messages.js";
import { FILE, Review } from "./review.js";

export class Files {
  constructor(session) {
    this.session = session;
    // Save First in the review; the profile's Save once the tools are up.
    this.saveFirst = async () => false;
    this.review = new Review(session, () => this.saveFirst());
  }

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

  // A file over the limit is refused before it is read, one that cannot be
  // read (a folder) when reading fails: before anything is asked.
  async openFile(file) {
    if (!this.session.ready) return null;
    if (file.size > this.session.limit) {
      const m = this.session.bridge.tooLarge(file.name);
      showMessage("warning", m.caption, m.text);
      return null;
    }
    let bytes;
    try {
      bytes = new Uint8Array(await file.arrayBuffer());
    } catch (e) {
      const m = this.session.bridge.notRead(file.name, String((e && e.message) || e));
      showMessage("warning", m.caption, m.text);
      return null;
    }
    return this.openText(bytes, file.name);
  }

  // A file's text or bytes reviewed and taken as the player chooses; a
  // profile opened whole joins the recent ones.
  async openText(content, fileName) {
    const taken = await this.review.offer(FILE, content, fileName);
    if (taken === "profile") document.dispatchEvent(new CustomEvent("padwright:opened", { detail: fileName }));
    return taken;
  }

  wire() {
    const input = $("profileFile");
    $("openProfile").addEventListener("click", () => input.click());
    input.addEventListener("change", () => {
      if (input.files.length) this.openFile(input.files[0]);
      input.value = "";
    });
    document.addEventListener("dragover", (ev) => ev.preventDefault());
    // One file at a time; several are refused with a word.
    document.addEventListener("drop", (ev) => {
      ev.preventDefault();
      const dropped = ev.dataTransfer.files.length;
      if (dropped === 1) this.openFile(ev.dataTransfer.files[0]);
      else if (dropped > 1 && this.session.ready) {
        const m = this.session.bridge.oneFileAtATime(dropped);
        showMessage("warning", m.caption, m.text);
      }
    });
    for (const id of ["openProfile", "saveProfile"]) $(id).disabled = false;
  }
}
