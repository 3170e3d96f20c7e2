// The pages as HTML, from the model's tables and state: the build writes the
// first page into index.html with it (under node), the page builds the others
// with it when idle or asked. Controls carry data-kind and their names; the
// page's handlers find them by delegation.
import { fileUrl } from "./assets.js";

export const esc = (s) => String(s).replace(/[&<>"]/g, (c) => ({ "&": "&amp;", "<": "&lt;", ">": "&gt;", '"': "&quot;" })[c]);
const attrs = (a) => Object.entries(a).filter(([, v]) => v !== null && v !== undefined && v !== false)
  .map(([k, v]) => (v === true ? ` ${k}` : ` ${k}="${esc(v)}"`)).join("");
const tag = (name, a, inner = "") => `<${name}${attrs(a)}>${inner}</${name}>`;

function control(item, state) {
  const value = state.values[item.name];
  const common = { id: item.name, "aria-label": item.spoken, "data-kind": item.kind, "data-gated": item.gatedHint || null };
  switch (item.kind) {
    case "switch":
      return tag("button", { type: "button", role: "switch", class: item.small ? "lamp small" : "lamp", ...common,
                             "aria-checked": String(Boolean(value)) });
    case "number": {
      const shown = state.numbers[item.name];
      return tag("span", { class: "stepper", "data-name": item.name },
        tag("button", { type: "button", tabindex: "-1", class: "down", "aria-label": "Step down",
                        disabled: !shown.down }, "\u25BC") +
        tag("span", { class: "value", role: "spinbutton", tabindex: "0", ...common,
                      "aria-valuemin": item.min, "aria-valuemax": item.max, "aria-valuenow": value,
                      "aria-valuetext": shown.text }, esc(shown.text)) +
        tag("button", { type: "button", tabindex: "-1", class: "up", "aria-label": "Step up",
                        disabled: !shown.up }, "\u25B2"));
    }
    case "text":
      return `<input${attrs({ type: "text", ...common, maxlength: item.maxLength, spellcheck: "false",
                              autocomplete: "off", value })}>`;
    case "choice":
      return tag("select", common, item.entries.map((e) => tag("option", { selected: e === value }, esc(e))).join(""));
    case "binding": {
      // The list is filled when its page opens; until then it holds the
      // entry picked.
      const entry = state.lists[item.family][state.bindings[item.name]];
      return tag("select", { ...common, class: "binding", "data-family": item.family },
                 entry === undefined ? "" : tag("option", {}, esc(entry)));
    }
  }
  return "";
}

// The controller and button pictures are the window's, painted at build time.
const pictureImage = (name, width, height) =>
  `<img${attrs({ src: fileUrl(`pictures/${name}.png`), alt: "", width, height, draggable: "false" })}>`;

function picture(pic) {
  return tag("button", { type: "button", class: "picture", id: pic.object, title: pic.hint, "data-logo": pic.index,
                         "aria-label": pic.spoken }, pictureImage(pic.logo, 150, 92));
}

function panel(tables, p, state) {
  if (p.kind === "credits") {
    return tag("section", { class: "panel credits", id: "pnlCredits" },
               tables.credits.map((g) => tag("h3", {}, esc(g.heading)) + g.names.map((n) => tag("p", {}, esc(n))).join(""))
                 .join(""));
  }
  if (p.kind === "pictureButtons") {
    return tag("div", { class: "pictureButtons" }, tables.pictureButtons.map(({ object, title }) =>
      tag("button", { type: "button", class: "pictureButton", id: object, "aria-label": title },
          pictureImage(object, 210, 78))).join(""));
  }
  const note = (line) => tag("p", { class: "note" }, esc(line));
  let html = p.heading ? tag("h2", {}, esc(p.panel)) : "";
  html += p.notesTop.map(note).join("");
  let cols = "";
  for (const c of p.columns) {
    let col = "";
    for (const r of c.rows) {
      col += r.subheadings.map((s) => tag("div", { class: "subheading" }, esc(s))).join("");
      // A label focuses its control when clicked (the page's handler), as
      // in the window.
      const head = r.picture ? picture(r.picture)
        : tag("label", { class: r.underlined ? "label underlined" : "label", for: r.labelFor, id: "label-" + r.labelFor,
                         title: r.labelHint || null },
              esc(r.label));
      const items = r.items.map((item) =>
        (item.kind === "binding" && item.position === "press" ? tag("span", { class: "plus", "aria-hidden": "true" }, "+") : "") +
        control(item, state)).join("");
      col += tag("div", { class: "row" }, head + tag("div", { class: "controls" }, items));
    }
    col += c.notes.map(note).join("");
    cols += tag("div", {}, col);
  }
  html += tag("div", { class: "columns" }, cols);
  html += p.notesBottom.map(note).join("");
  return tag("section", { class: "panel", "data-panel": p.panel }, html);
}

// The inside of page `index`'s section.
export function pageHtml(tables, index, state) {
  const page = tables.pages[index];
  let html = "";
  for (const band of page.bands) {
    html += tag("div", { class: band.atBottom ? "band atBottom" : "band" },
                band.columns.map((column) => tag("div", { class: "column" },
                                                 column.map((p) => panel(tables, p, state)).join(""))).join(""));
  }
  return html + page.bottomNote.map((line) => tag("p", { class: "pageNote" }, esc(line))).join("");
}

// The navigation buttons and every page's section, the first one filled.
export function frameHtml(tables, state) {
  const nav = tables.pages.map((page, i) =>
    tag("button", { type: "button", id: "nav" + i, "data-page": i, "aria-current": i === 0 ? "page" : null },
        esc(page.caption))).join("");
  const pages = tables.pages.map((page, i) =>
    tag("section", { class: "page", id: page.name, "aria-label": page.caption, "data-page": i, hidden: i !== 0,
                     "data-built": i === 0 ? "" : null }, i === 0 ? pageHtml(tables, 0, state) : "")).join("");
  return { nav, pages };
}

