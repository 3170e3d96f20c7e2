// The window's keys on the page, from the model's table of actions and
// their keys; Escape closes the menus. A find field of its own keeps the
// undo keys while it holds text.
const OWN_FIELDS = new Set(["findSetting", "previewFind", "saveAsName"]);
const UNDO_KEYS = new Set(["undo", "redo"]);
// Keys a text field has its own use for (paste as plain text).
const FIELD_KEYS = new Set(["copyShareCode", "pasteShareCode"]);
const editable = (t) => t && (t.tagName === "INPUT" || t.tagName === "TEXTAREA");

// `actions`: the page's action for each name of the table it has.
export function bindKeys(keyTable, actions, closeMenus) {
  document.addEventListener("keydown", (ev) => {
    if (document.querySelector("dialog[open]")) return;
    const key = ev.key.length === 1 ? ev.key.toLowerCase() : ev.key;
    if (key === "Escape") return closeMenus();
    const ctrl = ev.ctrlKey || ev.metaKey;
    const row = keyTable.find((k) => k.key === key && k.ctrl === ctrl && k.shift === ev.shiftKey && k.alt === ev.altKey &&
                                     actions[k.action]);
    if (!row) return;
    const t = ev.target;
    if (UNDO_KEYS.has(row.action) && t && OWN_FIELDS.has(t.id) && t.value) return;
    if (FIELD_KEYS.has(row.action) && editable(t)) return;
    ev.preventDefault();
    actions[row.action]();
  });
}
