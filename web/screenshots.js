// Takes a screenshot of every page of the browser edition:
//   node web/screenshots.js [OUT_DIR] [WIDTH]   (NODE_PATH=build-web/node/node_modules)
"use strict";
const path = require("node:path");
const fs = require("node:fs");
const { serve, launch, openPage } = require("./tests/harness");

(async () => {
  const out = process.argv[2] || path.join(__dirname, "../build-web/screenshots");
  const width = Number(process.argv[3] || 1366);
  fs.mkdirSync(out, { recursive: true });
  const server = await serve();
  const browser = await launch({ viewport: { width, height: 768 } });
  try {
    const page = await openPage(browser.context, server.url);
    for (let i = 0; i < 10; i++) {
      await page.click(`#nav${i}`);
      const file = path.join(out, `page${i}-${width}.png`);
      await page.screenshot({ path: file, fullPage: true });
      console.log(file);
    }
    // The completion message over the first page.
    await browser.context.grantPermissions(["clipboard-read", "clipboard-write"], { origin: server.url });
    await page.click("#nav0");
    await page.click("#btnGenerate");
    await page.waitForSelector("#message[open]");
    const file = path.join(out, `message-${width}.png`);
    await page.screenshot({ path: file });
    console.log(file);
    await page.click("#message button[value=ok]");
    // The versions view: one version against the one before, then two
    // compared as script lines.
    await page.click("#imgXboxLogo");
    await page.click("#btnGenerate");
    await page.waitForSelector("#message[open]");
    await page.click("#message button[value=ok]");
    await page.click("#btnVersions");
    await page.waitForSelector("#versionsView[open]");
    for (const [name, choose] of [["versions", async () => {}], ["versions-lines", async () => {
      await page.$eval("#versionList tbody tr:nth-child(2) > td", (td) =>
        td.dispatchEvent(new MouseEvent("click", { bubbles: true, ctrlKey: true })));
      await page.click("#tabVersionLines");
    }]]) {
      await choose();
      const shot = path.join(out, `${name}-${width}.png`);
      await page.screenshot({ path: shot });
      console.log(shot);
    }
  } finally {
    await browser.close();
    server.stop();
  }
})().catch((e) => { console.error(e); process.exit(1); });
