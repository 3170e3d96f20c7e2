// Share codes on the page: Copy Share Code and Paste Share Code beside the
// settings buttons, and links whose fragment holds a code ("#code=..."),
// which ask before they replace work not saved (yes replaces it; Undo brings
// it back) and leave the address once dealt with, so that a reload does not
// open the code again. The model reads and checks
// the code; this only carries it between the clipboard, the address and the
// model. Open also takes a script Padwright wrote.
"use strict";
(function () {
  const api = () => window.padwright;
  const app = () => api().app;
  // Through the page's calls: texts by the heap, a restart after a fault.
  const outcome = (name, args = []) => JSON.parse(app().call(name, args));

  // Opens a code (or a link holding one) after asking, in the model's words,
  // when work would be replaced.
  function openCode(code) {
    const share = outcome("share_state");
    if (share.atRisk && !window.confirm(share.question)) return false;
    let r = null;
    app().act(() => { r = outcome("paste_share_code", [String(code)]); });
    if (r && !r.ok) {
      app().showMessage("warning", r.caption, r.text);
      return false;
    }
    return r !== null;
  }

  async function copyCode() {
    const code = outcome("share_state").code;
    try {
      await navigator.clipboard.writeText(code);
    } catch (e) {
      // No clipboard: the code is shown to be copied by hand.
      window.prompt("Share code (copy it):", code);
    }
  }

  async function pasteFromClipboard() {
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

  api().ready.then(() => {
    const bar = document.querySelector(".profiles");
    if (bar) {
      for (const [id, label, run] of [["copyShareCode", "Copy Share Code", copyCode],
                                      ["pasteShareCode", "Paste Share Code", pasteFromClipboard]]) {
        const b = document.createElement("button");
        b.type = "button";
        b.id = id;
        b.textContent = label;
        b.addEventListener("click", run);
        bar.append(b);
      }
    }
    const file = document.getElementById("profileFile");
    if (file) file.accept = ".json,.gpc,application/json,text/plain";
    openFromAddress();
    window.addEventListener("hashchange", openFromAddress);
    api().shareCode = () => outcome("share_state").code;
    api().openShareCode = openCode;
  }, () => { /* not loaded: the page says why */ });
})();
