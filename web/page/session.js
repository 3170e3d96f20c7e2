// The running model and the player's actions on it: an action runs now, or
// once the model is ready; the page is then redrawn from the model's state
// and the keeper keeps the work (the model's snapshot) for a reload and a
// restart. A fault in the model restarts it with the work as it was.
import { Bridge, Fault, TooLarge } from "./bridge.js";
import { instantiate, prebuiltTables } from "./loader.js";
import { clockInputs } from "./clock.js";
import { showMessage } from "./messages.js";

export class Session {
  // `limit`: the largest text the model takes, written into the page by the build.
  constructor(limit) {
    this.limit = limit;
    this.bridge = null;     // null until the model first runs
    this.tableCache = null;
    this.restarting = null; // the restart under way
    this.waiting = [];      // actions asked for before the model was ready
    this.redraw = () => {}; // set by the page: redraws from the model's state
    this.loadFailed = () => {};
    this.keeper = null;     // keeps the work and the versions (keeper.js)
  }

  get ready() { return Boolean(this.bridge && this.bridge.module); }

  // The model, its tables (those the build wrote, else the model's own).
  async start() {
    const [module, tables] = await Promise.all([instantiate(clockInputs), prebuiltTables]);
    this.bridge = Bridge.over(module, this.limit);
    this.tableCache = tables;
    this.bridge.onFault = (e) => this.fault(e);
    return this.bridge;
  }

  tables() { return this.tableCache || (this.tableCache = this.bridge.tables()); }

  // Runs a user action now, or once the model is ready; then redraws and
  // keeps the work.
  act(fn) {
    if (!this.ready) {
      this.waiting.push(() => this.act(fn));
      return;
    }
    try {
      fn();
      this.redraw();
      if (this.keeper) this.keeper.afterAction();
    } catch (e) {
      if (e instanceof TooLarge) {
        const m = this.tables().tooLong;
        showMessage("warning", m.caption, m.text);
      } else if (!(e instanceof Fault)) {
        throw e;
      }
    }
  }

  runWaiting() {
    while (this.ready && this.waiting.length) this.waiting.shift()();
  }

  // A fault in the model: a message, a new module, the work as it was after
  // the last change the model took (the keeper's snapshot).
  fault(error) {
    console.error("Padwright: the model stopped:", error);
    this.bridge.module = null;
    showMessage("warning", "Padwright Restarted",
                "Something went wrong inside Padwright, so its code was restarted.\n" +
                "Your work is as it was before the last change.");
    if (this.restarting) return;
    this.restarting = instantiate(clockInputs).then(async (m) => {
      this.bridge.module = m;
      this.bridge.setUpAgain();
      try {
        if (this.keeper) await this.keeper.restart();
      } catch (e) {
        if (!(e instanceof Fault)) throw e;
      }
      this.restarting = null;
      if (!this.ready) return;
      this.redraw();
      this.runWaiting();
    }, (e) => this.loadFailed(e));
  }
}
