// Settings files: Open (the button, the file input, a file dropped on the
// page). The model reads and checks them; a refusal is its message.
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
}
