// The pages: the first comes written into the HTML; the others are built
// from the model's tables when the page idles or when asked, and shown one
// at a time.
import { pageHtml } from "./pages.js";

// Runs `f` while the page idles, or within a second when it never does.
export const idle = window.requestIdleCallback ? (f) => window.requestIdleCallback(f, { timeout: 1000 })
                                               : (f) => setTimeout(f, 50);

export class Navigation {
  constructor(session, views) {
    this.session = session;
    this.views = views;
  }

  buildPage(index) {
    const section = document.querySelector(`#pages > .page[data-page="${index}"]`);
    if (!section || section.dataset.built !== undefined) return section;
    section.innerHTML = pageHtml(this.session.tables(), index, this.session.bridge.state());
    section.dataset.built = "";
    this.views.register(section);
    this.views.refreshHints();
    return section;
  }

  // The pages not built yet, one per idle moment.
  buildWhenIdle() {
    const next = () => {
      if (!this.session.ready) return idle(next);
      const section = document.querySelector("#pages > .page:not([data-built])");
      if (!section) return;
      this.buildPage(Number(section.dataset.page));
      idle(next);
    };
    idle(next);
  }

  showPage(index) {
    this.session.act(() => {
      const shown = this.buildPage(index);
      for (const p of document.querySelectorAll("#pages > .page")) p.hidden = p !== shown;
      for (const b of this.buttons()) {
        if (Number(b.dataset.page) === index) b.setAttribute("aria-current", "page");
        else b.removeAttribute("aria-current");
      }
      for (const s of shown.querySelectorAll("select.binding")) s.dataset.open = "";
    });
  }

  buttons() { return [...document.querySelectorAll("#navigation button[data-page]")]; }
  current() { return Math.max(0, this.buttons().findIndex((b) => b.getAttribute("aria-current") === "page")); }

  // The page `by` pages on, going round.
  step(by) {
    const n = this.buttons().length;
    if (n) this.showPage((this.current() + by + n) % n);
  }
}
