// The page of the browser edition. Everything it shows comes from the tables
// the compiled model hands over; every click goes to the model, and the page
// is then redrawn from the model's state.
"use strict";
(function () {
  const STORAGE_KEY = "padwright.settings";
  // The five buttons under the first page, named as their pictures read.
  const PICTURE_BUTTONS = [
    ["btnDonate", "DONATE"], ["btnGenerate", "GENERATE"], ["btnYoutube", "VIDEOS"],
    ["btnManualP", "GUIDE"], ["btnManual", "WEB GUIDE"],
  ];
  const LOGO_NAMES = { playstation: "PS4", xbox: "XB1", keyboard: "KEYBOARD" };

  let model = null;
  const views = { switches: [], numbers: [], texts: [], choices: [], bindings: [], gated: [] };
  const clock = { time: "", date: "", fixed: false };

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

  // ---- Calls into the model ----------------------------------------------------
  const call = (name, types, args) => model.ccall(name, "string", types, args);
  const state = () => JSON.parse(call("pw_state", [], []));
  const outcome = (name, types, args) => JSON.parse(call(name, types, args));

  function act(fn) {
    fn();
    refresh();
    try { localStorage.setItem(STORAGE_KEY, call("pw_settings_text", [], [])); } catch (e) { /* storage off */ }
  }

  // ---- Building the pages from the tables ---------------------------------------
  function lamp(item) {
    const b = el("button", { type: "button", role: "switch", class: item.small ? "lamp small" : "lamp",
                             id: item.name, "aria-checked": "false" });
    b.addEventListener("click", () => act(() => call("pw_click_switch", ["string"], [item.name])));
    views.switches.push({ node: b, name: item.name });
    return b;
  }

  function stepper(item) {
    const value = el("span", { class: "value", role: "spinbutton", tabindex: "0", id: item.name,
                               "aria-valuemin": item.min, "aria-valuemax": item.max });
    const step = (d) => act(() => call("pw_step_number", ["string", "number"], [item.name, d]));
    const down = el("button", { type: "button", tabindex: "-1", "aria-label": "Step down", text: "\u25BC" });
    const up = el("button", { type: "button", tabindex: "-1", "aria-label": "Step up", text: "\u25B2" });
    down.addEventListener("click", () => step(-1));
    up.addEventListener("click", () => step(1));
    value.addEventListener("keydown", (ev) => {
      if (ev.key === "ArrowUp" || ev.key === "ArrowDown") {
        ev.preventDefault();
        step(ev.key === "ArrowUp" ? 1 : -1);
      }
    });
    views.numbers.push({ node: value, up, down, name: item.name, unit: item.unit, min: item.min, max: item.max });
    return el("span", { class: "stepper", "data-name": item.name }, down, value, up);
  }

  function textField(item) {
    const input = el("input", { type: "text", id: item.name, maxlength: String(item.maxLength),
                                spellcheck: "false", autocomplete: "off" });
    input.addEventListener("input", () => {
      const at = input.selectionStart;
      const typed = Math.max(0, input.value.length - (input.dataset.shown || "").length);
      const r = outcome("pw_set_text", ["string", "string"], [item.name, input.value]);
      // A refused edit leaves the field as it was, like the window's validator.
      act(() => {});
      if (!r.ok) input.setSelectionRange(Math.max(0, at - typed), Math.max(0, at - typed));
    });
    views.texts.push({ node: input, name: item.name });
    return input;
  }

  function choice(item) {
    const select = el("select", { id: item.name });
    for (const entry of item.entries) select.append(el("option", { text: entry }));
    select.addEventListener("change", () =>
      act(() => call("pw_set_choice", ["string", "string"], [item.name, select.value])));
    views.choices.push({ node: select, name: item.name });
    return select;
  }

  function binding(item) {
    const select = el("select", { id: item.name, class: "binding", "data-family": item.family });
    select.addEventListener("change", () =>
      act(() => call("pw_pick_binding", ["string", "number"], [item.name, select.selectedIndex])));
    views.bindings.push({ node: select, name: item.name, family: item.family, key: null });
    return select;
  }

  function control(item) {
    const make = { switch: lamp, number: stepper, text: textField, choice, binding }[item.kind];
    const node = make(item);
    if (item.gatedHint) views.gated.push({ node, name: item.name });
    // The model learns where the pointer has been; some hints wait for it.
    node.addEventListener("mouseenter", () => {
      call("pw_pointer_moved", ["string"], [item.name]);
      refreshHints();
    });
    return node;
  }

  // The controller and button pictures are the window's, painted at build time.
  const pictureImage = (name, width, height) =>
    el("img", { src: `pictures/${name}.png`, alt: "", width: String(width), height: String(height), draggable: "false" });

  function picture(pic) {
    const b = el("button", { type: "button", class: "picture", id: pic.object, title: pic.hint,
                             "aria-label": LOGO_NAMES[pic.logo] }, pictureImage(pic.logo, 150, 92));
    b.addEventListener("click", () => act(() => model.ccall("pw_click_logo", null, ["number"], [pic.index])));
    return b;
  }

  function panel(page, p) {
    if (p.panel === "CREDITS") {
      const box = el("section", { class: "panel credits", id: "pnlCredits" });
      for (const g of model.tables.credits) {
        box.append(el("h3", { text: g.heading }));
        for (const n of g.names) box.append(el("p", { text: n }));
      }
      return box;
    }
    if (p.panel === "PICTURE BUTTONS") {
      const row = el("div", { class: "pictureButtons" });
      for (const [id, title] of PICTURE_BUTTONS) {
        const b = el("button", { type: "button", class: "pictureButton", id, "aria-label": title },
                     pictureImage(id, 210, 78));
        b.addEventListener("click", () => pictureButton(id));
        row.append(b);
      }
      return row;
    }
    const box = el("section", { class: "panel", "data-panel": p.panel });
    if (p.heading) box.append(el("h2", { text: p.panel }));
    for (const line of p.notesTop) box.append(el("p", { class: "note", text: line }));
    const cols = el("div", { class: "columns" });
    for (const c of p.columns) {
      const col = el("div");
      for (const r of c.rows) {
        for (const s of r.subheadings) col.append(el("div", { class: "subheading", text: s }));
        const row = el("div", { class: "row" });
        if (r.picture) row.append(picture(r.picture));
        else {
          const label = el("label", { class: "label", for: r.labelFor, text: r.label });
          if (r.labelHint) label.title = r.labelHint;
          if (r.underlined) label.classList.add("underlined");
          row.append(label);
        }
        const ctl = el("div", { class: "controls" });
        for (const item of r.items) {
          if (item.kind === "binding" && item.position === "press") ctl.append(el("span", { class: "plus", text: "+" }));
          ctl.append(control(item));
        }
        row.append(ctl);
        col.append(row);
      }
      for (const line of c.notes) col.append(el("p", { class: "note", text: line }));
      cols.append(col);
    }
    box.append(cols);
    for (const line of p.notesBottom) box.append(el("p", { class: "note", text: line }));
    return box;
  }

  function build() {
    const t = model.tables;
    document.title = t.caption;
    document.getElementById("bannerTitle").textContent = t.bannerTitle;
    const nav = document.getElementById("navigation");
    const pages = document.getElementById("pages");
    pages.textContent = "";
    t.pages.forEach((page, i) => {
      const b = el("button", { type: "button", id: "nav" + i, text: page.caption });
      b.addEventListener("click", () => showPage(i));
      nav.append(b);
      const section = el("section", { class: "page", id: page.name, "aria-label": page.caption });
      for (const band of page.bands) {
        const row = el("div", { class: band.atBottom ? "band atBottom" : "band" });
        for (const column of band.columns) {
          const col = el("div", { class: "column" });
          for (const p of column) col.append(panel(page, p));
          row.append(col);
        }
        section.append(row);
      }
      for (const line of page.bottomNote) section.append(el("p", { class: "pageNote", text: line }));
      pages.append(section);
    });
  }

  function showPage(index) {
    document.querySelectorAll("#pages > .page").forEach((p, i) => { p.hidden = i !== index; });
    document.querySelectorAll("#navigation button").forEach((b, i) => {
      if (i === index) b.setAttribute("aria-current", "page");
      else b.removeAttribute("aria-current");
    });
  }

  // ---- Redrawing from the model's state ---------------------------------------
  function refresh() {
    const s = state();
    for (const v of views.switches) v.node.setAttribute("aria-checked", String(s.values[v.name]));
    for (const v of views.numbers) {
      const n = s.values[v.name];
      v.node.textContent = v.unit ? `${n} ${v.unit}` : String(n);
      v.node.setAttribute("aria-valuenow", n);
      v.down.disabled = n <= v.min;
      v.up.disabled = n >= v.max;
    }
    for (const v of views.texts) {
      if (v.node.value !== s.values[v.name]) v.node.value = s.values[v.name];
      v.node.dataset.shown = s.values[v.name];
    }
    for (const v of views.choices) v.node.value = s.values[v.name];
    for (const v of views.bindings) {
      const entries = s.lists[v.family];
      const key = entries.join("\n");
      if (v.key !== key) {
        v.node.textContent = "";
        for (const e of entries) v.node.append(el("option", { text: e }));
        v.key = key;
      }
      v.node.selectedIndex = s.bindings[v.name];
    }
    refreshHints();
    document.dispatchEvent(new Event("padwright:redrawn"));
  }

  function refreshHints() {
    for (const v of views.gated) {
      const hint = call("pw_hint", ["string"], [v.name]);
      if (hint) v.node.title = hint;
      else v.node.removeAttribute("title");
    }
  }

  // ---- Messages ------------------------------------------------------------------
  function showMessage(icon, caption, text) {
    const dialog = document.getElementById("message");
    document.getElementById("messageCaption").textContent = caption;
    document.getElementById("messageIcon").className = "icon " + icon;
    document.getElementById("messageText").textContent = text;
    if (dialog.open) dialog.close();
    dialog.showModal();
  }

  // ---- Clock ---------------------------------------------------------------------
  // The locale's clock: the hour form, its separator and designator, read from
  // the browser's formatting of two known times in the locale's own time
  // pattern (asking for a "numeric" hour would drop the leading zero of
  // locales that write one).
  function clockFormat() {
    const time = new Intl.DateTimeFormat(undefined, { timeStyle: "medium" });
    const parts = (h) => time.formatToParts(new Date(2000, 0, 1, h, 2, 3));
    const morning = parts(1);
    const index = (type) => morning.findIndex((p) => p.type === type);
    const hour = morning[index("hour")];
    const period = (ps) => (ps.find((p) => p.type === "dayPeriod") || { value: "" }).value;
    const literal = morning[index("hour") + 1];
    return {
      twelveHour: index("dayPeriod") >= 0,
      leadingZero: hour.value.length === 2,
      separator: literal && literal.type === "literal" ? literal.value : ":",
      designatorFirst: index("dayPeriod") >= 0 && index("dayPeriod") < index("hour"),
      am: period(morning),
      pm: period(parts(13)),
    };
  }

  function tickClock() {
    if (clock.fixed) return;
    const f = clock.format || (clock.format = clockFormat());
    const now = new Date();
    clock.time = call("pw_clock_time",
      ["number", "number", "string", "number", "string", "string", "number", "number", "number"],
      [f.twelveHour, f.leadingZero, f.separator, f.designatorFirst, f.am, f.pm,
       now.getHours(), now.getMinutes(), now.getSeconds()]);
    clock.date = new Intl.DateTimeFormat(undefined, { dateStyle: "short" }).format(now);
  }

  // ---- Generate and the link buttons ---------------------------------------------
  async function copyText(text) {
    try {
      await navigator.clipboard.writeText(text);
      return true;
    } catch (e) {
      const area = el("textarea", {});
      area.value = text;
      document.body.append(area);
      area.select();
      const done = document.execCommand("copy");
      area.remove();
      return done;
    }
  }

  async function generate() {
    const text = call("pw_generate", ["string", "string"], [clock.time, clock.date]);
    if (!model.ccall("pw_generate_ok", "number", [], [])) {
      showMessage("warning", model.tables.refusalCaption, text);
      return;
    }
    if (!(await copyText(text))) {
      showMessage("warning", "Clipboard", "The browser refused the clipboard: the script was not copied.");
      return;
    }
    model.ccall("pw_delivered", null, [], []);
    refresh();
    showMessage("question", model.tables.completion.caption, model.tables.completion.text);
  }

  function pictureButton(id) {
    if (id === "btnGenerate") return generate();
    window.open(model.tables.links[id], "_blank", "noopener");
  }

  // ---- Settings files ------------------------------------------------------------
  function openSettingsText(text, origin) {
    const r = outcome("pw_open_settings", ["string", "string"], [text, origin]);
    if (!r.ok) {
      showMessage("warning", r.caption, r.text);
      return false;
    }
    act(() => {});
    return true;
  }

  function openFile(file) {
    file.text().then((text) => {
      if (openSettingsText(text, file.name))
        document.dispatchEvent(new CustomEvent("padwright:opened", { detail: file.name }));
    });
  }

  function wireProfiles() {
    const input = document.getElementById("profileFile");
    document.getElementById("openProfile").addEventListener("click", () => input.click());
    input.addEventListener("change", () => {
      if (input.files.length) openFile(input.files[0]);
      input.value = "";
    });
    document.addEventListener("dragover", (ev) => ev.preventDefault());
    document.addEventListener("drop", (ev) => {
      ev.preventDefault();
      if (ev.dataTransfer.files.length) openFile(ev.dataTransfer.files[0]);
    });

    // The page starts on the defaults; the last visit's settings are offered.
    let previous = null;
    try { previous = localStorage.getItem(STORAGE_KEY); } catch (e) { /* storage off */ }
    const bar = document.getElementById("restore");
    if (previous && previous !== call("pw_settings_text", [], [])) {
      bar.hidden = false;
      document.getElementById("restoreButton").addEventListener("click", () => {
        if (openSettingsText(previous, "Last visit")) bar.hidden = true;
      });
      document.getElementById("restoreDismiss").addEventListener("click", () => { bar.hidden = true; });
    }
  }

  // ---- Start --------------------------------------------------------------------
  const ready = PadwrightModule().then((m) => {
    performance.mark("padwright-model");
    model = m;
    model.tables = JSON.parse(call("pw_tables", [], []));
    build();
    refresh();
    showPage(0);
    wireProfiles();
    setInterval(tickClock, 1000);
    performance.mark("padwright-built");
    // The browser compiles the generator's code on its first call; a first
    // run while the page idles keeps that out of the Generate click.
    setTimeout(() => call("pw_generate_from", ["string", "string", "string"], ["{}", "", ""]), 0);
  });

  // For tests and automation.
  window.padwright = {
    ready,
    generate(settingsText, time, date) {
      return call("pw_generate_from", ["string", "string", "string"], [settingsText, time, date]);
    },
    settings() { return call("pw_settings_text", [], []); },
    // Fixes the clock texts the Generate button writes into the creation line.
    fixClock(time, date) { clock.fixed = true; clock.time = time; clock.date = date; },
    // What the page's other modules (parity.js) work through.
    app: { model: () => model, act, showMessage, openFile, openSettingsText, clock },
  };
})();
