// The page in the three browser engines behind one small driver: chromium
// through playwright-core, Firefox ESR through puppeteer-core over WebDriver
// BiDi, WebKitGTK through its own WebDriver (plain HTTP) under an Xvfb that
// this file starts. Every engine's page offers the same part of Playwright's
// Page (CSS selectors only), so one test body runs in each:
//   goto reload title click focus fill selectOption setInputFiles
//   getAttribute textContent inputValue isVisible isDisabled $$eval
//   evaluate waitForFunction waitForSelector keyboard.press keyboard.type
// and a few of its own:
//   shotPage()            the viewport's pixels as PNG
//   watchClipboard()      from now on remembers what the page copies
//   copiedText()          the text last copied
//   download(action)      runs action; resolves to { name, text } of the file saved
// The system's browsers are used; nothing is downloaded.
"use strict";
const { spawn, spawnSync } = require("node:child_process");
const fs = require("node:fs");
const net = require("node:net");
const os = require("node:os");
const path = require("node:path");

// PADWRIGHT_VIEWPORT=1366x1600 shows more of a page on a screenshot.
const [viewWidth, viewHeight] = (process.env.PADWRIGHT_VIEWPORT || "1366x768").split("x").map(Number);
const VIEWPORT = { width: viewWidth, height: viewHeight };

// What each engine needs from Debian.
const ENGINES = {
  chromium: { packages: ["chromium"], programs: [process.env.PADWRIGHT_CHROMIUM || "/usr/bin/chromium"] },
  firefox: { packages: ["firefox-esr"], programs: [process.env.PADWRIGHT_FIREFOX || "/usr/bin/firefox-esr"] },
  webkit: { packages: ["webkit2gtk-driver", "xvfb"], programs: ["/usr/bin/WebKitWebDriver", "/usr/bin/Xvfb"] },
};
// PADWRIGHT_ENGINES=firefox,webkit runs some of them.
const ENGINE_NAMES = (process.env.PADWRIGHT_ENGINES || "chromium,firefox,webkit").split(",").filter(Boolean);

// Why the engine cannot run here, or null when it can. A program that is
// missing while its package is in the machine's package lists is a fault of
// the set-up (`fail`); a package the lists lack is a machine without the engine.
function unavailable(engine) {
  const need = ENGINES[engine];
  if (!need) return { fail: true, reason: `${engine}: no such engine (chromium, firefox, webkit)` };
  const missing = need.programs.filter((p) => !fs.existsSync(p));
  if (missing.length === 0) return null;
  const known = need.packages.filter((p) => spawnSync("apt-cache", ["show", "--no-all-versions", p],
                                                      { stdio: "ignore" }).status === 0);
  if (known.length === need.packages.length)
    return { fail: true, reason: `${engine}: ${missing.join(", ")} missing; Debian's ${need.packages.join(", ")} ` +
                                 "should be installed (scripts/setup.sh installs it)" };
  const absent = need.packages.filter((p) => !known.includes(p));
  return { fail: false, reason: `${engine}: ${absent.join(", ")} not in this machine's package lists` };
}

// ---- Chromium: Playwright's own page -------------------------------------------
async function startChromium() {
  const { chromium } = require("playwright-core");
  const browser = await chromium.launch({
    executablePath: ENGINES.chromium.programs[0], headless: true,
    args: ["--no-sandbox", "--disable-gpu", "--disable-quic", "--no-first-run", "--disable-background-networking",
           "--disable-component-update", "--disable-sync"],
  });
  return {
    async newPage(url, options = {}) {
      const context = await browser.newContext({ viewport: VIEWPORT, acceptDownloads: true, ...options });
      await context.grantPermissions(["clipboard-read", "clipboard-write"], { origin: new URL(url).origin });
      const page = await context.newPage();
      page.errors = [];
      page.on("pageerror", (e) => page.errors.push(String(e)));
      page.shotPage = () => page.screenshot();
      // What the page copies is remembered as in the other engines, and must
      // be what the clipboard then holds.
      page.watchClipboard = () => page.evaluate(watchClipboardInPage);
      page.copiedText = async () => {
        const [copied, held] = await page.evaluate(async () => [window.__copied, await navigator.clipboard.readText()]);
        if (copied !== null && copied !== held) throw new Error("the clipboard holds other text than the page copied");
        return copied;
      };
      page.download = async (action) => {
        const [download] = await Promise.all([page.waitForEvent("download"), action()]);
        const file = await download.path();
        return { name: download.suggestedFilename(), text: fs.readFileSync(file, "utf8") };
      };
      page.close = () => context.close();
      await page.goto(url);
      return page;
    },
    close: () => browser.close(),
  };
}

// ---- In-page stand-ins where a driver has no access to the browser's own
// clipboard or downloads: the page's call is recorded where it hands the text
// or file to the browser.
function watchClipboardInPage() {
  window.__copied = null;
  // The page copies through a copy event's data, or else the asynchronous clipboard.
  const setData = DataTransfer.prototype.setData;
  DataTransfer.prototype.setData = function (type, data) {
    if (type === "text/plain") window.__copied = data;
    return setData.call(this, type, data);
  };
  if (navigator.clipboard && navigator.clipboard.writeText) {
    const real = navigator.clipboard.writeText.bind(navigator.clipboard);
    navigator.clipboard.writeText = (text) => {
      window.__copied = text;
      return real(text);
    };
  }
}

function watchDownloadInPage() {
  window.__saved = null;
  const click = HTMLAnchorElement.prototype.click;
  HTMLAnchorElement.prototype.click = function () {
    if (!this.download) return click.call(this);
    const name = this.download;
    window.__saved = fetch(this.href).then((r) => r.text()).then((text) => ({ name, text }));
    HTMLAnchorElement.prototype.click = click;
  };
}

// Shared by the two pages below: Playwright's methods from a few primitives
// (run a function in the page; find, click and send keys to an element).
class DriverPage {
  constructor() { this.errors = []; this.keyboard = { press: (k) => this.pressKey(k), type: (t) => this.typeText(t) }; }
  $$eval(selector, fn, arg) {
    return this.evaluate(([s, f, a]) => new Function(`return (${f})`)()([...document.querySelectorAll(s)], a),
                         [selector, fn.toString(), arg]);
  }
  $eval(selector, fn, arg) {
    return this.evaluate(([s, f, a]) => {
      const e = document.querySelector(s);
      if (!e) throw new Error(`no element ${s}`);
      return new Function(`return (${f})`)()(e, a);
    }, [selector, fn.toString(), arg]);
  }
  // As in Playwright, a read waits for its element: pages are built lazily.
  async attached(selector) { await this.waitForFunction((s) => !!document.querySelector(s), selector); }
  async getAttribute(selector, name) {
    await this.attached(selector);
    return this.$eval(selector, (e, n) => e.getAttribute(n), name);
  }
  async textContent(selector) { await this.attached(selector); return this.$eval(selector, (e) => e.textContent); }
  async inputValue(selector) { await this.attached(selector); return this.$eval(selector, (e) => e.value); }
  async isDisabled(selector) { await this.attached(selector); return this.$eval(selector, (e) => e.disabled); }
  isVisible(selector) {
    return this.evaluate((s) => {
      const e = document.querySelector(s);
      if (!e) return false;
      const r = e.getBoundingClientRect();
      return r.width > 0 && r.height > 0 && getComputedStyle(e).visibility !== "hidden";
    }, selector);
  }
  focus(selector) { return this.$eval(selector, (e) => e.focus()); }
  // As Playwright's fill: the field's text replaced, here by keys typed.
  async fill(selector, text) {
    await this.$eval(selector, (e) => { e.focus(); e.select(); });
    if (await this.inputValue(selector)) await this.pressKey("Backspace");
    if (text) await this.typeText(text);
  }
  async waitForFunction(fn, arg, { timeout = 30000 } = {}) {
    const end = Date.now() + timeout;
    for (;;) {
      const v = await this.evaluate(([f, a]) => new Function(`return (${f})`)()(a), [fn.toString(), arg]);
      if (v) return v;
      if (Date.now() > end) throw new Error(`timed out waiting for ${fn}`);
      await new Promise((r) => setTimeout(r, 100));
    }
  }
  async waitForSelector(selector, options) {
    await this.waitForFunction((s) => {
      const e = document.querySelector(s);
      return !!e && e.getClientRects().length > 0;
    }, selector, options);
  }
  watchClipboard() { return this.evaluate(watchClipboardInPage); }
  copiedText() { return this.evaluate(() => window.__copied); }
  async download(action) {
    await this.evaluate(watchDownloadInPage);
    await action();
    await this.waitForFunction(() => window.__saved !== null);
    return this.evaluate(() => window.__saved);
  }
}

// ---- Firefox ESR: puppeteer-core over WebDriver BiDi ------------------------------
async function startFirefox() {
  const puppeteer = require("puppeteer-core");
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), "padwright-firefox-"));
  const browser = await puppeteer.launch({
    browser: "firefox", protocol: "webDriverBiDi", executablePath: ENGINES.firefox.programs[0], headless: true,
    userDataDir: profile,
  });
  return {
    async newPage(url) {
      const context = await browser.createBrowserContext();
      const p = await context.newPage();
      await p.setViewport(VIEWPORT);
      const page = new PuppeteerPage(p, context);
      p.on("pageerror", (e) => page.errors.push(String(e)));
      await page.goto(url);
      return page;
    },
    async close() {
      await browser.close();
      fs.rmSync(profile, { recursive: true, force: true });
    },
  };
}

class PuppeteerPage extends DriverPage {
  constructor(page, context) { super(); this.page = page; this.context = context; }
  goto(url) { return this.page.goto(url); }
  reload() { return this.page.reload(); }
  title() { return this.page.title(); }
  evaluate(fn, arg) { return this.page.evaluate(fn, arg); }
  click(selector) { return this.page.click(selector); }
  pressKey(key) { return this.page.keyboard.press(key); }
  typeText(text) { return this.page.keyboard.type(text); }
  async selectOption(selector, value) { await this.page.select(selector, value); }
  async setInputFiles(selector, file) { await (await this.page.$(selector)).uploadFile(file); }
  async shotPage() { return Buffer.from(await this.page.screenshot()); }
  close() { return this.context.close(); }
}

// ---- WebKitGTK: its WebDriver, spoken to in plain HTTP ------------------------------
const ELEMENT = "element-6066-11e4-a52e-4f735466cecf";
// WebDriver's code points of the keys the tests press.
const KEYS = { Enter: "\uE007", Tab: "\uE004", Space: " ", End: "\uE010", Home: "\uE011", Backspace: "\uE003",
               ArrowUp: "\uE013", ArrowDown: "\uE015", ArrowLeft: "\uE012", ArrowRight: "\uE014", Escape: "\uE00C" };

function freePort() {
  return new Promise((resolve, reject) => {
    const s = net.createServer();
    s.on("error", reject);
    s.listen(0, "127.0.0.1", () => {
      const { port } = s.address();
      s.close(() => resolve(port));
    });
  });
}

// An X server on a free display; resolves to { display, stop }.
function startXvfb() {
  return new Promise((resolve, reject) => {
    const child = spawn(ENGINES.webkit.programs[1], ["-displayfd", "3", "-screen", "0", "2400x2400x24", "-nolisten", "tcp"],
                        { stdio: ["ignore", "ignore", "pipe", "pipe"] });
    let seen = "", err = "";
    child.stderr.on("data", (c) => { err += c; });
    child.stdio[3].on("data", (c) => {
      seen += c;
      if (seen.includes("\n")) resolve({ display: ":" + seen.trim(), stop: () => child.kill() });
    });
    child.on("exit", (code) => reject(new Error(`Xvfb ended with ${code}: ${err}`)));
  });
}

async function startWebKit() {
  const xvfb = await startXvfb();
  const port = await freePort();
  const driver = spawn(ENGINES.webkit.programs[0], [`--port=${port}`], {
    stdio: "ignore", env: { ...process.env, DISPLAY: xvfb.display },
  });
  const base = `http://127.0.0.1:${port}`;
  const stop = () => { driver.kill(); xvfb.stop(); };
  try {
    for (let i = 0; ; i++) {
      try {
        await fetch(base + "/status");
        break;
      } catch (e) {
        if (i > 100) throw new Error("WebKitWebDriver did not answer");
        await new Promise((r) => setTimeout(r, 100));
      }
    }
    const binary = ["/usr/lib/x86_64-linux-gnu/webkit2gtk-4.1/MiniBrowser", "/usr/lib/x86_64-linux-gnu/webkit2gtk-4.0/MiniBrowser"]
      .find((f) => fs.existsSync(f));
    const capabilities = { alwaysMatch: { "webkitgtk:browserOptions": { args: ["--automation"], ...(binary ? { binary } : {}) } } };
    const session = await wd(base, "POST", "/session", { capabilities });
    const page = new WebDriverPage(`${base}/session/${session.sessionId}`);
    await page.resize(VIEWPORT);
    return {
      async newPage(url) {
        // One session for every test: a test starts on a clean stored state.
        page.errors = [];
        await page.goto(url);
        await page.evaluate(() => { try { localStorage.clear(); sessionStorage.clear(); } catch (e) { /* no storage here */ } });
        await page.reload();
        return page;
      },
      async close() {
        try { await wd(base, "DELETE", `/session/${session.sessionId}`); } finally { stop(); }
      },
    };
  } catch (e) {
    stop();
    throw e;
  }
}

async function wd(base, method, route, body) {
  const r = await fetch(base + route, {
    method, headers: { "content-type": "application/json" }, body: body === undefined ? undefined : JSON.stringify(body),
  });
  const json = await r.json();
  if (!r.ok) throw new Error(`WebDriver ${method} ${route}: ${json.value && (json.value.message || json.value.error)}`);
  return json.value;
}

class WebDriverPage extends DriverPage {
  constructor(session) { super(); this.session = session; }
  call(method, route, body) { return wd(this.session, method, route, body); }
  // The page's viewport set to `size` (the window's frame around it added).
  async resize(size) {
    await this.call("POST", "/window/rect", { width: size.width, height: size.height });
    const inner = await this.evaluate(() => [window.innerWidth, window.innerHeight]);
    await this.call("POST", "/window/rect", { width: 2 * size.width - inner[0], height: 2 * size.height - inner[1] });
  }
  goto(url) { return this.call("POST", "/url", { url }); }
  reload() { return this.call("POST", "/refresh", {}); }
  title() { return this.call("GET", "/title"); }
  async evaluate(fn, arg) {
    const script = "const done = arguments[arguments.length - 1];" +
      `Promise.resolve().then(() => (${fn})(arguments[0])).then((value) => done({ value }),` +
      " (e) => done({ error: String(e && e.stack || e) }));";
    const r = await this.call("POST", "/execute/async", { script, args: [arg === undefined ? null : arg] });
    if (r && r.error) throw new Error(r.error);
    return r ? r.value : undefined;
  }
  async element(selector) {
    const found = await this.call("POST", "/element", { using: "css selector", value: selector });
    return found[ELEMENT];
  }
  async click(selector) { await this.call("POST", `/element/${await this.element(selector)}/click`, {}); }
  async sendKeys(text) {
    const active = (await this.call("GET", "/element/active"))[ELEMENT];
    await this.call("POST", `/element/${active}/value`, { text });
  }
  pressKey(key) {
    if (!(key in KEYS)) throw new Error(`no WebDriver code for the key ${key}`);
    return this.sendKeys(KEYS[key]);
  }
  typeText(text) { return this.sendKeys(text); }
  // The option is clicked, as a user picks it from the open list.
  async selectOption(selector, value) {
    const option = await this.evaluate(([s, v]) => {
      const o = [...document.querySelector(s).options].findIndex((x) => x.value === v);
      if (o < 0) throw new Error(`no option ${v} in ${s}`);
      return o + 1;
    }, [selector, value]);
    await this.click(`${selector} > option:nth-child(${option})`);
  }
  async setInputFiles(selector, file) {
    await this.call("POST", `/element/${await this.element(selector)}/value`, { text: file });
  }
  async shotPage() { return Buffer.from(await this.call("GET", "/screenshot"), "base64"); }
  async close() {}
}

const STARTERS = { chromium: startChromium, firefox: startFirefox, webkit: startWebKit };

// One browser of `engine`, started on first use; newPage(url, options) opens
// the url on a clean state (options: Playwright's context options, chromium only).
function engineSession(engine) {
  let started = null;
  return {
    engine,
    async newPage(url, options) {
      if (!started) started = STARTERS[engine]();
      return (await started).newPage(url, options);
    },
    async close() {
      if (started) await (await started).close();
      started = null;
    },
  };
}

module.exports = { ENGINE_NAMES, VIEWPORT, unavailable, engineSession };
