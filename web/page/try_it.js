// Try it: the work's script runs on a virtual controller in real time, as
// in the window. The OLED screen drawn large and sharp, the controller's
// inputs beside what the game receives, a strip of the last seconds, the
// mods' switches and values as the quick toggles and the menu leave them,
// the faults with their lines. Input from the keys (the key map is shown),
// the pointer or fingers on the drawn controller, and a real controller
// through the Gamepad API. Every word and state comes from the model's
// trial; the view keeps only what it draws.
import { fileUrl } from "./assets.js";
import { el } from "./dom.js";

const LIT = [0xe8, 0xf4, 0xff];
const DARK = [0x05, 0x08, 0x0c];
const STRIP_EVERY_MS = 100;  // the strip is drawn again at most this often
const CHANGE_GLOW_MS = 1500;
const MODIFIERS = new Set(["Control", "Alt", "Meta", "Shift", "AltGraph"]);

export class TryIt {
  constructor(session) {
    this.session = session;
    this.panel = null;        // built when first opened
    this.info = null;         // the trial as trial_open gave it
    this.paused = false;
    this.frameRequest = 0;
    this.held = new Map();    // pointer id: the part it holds
    this.latched = new Set(); // inputs kept held by a right-click
    this.pad = null;          // the controller's status: [state, name]
    this.padHeld = false;
    this.rows = [];           // the mods' rows drawn: { key, node, state, changed }
    this.stripAt = -Infinity;
    this.lastFrame = null;
    window.addEventListener("keydown", (ev) => this.key(ev, true), true);
    window.addEventListener("keyup", (ev) => this.key(ev, false), true);
    window.addEventListener("blur", () => this.releaseKeys());
    document.addEventListener("visibilitychange", () => { if (document.hidden) this.releaseKeys(); });
  }

  get bridge() { return this.session.bridge; }
  get texts() { return this.session.tables().tryIt; }
  get isOpen() { return Boolean(this.panel && !this.panel.hidden); }

  // The button beside Preview that opens the view.
  addButton(after) {
    const t = this.texts;
    this.button = el("button", { type: "button", id: "btnTryIt", title: t.tooltip, text: t.button });
    this.button.addEventListener("click", () => this.toggle());
    after.after(this.button);
    // The view's look, ready before it first opens.
    document.head.append(el("link", { rel: "stylesheet", href: fileUrl("try_it.css") }));
  }

  toggle() { return this.isOpen ? this.close() : this.open(); }

  open() {
    if (!this.session.ready) return;
    if (!this.panel) this.build();
    this.panel.hidden = false;
    document.body.classList.add("tryItOpen");
    this.load(false);
    this.fitScreen();
    this.panel.focus();
    this.run();
  }

  close() {
    if (!this.isOpen) return;
    cancelAnimationFrame(this.frameRequest);
    this.frameRequest = 0;
    this.releaseAll();
    this.panel.hidden = true;
    document.body.classList.remove("tryItOpen");
    if (this.button) this.button.focus();
  }

  // The work changed: a changed script runs from its start.
  workChanged() {
    if (this.isOpen) this.load(false);
  }

  // ---- Building --------------------------------------------------------------
  build() {
    const t = this.texts;
    const button = (id, text, title, fn) => {
      const b = el("button", { type: "button", id, text, title });
      b.addEventListener("click", fn);
      return b;
    };
    this.note = el("p", { id: "trialNote", class: "trialNote", text: t.note });
    this.time = el("span", { id: "trialTime", class: "trialTime" });
    this.pauseButton = button("btnPause", t.pause, t.pauseTooltip, () => this.pause(!this.paused));
    const close = button("tryItClose", "\u00d7", t.close, () => this.close());
    close.className = "dismiss";
    close.setAttribute("aria-label", t.close);
    this.problem = el("p", { id: "trialProblem", class: "trialProblem" });
    this.screen = el("canvas", { id: "oledScreen", width: "128", height: "64", role: "img", "aria-label": t.oled });
    this.screenHolder = el("div", { class: "oledHolder" }, this.screen);
    this.menuState = el("p", { id: "menuState", class: "menuState", "aria-live": "polite" });
    this.faults = el("ul", { id: "trialFaults", class: "trialFaults" });
    this.mods = el("div", { id: "trialMods", class: "trialMods" });
    this.inputs = el("div", { id: "padInputs", class: "pad inputs" });
    this.outputs = el("div", { id: "padOutputs", class: "pad outputs" });
    this.strip = el("canvas", { id: "trialStrip", class: "trialStrip", height: "150" });
    this.controller = el("p", { id: "controllerStatus", class: "controllerStatus" });
    this.keyMap = el("ul", { id: "keyMap", class: "trialList" });
    this.bound = el("ul", { id: "boundButtons", class: "trialList" });
    const heading = (text) => el("h3", { text });
    this.panel = el("section", { id: "tryIt", class: "tryIt", role: "dialog", "aria-modal": "true",
                                 "aria-labelledby": "tryItTitle", tabindex: "-1" },
      el("div", { class: "tryItBar" }, el("h2", { id: "tryItTitle", text: t.title }), this.note, this.time,
         this.pauseButton, button("btnRestart", t.restart, t.restartTooltip, () => this.restart()), close),
      this.problem,
      el("div", { class: "tryItColumns" },
        el("div", { class: "tryItLeft" }, heading(t.oled), this.screenHolder, this.menuState, heading(t.faults),
           this.faults, heading(t.mods), this.mods),
        el("div", { class: "tryItRight" },
          el("div", { class: "pads" }, el("div", {}, heading(t.inputs), this.inputs),
             el("div", {}, heading(t.outputs), this.outputs)),
          el("p", { class: "padHint", text: t.padHint }), heading(t.strip), this.strip, this.controller,
          el("div", { class: "trialLists" }, el("div", {}, heading(t.keys), this.keyMap),
             el("div", {}, heading(t.bound), this.bound)))));
    this.panel.hidden = true;
    document.body.append(this.panel);
    this.wirePointer();
    // The screen's scale follows the room its column has.
    new ResizeObserver(() => { if (this.isOpen) this.fitScreen(); }).observe(this.screenHolder.parentElement);
  }

  // The trial from the work as it stands; the parts that stay while it runs.
  load(restart) {
    const info = this.bridge.trialOpen(restart ? 1 : 0);
    const fresh = info.restarted || !this.info;
    this.info = info;
    if (!fresh) return;
    this.problem.textContent = info.problem;
    this.problem.hidden = info.running;
    this.drawPad(this.inputs, "in", info.parts);
    this.drawPad(this.outputs, "out", info.parts);
    fillList(this.keyMap, info.keyMap);
    fillList(this.bound, info.bound);
    this.held.clear();
    this.latched.clear();
    this.rows = [];
    this.mods.textContent = "";
    this.startClock();
    this.redraw();
  }

  restart() {
    this.load(true);
  }

  drawPad(pad, side, parts) {
    pad.textContent = "";
    pad.style.aspectRatio = String(this.info.aspect);
    for (const p of parts) {
      const [x, y, w, h] = p.box;
      const part = el(side === "in" && p.kind === "button" ? "button" : "div",
                      { class: p.kind, "data-input": String(p.input), title: p.name, id: `${side}${p.input}` });
      if (part.tagName === "BUTTON") {
        part.type = "button";
        part.tabIndex = -1;
      }
      if (p.kind === "stick") {
        part.dataset.second = String(p.second);
        part.dataset.click = String(p.click);
        part.append(el("span", { class: "dot" }));
      }
      if (p.kind === "trigger") part.append(el("span", { class: "fill" }));
      part.append(el("span", { class: "caption", text: p.caption }));
      part.dataset.caption = p.caption;
      Object.assign(part.style, { left: pc(x), top: pc(y), width: pc(w), height: pc(h) });
      pad.append(part);
    }
  }

  // The largest whole scale of the screen that fits, in the display's own
  // pixels: each screen pixel a square of whole display pixels.
  fitScreen() {
    const ratio = window.devicePixelRatio || 1;
    const room = Math.max(128, this.screenHolder.parentElement.clientWidth - 10);
    const most = Math.min(room, window.innerHeight * 0.42 * 2);
    const scale = Math.max(1, Math.floor((most * ratio) / 128));
    this.screen.style.width = `${(128 * scale) / ratio}px`;
    this.screen.style.height = `${(64 * scale) / ratio}px`;
    this.screen.dataset.scale = String(scale);
  }

  // ---- Running ---------------------------------------------------------------
  startClock() {
    this.startedAt = performance.now();
    this.cyclesRun = 0;
  }

  // Pauses, or goes on from now.
  pause(on) {
    this.paused = Boolean(on);
    this.pauseButton.textContent = this.paused ? this.texts.goOn : this.texts.pause;
    this.pauseButton.setAttribute("aria-pressed", String(this.paused));
    if (!this.paused) this.startClock();
  }

  // By hand (tests, and while paused): `cycles` cycles now.
  step(cycles) {
    this.readController();
    for (let left = cycles; left > 0; left -= this.info.mostCyclesAtOnce)
      this.bridge.trialStep(Math.min(left, this.info.mostCyclesAtOnce));
    this.redraw();
  }

  run() {
    const tick = (now) => {
      this.frameRequest = 0;
      if (!this.isOpen) return;
      try {
        this.readController();
        if (!this.paused && this.info.running) {
          // Whole cycles as due; never ahead of the clock; after a stall
          // from now on.
          const due = Math.floor((now - this.startedAt) / this.info.cycleMs);
          if (due - this.cyclesRun > this.info.mostCyclesAtOnce) this.cyclesRun = due - this.info.mostCyclesAtOnce;
          if (due > this.cyclesRun) {
            this.bridge.trialStep(due - this.cyclesRun);
            this.cyclesRun = due;
          }
        }
        this.redraw(now);
      } catch (e) {
        // The model stopped (it restarts and says so): the trial runs again after.
        this.info = null;
        (this.session.restarting || Promise.resolve()).then(() => { if (this.isOpen) { this.load(true); this.run(); } });
        return;
      }
      this.frameRequest = requestAnimationFrame(tick);
    };
    if (!this.frameRequest) this.frameRequest = requestAnimationFrame(tick);
  }

  // ---- Drawing ---------------------------------------------------------------
  redraw(now = performance.now()) {
    const f = this.bridge.trialFrame();
    if (!f) return;
    this.lastFrame = f;
    this.time.textContent = f.time;
    this.menuState.textContent = f.menu;
    this.drawScreen(f.screen);
    this.showPad(this.inputs, f.inputs, f.inputs, false);
    this.showPad(this.outputs, f.outputs, f.inputs, true);
    this.showMods(f, now);
    this.showFaults(f.faults);
    if (now - this.stripAt >= STRIP_EVERY_MS || this.paused) {
      this.stripAt = now;
      this.drawStrip();
    }
  }

  drawScreen(hex) {
    if (hex === this.shownScreen) return;
    this.shownScreen = hex;
    const context = this.screen.getContext("2d");
    const image = context.createImageData(128, 64);
    const data = image.data;
    for (let i = 0; i < hex.length; i++) {
      const nibble = parseInt(hex[i], 16);
      for (let b = 0; b < 4; b++) {
        const colour = nibble & (8 >> b) ? LIT : DARK;
        const at = (i * 4 + b) * 4;
        data[at] = colour[0];
        data[at + 1] = colour[1];
        data[at + 2] = colour[2];
        data[at + 3] = 255;
      }
    }
    context.putImageData(image, 0, 0);
  }

  // Lamps lit, bars filled and dots placed; on the game's side a part the
  // script changed is marked.
  showPad(pad, values, given, gameSide) {
    for (const part of pad.children) {
      const input = Number(part.dataset.input);
      const v = values[input];
      let changed = gameSide && v !== given[input];
      if (part.classList.contains("stick")) {
        const second = Number(part.dataset.second), click = Number(part.dataset.click);
        const dot = part.firstChild;
        dot.style.left = pc(0.5 + v / 200);
        dot.style.top = pc(0.5 + values[second] / 200);
        changed = changed || (gameSide && values[second] !== given[second]);
        part.classList.toggle("clicked", values[click] !== 0);
        part.classList.toggle("clickChanged", gameSide && values[click] !== given[click]);
        part.lastChild.textContent = `${part.dataset.caption}  ${v}, ${values[second]}`;
      } else if (part.classList.contains("trigger")) {
        part.firstChild.style.width = `${v}%`;
        part.lastChild.textContent = `${part.dataset.caption}  ${v}`;
      } else {
        part.classList.toggle("lit", v !== 0);
        if (part.tagName === "BUTTON") part.setAttribute("aria-pressed", String(v !== 0));
      }
      part.classList.toggle("changed", changed);
    }
  }

  // The switches by kind, then the values; the menu's row marked and kept in
  // sight, a row that just changed lit for a moment.
  showMods(f, now) {
    const t = this.texts;
    const rows = [];
    for (const quick of [true, false]) {
      const group = f.switches.filter((s) => s.quick === quick);
      if (group.length) rows.push({ heading: quick ? t.quickToggles : t.menuSwitches });
      for (const s of group) rows.push({ label: s.label, state: s.state, lamp: true, on: s.on, menu: s.menu });
    }
    if (f.values.length) rows.push({ heading: t.menuValues });
    for (const v of f.values) rows.push({ label: v.label, state: v.state, menu: v.menu });
    if (!rows.length) rows.push({ heading: t.noMods });
    const keys = rows.map((r) => r.heading || r.label);
    if (keys.length !== this.rows.length || keys.some((k, i) => k !== this.rows[i].key)) {
      this.mods.textContent = "";
      this.rows = rows.map((r, i) => {
        const node = r.heading ? el("div", { class: "modHeading", text: r.heading })
          : el("div", { class: "modRow" }, el("span", { class: "modLamp" }), el("span", { class: "modLabel", text: r.label }),
               el("span", { class: "modState" }));
        this.mods.append(node);
        return { key: keys[i], node, state: null, running: false, changedAt: -Infinity };
      });
    }
    rows.forEach((r, i) => {
      const shown = this.rows[i];
      if (r.heading) return;
      // Before the first cycle the script has set nothing: no change to show.
      if (shown.state !== r.state) {
        if (shown.running) shown.changedAt = now;
        shown.node.lastChild.textContent = r.state;
        shown.state = r.state;
      }
      shown.running = f.timeMs > 0;
      shown.node.classList.toggle("glow", now - shown.changedAt < CHANGE_GLOW_MS);
      shown.node.classList.toggle("hasLamp", Boolean(r.lamp));
      shown.node.classList.toggle("on", Boolean(r.on));
      const wasMenu = shown.node.classList.contains("menu");
      shown.node.classList.toggle("menu", r.menu);
      if (r.menu && !wasMenu) keepInSight(this.mods, shown.node);
    });
  }

  showFaults(faults) {
    const key = JSON.stringify(faults);
    if (key === this.shownFaults) return;
    this.shownFaults = key;
    this.faults.textContent = "";
    if (!faults.length) this.faults.append(el("li", { class: "none", text: this.texts.noFaults }));
    for (const f of faults)
      this.faults.append(el("li", { "data-line": String(f.line) }, el("span", { text: f.text }),
                            f.lineText ? el("code", { text: f.lineText }) : null));
  }

  // The last seconds: a lane for each input that moved, what the controller
  // gave shaded, what the game received a line over it.
  drawStrip() {
    const canvas = this.strip;
    const ratio = window.devicePixelRatio || 1;
    const width = Math.max(200, Math.round(canvas.clientWidth * ratio));
    const height = Math.round(150 * ratio);
    if (canvas.width !== width) canvas.width = width;
    if (canvas.height !== height) canvas.height = height;
    const c = canvas.getContext("2d");
    c.setTransform(ratio, 0, 0, ratio, 0, 0);
    const w = width / ratio, h = 150;
    c.fillStyle = "#0c121c";
    c.fillRect(0, 0, w, h);
    const history = this.bridge.trialHistory();
    if (!history) return;
    const label = 92, lane = 18;
    const plot = { left: label, top: 2, width: w - label - 6, height: h - 4 };
    const capacity = this.info.historyCycles;
    const step = plot.width / capacity;
    c.strokeStyle = "#222c3c";
    c.lineWidth = 1;
    for (let s = 0; s <= 4; s++) {
      const x = plot.left + plot.width - (plot.width * s) / 4;
      c.beginPath();
      c.moveTo(x, plot.top);
      c.lineTo(x, plot.top + plot.height);
      c.stroke();
    }
    c.font = "10px sans-serif";
    c.textBaseline = "middle";
    const lanes = history.lanes.slice(0, Math.max(1, Math.floor(plot.height / lane)));
    this.strip.dataset.lanes = lanes.map((l) => l.name).join(" ");
    if (!lanes.length) {
      c.fillStyle = "#dfe6f0";
      c.textAlign = "center";
      c.fillText(this.texts.stripEmpty, plot.left + plot.width / 2, plot.top + plot.height / 2);
      c.textAlign = "left";
    }
    lanes.forEach((l, n) => {
      const top = plot.top + n * lane, rowHeight = lane - 3;
      const start = plot.left + plot.width - step * l.inputs.length;
      const base = l.stick ? top + rowHeight / 2 : top + rowHeight;
      const yOf = (v) => (l.stick ? base - (v / 100) * (rowHeight / 2) : base - (v / 100) * rowHeight);
      c.fillStyle = "#dfe6f0";
      c.fillText(l.name, 4, top + rowHeight / 2);
      c.fillStyle = "rgba(76, 141, 255, 0.35)";
      l.inputs.forEach((v, i) => {
        if (v) c.fillRect(start + step * i, Math.min(base, yOf(v)), Math.max(step, 1), Math.abs(yOf(v) - base));
      });
      c.strokeStyle = "#4fd1c5";
      c.lineWidth = 1.5;
      c.beginPath();
      l.outputs.forEach((v, i) => (i ? c.lineTo(start + step * i, yOf(v)) : c.moveTo(start, yOf(v))));
      c.stroke();
    });
  }

  // ---- Input -----------------------------------------------------------------
  // Keys reach the trial while the view is open; the page's own chords
  // (Ctrl, Alt or Meta with a key) and F6 stay the page's.
  key(ev, down) {
    if (!this.isOpen || !this.info || !this.session.ready) return;
    if (ev.key === "F6") return;
    if ((ev.ctrlKey || ev.altKey || ev.metaKey) && !MODIFIERS.has(ev.key)) return;
    if (this.bridge.trialKey(ev.code || ev.key, down ? 1 : 0)) {
      ev.preventDefault();
      ev.stopPropagation();
    }
  }

  releaseKeys() {
    if (this.isOpen && this.info && this.session.ready) this.bridge.trialRelease(0);
  }

  releaseAll() {
    this.held.clear();
    this.latched.clear();
    if (this.info && this.session.ready) this.bridge.trialRelease(1);
    this.padHeld = false;
  }

  // The pointer or fingers on the controller's side: a press holds a button
  // while it lasts (each finger its own); a right-click keeps it held until
  // the next; a trigger or stick follows a drag.
  wirePointer() {
    const pad = this.inputs;
    pad.addEventListener("contextmenu", (ev) => ev.preventDefault());
    pad.addEventListener("pointerdown", (ev) => {
      const part = ev.target.closest("[data-input]");
      if (!part || !pad.contains(part)) return;
      ev.preventDefault();
      const input = Number(part.dataset.input);
      if (ev.button === 2) {
        if (this.latched.delete(input)) this.letGo(part);
        else {
          this.latched.add(input);
          this.follow(part, ev);
        }
        return;
      }
      if (ev.button !== 0) return;
      this.latched.delete(input);
      try { part.setPointerCapture(ev.pointerId); } catch (e) { /* a pointer the engine does not capture */ }
      this.held.set(ev.pointerId, part);
      this.follow(part, ev);
    });
    pad.addEventListener("pointermove", (ev) => {
      const part = this.held.get(ev.pointerId);
      if (part && !part.classList.contains("button")) this.follow(part, ev);
    });
    const end = (ev) => {
      const part = this.held.get(ev.pointerId);
      if (!part) return;
      this.held.delete(ev.pointerId);
      if (![...this.held.values()].includes(part)) this.letGo(part);
    };
    pad.addEventListener("pointerup", end);
    pad.addEventListener("pointercancel", end);
  }

  // A trigger by how far along its bar, a stick by where in its circle.
  follow(part, ev) {
    const r = part.getBoundingClientRect();
    const along = (from, length, at) => Math.min(1, Math.max(0, (at - from) / length));
    const input = Number(part.dataset.input);
    if (part.classList.contains("trigger")) this.bridge.trialSetInput(input, Math.round(100 * along(r.left, r.width, ev.clientX)));
    else if (part.classList.contains("stick")) {
      this.bridge.trialSetInput(input, Math.round(200 * along(r.left, r.width, ev.clientX) - 100));
      this.bridge.trialSetInput(Number(part.dataset.second), Math.round(200 * along(r.top, r.height, ev.clientY) - 100));
    } else this.bridge.trialSetInput(input, 100);
    if (this.paused) this.redraw();
  }

  letGo(part) {
    this.bridge.trialSetInput(Number(part.dataset.input), 0);
    if (part.dataset.second) this.bridge.trialSetInput(Number(part.dataset.second), 0);
    if (this.paused) this.redraw();
  }

  // A real controller: the first connected, read each frame.
  readController() {
    const list = navigator.getGamepads ? [...navigator.getGamepads()] : null;
    const pad = list && list.find((p) => p && p.connected !== false);
    if (pad) {
      this.bridge.trialGamepad(JSON.stringify({
        buttons: [...pad.buttons].map((b) => b.value), pressed: [...pad.buttons].map((b) => b.pressed),
        axes: [...pad.axes],
      }));
      this.padHeld = true;
    } else if (this.padHeld) {
      this.bridge.trialGamepad("");
      this.padHeld = false;
    }
    const state = !list ? 0 : pad ? 2 : 1;
    const name = pad ? String(pad.id) : "";
    if (!this.pad || this.pad[0] !== state || this.pad[1] !== name) {
      this.pad = [state, name];
      this.controller.textContent = this.bridge.trialController(state, name);
    }
  }
}

const pc = (fraction) => `${(fraction * 100).toFixed(3)}%`;

function fillList(list, lines) {
  list.textContent = "";
  for (const line of lines) list.append(el("li", { text: line }));
}

// Scrolls the list alone so that the row shows.
function keepInSight(list, row) {
  const top = row.offsetTop;
  if (top < list.scrollTop) list.scrollTop = top - 20;
  else if (top + row.offsetHeight > list.scrollTop + list.clientHeight)
    list.scrollTop = top + row.offsetHeight - list.clientHeight + 20;
}
