// Another setup reviewed before anything of it is taken, as the window's
// review: a pasted code, a link holding one, an opened profile or script.
// It shows what the setup changes, page by page in the model's words, a tick
// per page, Apply All, Apply Chosen Pages and Cancel, and Save First while
// the work is at risk; nothing else is asked. When nothing differs the
// model's rule holds: a file just opens, a code says it changes nothing.
import { el } from "./dom.js";
import { Fault, TooLarge } from "./bridge.js";
import { ask, showMessage } from "./messages.js";

// What the setup is: the model reads a file's kind from its content.
export const SHARE_CODE = 0;
export const FILE = 1;
// Apply All: the setup taken whole, as Paste and Open take it.
const WHOLE = -1;

export class Review {
  // `saveFirst()` saves the work and resolves to whether it did.
  constructor(session, saveFirst) {
    this.session = session;
    this.saveFirst = saveFirst;
  }

  get texts() { return this.session.tables().texts; }

  // Reads the setup, refuses it in the model's words or reviews it, and
  // takes what the player chose as one undo step. Resolves to what was
  // taken ("code", "profile", "script", "pages"), or null when nothing was.
  async offer(kind, content, name = "") {
    const read = this.call(() => this.session.bridge.reviewSetup(kind, content, name));
    if (!read) return null;
    if (!read.ok) {
      showMessage("warning", read.caption, read.text);
      return null;
    }
    // A script's lines not understood are shown first.
    if (read.question) {
      const t = this.texts;
      const answer = await ask(read.question.caption, read.question.text, [["yes", t.yes], ["cancel", t.cancel]]);
      if (answer !== "yes") return null;
    }
    if (read.nothingDone) {
      showMessage("info", read.nothingDone.caption, read.nothingDone.text);
      return null;
    }
    const pages = read.takeWhole ? WHOLE : await this.choose(read);
    if (pages === null) return null;
    let taken = null;
    this.session.act(() => { taken = this.session.bridge.takeSetup(kind, content, name, pages); });
    if (!taken) return null;
    if (!taken.ok) {
      showMessage("warning", taken.caption, taken.text);
      return null;
    }
    if (taken.notTaken) showMessage("info", taken.notTaken.caption, taken.notTaken.text);
    return taken.taken;
  }

  // A model call that may be refused for its size or stop the model.
  call(fn) {
    if (!this.session.ready) return null;
    try {
      return fn();
    } catch (e) {
      if (e instanceof TooLarge) {
        const m = this.session.tables().tooLong;
        showMessage("warning", m.caption, m.text);
        return null;
      }
      if (e instanceof Fault) return null;
      throw e;
    }
  }

  // The review box; resolves to WHOLE, a mask of the ticked pages
  // (1 << page), or null for Cancel.
  choose(read) {
    const t = read.texts;
    const ticks = [];
    const list = el("div", { class: "reviewPages", id: "reviewPages" });
    for (const p of read.pages) {
      const tick = el("input", { type: "checkbox", id: "reviewPage" + p.page, "aria-describedby": "reviewChanges" + p.page });
      tick.checked = true;
      ticks.push([p.page, tick]);
      const changes = el("ul", { class: "reviewChanges", id: "reviewChanges" + p.page });
      for (const change of p.changes) changes.append(el("li", { text: change }));
      list.append(el("label", { class: "reviewPage" }, tick, el("span", { text: p.title })), changes);
    }
    const risk = el("p", { class: "reviewRisk", id: "reviewRisk", text: t.risk });
    const save = el("button", { type: "button", id: "btnSaveFirst", text: t.saveFirst });
    risk.hidden = save.hidden = !t.risk;
    const chosen = el("button", { value: "chosen", id: "btnApplyChosen", text: t.applyChosen });
    const all = el("button", { value: "all", id: "btnApplyAll", text: t.applyAll });
    const cancel = el("button", { value: "cancel", id: "btnReviewCancel", text: t.cancel });
    const dialog = el("dialog", { class: "question review", id: "review", "aria-labelledby": "reviewCaption" },
      el("form", { method: "dialog" },
        el("h2", { id: "reviewCaption", text: t.caption }),
        el("div", { class: "reviewBody" },
          el("p", { class: "reviewIntro", id: "reviewIntro", text: t.intro }), list,
          el("p", { id: "reviewChoices", text: t.choices }), risk),
        el("div", { class: "messageButtons" }, save, el("span", { class: "spacer" }), chosen, all, cancel)));
    // Apply Chosen Pages wants a page ticked.
    const showTicks = () => { chosen.disabled = !ticks.some(([, tick]) => tick.checked); };
    list.addEventListener("change", showTicks);
    // Saved: nothing is at risk any more.
    save.addEventListener("click", async () => {
      if (await this.saveFirst()) risk.hidden = save.hidden = true;
    });
    document.body.append(dialog);
    return new Promise((resolve) => {
      dialog.addEventListener("close", () => {
        const answer = dialog.returnValue;
        const mask = ticks.reduce((m, [page, tick]) => (tick.checked ? m | (1 << page) : m), 0);
        dialog.remove();
        if (answer === "all") resolve(WHOLE);
        else if (answer === "chosen" && mask) resolve(mask);
        else resolve(null);
      });
      dialog.showModal();
      all.focus();
    });
  }
}
