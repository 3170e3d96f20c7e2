// The one object in front of the compiled model. Its methods come from the
// model's own table of calls (web/exports.def, handed over by pw_exports):
// each row's name becomes a method (click_switch: clickSwitch), its result
// says how the answer comes back, and its work says whether the call changed
// the work (the keeper then keeps a new snapshot) or set the module up (made
// again on a new module after a fault).
import { invoke, TooLarge } from "./heap.js";

export { TooLarge };
// A fault inside the model (a trap, an abort), reported already.
export class Fault extends Error {}

const camel = (name) => name.replace(/_([a-z])/g, (_, c) => c.toUpperCase());

// One call of a row on a module: a text, JSON read, a number or nothing.
export function callRow(module, row, args, limit) {
  const text = row.result === "text" || row.result === "json";
  const answer = invoke(module, row.name, args, text, limit);
  return row.result === "json" ? JSON.parse(answer) : answer;
}

export class Bridge {
  // `limit`: the longest text passed unless a call says otherwise.
  constructor(table, limit) {
    this.rows = new Map(table.map((row) => [row.name, row]));
    this.limit = limit;
    this.module = null;
    this.changed = false;    // a call changed the work since the keeper last looked
    this.setUp = new Map();  // the calls that set the module up, the last of each kind
    this.onFault = () => {};
    for (const row of table) this[camel(row.name)] = (...args) => this.call(row.name, args);
  }

  // A bridge over a running module, its table read from it.
  static over(module, limit) {
    const bridge = new Bridge(JSON.parse(invoke(module, "exports", [], true)), limit);
    bridge.module = module;
    return bridge;
  }

  changesWork(name) { return this.rows.get(name).work === "change"; }

  // A new module after a fault is set up as the last one was (its clock, the
  // hints the pointer has shown).
  setUpAgain() {
    for (const [name, args] of this.setUp.values()) callRow(this.module, this.rows.get(name), args, Infinity);
  }

  // `raw`: a JSON answer as its text.
  call(name, args = [], { limit = this.limit, raw = false } = {}) {
    const m = this.module;
    if (!m) throw new Fault("not ready");
    const row = this.rows.get(name);
    if (!row) throw new Error("no such call: " + name);
    const run = () => (raw ? invoke(m, name, args, row.result !== "none" && row.result !== "number", limit)
                           : callRow(m, row, args, limit));
    try {
      const result = run();
      if (row.work === "change") this.changed = true;
      else if (row.work === "setup") {
        const key = name + "\u0000" + args.join("\u0000");
        this.setUp.delete(key);  // made again last
        this.setUp.set(key, [name, args]);
      }
      return result;
    } catch (e) {
      if (e instanceof TooLarge) throw e;
      this.onFault(e);
      throw new Fault(String(e));
    }
  }
}
