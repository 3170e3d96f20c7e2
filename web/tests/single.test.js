// The page in one file (padwright.html) opened from disk, in each browser
// engine: alone in a folder, it runs with nothing beside it; the golden
// corpus gives the command line's bytes; Generate copies them; a profile is
// saved and opened again; the tab's work comes back after a reload.
"use strict";
const { test, before, after } = require("node:test");
const assert = require("node:assert/strict");
const fs = require("node:fs");
const os = require("node:os");
const path = require("node:path");
const { pathToFileURL } = require("node:url");
const { SINGLE, ready, commandLineScript, checked, settings, tmpFile } = require("./harness");
const { eachEngine } = require("./engines");

const GOLDEN = path.join(__dirname, "../../tests/golden/corpus");
// The corpus's clock (tests/generator/golden_test.cpp).
const GOLDEN_TIME = "23:59:59", GOLDEN_DATE = "31/12/2026";

// A copy of the file alone in a folder of its own: nothing it could fetch.
let dir, url;
before(() => {
  dir = fs.mkdtempSync(path.join(os.tmpdir(), "padwright-single-"));
  fs.copyFileSync(SINGLE, path.join(dir, "padwright.html"));
  url = pathToFileURL(path.join(dir, "padwright.html")).href;
});
after(() => fs.rmSync(dir, { recursive: true, force: true }));

test("the file names no other file: code, tables, styles, pictures and icon are inside", () => {
  const html = fs.readFileSync(SINGLE, "utf8");
  assert.doesNotMatch(html, /<script[^>]* src=|<link[^>]* href="(?!data:)/);
  assert.doesNotMatch(html, /cannot run from a file on disk/);
  assert.doesNotMatch(html, /@[A-Z]+@/);
  for (const id of ["ledLEDFlow", "imgPSLogo", "btnGenerate"]) assert.match(html, new RegExp(`id="${id}"`), id);
  assert.match(html, /<img src="data:image\/png;base64,/);
});

eachEngine(({ withPage }) => {
  test("runs from disk: every picture shows and the served page's refusal is not there", () =>
    withPage(url, async (page) => {
      await page.waitForFunction(() => [...document.images].every((i) => i.complete));
      assert.deepEqual(await page.$$eval("img", (is) => is.filter((i) => i.naturalWidth === 0).length), 0);
      assert.equal(await page.isVisible("#status"), false);
      // The tools' look is on too (the find field sits in the strip, not below the pages).
      assert.ok(await page.evaluate(() => [...document.styleSheets].some((s) => s.href && s.href.startsWith("data:text/css"))));
    }));

  test("each settings file of the golden corpus gives its script, byte for byte", () =>
    withPage(url, async (page) => {
      const names = fs.readdirSync(GOLDEN).filter((f) => f.endsWith(".json")).sort();
      assert.ok(names.length >= 50, `the corpus is missing in ${GOLDEN}`);
      const texts = names.map((f) => fs.readFileSync(path.join(GOLDEN, f), "utf8"));
      const scripts = await page.evaluate(([ts, time, date]) => ts.map((t) => window.padwright.generate(t, time, date)),
                                          [texts, GOLDEN_TIME, GOLDEN_DATE]);
      names.forEach((f, i) => {
        const want = fs.readFileSync(path.join(GOLDEN, f.replace(/\.json$/, ".gpc")));
        assert.ok(Buffer.from(scripts[i], "utf8").equals(want), `${f}: the script differs from the golden one`);
      });
    }));

  test("Generate copies the command line's bytes", () =>
    withPage(url, async (page) => {
      await page.click("#imgXboxLogo");
      await page.click("#ledScreenSaver");
      await page.click("#nav7");
      await page.click("#ledDropShot");
      await page.click("#nav0");
      const time = "9:05:07 PM", date = "12/14/2026";
      await page.evaluate(([t, d]) => window.padwright.fixClock(t, d), [time, date]);
      await page.watchClipboard();
      await page.click("#btnGenerate");
      await page.waitForSelector("#message[open]");
      assert.equal(await page.textContent("#messageCaption"), "Confirm");
      const copied = await page.copiedText();
      const expected = commandLineScript(await page.evaluate(() => window.padwright.settings()), time, date);
      assert.ok(Buffer.from(copied, "utf8").equals(expected), "the copied script differs from the command line's");
    }));

  test("a profile saved from the file opens again in it", () =>
    withPage(url, async (page) => {
      await page.click("#imgXboxLogo");
      await page.click("#nav5");
      await page.click("#ledDynamicDefault");
      const saved = await settings(page);
      await page.click("#saveProfile");
      await page.fill("#saveAsName", "mine");
      const file = await page.download(() => page.click("dialog.question button[value=save]"));
      assert.equal(file.name, "mine.json");
      assert.deepEqual(JSON.parse(file.text), saved);
      // A tab of its own: nothing of this one's work comes back.
      await page.evaluate(() => { localStorage.clear(); sessionStorage.clear(); });
      await page.reload();
      await ready(page);
      assert.equal((await settings(page)).ledXbox, false);
      await page.setInputFiles("#profileFile", tmpFile("mine.json", file.text));
      // Reviewed first; Apply All takes it whole.
      await page.waitForSelector("#review[open]");
      await page.click("#btnApplyAll");
      await page.waitForFunction(() => JSON.parse(window.padwright.settings()).ledXbox === true);
      assert.deepEqual(await settings(page), saved);
    }));

  test("the work comes back after a reload", () =>
    withPage(url, async (page) => {
      await page.click("#ledLEDFlow");
      const changed = await settings(page);
      await page.reload();
      await ready(page);
      // The tab's work comes back by itself.
      await page.waitForFunction(() => JSON.parse(window.padwright.settings()).ledLEDFlow === true);
      assert.deepEqual(await settings(page), changed);
      assert.equal(await checked(page, "ledLEDFlow"), "true");
    }));
});
