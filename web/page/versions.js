// The versions view, as the window's: every version the model keeps, newest
// first, with its time, name, profile, why it was kept and what changed
// from the version before; one version or two chosen are compared setting
// by setting and as script lines; the chosen one is named, brought back
// (one undo step) or exported as a profile, a script or a share code. Every
// word comes from the model; the times are the browser's own.
import { $, el } from "./dom.js";
import { download } from "./generate.js";
import { showMessage } from "./messages.js";
import { closeMenus } from "./strip.js";

const profileKey = (fileName) => "padwright.profile." + fileName;  // Profile's stored texts
const timeFormat = new Intl.DateTimeFormat(undefined, {
  day: "numeric", month: "short", year: "numeric", hour: "2-digit", minute: "2-digit", second: "2-digit",
});
export const versionTime = (ms) => timeFormat.format(new Date(ms));

export class VersionsView {
  constructor(session, keeper) {
    this.session = session;
    this.keeper = keeper;
    this.dialog = null;
    this.chosen = [];      // ids, in the order chosen
    this.list = [];        // as the model gave it, newest first
    this.shownRevision = -1;
    this.tab = "settings";
    keeper.onVersions = () => this.refreshIfChanged();
  }

  get bridge() { return this.session.bridge; }
  get t() { return this.session.tables().versions; }

  // The strip's button.
  wire() {
    const b = el("button", { type: "button", id: "btnVersions", title: this.t.tooltip, text: this.t.button });
    b.addEventListener("click", () => this.open());
    document.querySelector(".profiles").append(b);
  }

  build() {
    const t = this.t;
    const button = (id, text, title, fn) => {
      const b = el("button", { type: "button", id, text });
      if (title) b.title = title;
      b.addEventListener("click", fn);
      return b;
    };
    const head = el("tr");
    for (const c of t.columns) head.append(el("th", { scope: "col", text: c }));
    this.body = el("tbody");
    this.table = el("table", { id: "versionList", class: "versionList", role: "grid", "aria-multiselectable": "true",
                               "aria-labelledby": "versionsTitle" }, el("thead", {}, head), this.body);
    this.heading = el("p", { id: "versionsHeading", class: "versionsHeading" });
    this.compared = el("p", { id: "versionsCompared", class: "versionsCompared", "aria-live": "polite" });
    this.settingsTab = el("button", { type: "button", role: "tab", id: "tabVersionSettings", "aria-controls": "versionSettings",
                                      text: t.settingsTab });
    this.linesTab = el("button", { type: "button", role: "tab", id: "tabVersionLines", "aria-controls": "versionLines",
                                   text: t.linesTab });
    this.settingsTab.addEventListener("click", () => this.showTab("settings"));
    this.linesTab.addEventListener("click", () => this.showTab("lines"));
    this.settingsPane = el("pre", { id: "versionSettings", class: "versionSettings", role: "tabpanel", tabindex: "0" });
    this.linesPane = el("div", { id: "versionLines", class: "versionLines", role: "tabpanel", tabindex: "0" });
    this.nameButton = button("btnNameVersion", t.name, t.nameTooltip, () => this.nameChosen());
    this.bringBackButton = button("btnBringBack", t.bringBack, t.bringBackTooltip, () => this.bringBackChosen());
    const exportMenu = el("div", { class: "popupMenu", id: "exportMenu", role: "menu" });
    exportMenu.hidden = true;
    for (const [id, text, fn] of [["actExportProfile", t.exportProfile, () => this.exportProfile()],
                                  ["actExportScript", t.exportScript, () => this.exportScript()],
                                  ["actExportShareCode", t.exportShareCode, () => this.exportShareCode()]]) {
      const item = el("button", { type: "button", role: "menuitem", id, text });
      item.addEventListener("click", () => { closeMenus(); fn(); });
      exportMenu.append(item);
    }
    this.exportButton = button("btnExportVersion", t.export, "", () => {
      const open = exportMenu.hidden;
      closeMenus();
      exportMenu.hidden = !open;
      this.exportButton.setAttribute("aria-expanded", String(open));
      if (open) exportMenu.querySelector("button").focus();
    });
    this.exportButton.setAttribute("aria-haspopup", "menu");
    this.exportButton.setAttribute("aria-expanded", "false");
    this.dialog = el("dialog", { id: "versionsView", class: "versionsView", "aria-labelledby": "versionsTitle" },
      el("h2", { id: "versionsTitle", text: t.title }),
      this.heading,
      el("div", { class: "versionListBox" }, this.table),
      this.compared,
      el("div", { class: "versionTabs", role: "tablist" }, this.settingsTab, this.linesTab),
      this.settingsPane, this.linesPane,
      el("div", { class: "messageButtons versionButtons" },
         this.nameButton, button("btnKeepVersion", t.keep, t.keepTooltip, () => this.keepNow()), this.bringBackButton,
         el("span", { class: "menuHolder" }, this.exportButton, exportMenu), el("span", { class: "spacer" }),
         button("btnCloseVersions", t.close, "", () => this.dialog.close())));
    this.body.addEventListener("click", (ev) => {
      const row = ev.target.closest("tr[data-id]");
      if (row) this.pick(row.dataset.id, ev.ctrlKey || ev.metaKey || ev.shiftKey);
    });
    this.body.addEventListener("dblclick", (ev) => {
      const row = ev.target.closest("tr[data-id]");
      if (row) this.bringBackChosen();
    });
    this.body.addEventListener("keydown", (ev) => this.rowKey(ev));
    this.showTab("settings");
    document.body.append(this.dialog);
  }

  open() {
    if (!this.session.ready) return;
    if (!this.dialog) this.build();
    this.chosen = [];
    this.refresh();
    if (!this.dialog.open) this.dialog.showModal();
    const first = this.body.querySelector("tr[data-id]");
    (first || this.dialog.querySelector("#btnKeepVersion")).focus();
  }

  refreshIfChanged() {
    if (!this.dialog || !this.dialog.open || !this.session.ready) return;
    if (this.bridge.versionsRevision() !== this.shownRevision) this.refresh();
  }

  // The list from the model, the versions chosen kept (the newest when none).
  refresh() {
    const v = this.bridge.versions();
    this.list = v.list;
    this.shownRevision = v.revision;
    this.heading.textContent = v.heading;
    const known = new Set(v.list.map((x) => x.id));
    this.chosen = this.chosen.filter((id) => known.has(id));
    if (!this.chosen.length && v.list.length) this.chosen = [v.list[0].id];
    this.body.replaceChildren(...v.list.map((x) => {
      const row = el("tr", { "data-id": x.id, tabindex: "-1" },
        el("td", { text: versionTime(x.time) }), el("td", { class: x.name ? "named" : "", text: x.name }),
        el("td", { title: x.profile, text: x.profileName }), el("td", { text: x.cause }),
        el("td", { title: x.changes.join("\n"), text: x.shownChanges }));
      return row;
    }));
    this.showChosen();
  }

  pick(id, adding) {
    if (adding) this.chosen = this.chosen.includes(id) ? this.chosen.filter((c) => c !== id) : [...this.chosen, id];
    else this.chosen = [id];
    this.showChosen();
  }

  rowKey(ev) {
    const rows = [...this.body.querySelectorAll("tr[data-id]")];
    const at = rows.indexOf(ev.target.closest("tr[data-id]"));
    if (at < 0) return;
    const go = { ArrowDown: at + 1, ArrowUp: at - 1, Home: 0, End: rows.length - 1 }[ev.key];
    if (go !== undefined) {
      ev.preventDefault();
      const row = rows[Math.max(0, Math.min(rows.length - 1, go))];
      if (!ev.shiftKey) this.pick(row.dataset.id, false);
      row.focus();
    } else if (ev.key === " ") {
      ev.preventDefault();
      this.pick(rows[at].dataset.id, ev.ctrlKey || ev.metaKey || ev.shiftKey);
    } else if (ev.key === "Enter") {
      ev.preventDefault();
      this.bringBackChosen();
    }
  }

  showTab(which) {
    this.tab = which;
    this.settingsTab.setAttribute("aria-selected", String(which === "settings"));
    this.linesTab.setAttribute("aria-selected", String(which === "lines"));
    this.settingsPane.hidden = which !== "settings";
    this.linesPane.hidden = which !== "lines";
  }

  // How a version is named above a comparison: its name, or why it was kept.
  called(v) {
    const when = versionTime(v.time);
    return v.name ? `\u201c${v.name}\u201d (${when})` : `${v.cause} (${when})`;
  }

  // One version: against the one before it; two: against each other.
  showChosen() {
    const t = this.t;
    let focusRow = null;
    for (const row of this.body.querySelectorAll("tr[data-id]")) {
      const on = this.chosen.includes(row.dataset.id);
      row.setAttribute("aria-selected", String(on));
      row.tabIndex = -1;
      if (on && !focusRow) focusRow = row;
    }
    const first = focusRow || this.body.querySelector("tr[data-id]");
    if (first) first.tabIndex = 0;
    const one = this.chosen.length === 1;
    this.nameButton.disabled = this.bringBackButton.disabled = this.exportButton.disabled = !one;
    this.settingsPane.textContent = "";
    this.linesPane.textContent = "";
    if (!this.chosen.length || this.chosen.length > 2) {
      this.compared.textContent = this.chosen.length ? t.chooseOneOrTwo : t.chooseOne;
      return;
    }
    const c = this.bridge.compareVersions(this.chosen[0], this.chosen[1] || "");
    if (!c.found) return;
    if (c.oldest) {
      this.compared.textContent = `${this.called(c.version)}: ${t.oldest}`;
      this.settingsPane.textContent = c.settings.join("\n");
      this.linesPane.append(el("pre", { class: "versionScript", text: c.refusal || c.script }));
      return;
    }
    this.compared.textContent = `${this.called(c.older)}  \u2192  ${this.called(c.newer)}` + (c.summary ? `: ${c.summary}` : "");
    this.settingsPane.textContent = c.settings.join("\n");
    if (c.refusal) return this.linesPane.append(el("pre", { class: "versionScript", text: c.refusal }));
    if (!c.lines.length) return this.linesPane.append(el("pre", { class: "versionScript", text: c.summary + "." }));
    const marks = { same: " ", removed: "-", added: "+", skipped: "" };
    this.linesPane.append(...c.lines.map(([kind, line, text]) => el("div", { class: "diffLine " + kind },
      el("span", { class: "mark", text: marks[kind] }), el("span", { class: "number", text: kind === "skipped" ? "" : String(line) }),
      el("span", { class: "text", text }))));
  }

  single() {
    return this.chosen.length === 1 ? this.list.find((v) => v.id === this.chosen[0]) || null : null;
  }

  // A name asked in a small dialog of the page's look; null when cancelled.
  askName(caption, current) {
    const t = this.t, texts = this.session.tables().texts;
    const field = el("input", { type: "text", id: "versionName", value: current, maxlength: String(t.nameLimit),
                                spellcheck: "false" });
    const dialog = el("dialog", { class: "question", "aria-labelledby": "versionNameCaption" },
      el("form", { method: "dialog" }, el("h2", { id: "versionNameCaption", text: caption }),
         el("label", { class: "saveAsLabel" }, t.namePrompt + " ", field),
         el("div", { class: "messageButtons" }, el("button", { value: "ok", text: "OK" }),
            el("button", { value: "cancel", formnovalidate: "", text: texts.cancel }))));
    document.body.append(dialog);
    return new Promise((resolve) => {
      dialog.addEventListener("close", () => {
        resolve(dialog.returnValue === "ok" ? field.value : null);
        dialog.remove();
      });
      dialog.showModal();
      field.select();
    });
  }

  async nameChosen() {
    const v = this.single();
    if (!v) return;
    const typed = await this.askName(this.t.nameCaption, v.name);
    if (typed === null) return;
    this.bridge.nameVersion(v.id, typed);
    this.keeper.afterAction();
    this.refresh();
  }

  async keepNow() {
    const typed = await this.askName(this.t.keepCaption, "");
    if (typed === null) return;
    const id = this.bridge.keepVersion(typed);
    this.keeper.afterAction();
    this.chosen = [id];
    this.refresh();
  }

  // The chosen version is the work again, with its profile: unsaved changes
  // are counted against the profile's text as the page keeps it.
  bringBackChosen() {
    const v = this.single();
    if (!v) return;
    let onDisk = null;
    try { if (v.profile) onDisk = localStorage.getItem(profileKey(v.profile)); } catch (e) { /* storage off */ }
    this.session.act(() => this.bridge.bringBack(v.id, onDisk === null ? "" : onDisk, onDisk === null ? 0 : 1));
    this.refresh();
  }

  exported() {
    const v = this.single();
    return v ? this.bridge.versionExport(v.id) : { found: false };
  }

  exportProfile() {
    const e = this.exported();
    if (e.found) download(e.profile, e.fileName, "application/json");
  }

  exportScript() {
    const e = this.exported();
    if (!e.found) return;
    if (e.refusal.text) return showMessage("warning", e.refusal.caption, e.refusal.text);
    download(e.script, e.scriptFileName, "text/plain");
  }

  async exportShareCode() {
    const e = this.exported();
    if (!e.found) return;
    try {
      await navigator.clipboard.writeText(e.shareCode);
    } catch (err) {
      window.prompt(this.session.tables().texts.copyShareCode, e.shareCode);
    }
  }
}
