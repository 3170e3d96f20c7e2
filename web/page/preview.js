// The script preview beside the pages: the script Generate would deliver in
// the window's colours, the check's problems, the lines changed since the
// last copy, find in the script. Matches, their count, and the steps to the
// next match or change are the model's.
import { el } from "./dom.js";

const MARK_CLASSES = ["", "changed", "removedAbove"];

export class Preview {
  constructor(session) {
    this.session = session;
    this.lines = [];     // each line's runs, as text, to see which changed
    this.empty = true;   // no script shown
    this.current = -1;   // the line with the cursor
    this.match = null;   // the match shown: { line, column, length }
    this.build(session.tables());
  }

  get bridge() { return this.session.bridge; }

  build(tables) {
    const t = tables.texts;
    const look = el("style", { id: "scriptColours" });
    look.textContent = tables.scriptColours.map((c, i) =>
      `.scriptView .c${i} { color: ${c.rgb};${c.bold ? " font-weight: bold;" : ""} }`).join("\n") +
      `\n.scriptView { color: ${tables.scriptColours[0].rgb}; }`;
    document.head.append(look);
    const button = (id, text, fn) => {
      const b = el("button", { type: "button", id, text });
      b.addEventListener("click", fn);
      return b;
    };
    this.find = el("input", { type: "search", id: "previewFind", placeholder: "Ctrl+F", spellcheck: "false",
                              "aria-label": "Find in the script" });
    this.count = el("span", { id: "findCount", class: "findCount", "aria-live": "polite" });
    this.changeText = el("span", { id: "changeCount", class: "changeCount" });
    this.prevChange = button("previousChange", t.previousChange, () => this.changeStep(true));
    this.nextChange = button("nextChange", t.nextChange, () => this.changeStep(false));
    const close = el("button", { type: "button", id: "previewClose", class: "dismiss", "aria-label": "Close the preview",
                                 text: "\u00d7" });
    close.addEventListener("click", () => this.close());
    this.view = el("div", { id: "scriptView", class: "scriptView", tabindex: "0", role: "document", "aria-label": "Script" });
    this.refusal = el("p", { id: "refusal", class: "refusal" });
    this.problemList = el("ul", { id: "problems", class: "problems" });
    this.status = el("div", { id: "previewStatus", class: "previewStatus" });
    this.panel = el("aside", { id: "preview", class: "preview", "aria-label": t.previewTitle },
      el("div", { class: "previewBar" }, el("h2", { text: t.previewTitle }), el("label", { for: "previewFind", text: "Find:" }),
         this.find, button("findPrevious", "Previous", () => this.findStep(true)),
         button("findNext", "Next", () => this.findStep(false)), this.count, el("span", { class: "spacer" }),
         this.changeText, this.prevChange, this.nextChange, close),
      this.view, this.refusal, this.problemList, this.status);
    this.panel.hidden = true;
    document.body.append(this.panel);

    this.find.addEventListener("input", () => { this.match = null; this.updateFind(); });
    this.find.addEventListener("keydown", (ev) => {
      if (ev.key === "Enter") { ev.preventDefault(); this.findStep(ev.shiftKey); }
    });
    this.panel.addEventListener("keydown", (ev) => {
      if (ev.key === "Escape") { ev.preventDefault(); this.close(); }
      else if (ev.key === "F3") { ev.preventDefault(); this.findStep(ev.shiftKey); }
      else if ((ev.ctrlKey || ev.metaKey) && ev.key.toLowerCase() === "f") {
        ev.preventDefault();
        ev.stopPropagation();
        this.find.focus();
        this.find.select();
      }
    });
    this.problemList.addEventListener("click", (ev) => {
      const li = ev.target.closest("li");
      if (li) this.goToLine(Number(li.dataset.line) - 1, Number(li.dataset.column) - 1);
    });
    this.view.addEventListener("click", (ev) => {
      const line = ev.target.closest(".line");
      if (line) this.setCurrent([...this.view.children].indexOf(line));
    });
  }

  open() {
    this.panel.hidden = false;
    document.body.classList.add("previewOpen");
    this.refresh();
    this.view.focus();
  }

  close() {
    this.panel.hidden = true;
    document.body.classList.remove("previewOpen");
    if (window.CSS && CSS.highlights) CSS.highlights.delete("padwright-find");
  }

  // Only the lines whose words changed are made again.
  refresh() {
    if (this.panel.hidden) return;
    const r = this.bridge.preview();
    this.view.hidden = !r.ok;
    this.refusal.hidden = r.ok;
    this.problemList.textContent = "";
    this.empty = !r.ok;
    this.status.textContent = r.status;
    if (!r.ok) {
      this.refusal.textContent = r.refusal;
      this.changeText.textContent = "";
      this.prevChange.disabled = this.nextChange.disabled = true;
      this.view.textContent = "";
      this.lines = [];
      this.problemList.hidden = true;
      return this.updateFind();
    }
    const problemLines = new Set(r.problems.map((x) => x.line - 1));
    const keep = this.lines;
    this.lines = r.lines.map((runs) => JSON.stringify(runs));
    const nodes = this.view.children;
    r.lines.forEach((runs, i) => {
      let line = nodes[i];
      if (!line || keep[i] !== this.lines[i]) {
        const fresh = el("div", { class: "line" }, el("span", { class: "number", "aria-hidden": "true", text: String(i + 1) }));
        const text = el("span", { class: "text" });
        for (const [words, colour] of runs) text.append(colour ? el("span", { class: "c" + colour, text: words }) : words);
        if (!runs.length) text.append("\u200b");
        fresh.append(text);
        if (line) line.replaceWith(fresh);
        else this.view.append(fresh);
        line = fresh;
      }
      line.classList.remove("changed", "removedAbove");
      if (r.marks[i]) line.classList.add(MARK_CLASSES[r.marks[i]]);
      line.classList.toggle("problem", problemLines.has(i));
      line.classList.toggle("current", i === this.current);
    });
    while (nodes.length > r.lines.length) this.view.lastChild.remove();
    for (const x of r.problems)
      this.problemList.append(el("li", { "data-line": x.line, "data-column": x.column, tabindex: "0", text: x.text }));
    this.problemList.hidden = !r.problems.length;
    this.changeText.textContent = r.changeText;
    this.prevChange.disabled = this.nextChange.disabled = !r.changes.length;
    this.updateFind();
  }

  setCurrent(line) {
    const nodes = this.view.children;
    if (nodes[this.current]) nodes[this.current].classList.remove("current");
    this.current = line;
    if (nodes[line]) nodes[line].classList.add("current");
  }

  goToLine(line, column = 0) {
    const node = this.view.children[line];
    if (!node) return;
    this.setCurrent(line);
    this.match = { line, column, length: 0 };
    this.showLine(node);
  }

  // Scrolls the script alone so that the line stands near the top third.
  showLine(node) {
    this.view.scrollTop = Math.max(0, node.offsetTop - this.view.clientHeight / 3);
  }

  changeStep(backwards) {
    const line = this.bridge.nextChange(this.current, backwards);
    if (line >= 0) this.goToLine(line);
  }

  findStep(backwards) {
    if (this.empty || !this.find.value) return this.updateFind();
    const m = this.match;
    const r = this.bridge.findInScript(this.find.value, m ? m.line : -1, m ? m.column : 0, backwards ? -1 : 1);
    if (r.at < 0) return this.updateFind();
    const [line, column, length] = r.matches[r.at];
    this.match = { line, column, length };
    this.setCurrent(line);
    this.showLine(this.view.children[line]);
    this.updateFind();
  }

  updateFind() {
    const highlights = window.CSS && CSS.highlights;
    if (!this.find.value || this.empty) {
      this.count.textContent = "";
      if (highlights) CSS.highlights.delete("padwright-find");
      return;
    }
    // The match shown, when it is one (a line gone to is none).
    const m = this.match && this.match.length ? this.match : null;
    const r = this.bridge.findInScript(this.find.value, m ? m.line : -1, m ? m.column : 0, 0);
    const index = r.at;
    this.count.textContent = r.count;
    if (!highlights) return;
    if (index < 0) return CSS.highlights.delete("padwright-find");
    CSS.highlights.set("padwright-find", new Highlight(rangeIn(this.view.children[m.line].lastChild, m.column, m.length)));
  }
}

// A range over characters [from, from + length) of an element's text.
function rangeIn(node, from, length) {
  const range = document.createRange();
  const walker = document.createTreeWalker(node, NodeFilter.SHOW_TEXT);
  let seen = 0;
  let started = false;
  for (let t = walker.nextNode(); t; t = walker.nextNode()) {
    const end = seen + t.length;
    if (!started && from < end) { range.setStart(t, from - seen); started = true; }
    if (started && from + length <= end) { range.setEnd(t, from + length - seen); break; }
    seen = end;
  }
  return range;
}
