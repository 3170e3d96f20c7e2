// Share codes on the page: Copy Share Code and Paste Share Code beside the
// settings buttons, and links whose fragment holds a code ("#code=..."),
// which ask before they replace work not saved. The model reads and checks
// the code; this only carries it between the clipboard, the address and the
// model. Open also takes a script Padwright wrote.
"use strict";
(function () {
  const api = () => window.padwright;
  const app = () => api().app;
  const outcome = (name, types, args) => JSON.parse(app().model().ccall(name, "string", types, args));

  // A pasted text of any length crosses into the model through the heap.
  function pasteCode(text) {
    const model = app().model();
    const size = model.lengthBytesUTF8(text);
    const at = model._malloc(size + 1);
    try {
      model.stringToUTF8(text, at, size + 1);
      return outcome("pw_paste_share_code", ["number"], [at]);
    } finally {
      model._free(at);
    }
  }

  // Opens a code (or a link holding one) after asking when work would be lost.
  function openCode(code) {
    const share = outcome("pw_share_state", [], []);
    if (share.atRisk && !window.confirm(share.question)) return false;
    const r = pasteCode(code);
    if (!r.ok) {
      app().showMessage("warning", r.caption, r.text);
      return false;
    }
    app().act(() => {});
    return true;
  }

  async function copyCode() {
    const code = outcome("pw_share_state", [], []).code;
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
    openCode(location.hash.slice(at + 6));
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
    api().shareCode = () => outcome("pw_share_state", [], []).code;
    api().openShareCode = openCode;
  });
})();
