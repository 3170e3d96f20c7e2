// The profile's files as the window keeps them: Save, Save As, Save First
// in the review of a profile opened, and the recent profiles, kept in storage
// with their texts. Names, suffixes and questions come from the model.
import { $, el } from "./dom.js";
import { download } from "./generate.js";
import { ask } from "./messages.js";

const RECENT_KEY = "padwright.recent";
const profileKey = (fileName) => "padwright.profile." + fileName;

export class Profile {
  constructor(session, files) {
    this.session = session;
    this.files = files;
    this.shown = () => {};  // the strip redraws the profile's name
    this.mayWrite = async () => true;  // Save asks first when another tab saved the profile
    this.storageFailed = () => {};     // a write to the storage failed
  }

  get bridge() { return this.session.bridge; }
  get texts() { return this.session.tables().texts; }

  // Before the last session's work is restored over work at risk: save it,
  // discard it, or keep it (false).
  async keepChangesFirst() {
    const d = this.bridge.document();
    if (!d.atRisk) return true;
    const t = this.texts;
    const answer = await ask(this.session.tables().unsavedCaption, d.question,
                             [["save", t.save], ["discard", t.discard], ["cancel", t.cancel]]);
    if (answer === "save") return this.save();
    return answer === "discard";
  }

  saveTo(fileName) {
    let text = null;
    this.session.act(() => {
      text = this.bridge.settingsText();
      download(text, fileName, "application/json");
      this.bridge.saved(fileName);
    });
    if (text === null) return false;
    this.remember(fileName, text);
    this.shown();
    document.dispatchEvent(new CustomEvent("padwright:saved", { detail: fileName }));
    return true;
  }

  async save() {
    const d = this.bridge.document();
    if (d.untitled) return this.saveAs();
    return (await this.mayWrite(d.fileName)) && this.saveTo(d.fileName);
  }

  // Asks the name, the profile's own offered; the model makes it a file name.
  async saveAs() {
    const d = this.bridge.document();
    const t = this.texts;
    const field = el("input", { type: "text", id: "saveAsName", value: d.profileName, spellcheck: "false",
                                "aria-label": "Profile name" });
    const dialog = el("dialog", { class: "question", "aria-labelledby": "saveAsCaption" },
      el("form", { method: "dialog" }, el("h2", { id: "saveAsCaption", text: t.saveProfileAs }),
         el("label", { class: "saveAsLabel" }, "Name: ", field),
         el("div", { class: "messageButtons" }, el("button", { value: "save", text: t.save }),
            el("button", { value: "cancel", formnovalidate: "", text: t.cancel }))));
    document.body.append(dialog);
    const answer = await new Promise((resolve) => {
      dialog.addEventListener("close", () => resolve(dialog.returnValue));
      dialog.showModal();
      field.select();
    });
    dialog.remove();
    if (answer !== "save") return false;
    const fileName = this.bridge.profileFileName(field.value);
    return fileName && (await this.mayWrite(fileName)) ? this.saveTo(fileName) : false;
  }

  // The file chosen is reviewed, and the review offers to save work at
  // risk: nothing is asked before.
  openChosen() { $("profileFile").click(); }

  // The list as kept, read by the model: storage may hold anything. None
  // when storage is off, the text is too large, or the model has stopped.
  recentNames() {
    try {
      return JSON.parse(this.bridge.recentList(localStorage.getItem(RECENT_KEY) || "[]"));
    } catch (e) {
      return [];
    }
  }

  remember(fileName, text) {
    try {
      const before = this.recentNames();
      const list = this.bridge.recent(JSON.stringify(before), fileName, 1);
      localStorage.setItem(RECENT_KEY, list);
      localStorage.setItem(profileKey(fileName), text);
      const kept = JSON.parse(list);
      for (const name of before) if (!kept.includes(name)) localStorage.removeItem(profileKey(name));
    } catch (e) {
      this.storageFailed(e);
    }
  }

  forget(fileName) {
    try {
      localStorage.setItem(RECENT_KEY, this.bridge.recent(JSON.stringify(this.recentNames()), fileName, 0));
      localStorage.removeItem(profileKey(fileName));
    } catch (e) { /* storage off */ }
  }

  // A profile opened whole joins the recent ones; the review before it
  // offers to save work at risk.
  wire() {
    this.files.saveFirst = () => this.save();
    document.addEventListener("padwright:opened", (ev) => this.remember(ev.detail, this.bridge.settingsText()));
  }

  async openRecent(fileName) {
    let text = null;
    try { text = localStorage.getItem(profileKey(fileName)); } catch (e) { /* storage off */ }
    if (text === null) return this.forget(fileName);
    await this.files.openText(text, fileName);
  }
}
