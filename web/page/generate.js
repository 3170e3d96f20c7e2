// Generate and the clipboard, Save Script As, and the other picture
// buttons (the links). The script and every message come from the model.
import { fileUrl } from "./assets.js";
import { showMessage } from "./messages.js";

// Copies through a copy event, which puts the exact text on the clipboard
// (a text area would turn CR LF into LF), then the asynchronous clipboard.
// Resolves to "ok", "changed" (read back and found different) or "none".
function copyScript(text) {
  let written = false;
  const onCopy = (ev) => {
    ev.clipboardData.setData("text/plain", text);
    ev.preventDefault();
    written = true;
  };
  document.addEventListener("copy", onCopy);
  try { document.execCommand("copy"); } catch (e) { /* no clipboard */ } finally {
    document.removeEventListener("copy", onCopy);
  }
  if (written) return readBack(text);
  if (navigator.clipboard && navigator.clipboard.writeText) {
    return navigator.clipboard.writeText(text).then(() => readBack(text), () => "none");
  }
  return Promise.resolve("none");
}

// Reads the clipboard back where the player has allowed it (never asks).
async function readBack(text) {
  try {
    if (!navigator.clipboard || !navigator.clipboard.readText || !navigator.permissions) return "ok";
    const permission = await navigator.permissions.query({ name: "clipboard-read" });
    if (permission.state !== "granted") return "ok";
    return (await navigator.clipboard.readText()) === text ? "ok" : "changed";
  } catch (e) {
    return "ok";
  }
}

// Downloads a text as a file.
export function download(text, fileName, type) {
  const a = document.createElement("a");
  a.href = URL.createObjectURL(new Blob([text], { type }));
  a.download = fileName;
  document.body.append(a);
  a.click();
  a.remove();
  setTimeout(() => URL.revokeObjectURL(a.href), 1000);
}

export class Scripts {
  constructor(session) { this.session = session; }

  // The working state's script: its text, or the refusal with ok false.
  script() {
    let text = null, ok = false;
    this.session.act(() => {
      text = this.session.bridge.generate();
      ok = this.session.bridge.generateOk() === 1;
    });
    return { text, ok };
  }

  // The script left the page; changes are counted from it.
  delivered(text) { this.session.act(() => this.session.bridge.delivered(text)); }

  generate() {
    const { text, ok } = this.script();
    if (text === null) return;
    const tables = this.session.tables();
    if (!ok) return showMessage("warning", tables.refusalCaption, text);
    copyScript(text).then((copied) => {
      if (copied === "ok") {
        this.delivered(text);
        return showMessage("question", tables.completion.caption, tables.completion.text);
      }
      showMessage("warning", "Script Not Copied", copied === "changed"
        ? "The clipboard changed the script's bytes on the way, so it holds no exact copy.\n" +
          "Save Script As writes the script to a file exactly."
        : "This page cannot reach the clipboard here, so the script was not copied.\n" +
          "Save Script As writes the script to a file instead.", text);
    });
  }

  // Save Script As: the script last generated, under the profile's name.
  saveScript(text) {
    this.session.act(() => {
      download(text, this.session.bridge.document().scriptFileName, "text/plain");
      this.session.bridge.delivered(text);
    });
  }

  // Save Script As from the strip or the keys.
  saveScriptAs() {
    const { text, ok } = this.script();
    if (text === null) return;
    if (!ok) return showMessage("warning", this.session.tables().refusalCaption, text);
    this.saveScript(text);
  }

  pictureButton(id) {
    if (id === "btnGenerate") return this.generate();
    window.open(fileUrl(this.session.tables().links[id]), "_blank", "noopener");
  }
}
