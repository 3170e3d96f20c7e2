// The controls' views, redrawn from the model's state after every action:
// lamps, number boxes with their steppers, text lines, the choice, the
// binding lists, and the hints the model gives on the controls.
import { Fault } from "./bridge.js";

export class Views {
  constructor(session) {
    this.session = session;
    this.controls = [];  // every control of the built pages
  }

  // The controls of a page just built.
  register(section) {
    for (const node of section.querySelectorAll("[data-kind]")) this.controls.push(node);
  }

  refresh() {
    const s = this.session.bridge.state();
    for (const node of this.controls) {
      const value = s.values[node.id];
      switch (node.dataset.kind) {
        case "switch":
          node.setAttribute("aria-checked", String(value));
          break;
        case "number": {
          const shown = s.numbers[node.id];
          if (node.textContent !== shown.text) node.textContent = shown.text;
          node.setAttribute("aria-valuenow", value);
          node.setAttribute("aria-valuetext", shown.text);
          node.previousElementSibling.disabled = !shown.down;
          node.nextElementSibling.disabled = !shown.up;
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
          this.fillBinding(node, s);
          break;
      }
    }
    this.refreshHints();
    document.dispatchEvent(new Event("padwright:redrawn"));
  }

  // A binding list holds its whole list once its page has been shown or it
  // is about to open; before, only the entry picked.
  fillBinding(node, s) {
    const entries = s.lists[node.dataset.family];
    const index = s.bindings[node.id];
    const open = node.dataset.open !== undefined;
    const key = open ? entries.join("\n") : "\u0000" + entries[index];
    if (node.listKey !== key) {
      node.replaceChildren(...(open ? entries : [entries[index]]).map((e) => {
        const o = document.createElement("option");
        o.textContent = e;
        return o;
      }));
      node.listKey = key;
    }
    node.selectedIndex = open ? index : 0;
  }

  openBinding(node) {
    if (node.dataset.open !== undefined || !this.session.ready) return;
    node.dataset.open = "";
    try { this.fillBinding(node, this.session.bridge.state()); } catch (e) { if (!(e instanceof Fault)) throw e; }
  }

  refreshHints() {
    for (const node of this.controls) {
      if (node.dataset.gated === undefined) continue;
      const hint = this.session.bridge.hint(node.id);
      if (hint) node.title = hint;
      else node.removeAttribute("title");
    }
  }
}
