// The desktop window's habits on the page: undo and redo, the two resets,
// finding a setting, the profile's name and its files (Save, Save As, Save
// Script As, Recent), the preview, the window's keys, and number steppers
// that repeat while held and take the page keys and the wheel. Every rule and
// text comes from the document core through the binding; this file only
// shows it and passes the player's actions on.
"use strict";
(function () {
  const RECENT_KEY = "padwright.recent";
  const profileKey = (fileName) => "padwright.profile." + fileName;
  // Held step buttons: the first repeat after this long, then faster.
  const REPEAT_DELAY_MS = 500;
  const REPEAT_FIRST_MS = 150;
  const REPEAT_FASTEST_MS = 30;
  const HIGHLIGHT_MS = 1600;
  const MARK_CLASSES = ["", "changed", "removedAbove"];

  let app = null;
  let tables = null;

  const el = (tag, attrs, ...children) => {
    const e = document.createElement(tag);
    for (const [k, v] of Object.entries(attrs || {})) {
      if (k === "class") e.className = v;
      else if (k === "text") e.textContent = v;
      else e.setAttribute(k, v);
    }
    for (const c of children) if (c) e.append(c);
    return e;
  };
  // Calls go through the page's: texts by the heap, a restart after a fault.
  const call = (name, args = []) => app.call(name, args);
  const json = (name, args) => JSON.parse(call(name, args));
  const doc = () => json("document");
  // Any edit goes through the page's act(): redraw and the kept state.
  const act = (name, args = []) => app.act(() => app.call(name, args, false));

  // ---- Questions ----------------------------------------------------------------
  // A modal question with the given buttons; resolves to the chosen one's
  // value ("" when closed with Escape).
  function ask(caption, text, buttons) {
    const dialog = el("dialog", { class: "question", "aria-labelledby": "questionCaption" });
    const form = el("form", { method: "dialog" },
      el("h2", { id: "questionCaption", text: caption }),
      el("div", { class: "messageBody" }, el("span", { class: "icon warning", "aria-hidden": "true" }),
         el("pre", { id: "questionText", text })));
    const row = el("div", { class: "messageButtons" });
    for (const [value, label] of buttons) row.append(el("button", { value, text: label }));
    form.append(row);
    dialog.append(form);
    document.body.append(dialog);
    return new Promise((resolve) => {
      dialog.addEventListener("close", () => {
        resolve(dialog.returnValue);
        dialog.remove();
      });
      dialog.showModal();
      row.firstChild.focus();
    });
  }

  // Work a new profile would replace is offered for saving first; false
  // when the player keeps it.
  async function keepChangesFirst() {
    const d = doc();
    if (!d.atRisk) return true;
    const answer = await ask(tables.unsavedCaption, d.question,
                             [["save", "Save"], ["discard", "Discard"], ["cancel", "Cancel"]]);
    if (answer === "save") return save();
    return answer === "discard";
  }

  // ---- Files ---------------------------------------------------------------------
  function saveTo(fileName) {
    let text = null;
    app.act(() => {
      text = call("settings_text");
      app.download(text, fileName, "application/json");
      app.call("saved", [fileName], false);
    });
    if (text === null) return false;
    remember(fileName, text);
    showDocument();
    return true;
  }

  async function save() {
    const d = doc();
    return d.untitled ? saveAs() : saveTo(d.fileName);
  }

  // Asks the name, the profile's own offered; the model makes it a file name
  // (".json" on a name without it, "Aim v2.1" included).
  async function saveAs() {
    const d = doc();
    const field = el("input", { type: "text", id: "saveAsName", value: d.profileName, spellcheck: "false",
                                "aria-label": "Profile name" });
    const dialog = el("dialog", { class: "question", "aria-labelledby": "saveAsCaption" },
      el("form", { method: "dialog" }, el("h2", { id: "saveAsCaption", text: "Save Profile As" }),
         el("label", { class: "saveAsLabel" }, "Name: ", field),
         el("div", { class: "messageButtons" }, el("button", { value: "save", text: "Save" }),
            el("button", { value: "cancel", formnovalidate: "", text: "Cancel" }))));
    document.body.append(dialog);
    const answer = await new Promise((resolve) => {
      dialog.addEventListener("close", () => resolve(dialog.returnValue));
      dialog.showModal();
      field.select();
    });
    dialog.remove();
    if (answer !== "save") return false;
    const fileName = call("profile_file_name", [field.value]);
    return fileName ? saveTo(fileName) : false;
  }

  function saveScriptAs() {
    const { text, ok } = app.script();
    if (text === null) return;
    if (!ok) {
      app.showMessage("warning", tables.refusalCaption, text);
      return;
    }
    app.saveScript(text);
  }

  async function openChosen() {
    if (await keepChangesFirst()) document.getElementById("profileFile").click();
  }

  // ---- Recent profiles: their names, newest first, with their texts --------------
  // The list as kept, read by the model: storage may hold anything. None
  // when storage is off, the text is too large, or the model has stopped
  // (which it has said).
  function recentNames() {
    try {
      return JSON.parse(call("recent_list", [localStorage.getItem(RECENT_KEY) || "[]"]));
    } catch (e) {
      return [];
    }
  }

  function remember(fileName, text) {
    try {
      const before = recentNames();
      const list = call("recent", [JSON.stringify(before), fileName, 1]);
      localStorage.setItem(RECENT_KEY, list);
      localStorage.setItem(profileKey(fileName), text);
      const kept = JSON.parse(list);
      for (const name of before) if (!kept.includes(name)) localStorage.removeItem(profileKey(name));
    } catch (e) { /* storage off */ }
  }

  function forget(fileName) {
    try {
      localStorage.setItem(RECENT_KEY, call("recent", [JSON.stringify(recentNames()), fileName, 0]));
      localStorage.removeItem(profileKey(fileName));
    } catch (e) { /* storage off */ }
  }

  async function openRecent(fileName) {
    let text = null;
    try { text = localStorage.getItem(profileKey(fileName)); } catch (e) { /* storage off */ }
    if (text === null) {
      forget(fileName);
      return;
    }
    if (!(await keepChangesFirst())) return;
    if (app.openSettingsText(text, fileName)) remember(fileName, call("settings_text"));
  }

  function fillRecentMenu(menu) {
    menu.textContent = "";
    const names = recentNames();
    const item = (text, fn, disabled) => {
      const b = el("button", { type: "button", role: "menuitem", text });
      b.disabled = !!disabled;
      b.addEventListener("click", () => { closeMenus(); fn(); });
      menu.append(b);
    };
    if (!names.length) item("No Recent Profiles", () => {}, true);
    for (const name of names) item(name, () => openRecent(name));
    menu.append(el("hr"));
    item("Clear Recent List", () => { for (const name of names) forget(name); }, !names.length);
  }

  // ---- Menus under a button --------------------------------------------------------
  function closeMenus() {
    for (const m of document.querySelectorAll(".popupMenu")) m.hidden = true;
    for (const b of document.querySelectorAll("[aria-haspopup=menu]")) b.setAttribute("aria-expanded", "false");
  }

  function menuButton(id, text, menuId, fill) {
    const button = el("button", { type: "button", id, "aria-haspopup": "menu", "aria-expanded": "false",
                                  "aria-controls": menuId, text });
    const menu = el("div", { class: "popupMenu", id: menuId, role: "menu" });
    menu.hidden = true;
    button.addEventListener("click", () => {
      const open = menu.hidden;
      closeMenus();
      if (!open) return;
      fill(menu);
      menu.hidden = false;
      button.setAttribute("aria-expanded", "true");
      const first = menu.querySelector("button:not(:disabled)");
      if (first) first.focus();
    });
    return el("span", { class: "menuHolder" }, button, menu);
  }

  // ---- Pages and find -----------------------------------------------------------------
  const navButtons = () => [...document.querySelectorAll("#navigation button")];
  const currentPage = () => Math.max(0, navButtons().findIndex((b) => b.getAttribute("aria-current") === "page"));
  const showPage = (i) => { const b = navButtons()[i]; if (b) b.click(); };
  const stepPage = (d) => {
    const n = navButtons().length;
    if (n) showPage((currentPage() + d + n) % n);
  };

  async function showControl(name, page) {
    showPage(page);
    let control = document.getElementById(name);
    // A page built when first shown may take a frame.
    for (let i = 0; !control && i < 10; i++) {
      await new Promise(requestAnimationFrame);
      control = document.getElementById(name);
    }
    if (!control) return;
    const target = control.closest(".stepper") || control;
    control.focus();
    target.scrollIntoView({ block: "center" });
    target.classList.add("found");
    setTimeout(() => target.classList.remove("found"), HIGHLIGHT_MS);
  }

  function findBar() {
    const field = el("input", { type: "search", id: "findSetting", placeholder: "Find (Ctrl+F)",
                                autocomplete: "off", spellcheck: "false", "aria-label": "Find a setting",
                                role: "combobox", "aria-expanded": "false", "aria-controls": "findResults" });
    const list = el("ul", { id: "findResults", class: "findResults", role: "listbox" });
    list.hidden = true;
    let found = [];
    let at = -1;
    const mark = () => [...list.children].forEach((li, i) => li.setAttribute("aria-selected", String(i === at)));
    const close = () => { list.hidden = true; field.setAttribute("aria-expanded", "false"); };
    const choose = (i) => {
      if (!found[i]) return;
      close();
      field.value = "";
      showControl(found[i].name, found[i].page);
    };
    field.addEventListener("input", () => {
      list.textContent = "";
      at = -1;
      if (!field.value.trim()) return close();
      const r = json("find", [field.value]);
      found = r.found;
      found.forEach((f, i) => {
        const li = el("li", { role: "option", id: "findResult" + i, text: f.text });
        li.addEventListener("mousedown", (ev) => { ev.preventDefault(); choose(i); });
        list.append(li);
      });
      if (!found.length) list.append(el("li", { class: "none", text: r.none }));
      list.hidden = false;
      field.setAttribute("aria-expanded", "true");
    });
    field.addEventListener("keydown", (ev) => {
      if (ev.key === "ArrowDown" || ev.key === "ArrowUp") {
        ev.preventDefault();
        if (!found.length) return;
        at = (at + (ev.key === "ArrowDown" ? 1 : found.length - 1) + (at < 0 && ev.key === "ArrowUp" ? 1 : 0)) % found.length;
        mark();
      } else if (ev.key === "Enter") {
        ev.preventDefault();
        choose(Math.max(at, 0));
      } else if (ev.key === "Escape") {
        close();
      }
    });
    field.addEventListener("blur", close);
    return el("span", { class: "findHolder" }, field, list);
  }

  // ---- The strip: undo, redo, reset, find, preview; the profile and its files --------
  let undoButton, redoButton, profileName;

  function buildStrip() {
    const strip = document.querySelector(".profiles");
    undoButton = el("button", { type: "button", id: "btnUndo", "aria-label": "Undo", text: "\u21b6" });
    redoButton = el("button", { type: "button", id: "btnRedo", "aria-label": "Redo", text: "\u21b7" });
    undoButton.addEventListener("click", undo);
    redoButton.addEventListener("click", redo);
    const reset = menuButton("btnReset", "Reset \u25be", "resetMenu", (menu) => {
      menu.textContent = "";
      for (const [id, text, fn] of [["actResetPage", "Reset page to defaults", resetPage],
                                    ["actResetAll", "Reset everything to defaults", resetAll]]) {
        const b = el("button", { type: "button", role: "menuitem", id, text });
        b.addEventListener("click", () => { closeMenus(); fn(); });
        menu.append(b);
      }
    });
    reset.firstChild.title = "Reset this page or everything to the defaults";
    const preview = el("button", { type: "button", id: "btnPreview", title: "Shows the script Generate would deliver, and checks it (F5)",
                                   text: "Preview" });
    preview.addEventListener("click", openPreview);
    const editing = el("div", { class: "editing" }, reset, undoButton, redoButton, findBar(), preview);

    profileName = el("span", { id: "profileName", class: "profileName", role: "status" });
    const recent = menuButton("btnRecent", "Recent \u25be", "recentMenu", fillRecentMenu);
    const saveAsButton = el("button", { type: "button", id: "btnSaveAs", title: "Save the profile under a new name (Ctrl+Shift+S)",
                                        text: "Save As\u2026" });
    saveAsButton.addEventListener("click", saveAs);
    const scriptButton = el("button", { type: "button", id: "btnSaveScript", title: "Write the script to a .gpc file (Ctrl+Alt+S)",
                                        text: "Save Script As\u2026" });
    scriptButton.addEventListener("click", saveScriptAs);
    strip.prepend(editing, profileName, recent);
    strip.append(saveAsButton, scriptButton);
    const open = document.getElementById("openProfile");
    const saveButton = document.getElementById("saveProfile");
    if (open) open.title = "Open a profile (Ctrl+O)";
    if (saveButton) {
      saveButton.title = "Save the profile (Ctrl+S)";
      saveButton.addEventListener("click", save);
    }
  }

  function showDocument() {
    const d = doc();
    undoButton.disabled = !d.canUndo;
    undoButton.title = d.undoText + " (Ctrl+Z)";
    redoButton.disabled = !d.canRedo;
    redoButton.title = d.redoText + " (Ctrl+Y)";
    profileName.textContent = d.unsaved ? "\u25cf " + d.profileName : d.profileName;
    profileName.classList.toggle("unsaved", d.unsaved);
    profileName.title = d.fileName ? d.fileName + (d.unsaved ? "\nUnsaved changes" : "") : "";
  }

  function undo() { if (doc().canUndo) act("undo"); }
  function redo() { if (doc().canRedo) act("redo"); }
  function resetPage() { act("reset_page", [currentPage()]); }
  async function resetAll() {
    const answer = await ask(tables.resetAll.caption, tables.resetAll.text, [["yes", "Yes"], ["cancel", "Cancel"]]);
    if (answer === "yes") act("reset_all");
  }

  // ---- The preview ----------------------------------------------------------------------
  const preview = { panel: null, view: null, lines: [], text: [], current: -1, changes: [], problems: [],
                    match: null };

  function buildPreview() {
    const p = preview;
    const find = el("input", { type: "search", id: "previewFind", placeholder: "Ctrl+F", spellcheck: "false",
                               "aria-label": "Find in the script" });
    const previous = el("button", { type: "button", id: "findPrevious", text: "Previous" });
    const next = el("button", { type: "button", id: "findNext", text: "Next" });
    const count = el("span", { id: "findCount", class: "findCount", "aria-live": "polite" });
    const changeText = el("span", { id: "changeCount", class: "changeCount" });
    const prevChange = el("button", { type: "button", id: "previousChange", text: "Previous Change" });
    const nextChange = el("button", { type: "button", id: "nextChange", text: "Next Change" });
    const close = el("button", { type: "button", id: "previewClose", class: "dismiss", "aria-label": "Close the preview",
                                 text: "\u00d7" });
    p.view = el("div", { id: "scriptView", class: "scriptView", tabindex: "0", role: "document",
                         "aria-label": "Script" });
    p.refusal = el("p", { id: "refusal", class: "refusal" });
    p.problemList = el("ul", { id: "problems", class: "problems" });
    p.status = el("div", { id: "previewStatus", class: "previewStatus" });
    p.panel = el("aside", { id: "preview", class: "preview", "aria-label": "Script Preview" },
      el("div", { class: "previewBar" }, el("h2", { text: "Script Preview" }), el("label", { for: "previewFind", text: "Find:" }),
         find, previous, next, count, el("span", { class: "spacer" }), changeText, prevChange, nextChange, close),
      p.view, p.refusal, p.problemList, p.status);
    p.panel.hidden = true;
    Object.assign(p, { find, count, changeText, prevChange, nextChange });
    document.body.append(p.panel);

    find.addEventListener("input", () => { p.match = null; updateFind(); });
    find.addEventListener("keydown", (ev) => {
      if (ev.key === "Enter") { ev.preventDefault(); findStep(ev.shiftKey); }
    });
    previous.addEventListener("click", () => findStep(true));
    next.addEventListener("click", () => findStep(false));
    prevChange.addEventListener("click", () => changeStep(true));
    nextChange.addEventListener("click", () => changeStep(false));
    close.addEventListener("click", closePreview);
    p.panel.addEventListener("keydown", (ev) => {
      if (ev.key === "Escape") { ev.preventDefault(); closePreview(); }
      else if (ev.key === "F3") { ev.preventDefault(); findStep(ev.shiftKey); }
      else if ((ev.ctrlKey || ev.metaKey) && ev.key.toLowerCase() === "f") {
        ev.preventDefault();
        ev.stopPropagation();
        find.focus();
        find.select();
      }
    });
    p.problemList.addEventListener("click", (ev) => {
      const li = ev.target.closest("li");
      if (li) goToLine(Number(li.dataset.line) - 1, Number(li.dataset.column) - 1);
    });
    p.view.addEventListener("click", (ev) => {
      const line = ev.target.closest(".line");
      if (line) setCurrent([...p.view.children].indexOf(line));
    });
  }

  function openPreview() {
    preview.panel.hidden = false;
    document.body.classList.add("previewOpen");
    refreshPreview();
    preview.view.focus();
  }

  function closePreview() {
    preview.panel.hidden = true;
    document.body.classList.remove("previewOpen");
    if (window.CSS && CSS.highlights) CSS.highlights.delete("padwright-find");
  }

  // Only the lines whose words changed are made again.
  function refreshPreview() {
    const p = preview;
    if (p.panel.hidden) return;
    const r = json("preview", []);
    p.view.hidden = !r.ok;
    p.refusal.hidden = r.ok;
    p.problemList.textContent = "";
    if (!r.ok) {
      p.refusal.textContent = r.refusal;
      p.status.textContent = "No script";
      p.changeText.textContent = "";
      p.prevChange.disabled = p.nextChange.disabled = true;
      p.view.textContent = "";
      p.lines = [];
      p.text = [];
      p.problemList.hidden = true;
      updateFind();
      return;
    }
    const problemLines = new Set(r.problems.map((x) => x.line - 1));
    const keep = p.lines;
    p.lines = r.lines.map((runs) => JSON.stringify(runs));
    p.text = r.lines.map((runs) => runs.map((x) => x[0]).join(""));
    const nodes = p.view.children;
    r.lines.forEach((runs, i) => {
      let line = nodes[i];
      if (!line || keep[i] !== p.lines[i]) {
        const fresh = el("div", { class: "line" }, el("span", { class: "number", "aria-hidden": "true", text: String(i + 1) }));
        const text = el("span", { class: "text" });
        for (const [t, colour] of runs) text.append(colour ? el("span", { class: "c" + colour, text: t }) : t);
        if (!runs.length) text.append("\u200b");
        fresh.append(text);
        if (line) line.replaceWith(fresh);
        else p.view.append(fresh);
        line = fresh;
      }
      line.classList.remove("changed", "removedAbove");
      if (r.marks[i]) line.classList.add(MARK_CLASSES[r.marks[i]]);
      line.classList.toggle("problem", problemLines.has(i));
      line.classList.toggle("current", i === p.current);
    });
    while (nodes.length > r.lines.length) p.view.lastChild.remove();
    p.problems = r.problems;
    for (const x of r.problems)
      p.problemList.append(el("li", { "data-line": x.line, "data-column": x.column, tabindex: "0", text: x.text }));
    p.problemList.hidden = !r.problems.length;
    p.status.textContent = r.status;
    p.changes = r.changes;
    p.changeText.textContent = r.changeText;
    p.prevChange.disabled = p.nextChange.disabled = !r.changes.length;
    updateFind();
  }

  function setCurrent(line) {
    const p = preview;
    const nodes = p.view.children;
    if (nodes[p.current]) nodes[p.current].classList.remove("current");
    p.current = line;
    if (nodes[line]) nodes[line].classList.add("current");
  }

  function goToLine(line, column = 0) {
    const node = preview.view.children[line];
    if (!node) return;
    setCurrent(line);
    preview.match = { line, column, length: 0 };
    showLine(node);
  }

  // Scrolls the script alone so that the line stands near the top third.
  function showLine(node) {
    const view = preview.view;
    view.scrollTop = Math.max(0, node.offsetTop - view.clientHeight / 3);
  }

  function changeStep(backwards) {
    const c = preview.changes;
    if (!c.length) return;
    const at = preview.current;
    const next = backwards ? [...c].reverse().find((s) => s < at) : c.find((s) => s > at);
    goToLine(next !== undefined ? next : backwards ? c[c.length - 1] : c[0]);
  }

  // Matches in any case, lines joined by line breaks, as the window counts them.
  function matches() {
    const needle = preview.find.value.toLowerCase();
    const out = [];
    if (!needle) return out;
    preview.text.forEach((t, line) => {
      const hay = t.toLowerCase();
      for (let at = hay.indexOf(needle); at >= 0; at = hay.indexOf(needle, at + needle.length))
        out.push({ line, column: at, length: needle.length });
    });
    return out;
  }

  function findStep(backwards) {
    const all = matches();
    if (!all.length) return updateFind();
    const m = preview.match;
    const after = (x) => m && (x.line > m.line || (x.line === m.line && x.column > m.column));
    const before = (x) => m && (x.line < m.line || (x.line === m.line && x.column < m.column));
    let next = backwards ? [...all].reverse().find(before) : all.find(m ? after : () => true);
    if (!next) next = backwards ? all[all.length - 1] : all[0];
    preview.match = next;
    setCurrent(next.line);
    showLine(preview.view.children[next.line]);
    updateFind();
  }

  function updateFind() {
    const p = preview;
    const all = p.find.value && p.text.length ? matches() : [];
    const m = p.match;
    const index = m && m.length ? all.findIndex((x) => x.line === m.line && x.column === m.column) : -1;
    if (!p.find.value || !p.text.length) p.count.textContent = "";
    else if (!all.length) p.count.textContent = "no matches";
    else if (index >= 0) p.count.textContent = `${index + 1} of ${all.length}`;
    else p.count.textContent = all.length === 1 ? "1 match" : `${all.length} matches`;
    if (!(window.CSS && CSS.highlights)) return;
    if (index < 0) return CSS.highlights.delete("padwright-find");
    CSS.highlights.set("padwright-find", new Highlight(rangeIn(p.view.children[m.line].lastChild, m.column, m.length)));
  }

  // A range over characters [from, from + length) of an element's text.
  function rangeIn(node, from, length) {
    const range = document.createRange();
    const walker = document.createTreeWalker(node, NodeFilter.SHOW_TEXT);
    let seen = 0;
    let started = false;
    for (let t = walker.nextNode(); t; t = walker.nextNode()) {
      const end = seen + t.length;
      if (!started && from < end) { range.setStart(t, from - seen); started = true; }
      if (started && from + length <= end) { range.setEnd(t, from + length - seen); break; }
      seen = end;
    }
    return range;
  }

  // ---- Steppers: held buttons repeat; page keys, Home, End and the wheel --------------
  const stepperOf = (target) => target && target.closest && target.closest(".stepper[data-name]");
  const stepNumber = (name, steps) => act("step_number_by", [name, steps]);
  let held = null;

  function stopRepeat() {
    if (held) clearTimeout(held.timer);
  }

  function wireSteppers() {
    document.addEventListener("pointerdown", (ev) => {
      stopRepeat();
      held = null;
      const stepper = stepperOf(ev.target);
      const button = ev.target.closest && ev.target.closest("button");
      if (!stepper || !button || ev.button !== 0 || button.disabled) return;
      const buttons = [...stepper.querySelectorAll("button")];
      const direction = button === buttons[buttons.length - 1] ? 1 : -1;
      held = { repeated: false, timer: 0 };
      button.addEventListener("pointerleave", stopRepeat, { once: true });
      const repeat = (wait) => {
        held.timer = setTimeout(() => {
          if (button.disabled) return;
          held.repeated = true;
          stepNumber(stepper.dataset.name, direction);
          repeat(Math.max(REPEAT_FASTEST_MS, wait * 0.85));
        }, wait);
      };
      held.timer = setTimeout(() => repeat(REPEAT_FIRST_MS), REPEAT_DELAY_MS - REPEAT_FIRST_MS);
    });
    for (const type of ["pointerup", "pointercancel", "blur"]) window.addEventListener(type, stopRepeat);
    // The click that ends a repeat is no step of its own.
    document.addEventListener("click", (ev) => {
      if (held && held.repeated && stepperOf(ev.target)) ev.stopPropagation();
      held = null;
    }, true);

    document.addEventListener("keydown", (ev) => {
      const stepper = stepperOf(ev.target);
      if (!stepper || ev.ctrlKey || ev.altKey || ev.metaKey) return;
      const value = document.getElementById(stepper.dataset.name);
      const name = stepper.dataset.name;
      if (ev.key === "PageUp" || ev.key === "PageDown") stepNumber(name, (ev.key === "PageUp" ? 1 : -1) * tables.pageSteps);
      else if ((ev.key === "Home" || ev.key === "End") && value)
        act("set_number", [name, Number(value.getAttribute(ev.key === "Home" ? "aria-valuemin" : "aria-valuemax"))]);
      else return;
      ev.preventDefault();
    });

    // One step a notch; with Ctrl a page of steps, as the window's boxes do.
    let wheel = 0;
    document.addEventListener("wheel", (ev) => {
      const stepper = stepperOf(ev.target);
      if (!stepper) return;
      ev.preventDefault();
      wheel += ev.deltaMode === WheelEvent.DOM_DELTA_PIXEL ? ev.deltaY / 100 : ev.deltaY / 3;
      const notches = Math.trunc(wheel);
      if (!notches) return;
      wheel -= notches;
      stepNumber(stepper.dataset.name, -notches * (ev.ctrlKey ? tables.pageSteps : 1));
    }, { passive: false });
  }

  // ---- The window's keys ------------------------------------------------------------------
  // A field of its own (find) keeps the undo keys while it holds text.
  const ownField = (t) => t && (t.id === "findSetting" || t.id === "previewFind" || t.id === "saveAsName") && t.value;

  function wireKeys() {
    document.addEventListener("keydown", (ev) => {
      if (document.querySelector("dialog[open]")) return;
      const ctrl = ev.ctrlKey || ev.metaKey;
      const key = ev.key.length === 1 ? ev.key.toLowerCase() : ev.key;
      let action = null;
      if (ctrl && !ev.altKey && key === "z" && !ownField(ev.target)) action = ev.shiftKey ? redo : undo;
      else if (ctrl && !ev.altKey && key === "y" && !ownField(ev.target)) action = redo;
      else if (ctrl && !ev.shiftKey && !ev.altKey && key === "o") action = openChosen;
      else if (ctrl && ev.altKey && key === "s") action = saveScriptAs;
      else if (ctrl && ev.shiftKey && key === "s") action = saveAs;
      else if (ctrl && !ev.altKey && key === "s") action = save;
      else if (ctrl && !ev.altKey && key === "f") action = () => document.getElementById("findSetting").focus();
      else if (ctrl && key === "PageUp") action = () => stepPage(-1);
      else if (ctrl && key === "PageDown") action = () => stepPage(1);
      else if (key === "F5" && !ctrl) action = openPreview;
      else if (key === "Escape") action = closeMenus;
      if (!action) return;
      ev.preventDefault();
      action();
    });
    document.addEventListener("click", (ev) => {
      if (!ev.target.closest || !ev.target.closest(".menuHolder")) closeMenus();
    });
    // Opening another profile offers the work for saving first.
    document.addEventListener("click", (ev) => {
      if (ev.target.closest && ev.target.closest("#openProfile") && doc().atRisk) {
        ev.stopPropagation();
        ev.preventDefault();
        openChosen();
      }
    }, true);
    window.addEventListener("drop", (ev) => {
      const file = ev.dataTransfer && ev.dataTransfer.files[0];
      if (!file || !doc().atRisk) return;
      ev.stopPropagation();
      ev.preventDefault();
      keepChangesFirst().then((go) => { if (go) app.openFile(file); });
    }, true);
    document.addEventListener("padwright:opened", (ev) => remember(ev.detail, call("settings_text")));
  }

  // ---- Start ---------------------------------------------------------------------------------
  const ready = window.padwright.ready.then(() => {
    app = window.padwright.app;
    tables = app.tables();
    const look = el("style", { id: "scriptColours" });
    look.textContent = tables.scriptColours.map((c, i) =>
      `.scriptView .c${i} { color: ${c.rgb};${c.bold ? " font-weight: bold;" : ""} }`).join("\n") +
      `\n.scriptView { color: ${tables.scriptColours[0].rgb}; }`;
    document.head.append(look, el("link", { rel: "stylesheet", href: "parity.css" }));
    buildStrip();
    buildPreview();
    wireSteppers();
    wireKeys();
    document.addEventListener("padwright:redrawn", () => {
      showDocument();
      refreshPreview();
    });
    showDocument();
  });

  // The command line's check: its problem lines for a script, named as
  // `padwright check` names standard input.
  window.padwright.check = (scriptText, name = "<stdin>") => {
    if (!app || !window.padwright.module()) throw new Error("the page is still loading");
    // A script of any size: the check takes what the heap holds.
    const r = JSON.parse(app.call("check", [String(scriptText), String(name)], true, Infinity));
    if (r.error) throw new Error(r.error);
    return r.lines;
  };
  window.padwright.parity = ready;
  // Not loaded: the page says why, and this is no fault of its own to report.
  ready.catch((e) => window.padwright.ready.then(() => Promise.reject(e), () => {}));
})();
