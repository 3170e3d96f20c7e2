// Find a setting: the model lists the controls that match in the player's
// words; the one chosen is shown on its page, focused and ringed a moment.
import { el } from "./dom.js";

const HIGHLIGHT_MS = 1600;

async function showControl(navigation, name, page) {
  navigation.showPage(page);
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

export function findBar(session, navigation) {
  const field = el("input", { type: "search", id: "findSetting", placeholder: "Find (Ctrl+F)",
                              autocomplete: "off", spellcheck: "false", "aria-label": session.tables().texts.findSetting,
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
    showControl(navigation, found[i].name, found[i].page);
  };
  field.addEventListener("input", () => {
    list.textContent = "";
    at = -1;
    if (!field.value.trim()) return close();
    const r = session.bridge.find(field.value);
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
