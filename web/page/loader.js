// What the page does before its code runs, and the one fetch and compile of
// the model's code. Loaded first (index.html): the model's code and tables,
// asked for by the head, are taken here; the code is compiled once the first
// page is on screen (compiling takes the page's thread for a while). Clicks
// made before the model runs are kept for it; a first click on a lamp or a
// picture shows at once the answer the model gave to it at build time (the
// page starts on the defaults it was written with). A label focuses its
// control when clicked, as in the window, from the start on.
import { inlined } from "./assets.js";

const pages = document.getElementById("pages");

// Resolves once the first page has painted (or after a moment: a hidden
// tab paints nothing).
const painted = new Promise((resolve) => {
  if ((PerformanceObserver.supportedEntryTypes || []).includes("paint")) {
    new PerformanceObserver((list, observer) => {
      if (!list.getEntriesByName("first-contentful-paint").length) return;
      observer.disconnect();
      resolve();
    }).observe({ type: "paint", buffered: true });
  } else {
    requestAnimationFrame(() => setTimeout(resolve, 0));
  }
  setTimeout(resolve, 500);
});

// The single-file page (padwright.html) carries the code and the tables
// inlined, and so runs from a file on disk; the site fetches them.
const single = typeof inlined["padwright.wasm"] === "string";
const fromFile = location.protocol === "file:" && !single;
const code = fromFile || single ? null : fetch("padwright.wasm");
const inlinedCode = () => Uint8Array.from(atob(inlined["padwright.wasm"]), (c) => c.charCodeAt(0));
// The compiled code, once the page has painted.
export const compiled = fromFile ? Promise.reject(new Error("opened from a file"))
  : single ? painted.then(() => WebAssembly.compile(inlinedCode()))
  : painted.then(() => WebAssembly.compileStreaming(code));
compiled.catch(() => {});

// The tables the build wrote out (the model takes a while to make them);
// null without the file, and the model makes them when first asked.
export const prebuiltTables = fromFile ? Promise.resolve(null)
  : single ? Promise.resolve(inlined["tables.json"] || null)
  : fetch("tables.json").then((r) => (r.ok ? r.json() : null)).catch(() => null);

// A new module of the compiled code; `clockInputs` is the browser's clock
// as the model reads it.
export async function instantiate(clockInputs) {
  const [{ default: factory }, module] = await Promise.all([import("./padwright.js"), compiled]);
  return new Promise((resolve, reject) => {
    factory({
      instantiateWasm(imports, receive) {
        WebAssembly.instantiate(module, imports).then((instance) => receive(instance, module), reject);
        return {};
      },
      onAbort: reject,
      clockInputs,
    }).then(resolve, reject);
  });
}

document.addEventListener("click", (ev) => {
  const label = pages.contains(ev.target) && ev.target.closest("label.label");
  if (!label) return;
  ev.preventDefault();
  const control = document.getElementById(label.htmlFor);
  if (control) control.focus();
});

// Clicks on the controls until the model runs.
let kept = [];
document.addEventListener("click", (ev) => {
  if (!kept) return;
  const control = ev.target.closest("#pages [data-kind=switch], #pages .stepper button, #pages .picture[data-logo], " +
                                    "#pages .pictureButton, #navigation button[data-page]");
  if (!control) return;
  if (!kept.length && control.dataset.flips) {
    for (const id of control.dataset.flips.split(" ")) {
      const lamp = document.getElementById(id);
      lamp.setAttribute("aria-checked", String(lamp.getAttribute("aria-checked") !== "true"));
    }
  }
  kept.push(control);
});
pages.dataset.wired = "";

// Whether clicks are still kept for the model.
export const keeping = () => kept !== null;

// The clicks kept, in order; from now on the page's handlers take them.
export function takeEarlyClicks() {
  const early = kept || [];
  kept = null;
  return early;
}
