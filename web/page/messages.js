// The page's message box, its questions and its status line.
import { $, el } from "./dom.js";

let messageScript = null;  // the script the message offers to save
let onSaveScript = () => {};

// A message; with `script`, it offers Save Script As for it.
export function showMessage(icon, caption, text, script) {
  const dialog = $("message");
  $("messageCaption").textContent = caption;
  $("messageIcon").className = "icon " + icon;
  $("messageText").textContent = text;
  messageScript = script === undefined ? null : script;
  $("messageSaveScript").hidden = messageScript === null;
  if (dialog.open) dialog.close();
  dialog.showModal();
}

// What Save Script As in a message does with its script.
export function wireMessage(saveScript) {
  onSaveScript = saveScript;
  $("message").addEventListener("close", () => {
    if ($("message").returnValue === "saveScript" && messageScript !== null) onSaveScript(messageScript);
    messageScript = null;
  });
}

// A modal question with the given buttons ([value, label]); resolves to the
// chosen one's value ("" when closed with Escape).
export function ask(caption, text, buttons) {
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

// The line under the banner: a note, or an alert.
export function status(text, alert) {
  const p = $("status");
  p.textContent = text;
  p.setAttribute("role", alert ? "alert" : "status");
  p.hidden = !text;
}
