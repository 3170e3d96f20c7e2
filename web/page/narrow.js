// The page on a narrow screen (a phone, a tablet, a window zoomed to 200 %):
// the same pages and strip, laid out by the narrow rules of style.css and
// tools.css. Here only what those rules need: the Profile menu button that
// shows the profile's actions, a GENERATE along the bottom on every page,
// and the page row scrolled to the page shown. Hidden at 1000 px and more.
import { el } from "./dom.js";

export function bindNarrow({ session, generate }) {
  const tables = session.tables();
  const strip = document.querySelector(".profiles");
  const menu = el("button", { type: "button", id: "btnProfileMenu", class: "narrowOnly", "aria-expanded": "false",
                              text: tables.texts.profileMenu });
  const show = (open) => {
    strip.classList.toggle("actionsOpen", open);
    menu.setAttribute("aria-expanded", String(open));
  };
  menu.addEventListener("click", () => show(!strip.classList.contains("actionsOpen")));
  document.getElementById("profileName").after(menu);
  // An action chosen closes the menu; Recent opens its own list first.
  strip.addEventListener("click", (ev) => {
    const b = ev.target.closest("button");
    if (b && b !== menu && b.id !== "btnRecent" && !b.closest(".editing")) show(false);
  });
  strip.addEventListener("keydown", (ev) => {
    if (ev.key === "Escape" && strip.classList.contains("actionsOpen") && !ev.target.closest(".popupMenu, .editing")) {
      show(false);
      menu.focus();
    }
  });

  const look = tables.pictureButtons.find((b) => b.object === "btnGenerate");
  const button = el("button", { type: "button", id: "btnGenerateBar", title: look.subtitle, text: look.title });
  button.addEventListener("click", generate);
  strip.append(el("div", { class: "generateBar narrowOnly" }, button));

  // The page row keeps the page shown in view.
  const nav = document.getElementById("navigation");
  const centre = () => {
    const b = nav.querySelector('[aria-current="page"]');
    if (!b || nav.scrollWidth <= nav.clientWidth) return;
    const r = b.getBoundingClientRect(), n = nav.getBoundingClientRect();
    nav.scrollLeft += r.left + r.width / 2 - (n.left + n.width / 2);
  };
  new MutationObserver(centre).observe(nav, { subtree: true, attributeFilter: ["aria-current"] });
}
