// The one object in front of the compiled model. Its methods come from the
// model's own table of calls (web/exports.def, handed over by pw_exports):
// each row's name becomes a method (click_switch: clickSwitch), its result
// says how the answer comes back, and the calls that change the work go
// through the journal, which replays them after a fault.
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
    this.journal = null;  // keeps the calls that change the work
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

  // `raw`: a JSON answer as its text.
  call(name, args = [], { limit = this.limit, raw = false } = {}) {
    const m = this.module;
    if (!m) throw new Fault("not ready");
    const row = this.rows.get(name);
    if (!row) throw new Error("no such call: " + name);
    const run = () => (raw ? invoke(m, name, args, row.result !== "none" && row.result !== "number", limit)
                           : callRow(m, row, args, limit));
    try {
      return this.journal && row.work === "change" ? this.journal.record(name, args, run) : run();
    } catch (e) {
      if (e instanceof TooLarge) throw e;
      this.onFault(e);
      throw new Fault(String(e));
    }
  }
}
