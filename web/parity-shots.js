// Screenshots of the desktop-parity parts: the strip, find, Recent, a question
// and the preview with changes marked and a find.
//   node web/parity-shots.js [OUT_DIR]   (NODE_PATH=build-web/node/node_modules)
"use strict";
const path = require("node:path");
const fs = require("node:fs");
const { serve, launch, openPage } = require("./tests/harness");

(async () => {
  const out = process.argv[2] || path.join(__dirname, "../build-web/screenshots");
  fs.mkdirSync(out, { recursive: true });
  const server = await serve();
  const browser = await launch();
  const shot = async (page, name) => {
    const file = path.join(out, name + ".png");
    await page.screenshot({ path: file });
    console.log(file);
  };
  try {
    const page = await openPage(browser.context, server.url);
    await page.evaluate(() => window.padwright.parity);
    await page.evaluate(() => window.padwright.fixClock("21:05:07", "14.12.2026"));
    await page.click("#ledLEDFlow");
    await page.fill("#findSetting", "shot");
    await shot(page, "parity-find");
    await page.keyboard.press("Escape");
    await page.click("#btnReset");
    await shot(page, "parity-reset-menu");
    await page.click("#actResetAll");
    await shot(page, "parity-question");
    await page.click("dialog.question button[value=cancel]");
    await page.click("#btnSaveScript");
    await page.click("#ledScreenSaver");
    await page.keyboard.press("F5");
    await page.fill("#previewFind", "combo");
    await page.click("#findNext");
    await page.click("#nextChange");
    await shot(page, "parity-preview");
  } finally {
    await browser.close();
    server.stop();
  }
})().catch((e) => { console.error(e); process.exit(1); });
