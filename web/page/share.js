// Share codes on the page: Copy Share Code and Paste Share Code beside the
// settings buttons, and links whose fragment holds a code ("#code=..."). A
// code copied says its length; a code pasted or linked is reviewed before
// anything of it is taken (review.js), and a link leaves the address once
// dealt with, so that a reload does not open the code again. The model
// reads and checks the code; this only carries it between the clipboard,
// the address and the model.
import { $, el } from "./dom.js";
import { SHARE_CODE } from "./review.js";

// `review`: the review of another setup (review.js).
export function bindShareCodes(session, review) {
  const bridge = () => session.bridge;
  const t = session.tables().texts;

  // Opens a code (or a link holding one) after its review; resolves to
  // whether anything was taken.
  async function openCode(code) {
    return (await review.offer(SHARE_CODE, String(code))) !== null;
  }

  // The code's length beside the buttons for a few seconds, as the window's
  // notice says it.
  const notice = el("span", { id: "shareNotice", class: "shareNotice", role: "status" });
  let noticeTimer = 0;
  function showNotice(text) {
    notice.textContent = text;
    clearTimeout(noticeTimer);
    noticeTimer = setTimeout(() => { notice.textContent = ""; }, 4000);
  }

  async function copyCode() {
    const share = bridge().shareState();
    try {
      await navigator.clipboard.writeText(share.code);
      showNotice(share.copied);
    } catch (e) {
      // No clipboard: the code is shown, with its length, to be copied by hand.
      window.prompt(share.toCopy, share.code);
    }
  }

  async function pasteCode() {
    let text = null;
    try {
      text = await navigator.clipboard.readText();
    } catch (e) {
      text = window.prompt(t.shareCodeToPaste, "");
    }
    if (text) return openCode(text);
    return false;
  }

  function openFromAddress() {
    const at = location.hash.indexOf("#code=");
    if (at < 0) return;
    const code = location.hash.slice(at + 6);
    history.replaceState(history.state, "", location.pathname + location.search);
    openCode(code);
  }

  const bar = document.querySelector(".profiles");
  for (const [id, label, run] of [["copyShareCode", t.copyShareCode, copyCode], ["pasteShareCode", t.pasteShareCode, pasteCode]]) {
    const b = el("button", { type: "button", id, text: label });
    b.addEventListener("click", run);
    bar.append(id === "copyShareCode" ? el("span", { class: "shareHolder" }, b, notice) : b);
  }
  // Open also takes a script Padwright wrote.
  $("profileFile").accept = ".json,.gpc,application/json,text/plain";
  openFromAddress();
  window.addEventListener("hashchange", openFromAddress);
  return { copyCode, pasteCode, openCode, code: () => bridge().shareState().code };
}
