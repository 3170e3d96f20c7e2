// The strip above the pages, as the window's title band holds it: the reset
// menu, undo and redo, find, the preview; the profile's name with its
// unsaved mark, Recent, Save As and Save Script As. Every word and tooltip
// that names the work comes from the model.
import { $, el } from "./dom.js";
import { fileUrl } from "./assets.js";
import { ask } from "./messages.js";

export function closeMenus() {
  for (const m of document.querySelectorAll(".popupMenu")) m.hidden = true;
  for (const b of document.querySelectorAll("[aria-haspopup=menu]")) b.setAttribute("aria-expanded", "false");
}

// A button that opens a menu filled by `fill` each time.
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

function menuItem(menu, text, fn, { id, disabled } = {}) {
  const b = el("button", { type: "button", role: "menuitem", text });
  if (id) b.id = id;
  b.disabled = Boolean(disabled);
  b.addEventListener("click", () => { closeMenus(); fn(); });
  menu.append(b);
}

// `actions`: undo, redo, resetPage, resetAll, openPreview, saveAs,
// saveScriptAs, save; `findBar` the find field.
export function buildStrip({ session, profile, actions, findBar }) {
  const t = session.tables().texts;
  const bridge = () => session.bridge;
  const strip = document.querySelector(".profiles");
  // The tools' look, taken once the first page is on screen.
  document.head.append(el("link", { rel: "stylesheet", href: fileUrl("tools.css") }));
  const undoButton = el("button", { type: "button", id: "btnUndo", "aria-label": "Undo", text: "\u21b6" });
  const redoButton = el("button", { type: "button", id: "btnRedo", "aria-label": "Redo", text: "\u21b7" });
  undoButton.addEventListener("click", actions.undo);
  redoButton.addEventListener("click", actions.redo);
  const reset = menuButton("btnReset", t.resetButton, "resetMenu", (menu) => {
    menu.textContent = "";
    menuItem(menu, t.resetPage, actions.resetPage, { id: "actResetPage" });
    menuItem(menu, t.resetAll, actions.resetAll, { id: "actResetAll" });
  });
  reset.firstChild.title = t.resetTooltip;
  const preview = el("button", { type: "button", id: "btnPreview", title: "Shows the script Generate would deliver, and checks it (F5)",
                                 text: "Preview" });
  preview.addEventListener("click", actions.openPreview);
  const editing = el("div", { class: "editing" }, reset, undoButton, redoButton, findBar, preview);

  const profileName = el("span", { id: "profileName", class: "profileName", role: "status" });
  const recent = menuButton("btnRecent", "Recent \u25be", "recentMenu", (menu) => {
    menu.textContent = "";
    const names = profile.recentNames();
    if (!names.length) menuItem(menu, t.noRecentProfiles, () => {}, { disabled: true });
    for (const name of names) menuItem(menu, name, () => profile.openRecent(name));
    menu.append(el("hr"));
    menuItem(menu, t.clearRecentList, () => { for (const name of names) profile.forget(name); }, { disabled: !names.length });
  });
  const saveAsButton = el("button", { type: "button", id: "btnSaveAs", title: "Save the profile under a new name (Ctrl+Shift+S)",
                                      text: "Save As\u2026" });
  saveAsButton.addEventListener("click", actions.saveAs);
  const scriptButton = el("button", { type: "button", id: "btnSaveScript", title: "Write the script to a .gpc file (Ctrl+Alt+S)",
                                      text: "Save Script As\u2026" });
  scriptButton.addEventListener("click", actions.saveScriptAs);
  strip.prepend(editing, profileName, recent);
  strip.append(saveAsButton, scriptButton);
  $("openProfile").title = "Open a profile (Ctrl+O)";
  $("saveProfile").title = "Save the profile (Ctrl+S)";
  $("saveProfile").addEventListener("click", actions.save);

  // The profile's name and the undo steps, as the model words them.
  return function showDocument() {
    const d = bridge().document();
    undoButton.disabled = !d.canUndo;
    undoButton.title = d.undoTooltip;
    redoButton.disabled = !d.canRedo;
    redoButton.title = d.redoTooltip;
    profileName.textContent = d.shownName;
    profileName.classList.toggle("unsaved", d.unsaved);
    profileName.title = d.nameTooltip;
  };
}

// The resets: the page shown, or everything after asking.
export function resets(session, navigation) {
  const t = session.tables();
  return {
    resetPage: () => session.act(() => session.bridge.resetPage(navigation.current())),
    resetAll: async () => {
      const answer = await ask(t.resetAll.caption, t.resetAll.text, [["yes", t.texts.yes], ["cancel", t.texts.cancel]]);
      if (answer === "yes") session.act(() => session.bridge.resetAll());
    },
  };
}
