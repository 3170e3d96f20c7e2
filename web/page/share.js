// Share codes on the page: Copy Share Code and Paste Share Code beside the
// settings buttons, and links whose fragment holds a code ("#code=..."),
// which ask before they replace work not saved (yes replaces it; Undo brings
// it back) and leave the address once dealt with, so that a reload does not
// open the code again. The model reads and checks the code; this only
// carries it between the clipboard, the address and the model.
import { $, el } from "./dom.js";
import { showMessage } from "./messages.js";

export function bindShareCodes(session) {
  const bridge = () => session.bridge;

  // Opens a code (or a link holding one) after asking, in the model's
  // words, when work would be replaced.
  function openCode(code) {
    const share = bridge().shareState();
    if (share.atRisk && !window.confirm(share.question)) return false;
    let r = null;
    session.act(() => { r = bridge().pasteShareCode(String(code)); });
    if (r && !r.ok) {
      showMessage("warning", r.caption, r.text);
      return false;
    }
    return r !== null;
  }

  async function copyCode() {
    const code = bridge().shareState().code;
    try {
      await navigator.clipboard.writeText(code);
    } catch (e) {
      // No clipboard: the code is shown to be copied by hand.
      window.prompt("Share code (copy it):", code);
    }
  }

  async function pasteCode() {
    let text = null;
    try {
      text = await navigator.clipboard.readText();
    } catch (e) {
      text = window.prompt("Paste a share code or a link holding one:", "");
    }
    if (text) openCode(text);
  }

  function openFromAddress() {
    const at = location.hash.indexOf("#code=");
    if (at < 0) return;
    const code = location.hash.slice(at + 6);
    history.replaceState(history.state, "", location.pathname + location.search);
    openCode(code);
  }

  const t = session.tables().texts;
  const bar = document.querySelector(".profiles");
  for (const [id, label, run] of [["copyShareCode", t.copyShareCode, copyCode], ["pasteShareCode", t.pasteShareCode, pasteCode]]) {
    const b = el("button", { type: "button", id, text: label });
    b.addEventListener("click", run);
    bar.append(b);
  }
  // Open also takes a script Padwright wrote.
  $("profileFile").accept = ".json,.gpc,application/json,text/plain";
  openFromAddress();
  window.addEventListener("hashchange", openFromAddress);
  return { copyCode, pasteCode, openCode, code: () => bridge().shareState().code };
}
