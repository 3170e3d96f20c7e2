// The browser tests' reporter: a failure says in the log which test failed,
// in which engine, and why; a skip says why; a file that stops early shows
// what it wrote to standard error.
"use strict";
const { test } = require("node:test");
const assert = require("node:assert/strict");
const { spawnSync } = require("node:child_process");
const path = require("node:path");

const fixture = (name) => path.join(__dirname, "fixtures", name);

// A run of its own: the runner's variable would make it report to this one.
function run(...files) {
  const env = { ...process.env };
  delete env.NODE_TEST_CONTEXT;
  const r = spawnSync(process.execPath, ["--test", "--test-concurrency=1", `--test-reporter=${path.join(__dirname, "report.mjs")}`,
                                         "--test-reporter-destination=stdout", ...files], { encoding: "utf8", env });
  return { status: r.status, out: r.stdout };
}

test("each failure is listed after the dots with its file, engine, test and error", () => {
  const { status, out } = run(fixture("failing.js"));
  assert.notEqual(status, 0);
  const [dots, rest] = out.split("\nSkipped:\n");
  assert.match(dots, /^[.X]+\n$/, "the dots come first");
  assert.equal([...dots].filter((c) => c === "X").length, 2 + 2, "two tests and their two suites failed");
  const [skips, failures] = rest.split("\nFailed (2):\n");
  assert.deepEqual(skips.trim().split("\n").map((l) => l.trim()),
                   ["failing.js > chromium > is skipped: chromium: cannot here",
                    "failing.js > firefox > is skipped: firefox: cannot here"]);
  assert.ok(failures, out);
  const listed = failures.split("\n\n");
  assert.equal(listed.length, 2, failures);
  assert.match(listed[0], /^ {2}failing\.js > firefox > a group > compares settings\n/);
  assert.match(listed[0], /AssertionError \[ERR_ASSERTION\]: the name in firefox/);
  // Node 20 prints a diff of the values, node 18 only the values themselves.
  assert.match(listed[0], /\+ 'Aim v2'\n.*- 'Aim v2\.1'|actual: 'Aim v2',\n\s*expected: 'Aim v2\.1'/);
  assert.match(listed[0], /failing\.js:\d+:\d+/, "where it failed");
  assert.match(listed[1], /^ {2}failing\.js > firefox > throws\n\s+Error: emulation\.setScreenOrientationOverride: unknown command/);
  assert.doesNotMatch(failures, /chromium/, "no passing engine is listed");
  assert.doesNotMatch(failures, /node:internal/, "the runner's own lines are left out");
});

test("a file that stops before its tests shows its standard error", () => {
  const { status, out } = run(fixture("crashing.js"));
  assert.notEqual(status, 0);
  assert.match(out, /Failed \(1\):\n {2}crashing\.js\n[\s\S]*standard error:\n\s+the file could not start: no browser here/);
});
