// The page of the browser edition. The first page comes written into the
// HTML; the others are built from the model's tables when the page idles or
// when asked. Every action goes to the model and the page is then redrawn
// from the model's state; controls are found by delegation, so features
// attach to #pages without touching how controls are built.
"use strict";
(function () {
  const { invoke, TooLarge } = PadwrightCalls;
  const { pageHtml, numberText } = PadwrightPages;
  const STORAGE_KEY = "padwright.settings";
  const VERSION_KEY = "padwright.version";

  let model = null;       // the running module; null while loading or restarting
  let tableCache = null;  // the model's tables: written by the build, or read from the model
  // The largest text the model takes (the largest file it opens), written
  // into the page by the build.
  const LIMIT = Number(document.querySelector('meta[name="padwright-file-limit"]').content);
  let lastGood = null;    // the settings text after the last action the model took
  let restarting = null;  // the restart under way
  const waiting = [];     // actions asked for before the model was ready
  const controls = [];    // every control of the built pages
  const $ = (id) => document.getElementById(id);

  // ---- Calls into the model ------------------------------------------------------
  // A fault inside the model (a trap, an abort) has been reported already.
  class Fault extends Error {}

  // `limit`: the longest text passed; the document's open limit unless said.
  function call(name, args = [], text = true, limit = LIMIT) {
    const m = model;
    if (!m) throw new Fault("not ready");
    try {
      if (!CHANGES.has(name)) return invoke(m, name, args, text, limit);
      const answers = [];
      const ask = (...question) => {
        const yes = confirmBox(...question);
        answers.push(yes);
        return yes;
      };
      const result = asking(ask, () => invoke(m, name, args, text, limit));
      note({ name, args, text, answers });
      return result;
    } catch (e) {
      if (e instanceof TooLarge) throw e;
      fault(e);
      throw new Fault(String(e));
    }
  }
  const json = (name, args) => JSON.parse(call(name, args));
  const tables = () => tableCache || (tableCache = json("tables", []));
  const state = () => json("state", []);
  const settingsText = () => call("settings_text");
  const tooLarge = (fileName) => json("too_large", [fileName]);

  // Runs a user action now, or once the model is ready; then redraws and
  // keeps the state for the next visit and for a restart.
  function act(fn) {
    if (!model) {
      waiting.push(() => act(fn));
      return;
    }
    try {
      fn();
      refresh();
      rememberSoon();
    } catch (e) {
      if (e instanceof TooLarge) {
        const m = tooLarge("");
        showMessage("warning", m.caption, m.text);
      } else if (!(e instanceof Fault)) {
        throw e;
      }
    }
  }

  // The state is kept for the next visit and a restart once the page has
  // shown the change.
  let remembering = 0;
  function rememberSoon() {
    if (remembering) return;
    remembering = setTimeout(() => {
      remembering = 0;
      if (!model) return;
      try {
        lastGood = settingsText();
        try { localStorage.setItem(STORAGE_KEY, lastGood); } catch (e) { /* storage off */ }
      } catch (e) {
        if (!(e instanceof Fault)) throw e;
      }
    }, 0);
  }

  // ---- The journal: the calls that changed the work -----------------------------------
  // After a fault a new module replays them, so the work comes back whole:
  // settings, profile, undo history, last copy. The player's answers to the
  // model's questions are kept with their call and given again.
  const CHANGES = new Set(["click_switch", "click_logo", "step_number", "step_number_by", "set_number", "set_text",
                           "set_choice", "pick_binding", "open_settings", "paste_share_code", "undo", "redo",
                           "reset_page", "reset_all", "saved", "delivered", "pointer_moved", "fix_clock"]);
  const JOURNAL_LIMIT = 64 * 1024 * 1024;  // characters kept; beyond, the settings alone come back
  let journal = [];
  let journalSize = 0;
  const confirmBox = window.confirm.bind(window);

  function note(entry) {
    if (!journal) return;
    journalSize += entry.args.reduce((n, a) => n + (typeof a === "string" ? a.length : 8), 16);
    if (journalSize > JOURNAL_LIMIT) journal = null;
    else journal.push(entry);
  }

  // Runs `fn` with the browser's yes/no box answered by `answer`.
  function asking(answer, fn) {
    const own = window.confirm;
    window.confirm = answer;
    try {
      return fn();
    } finally {
      window.confirm = own;
    }
  }

  // A new module with the work replayed; the last good settings when the
  // journal is gone or replaying it fails.
  async function restarted() {
    const kept = journal;
    if (kept) {
      const m = await instantiate();
      try {
        for (const entry of kept) {
          const answers = [...entry.answers];
          asking(() => answers.shift() || false, () => invoke(m, entry.name, entry.args, entry.text, Infinity));
        }
        return m;
      } catch (e) {
        console.error("Padwright: the work could not be replayed:", e);
      }
    }
    const m = await instantiate();
    journal = [];
    journalSize = 0;
    if (lastGood !== null) {
      const entry = { name: "open_settings", args: [lastGood, ""], text: true, answers: [] };
      try {
        invoke(m, entry.name, entry.args, entry.text);
        note(entry);
      } catch (e) { /* the defaults stay */ }
    }
    return m;
  }

  // ---- A fault in the model: a new module, the work as it was -------------------------
  function fault(error) {
    console.error("Padwright: the model stopped:", error);
    model = null;
    showMessage("warning", "Padwright Restarted",
                "Something went wrong inside Padwright, so its code was restarted.\n" +
                "Your work is as it was before the last change.");
    if (!restarting) {
      restarting = restarted().then((m) => {
        model = m;
        restarting = null;
        refresh();
        runWaiting();
      }, loadFailed);
    }
  }

  // ---- Loading -------------------------------------------------------------------
  // The tables are the same for every visit, so the build writes them out
  // and the page's head fetches them (the model takes a while to make them);
  // without the file the model makes them when first needed.
  function prebuiltTables() {
    return Promise.resolve(window.padwrightTables).then((t) => { tableCache = tableCache || t || null; }, () => {});
  }

  // Runs `f` while the page idles, or within a second when it never does.
  const idle = window.requestIdleCallback ? (f) => window.requestIdleCallback(f, { timeout: 1000 })
                                          : (f) => setTimeout(f, 50);
  // Runs `fn` once the page has shown what it has (a hidden tab paints no
  // frames: then after a moment).
  function afterPaint(fn) {
    let done = false;
    const once = () => { if (!done) { done = true; fn(); } };
    requestAnimationFrame(() => setTimeout(once, 0));
    setTimeout(once, 200);
  }

  // The code is fetched and compiled from the page's head while it paints.
  function compiled() {
    if (!window.padwrightWasm) {
      window.padwrightWasm = location.protocol === "file:" ? Promise.reject(new Error("file"))
        : WebAssembly.compileStreaming(fetch("padwright.wasm"));
    }
    return window.padwrightWasm;
  }

  function instantiate() {
    return new Promise((resolve, reject) => {
      if (typeof PadwrightModule !== "function") return reject(new Error("padwright.js did not load"));
      compiled().then((code) => {
        PadwrightModule({
          instantiateWasm(imports, receive) {
            WebAssembly.instantiate(code, imports).then((instance) => receive(instance, code), reject);
            return {};
          },
          onAbort: reject,
          clockInputs,
        }).then((m) => resolve(m), reject);
      }, reject);
    });
  }

  function status(text, alert) {
    const p = $("status");
    p.textContent = text;
    p.setAttribute("role", alert ? "alert" : "status");
    p.hidden = !text;
  }

  // Why the code did not load; the watchdog's "still loading" no longer applies.
  let loadFailure = false;
  function loadFailed(error) {
    if (model) return;
    loadFailure = true;
    console.error("Padwright: not loaded:", error);
    status(location.protocol === "file:"
      ? "Padwright cannot run from a file on disk: the browser does not load its code from there. " +
        "Serve the folder from a web server (./run web does) and open that address."
      : "Padwright could not load its code (padwright.wasm). Check the connection and reload the page.", true);
  }

  // ---- Building pages --------------------------------------------------------------
  function register(section) {
    for (const node of section.querySelectorAll("[data-kind]")) controls.push(node);
  }

  function buildPage(index) {
    const section = document.querySelector(`#pages > .page[data-page="${index}"]`);
    if (!section || section.dataset.built !== undefined) return section;
    section.innerHTML = pageHtml(tables(), index, state());
    section.dataset.built = "";
    register(section);
    refreshHints();
    return section;
  }

  // The pages not built yet, one per idle moment.
  function buildWhenIdle() {
    const next = () => {
      if (!model) return idle(next);
      const section = document.querySelector("#pages > .page:not([data-built])");
      if (!section) return;
      buildPage(Number(section.dataset.page));
      idle(next);
    };
    idle(next);
  }

  function showPage(index) {
    act(() => {
      const shown = buildPage(index);
      for (const p of document.querySelectorAll("#pages > .page")) p.hidden = p !== shown;
      for (const b of document.querySelectorAll("#navigation button")) {
        if (Number(b.dataset.page) === index) b.setAttribute("aria-current", "page");
        else b.removeAttribute("aria-current");
      }
      for (const s of shown.querySelectorAll("select.binding")) s.dataset.open = "";
    });
  }

  // ---- Redrawing from the model's state ---------------------------------------------
  function refresh() {
    const s = state();
    for (const node of controls) {
      const name = node.id;
      const value = s.values[name];
      switch (node.dataset.kind) {
        case "switch":
          node.setAttribute("aria-checked", String(value));
          break;
        case "number": {
          const text = numberText(value, node.dataset.unit);
          if (node.textContent !== text) node.textContent = text;
          node.setAttribute("aria-valuenow", value);
          node.setAttribute("aria-valuetext", text);
          node.previousElementSibling.disabled = value <= Number(node.getAttribute("aria-valuemin"));
          node.nextElementSibling.disabled = value >= Number(node.getAttribute("aria-valuemax"));
          break;
        }
        case "text":
          if (node.value !== value) node.value = value;
          node.dataset.shown = value;
          break;
        case "choice":
          node.value = value;
          break;
        case "binding":
          fillBinding(node, s);
          break;
      }
    }
    refreshHints();
    document.dispatchEvent(new Event("padwright:redrawn"));
  }

  // A binding list holds its whole list once its page has been shown or it
  // is about to open; before, only the entry picked.
  function fillBinding(node, s) {
    const entries = s.lists[node.dataset.family];
    const index = s.bindings[node.id];
    const key = node.dataset.open !== undefined ? entries.join("\n") : "\u0000" + entries[index];
    if (node.listKey !== key) {
      const options = node.dataset.open !== undefined ? entries : [entries[index]];
      node.replaceChildren(...options.map((e) => {
        const o = document.createElement("option");
        o.textContent = e;
        return o;
      }));
      node.listKey = key;
    }
    node.selectedIndex = node.dataset.open !== undefined ? index : 0;
  }

  function openBinding(node) {
    if (node.dataset.open !== undefined || !model) return;
    node.dataset.open = "";
    try { fillBinding(node, state()); } catch (e) { if (!(e instanceof Fault)) throw e; }
  }

  function refreshHints() {
    for (const node of controls) {
      if (node.dataset.gated === undefined) continue;
      const hint = call("hint", [node.id]);
      if (hint) node.title = hint;
      else node.removeAttribute("title");
    }
  }

  // ---- Messages -----------------------------------------------------------------------
  let messageScript = null;  // the script the message offers to save
  function showMessage(icon, caption, text, script) {
    const dialog = $("message");
    $("messageCaption").textContent = caption;
    $("messageIcon").className = "icon " + icon;
    $("messageText").textContent = text;
    messageScript = script === undefined ? null : script;
    $("messageSaveScript").hidden = messageScript === null;
    if (dialog.open) dialog.close();
    dialog.showModal();
  }

  // ---- Clock --------------------------------------------------------------------------
  // What the model reads when it stamps a script: the locale's time pattern in
  // strftime's conversions, its designators, its short date, and the local
  // time now. The model makes the clock texts from them under its rules,
  // falling back to plain forms for texts a script cannot hold.
  let timeFormat = null;
  function timeFormats() {
    const time = new Intl.DateTimeFormat(undefined, { timeStyle: "medium" });
    const parts = (h) => time.formatToParts(new Date(2000, 0, 1, h, 2, 3));
    const morning = parts(1);
    const twelve = morning.some((p) => p.type === "dayPeriod");
    const conversion = {
      hour: (p) => (twelve ? (p.value.length === 2 ? "%I" : "%l") : (p.value.length === 2 ? "%H" : "%k")),
      minute: () => "%M", second: () => "%S", dayPeriod: () => "%p",
      literal: (p) => p.value.replace(/%/g, "%%"),
    };
    const period = (ps) => (ps.find((p) => p.type === "dayPeriod") || { value: "" }).value;
    return {
      pattern: morning.map((p) => (conversion[p.type] ? conversion[p.type](p) : "")).join(""),
      am: period(morning),
      pm: period(parts(13)),
    };
  }

  function clockInputs() {
    const f = timeFormat || (timeFormat = timeFormats());
    const now = new Date();
    return {
      ...f,
      date: new Intl.DateTimeFormat(undefined, { dateStyle: "short" }).format(now).replace(/%/g, "%%"),
      year: now.getFullYear(), month: now.getMonth() + 1, day: now.getDate(),
      hour: now.getHours(), minute: now.getMinutes(), second: now.getSeconds(),
    };
  }

  // ---- Generate, the clipboard and the link buttons --------------------------------
  // Copies through a copy event, which puts the exact text on the clipboard
  // (a text area would turn CR LF into LF), then the asynchronous clipboard.
  // Resolves to "ok", "changed" (read back and found different) or "none".
  function copyScript(text) {
    let written = false;
    const onCopy = (ev) => {
      ev.clipboardData.setData("text/plain", text);
      ev.preventDefault();
      written = true;
    };
    document.addEventListener("copy", onCopy);
    try { document.execCommand("copy"); } catch (e) { /* no clipboard */ } finally {
      document.removeEventListener("copy", onCopy);
    }
    if (written) return readBack(text);
    if (navigator.clipboard && navigator.clipboard.writeText) {
      return navigator.clipboard.writeText(text).then(() => readBack(text), () => "none");
    }
    return Promise.resolve("none");
  }

  // Reads the clipboard back where the player has allowed it (never asks).
  async function readBack(text) {
    try {
      if (!navigator.clipboard || !navigator.clipboard.readText || !navigator.permissions) return "ok";
      const permission = await navigator.permissions.query({ name: "clipboard-read" });
      if (permission.state !== "granted") return "ok";
      return (await navigator.clipboard.readText()) === text ? "ok" : "changed";
    } catch (e) {
      return "ok";
    }
  }

  // The working state's script: its text, or the refusal with ok false.
  function script() {
    let text = null, ok = false;
    act(() => {
      text = call("generate", []);
      ok = call("generate_ok", [], false) === 1;
    });
    return { text, ok };
  }

  // The script pw_generate gave last has left the page; changes are counted
  // from it.
  const delivered = () => act(() => call("delivered", [], false));

  function generate() {
    const { text, ok } = script();
    if (text === null) return;
    if (!ok) return showMessage("warning", tables().refusalCaption, text);
    copyScript(text).then((copied) => {
      if (copied === "ok") {
        delivered();
        return showMessage("question", tables().completion.caption, tables().completion.text);
      }
      showMessage("warning", "Script Not Copied", copied === "changed"
        ? "The clipboard changed the script's bytes on the way, so it holds no exact copy.\n" +
          "Save Script As writes the script to a file exactly."
        : "This page cannot reach the clipboard here, so the script was not copied.\n" +
          "Save Script As writes the script to a file instead.", text);
    });
  }

  // Downloads a text as a file.
  function download(text, fileName, type) {
    const a = document.createElement("a");
    a.href = URL.createObjectURL(new Blob([text], { type }));
    a.download = fileName;
    document.body.append(a);
    a.click();
    a.remove();
    setTimeout(() => URL.revokeObjectURL(a.href), 1000);
  }
  // Save Script As: the script last generated, under the profile's name.
  function saveScript(text) {
    let name = "script";
    try { name = json("document", []).profileName || name; } catch (e) { if (!(e instanceof Fault)) throw e; }
    download(text, name + ".gpc", "text/plain");
    delivered();
  }

  function pictureButton(id) {
    if (id === "btnGenerate") return generate();
    window.open(tables().links[id], "_blank", "noopener");
  }

  // ---- Settings files ---------------------------------------------------------------
  // Opens a settings file's text or bytes; false when refused (with the
  // model's message).
  function openSettings(content, fileName) {
    let refusal = null;
    act(() => {
      const r = json("open_settings", [content, fileName]);
      if (!r.ok) refusal = r;
    });
    if (refusal) showMessage("warning", refusal.caption, refusal.text);
    return refusal === null;
  }

  // A file over the limit is refused before it is read.
  function openFile(file) {
    if (!model) return;
    if (file.size > LIMIT) {
      const m = tooLarge(file.name);
      return showMessage("warning", m.caption, m.text);
    }
    file.arrayBuffer().then((bytes) => {
      if (openSettings(new Uint8Array(bytes), file.name))
        document.dispatchEvent(new CustomEvent("padwright:opened", { detail: file.name }));
    });
  }

  function wireFiles() {
    const input = $("profileFile");
    $("openProfile").addEventListener("click", () => input.click());
    input.addEventListener("change", () => {
      if (input.files.length) openFile(input.files[0]);
      input.value = "";
    });
    document.addEventListener("dragover", (ev) => ev.preventDefault());
    document.addEventListener("drop", (ev) => {
      ev.preventDefault();
      if (ev.dataTransfer.files.length) openFile(ev.dataTransfer.files[0]);
    });
    $("message").addEventListener("close", () => {
      if ($("message").returnValue === "saveScript" && messageScript !== null) saveScript(messageScript);
      messageScript = null;
    });
  }

  // The page starts on the defaults; the last visit's settings are offered,
  // and no more once refused.
  function offerLastVisit() {
    let previous = null;
    try { previous = localStorage.getItem(STORAGE_KEY); } catch (e) { /* storage off */ }
    const bar = $("restore");
    if (previous === null || previous === settingsText()) return;
    bar.hidden = false;
    $("restoreButton").addEventListener("click", () => {
      bar.hidden = true;
      if (!openSettings(previous, "Last visit")) {
        try { localStorage.removeItem(STORAGE_KEY); } catch (e) { /* storage off */ }
      }
    });
    $("restoreDismiss").addEventListener("click", () => { bar.hidden = true; });
  }

  // ---- The controls' handlers, by delegation ----------------------------------------
  function wireControls() {
    const pages = $("pages");
    const onClick = (ev) => {
      const t = ev.target;
      const label = t.closest("label.label");
      if (label) {
        // A label focuses its control and leaves it as it is.
        ev.preventDefault();
        const target = $(label.htmlFor);
        if (target) target.focus();
        return;
      }
      const lamp = t.closest("[data-kind=switch]");
      if (lamp) return act(() => call("click_switch", [lamp.id]));
      const step = t.closest(".stepper button");
      if (step) {
        const name = step.parentElement.dataset.name;
        return act(() => call("step_number", [name, step.classList.contains("up") ? 1 : -1]));
      }
      const logo = t.closest(".picture[data-logo]");
      if (logo) return act(() => call("click_logo", [Number(logo.dataset.logo)], false));
      const picture = t.closest(".pictureButton");
      if (picture) return pictureButton(picture.id);
    };
    // Until the model runs, the page's head keeps the clicks (see index.html).
    pages.addEventListener("click", (ev) => { if (!window.padwrightEarly) onClick(ev); });
    replayEarly = () => {
      const early = window.padwrightEarly || [];
      window.padwrightEarly = null;
      for (const target of early) {
        if (target.dataset.page !== undefined) showPage(Number(target.dataset.page));
        else onClick({ target, preventDefault() {} });
      }
    };
    pages.addEventListener("keydown", (ev) => {
      const box = ev.target.closest("[data-kind=number]");
      if (box && (ev.key === "ArrowUp" || ev.key === "ArrowDown")) {
        ev.preventDefault();
        act(() => call("step_number", [box.id, ev.key === "ArrowUp" ? 1 : -1]));
      }
    });
    pages.addEventListener("change", (ev) => {
      const t = ev.target;
      if (t.dataset.kind === "binding") act(() => call("pick_binding", [t.id, t.selectedIndex]));
      else if (t.dataset.kind === "choice") act(() => call("set_choice", [t.id, t.value]));
    });
    pages.addEventListener("input", (ev) => {
      const input = ev.target;
      if (input.dataset.kind !== "text") return;
      const at = input.selectionStart;
      const typed = Math.max(0, input.value.length - (input.dataset.shown || "").length);
      let ok = true;
      act(() => { ok = json("set_text", [input.id, input.value]).ok; });
      // A refused edit leaves the field as it was, like the window's validator.
      if (!ok) input.setSelectionRange(Math.max(0, at - typed), Math.max(0, at - typed));
    });
    // A binding list fills before it opens.
    for (const type of ["pointerdown", "focusin", "keydown"]) {
      pages.addEventListener(type, (ev) => {
        if (ev.target.dataset && ev.target.dataset.kind === "binding") openBinding(ev.target);
      }, true);
    }
    // The model learns where the pointer has been; some hints wait for it.
    let over = null;
    pages.addEventListener("mouseover", (ev) => {
      const c = ev.target.closest("[data-kind], .stepper");
      const name = c && (c.dataset.name || c.id);
      if (!name || name === over || !model) return;
      over = name;
      try {
        call("pointer_moved", [name], false);
        refreshHints();
      } catch (e) { if (!(e instanceof Fault)) throw e; }
    });
    $("navigation").addEventListener("click", (ev) => {
      if (window.padwrightEarly) return;
      const b = ev.target.closest("button[data-page]");
      if (b) showPage(Number(b.dataset.page));
    });
  }

  let replayEarly = () => {};
  function runWaiting() {
    while (model && waiting.length) waiting.shift()();
  }

  // ---- Start --------------------------------------------------------------------------
  function noteVersion() {
    const meta = document.querySelector('meta[name="padwright-version"]');
    if (!meta) return;
    try {
      const seen = localStorage.getItem(VERSION_KEY);
      if (seen && seen !== meta.content) status("Padwright was updated since your last visit.");
      localStorage.setItem(VERSION_KEY, meta.content);
    } catch (e) { /* storage off */ }
  }

  function offline() {
    if (!("serviceWorker" in navigator) || !/^https?:$/.test(location.protocol)) return;
    navigator.serviceWorker.register("sw.js").catch((e) => console.warn("Padwright: no offline copy:", e));
  }

  register($("pages"));
  wireControls();
  const watchdog = setTimeout(() => {
    if (!model && !loadFailure)
      status("Padwright's code is still loading: a slow connection, or the site is missing a file.", true);
  }, 4000);
  // Ready: Open and Save, the clicks made meanwhile; the page starts on the
  // defaults it was written with. The rest waits until the page has painted.
  const ready = Promise.all([instantiate(), prebuiltTables()]).then(([m]) => {
    clearTimeout(watchdog);
    status("");
    model = m;
    wireFiles();
    for (const id of ["openProfile", "saveProfile"]) $(id).disabled = false;
    replayEarly();
    runWaiting();
    performance.mark("padwright-ready");
    // The clicks made meanwhile are on screen before the rest is done.
    return new Promise((settled) => afterPaint(() => {
      settled();
      if (!model) return;
      offerLastVisit();
      noteVersion();
      offline();
      idle(() => {
        // The browser compiles the model's code as it is first called; a
        // first Generate while the page idles keeps that out of the Generate
        // click.
        idle(() => {
          if (model) call("generate_from", ["{}", "00:00:00", "01/01/00"]);
          buildWhenIdle();
        });
      });
    }));
  });
  ready.catch(loadFailed);

  // For tests and automation.
  window.padwright = {
    ready,
    generate(text, time, date) {
      try {
        return call("generate_from", [text, time, date]);
      } catch (e) {
        if (e instanceof TooLarge) return tooLarge("settings.json").text;
        throw e;
      }
    },
    settings() { return settingsText(); },
    // Fixes the clock texts the Generate button writes into the creation line.
    fixClock(time, date) { call("fix_clock", [time, date], false); },
    // The running module, and a promise that it runs again after a fault.
    module() { return model; },
    restarted() { return restarting || Promise.resolve(); },
    showPage,
    showMessage,
    call,
    // What the page's other parts (the window's tools) work through.
    app: { tables, act, call, showMessage, openFile, openSettingsText: openSettings, script, saveScript,
           download },
  };
})();
