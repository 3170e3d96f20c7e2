// The browser tests' reporter: a dot for each test passed and an X for each
// failed, twenty to a line; then every test skipped and why (in the engine
// tests: what that engine's driver cannot do); then every failure with its
// file, engine and test names and its error, so that a log says which failed
// and why. Node's own dot reporter prints none of that in some versions.
import { inspect } from "node:util";
import path from "node:path";

const DOTS_A_LINE = 20;
const STDERR_LINES = 40;

// The error a test threw, without the runner's wrapping; stack lines inside
// node itself left out.
function reason(error) {
  const thrown = error && error.code === "ERR_TEST_FAILURE" && error.cause !== undefined ? error.cause : error;
  const text = typeof thrown === "string" ? thrown : inspect(thrown, { depth: 4 });
  return text.split("\n").filter((l) => !/^\s+at .*(node:internal|\(node:)/.test(l)).join("\n");
}

const indent = (text, by) => text.split("\n").map((l) => by + l).join("\n");

export default async function* report(source) {
  const skipped = [];
  const failed = [];
  const names = [];      // the names of the tests open at each nesting level
  const stderr = new Map();  // a file's lines on standard error
  let dots = 0;
  for await (const event of source) {
    const data = event.data || {};
    if (event.type === "test:start") {
      names.length = data.nesting;
      names[data.nesting] = data.name;
    } else if (event.type === "test:stderr" && data.file) {
      const lines = stderr.get(data.file) || [];
      lines.push(...String(data.message).replace(/\n$/, "").split("\n"));
      stderr.set(data.file, lines.slice(-STDERR_LINES));
    } else if (event.type === "test:pass" || event.type === "test:fail") {
      yield (event.type === "test:pass" ? "." : "X") + (++dots % DOTS_A_LINE ? "" : "\n");
      const where = [...names.slice(0, data.nesting), data.name];
      const file = data.file ? path.basename(data.file) : "";
      const title = [file, ...where].filter((n, i) => n && !(i > 0 && n === data.file)).join(" > ");
      if (event.type === "test:pass" && data.skip !== undefined)
        skipped.push(`  ${title}: ${data.skip === true ? "skipped" : data.skip}`);
      const error = data.details && data.details.error;
      // A suite fails with its tests; each of them is listed already.
      if (event.type === "test:fail" && !(error && error.failureType === "subtestsFailed")) {
        let text = `  ${title}\n${indent(reason(error), "      ")}`;
        if (data.file && data.name === data.file && stderr.has(data.file))
          text += `\n    standard error:\n${indent(stderr.get(data.file).join("\n"), "      ")}`;
        failed.push(text);
      }
    }
  }
  if (dots % DOTS_A_LINE) yield "\n";
  if (skipped.length) yield `\nSkipped:\n${skipped.join("\n")}\n`;
  if (failed.length) yield `\nFailed (${failed.length}):\n${failed.join("\n\n")}\n`;
}
