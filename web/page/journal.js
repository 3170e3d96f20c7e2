// The fault journal: the calls that changed the work, in order, with the
// player's answers to the model's questions. After a fault a new module
// replays them, so the work comes back whole: settings, profile, undo
// history, last copy. Past its limit only the last good settings come back.
import { callRow } from "./bridge.js";

const JOURNAL_LIMIT = 64 * 1024 * 1024;  // characters kept

// Runs `fn` with the browser's yes/no box answered by `answer`.
function asking(answer, fn) {
  const own = window.confirm;
  window.confirm = answer;
  try {
    return fn();
  } finally {
    window.confirm = own;
  }
}

export class Journal {
  constructor(bridge) {
    this.bridge = bridge;
    this.entries = [];
    this.size = 0;
    this.lastGood = null;  // the settings text after the last action the model took
    this.confirm = window.confirm.bind(window);
  }

  note(entry) {
    if (!this.entries) return;
    this.size += entry.args.reduce((n, a) => n + (typeof a === "string" || a instanceof Uint8Array ? a.length : 8), 16);
    if (this.size > JOURNAL_LIMIT) this.entries = null;
    else this.entries.push(entry);
  }

  // Runs a call that changes the work and keeps it with the answers given.
  record(name, args, run) {
    const answers = [];
    const result = asking((...question) => {
      const yes = this.confirm(...question);
      answers.push(yes);
      return yes;
    }, run);
    this.note({ name, args, answers });
    return result;
  }

  // The work replayed onto a new module from `instantiate`; the last good
  // settings when the journal is gone or replaying it fails.
  async replayed(instantiate) {
    const kept = this.entries;
    const rows = this.bridge.rows;
    if (kept) {
      const m = await instantiate();
      try {
        for (const entry of kept) {
          const answers = [...entry.answers];
          asking(() => answers.shift() || false, () => callRow(m, rows.get(entry.name), entry.args, Infinity));
        }
        return m;
      } catch (e) {
        console.error("Padwright: the work could not be replayed:", e);
      }
    }
    const m = await instantiate();
    this.entries = [];
    this.size = 0;
    if (this.lastGood !== null) {
      const entry = { name: "open_settings", args: [this.lastGood, ""], answers: [] };
      try {
        callRow(m, rows.get(entry.name), entry.args);
        this.note(entry);
      } catch (e) { /* the defaults stay */ }
    }
    return m;
  }
}
