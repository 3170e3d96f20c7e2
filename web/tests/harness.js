// Serves the built site, opens it in the system chromium for the screenshot
// scripts, and holds the helpers the browser tests share.
"use strict";
const { spawn, execFileSync } = require("node:child_process");
const fs = require("node:fs");
const os = require("node:os");
const path = require("node:path");

const SITE = path.resolve(process.env.PADWRIGHT_SITE || path.join(__dirname, "../../build-web/site"));
// The page in one file, built beside the site.
const SINGLE = path.resolve(process.env.PADWRIGHT_SINGLE || path.join(SITE, "../padwright.html"));
const BINARY = process.env.PADWRIGHT_BINARY || path.join(__dirname, "../../build/padwright");
const CHROMIUM = process.env.PADWRIGHT_CHROMIUM || "/usr/bin/chromium";
const CHROMIUM_ARGS = [
  "--headless", "--no-sandbox", "--disable-gpu", "--disable-quic", "--no-first-run",
  "--disable-background-networking", "--disable-component-update", "--disable-sync",
];

// Starts web/serve.py on a free port; resolves to { url, stop }.
function serve(dir = SITE) {
  return new Promise((resolve, reject) => {
    const child = spawn("python3", [path.join(__dirname, "../serve.py"), "--dir", dir, "--port", "0", "--quiet"],
                        { stdio: ["ignore", "pipe", "inherit"] });
    let seen = "";
    child.stdout.on("data", (chunk) => {
      seen += chunk;
      const m = /http:\/\/127\.0\.0\.1:(\d+)\//.exec(seen);
      if (m) resolve({ url: m[0], stop: () => child.kill() });
    });
    child.on("exit", (code) => reject(new Error("serve.py ended with " + code)));
  });
}

// A browser with a new empty profile; `options` go to the context (locale,
// viewport, ...).
async function launch(options = {}) {
  const { chromium } = require("playwright-core");
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), "padwright-chromium-"));
  const context = await chromium.launchPersistentContext(profile, {
    executablePath: CHROMIUM, headless: true, args: CHROMIUM_ARGS, acceptDownloads: true,
    viewport: { width: 1366, height: 768 }, ...options,
  });
  return {
    context,
    async close() {
      await context.close();
      fs.rmSync(profile, { recursive: true, force: true });
    },
  };
}

// Opens the page and waits until the model has built it.
async function openPage(context, url) {
  const page = context.pages()[0] || (await context.newPage());
  const errors = [];
  page.on("pageerror", (e) => errors.push(e));
  await page.goto(url);
  await ready(page);
  page.errors = errors;
  return page;
}

// Waits until the page's code has loaded, the model has built the pages and
// the window's tools are on it with their style sheet (a reload while that
// still loads makes some engines report the cut request as a page error; the
// single-file page links it as a data URL).
async function ready(page) {
  await page.waitForFunction(() => window.padwright && window.padwright.tools);
  await page.evaluate(() => window.padwright.tools);
  await page.waitForFunction(() => [...document.querySelectorAll('link[rel="stylesheet"]')].every((l) => l.sheet !== null));
}

// Leaves the Fire binding empty: XB1_PL2 has no PlayStation counterpart, so
// the refill on going back to PS4 finds none. No script can be made then.
async function leaveFireEmpty(page) {
  await page.click("#imgXboxLogo");
  await page.click("#nav1");
  await page.selectOption("#BComboBox1", "XB1_PL2");
  await page.click("#nav0");
  await page.click("#imgPSLogo");
}

// A switch's state as shown ("true" or "false"), and the page's settings.
const checked = (page, id) => page.getAttribute(`#${id}`, "aria-checked");
const settings = async (page) => JSON.parse(await page.evaluate(() => window.padwright.settings()));

// A file of that name and content in a folder of its own.
function tmpFile(name, content) {
  const file = path.join(fs.mkdtempSync(path.join(os.tmpdir(), "padwright-file-")), name);
  fs.writeFileSync(file, content);
  return file;
}

// The command line's script for a settings file's text, as bytes.
function commandLineScript(settingsText, time, date) {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), "padwright-web-"));
  const file = path.join(dir, "settings.json");
  fs.writeFileSync(file, settingsText);
  try {
    return execFileSync(BINARY, ["generate", "--settings", file, "--time", time, "--date", date]);
  } finally {
    fs.rmSync(dir, { recursive: true, force: true });
  }
}

module.exports = { SITE, SINGLE, BINARY, serve, launch, openPage, ready, leaveFireEmpty, commandLineScript,
                   checked, settings, tmpFile };
