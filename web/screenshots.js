// Takes a screenshot of every page of the browser edition:
//   node web/screenshots.js [OUT_DIR] [WIDTH] [HEIGHT] [SCALE]   (NODE_PATH=build-web/node/node_modules)
// SCALE 2 is the window zoomed to 200 % (WIDTH and HEIGHT in CSS pixels).
// Below 1000 px wide the narrow layout's Profile menu and preview are shot
// too, and each page's first screen beside the whole page.
"use strict";
const path = require("node:path");
const fs = require("node:fs");
const { serve, launch, openPage } = require("./tests/harness");

(async () => {
  const out = process.argv[2] || path.join(__dirname, "../build-web/screenshots");
  const width = Number(process.argv[3] || 1366);
  const height = Number(process.argv[4] || 768);
  const scale = Number(process.argv[5] || 1);
  const narrow = width < 1000;
  const size = `${width}${process.argv[4] ? "x" + height : ""}${scale !== 1 ? "@" + scale : ""}`;
  fs.mkdirSync(out, { recursive: true });
  const server = await serve();
  const browser = await launch({ viewport: { width, height }, deviceScaleFactor: scale });
  try {
    const page = await openPage(browser.context, server.url);
    const shot = async (name, fullPage) => {
      const file = path.join(out, `${name}-${size}.png`);
      await page.screenshot({ path: file, fullPage });
      console.log(file);
    };
    for (let i = 0; i < 10; i++) {
      await page.click(`#nav${i}`);
      await shot(`page${i}`, true);
      if (narrow) await shot(`page${i}-screen`, false);
    }
    if (narrow) {
      await page.click("#btnProfileMenu");
      await shot("profile-menu", false);
      await page.click("#btnProfileMenu");
      await page.click("#btnPreview");
      await page.waitForSelector("#preview:not([hidden]) .line");
      await shot("preview", false);
      await page.click("#previewClose");
    }
    // The completion message over the first page.
    await browser.context.grantPermissions(["clipboard-read", "clipboard-write"], { origin: server.url });
    await page.click("#nav0");
    await page.click("#btnGenerate");
    await page.waitForSelector("#message[open]");
    await shot("message", false);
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
      await shot(name, false);
    }
  } finally {
    await browser.close();
    server.stop();
  }
})().catch((e) => { console.error(e); process.exit(1); });
