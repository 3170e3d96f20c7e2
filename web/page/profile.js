// The profile's files as the window keeps them: Save, Save As, opening over
// work not saved (asked first), and the recent profiles, kept in storage
// with their texts. Names, suffixes and questions come from the model.
import { $, el } from "./dom.js";
import { ask } from "./messages.js";
import { download } from "./generate.js";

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

  // Work a new profile would replace is offered for saving first; false
  // when the player keeps it.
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

  async openChosen() {
    if (await this.keepChangesFirst()) $("profileFile").click();
  }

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

  // Opening another profile, by the button or a dropped file, offers the
  // work for saving first; a profile opened joins the recent ones.
  wire() {
    document.addEventListener("click", (ev) => {
      if (ev.target.closest && ev.target.closest("#openProfile") && this.bridge.document().atRisk) {
        ev.stopPropagation();
        ev.preventDefault();
        this.openChosen();
      }
    }, true);
    window.addEventListener("drop", (ev) => {
      const file = ev.dataTransfer && ev.dataTransfer.files[0];
      if (!file || !this.bridge.document().atRisk) return;
      ev.stopPropagation();
      ev.preventDefault();
      this.keepChangesFirst().then((go) => { if (go) this.files.openFile(file); });
    }, true);
    document.addEventListener("padwright:opened", (ev) => this.remember(ev.detail, this.bridge.settingsText()));
  }

  async openRecent(fileName) {
    let text = null;
    try { text = localStorage.getItem(profileKey(fileName)); } catch (e) { /* storage off */ }
    if (text === null) return this.forget(fileName);
    if (!(await this.keepChangesFirst())) return;
    if (this.files.openSettings(text, fileName)) this.remember(fileName, this.bridge.settingsText());
  }
}
