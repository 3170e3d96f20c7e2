// axe-core (pinned in web/package.json) over the page in each browser engine:
// no violation on any of the ten pages, the preview, the dialogs, at the
// desktop's size and on a phone.
"use strict";
const { test, before, after } = require("node:test");
const assert = require("node:assert/strict");
const fs = require("node:fs");
const { serve } = require("./harness");
const { VIEWPORT, eachEngine } = require("./engines");

let server;
before(async () => { server = await serve(); });
after(() => server.stop());

const AXE = fs.readFileSync(require.resolve("axe-core/axe.min.js"), "utf8");

// axe's violations on the page as it stands, one line each: the rule, its
// impact and the first nodes it names.
async function violations(page) {
  if (!(await page.evaluate(() => typeof window.axe === "object"))) await page.evaluate((source) => (0, eval)(source), AXE);
  return page.evaluate(() => window.axe.run(document).then((r) => r.violations.map((v) =>
    `${v.id} (${v.impact}, ${v.nodes.length}): ${v.nodes.slice(0, 3).map((n) => n.target.join(" ")).join(", ")}`)));
}

eachEngine(({ engine, withPage }) => {
  for (const size of [{ name: "the desktop", ...VIEWPORT }, { name: "a phone", width: 390, height: 844 }]) {
    test(`axe finds nothing on the ten pages, the preview and the dialogs on ${size.name}`, () =>
      withPage(server.url, async (page) => {
        try {
          await page.setViewport(size);
          const found = {};
          const check = async (what) => {
            const v = await violations(page);
            if (v.length) found[what] = v;
          };
          for (let i = 0; i < 10; i++) {
            await page.click(`#nav${i}`);
            await page.waitForSelector(`#pages > .page[data-page="${i}"]:not([hidden]) [data-kind]`);
            await check(`page ${i}`);
          }
          if (size.width < 1000) {
            await page.click("#btnProfileMenu");
            await check("the Profile menu");
            await page.click("#btnProfileMenu");
          }
          await page.click("#btnReset");
          await check("the Reset menu");
          await page.click("#actResetAll");
          await page.waitForSelector("dialog.question[open]");
          await check("the question");
          await page.click("dialog.question button[value=cancel]");
          if (size.width < 1000) await page.click("#btnProfileMenu");
          await page.click("#btnSaveAs");
          await page.waitForSelector("dialog.question[open]");
          await check("the Save As dialog");
          await page.click("dialog.question button[value=cancel]");
          await page.click("#nav0");
          await page.click("#btnPreview");
          await page.waitForSelector("#preview:not([hidden]) .line");
          await check("the preview");
          await page.click("#previewClose");
          await page.watchClipboard();
          await page.click(size.width < 1000 ? "#btnGenerateBar" : "#btnGenerate");
          await page.waitForSelector("#message[open]");
          await check("the message");
          await page.click("#message button");
          assert.deepEqual(found, {}, `axe in ${engine} on ${size.name}`);
        } finally {
          await page.setViewport(VIEWPORT);
        }
      }));
  }
});
