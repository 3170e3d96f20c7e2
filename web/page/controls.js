// The controls' handlers, by delegation on the pages: every action goes to
// the model, and the page is then redrawn from its state. Until the model
// runs, the loader keeps the clicks; they are replayed in order.
import { $ } from "./dom.js";
import { Fault } from "./bridge.js";
import { keeping, takeEarlyClicks } from "./loader.js";

export function bindControls({ session, views, navigation, pictureButton }) {
  const pages = $("pages");
  const act = (fn) => session.act(fn);
  const bridge = () => session.bridge;

  const onClick = (t) => {
    const lamp = t.closest("[data-kind=switch]");
    if (lamp) return act(() => bridge().clickSwitch(lamp.id));
    const step = t.closest(".stepper button");
    if (step) {
      const name = step.parentElement.dataset.name;
      return act(() => bridge().stepNumber(name, step.classList.contains("up") ? 1 : -1));
    }
    const logo = t.closest(".picture[data-logo]");
    if (logo) return act(() => bridge().clickLogo(Number(logo.dataset.logo)));
    const picture = t.closest(".pictureButton");
    if (picture) return pictureButton(picture.id);
  };
  pages.addEventListener("click", (ev) => {
    if (!keeping() && !ev.target.closest("label.label")) onClick(ev.target);
  });
  pages.addEventListener("keydown", (ev) => {
    const box = ev.target.closest("[data-kind=number]");
    if (box && (ev.key === "ArrowUp" || ev.key === "ArrowDown")) {
      ev.preventDefault();
      act(() => bridge().stepNumber(box.id, ev.key === "ArrowUp" ? 1 : -1));
    }
  });
  pages.addEventListener("change", (ev) => {
    const t = ev.target;
    if (t.dataset.kind === "binding") act(() => bridge().pickBinding(t.id, t.selectedIndex));
    else if (t.dataset.kind === "choice") act(() => bridge().setChoice(t.id, t.value));
  });
  pages.addEventListener("input", (ev) => {
    const input = ev.target;
    if (input.dataset.kind !== "text") return;
    const at = input.selectionStart;
    const typed = Math.max(0, input.value.length - (input.dataset.shown || "").length);
    let ok = true;
    act(() => { ok = bridge().setText(input.id, input.value).ok; });
    // A refused edit leaves the field as it was, like the window's validator.
    if (!ok) input.setSelectionRange(Math.max(0, at - typed), Math.max(0, at - typed));
  });
  // A name field left ends its typing step, as the window's does.
  pages.addEventListener("focusout", (ev) => {
    if (ev.target.dataset && ev.target.dataset.kind === "text" && session.ready) {
      try { bridge().endTyping(); } catch (e) { if (!(e instanceof Fault)) throw e; }
    }
  });
  // A binding list fills before it opens.
  for (const type of ["pointerdown", "focusin", "keydown"]) {
    pages.addEventListener(type, (ev) => {
      if (ev.target.dataset && ev.target.dataset.kind === "binding") views.openBinding(ev.target);
    }, true);
  }
  // The model learns where the pointer has been; some hints wait for it.
  let over = null;
  pages.addEventListener("mouseover", (ev) => {
    const c = ev.target.closest("[data-kind], .stepper");
    const name = c && (c.dataset.name || c.id);
    if (!name || name === over || !session.ready) return;
    over = name;
    try {
      bridge().pointerMoved(name);
      views.refreshHints();
    } catch (e) { if (!(e instanceof Fault)) throw e; }
  });
  $("navigation").addEventListener("click", (ev) => {
    if (keeping()) return;
    const b = ev.target.closest("button[data-page]");
    if (b) navigation.showPage(Number(b.dataset.page));
  });

  // The clicks made while the model loaded, in order.
  return function replayEarly() {
    for (const target of takeEarlyClicks()) {
      if (target.dataset.page !== undefined) navigation.showPage(Number(target.dataset.page));
      else onClick(target);
    }
  };
}
