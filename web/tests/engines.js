// The page in the three browser engines behind one small driver: chromium
// through playwright-core, Firefox ESR through puppeteer-core over WebDriver
// BiDi, WebKitGTK through its own WebDriver (plain HTTP) under an Xvfb that
// this file starts. Every engine's page offers the same part of Playwright's
// Page (CSS selectors only), so one test body runs in each:
//   goto reload title click focus hover fill selectOption setInputFiles setViewport
//   getAttribute textContent inputValue isVisible isDisabled $eval $$eval
//   evaluate waitForFunction waitForSelector waitForTimeout on("dialog")
//   keyboard.press (chords as "Control+Shift+z") keyboard.type
//   mouse.down mouse.up mouse.wheel
// and a few of its own:
//   shotPage()            the viewport's pixels as PNG
//   clickText(sel, text)  clicks the element of `sel` whose text is `text`
//   watchClipboard()      from now on remembers what the page copies
//   copiedText()          the text last copied (checked against the clipboard where it can be read)
//   clipboardText()       the system clipboard's text, read past any page's change to navigator
//   download(action)      runs action; resolves to { name, bytes, text } of the file saved
//   fileChooser(action)   runs action; resolves to whether the page asked for a file
//   setOffline(on)        cuts the network (where can("offline"))
//   accessible(sel)       [{ id, role, name }] of the elements as the engine's accessibility sees them
//   installabilityErrors()  why the browser would not install the site as an app (where can("installability"))
// What an engine's driver cannot do is named in CANNOT, and what its browser
// lacks is found when it starts (LACKING); eachEngine() runs a
// file's tests in every engine. The system's browsers are used; nothing is
// downloaded.
"use strict";
const { spawn, spawnSync } = require("node:child_process");
const { test, describe, before, after } = require("node:test");
const assert = require("node:assert/strict");
const fs = require("node:fs");
const http = require("node:http");
const net = require("node:net");
const os = require("node:os");
const path = require("node:path");
const { ready } = require("./harness");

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

// What a driver cannot do, and why; a test that needs it is skipped there
// with this reason.
const CANNOT = {
  webkit: {
    locale: "WebKitGTK takes its language from the process's locale, which its WebDriver cannot set per page",
    offline: "WebKitGTK's WebDriver cannot cut the network",
    clipboard: "WebKitGTK reads the clipboard only on the player's own paste gesture, which its WebDriver cannot give",
    contextOptions: "WebKitGTK's WebDriver takes no Playwright context options",
    focusRing: "keys sent through WebKitGTK's WebDriver do not count as the keyboard for :focus-visible",
    installability: "only Chromium's DevTools protocol says why a site cannot be installed as an app",
  },
  firefox: {
    contextOptions: "puppeteer's Firefox takes no Playwright context options",
    installability: "only Chromium's DevTools protocol says why a site cannot be installed as an app",
  },
};
// What the engine's browser turned out to lack when it started: Firefox
// ESR's WebDriver BiDi grows commands from one release to the next (the 140
// that a Debian 12 machine has before its security updates lacks the
// emulation module's locale, network and screen commands).
const LACKING = {};
const cannot = (engine, what) =>
  (CANNOT[engine] && CANNOT[engine][what]) || (LACKING[engine] && LACKING[engine][what]) || null;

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

// A file for a file input: a path as it is, or { name, buffer } written to a
// folder of its own under that name.
function fileOnDisk(file) {
  if (typeof file === "string") return file;
  const at = path.join(fs.mkdtempSync(path.join(os.tmpdir(), "padwright-upload-")), file.name);
  fs.writeFileSync(at, file.buffer);
  return at;
}

// The browsers name downloaded files in the locale's character set, and a
// bare root (a fresh machine's, CI's) has none but ASCII: run them under
// UTF-8, as a player's desktop is.
if (![process.env.LC_ALL, process.env.LC_CTYPE, process.env.LANG].some((v) => /utf-?8/i.test(v || ""))) {
  process.env.LANG = "C.UTF-8";
  delete process.env.LC_ALL;
  delete process.env.LC_CTYPE;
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
      const { locale, ...contextOptions } = options;
      const context = await browser.newContext({ viewport: VIEWPORT, acceptDownloads: true, locale, ...contextOptions });
      const { origin } = new URL(url);
      // A page from disk has no origin to name: every page gets them.
      await context.grantPermissions(["clipboard-read", "clipboard-write"], origin === "null" ? {} : { origin });
      const page = await context.newPage();
      page.errors = [];
      page.on("pageerror", (e) => page.errors.push(String(e)));
      page.shotPage = () => page.screenshot();
      page.setViewport = (size) => page.setViewportSize(size);
      page.clickText = (selector, text) => page.click(`${selector}:text-is(${JSON.stringify(text)})`);
      // What the page copies is remembered as in the other engines, and must
      // be what the clipboard then holds.
      page.watchClipboard = () => page.evaluate(watchClipboardInPage);
      page.clipboardText = () => page.evaluate(readClipboardInPage);
      page.copiedText = () => copiedAndHeld(page);
      page.download = async (action) => {
        const [download] = await Promise.all([page.waitForEvent("download"), action()]);
        const bytes = fs.readFileSync(await download.path());
        return { name: download.suggestedFilename(), bytes, text: bytes.toString("utf8") };
      };
      page.fileChooser = async (action) => {
        const chosen = page.waitForEvent("filechooser").then(() => true, () => false);
        // Playwright turns the chooser's interception on without waiting; one
        // round trip makes sure it is on before a single key press opens it.
        await page.evaluate(() => 0);
        await action();
        return chosen;
      };
      // The DevTools protocol's network conditions, through Playwright.
      page.setOffline = (on) => context.setOffline(on);
      page.accessible = async (selector) => {
        const cdp = await context.newCDPSession(page);
        try {
          const { nodes } = await cdp.send("Accessibility.getFullAXTree");
          const byNode = new Map(nodes.filter((n) => !n.ignored).map((n) => [n.backendDOMNodeId, n]));
          const { root } = await cdp.send("DOM.getDocument", { depth: 0 });
          const { nodeIds } = await cdp.send("DOM.querySelectorAll", { nodeId: root.nodeId, selector });
          const found = [];
          for (const nodeId of nodeIds) {
            const { node } = await cdp.send("DOM.describeNode", { nodeId });
            const ax = byNode.get(node.backendNodeId);
            const attributes = node.attributes || [];
            let id = "";
            for (let k = 0; k < attributes.length; k += 2) if (attributes[k] === "id") id = attributes[k + 1];
            found.push({ id, role: ax && ax.role ? ax.role.value : "", name: ax && ax.name ? ax.name.value : "" });
          }
          return found;
        } finally {
          await cdp.detach();
        }
      };
      // Why Chromium would not install the site as an app: its own words
      // (manifest-missing-suitable-icon, ...), none when it would. The
      // driver's contexts are off the record, where nothing installs: that
      // reason is the driver's, not the site's.
      page.installabilityErrors = async () => {
        const cdp = await context.newCDPSession(page);
        try {
          const { installabilityErrors } = await cdp.send("Page.getInstallabilityErrors");
          return installabilityErrors.filter((e) => e.errorId !== "in-incognito")
            .map((e) => [e.errorId, ...e.errorArguments.map((a) => `${a.name}=${a.value}`)].join(" "));
        } finally {
          await cdp.detach();
        }
      };
      page.close = () => context.close();
      await page.goto(url);
      return page;
    },
    close: () => browser.close(),
  };
}

// ---- In-page stand-ins where a driver has no access to the browser's own
// clipboard, downloads or file chooser: the page's call is recorded where it
// hands the text or file to the browser.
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

// The browser's clipboard, even where a test took navigator.clipboard away
// from the page.
function readClipboardInPage() {
  const clipboard = Object.getOwnPropertyDescriptor(Navigator.prototype, "clipboard").get.call(navigator);
  return clipboard.readText();
}

async function copiedAndHeld(page) {
  const copied = await page.evaluate(() => window.__copied);
  if (copied !== null && copied !== (await page.clipboardText()))
    throw new Error("the clipboard holds other text than the page copied");
  return copied;
}

function watchDownloadInPage() {
  window.__saved = null;
  const click = HTMLAnchorElement.prototype.click;
  HTMLAnchorElement.prototype.click = function () {
    if (!this.download) return click.call(this);
    const name = this.download;
    window.__saved = fetch(this.href).then((r) => r.arrayBuffer()).then((data) => {
      let binary = "";
      for (const byte of new Uint8Array(data)) binary += String.fromCharCode(byte);
      return { name, base64: btoa(binary) };
    });
    HTMLAnchorElement.prototype.click = click;
  };
}

// A file input's click opens no chooser; it is only remembered.
function watchFileChooserInPage() {
  window.__chooser = false;
  const click = HTMLInputElement.prototype.click;
  HTMLInputElement.prototype.click = function () {
    if (this.type !== "file") return click.call(this);
    window.__chooser = true;
    HTMLInputElement.prototype.click = click;
  };
}

// Shared by the two pages below: Playwright's methods from a few primitives
// (run a function in the page; find, click and send keys to an element; a
// pointer and a wheel).
class DriverPage {
  constructor() {
    this.errors = [];
    this.dialogHandlers = [];
    this.keyboard = { press: (k) => this.pressKey(k), type: (t) => this.typeText(t) };
    this.mouse = { down: () => this.pointer("down"), up: () => this.pointer("up"), wheel: (x, y) => this.wheel(x, y) };
  }
  on(event, handler) {
    if (event !== "dialog") throw new Error(`no event ${event} in this driver`);
    this.dialogHandlers.push({ handler, once: false });
  }
  once(event, handler) {
    if (event !== "dialog") throw new Error(`no event ${event} in this driver`);
    this.dialogHandlers.push({ handler, once: true });
  }
  // A question the page asks goes to the first handler (used up if once), or
  // is dismissed. `dialog` offers message(), accept() and dismiss().
  answer(dialog) {
    const first = this.dialogHandlers[0];
    if (!first) return dialog.dismiss();
    if (first.once) this.dialogHandlers.shift();
    return first.handler(dialog);
  }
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
  async attached(selector) { await this.waitForSelector(selector, { state: "attached" }); }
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
  // As Playwright's click, the element is waited for until it shows.
  async click(selector) {
    await this.waitForSelector(selector);
    await this.clickNow(selector);
  }
  async clickText(selector, text) {
    await this.waitForFunction(([s, t]) => {
      for (const e of document.querySelectorAll("[data-click-text]")) delete e.dataset.clickText;
      const e = [...document.querySelectorAll(s)].find((x) => x.textContent === t && x.getClientRects().length > 0);
      if (e) e.dataset.clickText = "";
      return !!e;
    }, [selector, text]);
    await this.clickNow("[data-click-text]");
  }
  // As Playwright's fill: the field's text replaced, here by keys typed.
  async fill(selector, text) {
    await this.attached(selector);
    await this.$eval(selector, (e) => { e.focus(); e.select(); });
    if (await this.inputValue(selector)) await this.pressKey("Backspace");
    if (text) await this.typeText(text);
  }
  async waitForFunction(fn, arg, { timeout = 30000 } = {}) {
    const end = Date.now() + timeout;
    for (;;) {
      // As in Playwright, a promise is truthy, not waited for.
      const v = await this.evaluate(([f, a]) => Boolean(new Function(`return (${f})`)()(a)), [fn.toString(), arg]);
      if (v) return v;
      if (Date.now() > end) throw new Error(`timed out waiting for ${fn}`);
      await new Promise((r) => setTimeout(r, 50));
    }
  }
  // state: "visible" (the default), "attached", "hidden" or "detached".
  async waitForSelector(selector, { state = "visible", timeout } = {}) {
    await this.waitForFunction(([s, st]) => {
      const e = document.querySelector(s);
      const shown = !!e && e.getClientRects().length > 0 && getComputedStyle(e).visibility !== "hidden";
      return { visible: shown, attached: !!e, hidden: !shown, detached: !e }[st];
    }, [selector, state], { timeout });
  }
  waitForTimeout(ms) { return new Promise((r) => setTimeout(r, ms)); }
  watchClipboard() { return this.evaluate(watchClipboardInPage); }
  async copiedText() {
    if (this.clipboardText) return copiedAndHeld(this);
    return this.evaluate(() => window.__copied);
  }
  async download(action) {
    await this.evaluate(watchDownloadInPage);
    await action();
    await this.waitForFunction(() => window.__saved !== null);
    const { name, base64 } = await this.evaluate(() => window.__saved);
    const bytes = Buffer.from(base64, "base64");
    return { name, bytes, text: bytes.toString("utf8") };
  }
  async fileChooser(action) {
    await this.evaluate(watchFileChooserInPage);
    await action();
    return this.waitForFunction(() => window.__chooser).then(() => true, () => false);
  }
}

// ---- Firefox ESR: puppeteer-core over WebDriver BiDi ------------------------------
// The BiDi commands a driver feature needs beyond those every Debian 12 Firefox
// ESR offers; a browser without one cannot do that feature. (Puppeteer's own
// setViewport sends emulation.setScreenOrientationOverride too, so the page's
// size is set with browsingContext.setViewport alone.)
const FIREFOX_OPTIONAL = { offline: "emulation.setNetworkConditions", locale: "emulation.setLocaleOverride" };
const unknownCommand = (e) => /unknown command/.test(String(e && e.message));

// `refuse`: commands answered "unknown command" as an older Firefox answers
// them, to show that the driver does without them.
async function startFirefox({ refuse = [] } = {}) {
  const puppeteer = require("puppeteer-core");
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), "padwright-firefox-"));
  const browser = await puppeteer.launch({
    browser: "firefox", protocol: "webDriverBiDi", executablePath: ENGINES.firefox.programs[0], headless: true,
    userDataDir: profile,
    // Lets a page read the clipboard without the paste menu, so that a test
    // can check what it holds.
    extraPrefsFirefox: { "dom.events.testing.asyncClipboard": true },
  });
  try {
    const session = (await browser.pages())[0].mainFrame().browsingContext.userContext.browser.session;
    if (refuse.length) {
      const send = session.send.bind(session);
      session.send = (method, params) => (refuse.includes(method)
        ? Promise.reject(new Error(`Protocol error (${method}): unknown command ${method}`)) : send(method, params));
    }
    // Each optional command, sent without its arguments: a browser that has it
    // refuses the arguments, one that lacks it does not know the command.
    const lacking = LACKING.firefox = {};
    for (const [what, method] of Object.entries(FIREFOX_OPTIONAL)) {
      try {
        await session.send(method, {});
      } catch (e) {
        if (unknownCommand(e)) lacking[what] = `this Firefox ESR's WebDriver BiDi has no ${method}`;
      }
    }
  } catch (e) {
    await browser.close();
    throw e;
  }
  return {
    async newPage(url, options = {}) {
      const { locale, ...rest } = options;
      if (Object.keys(rest).length) throw new Error(`firefox: ${cannot("firefox", "contextOptions")}`);
      if (locale && cannot("firefox", "locale")) throw new Error(`firefox: ${cannot("firefox", "locale")}`);
      const context = await browser.createBrowserContext();
      const p = await context.newPage();
      const page = new PuppeteerPage(p, context);
      await page.setViewport(VIEWPORT);
      p.on("pageerror", (e) => page.errors.push(String(e)));
      p.on("dialog", (d) => page.answer(d));
      if (locale) {
        const bidi = p.mainFrame().browsingContext;
        await bidi.userContext.browser.session.send("emulation.setLocaleOverride", { locale, contexts: [bidi.id] });
      }
      await page.goto(url);
      return page;
    },
    async close() {
      await browser.close();
      fs.rmSync(profile, { recursive: true, force: true });
    },
  };
}

// "Control+Shift+z" as the modifiers held round the last key.
const chord = (keys) => (keys.length > 1 && keys.includes("+") ? keys.split("+") : [keys]);

class PuppeteerPage extends DriverPage {
  constructor(page, context) { super(); this.page = page; this.context = context; }
  goto(url) { return this.page.goto(url); }
  reload() { return this.page.reload(); }
  title() { return this.page.title(); }
  evaluate(fn, arg) { return this.page.evaluate(fn, arg); }
  clickNow(selector) { return this.page.click(selector); }
  async hover(selector) { await this.waitForSelector(selector); await this.page.hover(selector); }
  pointer(how) { return how === "down" ? this.page.mouse.down() : this.page.mouse.up(); }
  wheel(deltaX, deltaY) { return this.page.mouse.wheel({ deltaX, deltaY }); }
  async pressKey(keys) {
    const held = chord(keys).map((k) => (k === "Space" ? " " : k));
    const key = held.pop();
    for (const k of held) await this.page.keyboard.down(k);
    await this.page.keyboard.press(key);
    for (const k of held.reverse()) await this.page.keyboard.up(k);
  }
  typeText(text) { return this.page.keyboard.type(text); }
  async selectOption(selector, value) { await this.attached(selector); await this.page.select(selector, value); }
  async setInputFiles(selector, file) {
    await this.attached(selector);
    await this.$eval(selector, (e) => { e.value = ""; });
    await (await this.page.$(selector)).uploadFile(fileOnDisk(file));
  }
  clipboardText() { return this.evaluate(readClipboardInPage); }
  async setOffline(on) {
    if (cannot("firefox", "offline")) throw new Error(`firefox: ${cannot("firefox", "offline")}`);
    await this.page.setOfflineMode(on);
  }
  // Firefox's WebDriver BiDi finds nodes by role and name but tells neither:
  // an element's role is the one under which a search from the element finds
  // it, and its name is confirmed by finding it under its aria-label.
  async accessible(selector) {
    const roles = ["switch", "spinbutton", "combobox", "textbox", "button", "checkbox", "listbox", "img"];
    const bidi = this.page.mainFrame().browsingContext;
    const send = (method, params) => bidi.userContext.browser.session.send(method, params);
    const { result } = await send("script.callFunction", {
      functionDeclaration: "(s) => [...document.querySelectorAll(s)]", awaitPromise: false, target: { context: bidi.id },
      arguments: [{ type: "string", value: selector }], serializationOptions: { maxDomDepth: 0 } });
    const finds = async (node, value) => (await send("browsingContext.locateNodes", {
      context: bidi.id, locator: { type: "accessibility", value }, startNodes: [{ sharedId: node.sharedId }] }))
      .result.nodes.some((n) => n.sharedId === node.sharedId);
    const found = [];
    for (const node of result.result.value) {
      const attributes = node.value.attributes || {};
      let role = "";
      for (const r of roles) if (!role && await finds(node, { role: r })) role = r;
      const label = attributes["aria-label"];
      const named = role && label && await finds(node, { role, name: label });
      found.push({ id: attributes.id || "", role, name: named ? label : "" });
    }
    return found;
  }
  // The page's size alone, by the command every Debian 12 Firefox ESR has.
  async setViewport({ width, height }) {
    const bidi = this.page.mainFrame().browsingContext;
    await bidi.userContext.browser.session.send("browsingContext.setViewport",
                                                { context: bidi.id, viewport: { width, height } });
  }
  async shotPage() { return Buffer.from(await this.page.screenshot()); }
  close() { return this.context.close(); }
}

// ---- WebKitGTK: its WebDriver, spoken to in plain HTTP ------------------------------
const ELEMENT = "element-6066-11e4-a52e-4f735466cecf";
// WebDriver's code points of the keys the tests press.
const KEYS = { Enter: "\uE007", Tab: "\uE004", Space: " ", End: "\uE010", Home: "\uE011", Backspace: "\uE003",
               ArrowUp: "\uE013", ArrowDown: "\uE015", ArrowLeft: "\uE012", ArrowRight: "\uE014", Escape: "\uE00C",
               PageUp: "\uE00E", PageDown: "\uE00F", F5: "\uE035", F6: "\uE036", Shift: "\uE008", Control: "\uE009", Alt: "\uE00A" };
const keyCode = (k) => {
  if (k in KEYS) return KEYS[k];
  if (k.length === 1) return k;
  throw new Error(`no WebDriver code for the key ${k}`);
};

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
    stdio: ["ignore", "pipe", "pipe"], env: { ...process.env, DISPLAY: xvfb.display },
  });
  const base = `http://127.0.0.1:${port}`;
  // The driver's and its browsers' last words, told with a failing command.
  const said = [];
  driverOutput.set(base, said);
  // Xvfb has no GPU, and WebKitGTK's painting on Mesa's software GL crashes
  // its web process now and then (in swrast_dri.so): counted here.
  let crashes = 0;
  for (const stream of [driver.stdout, driver.stderr]) {
    stream.setEncoding("utf8");
    let partial = "";  // a line not ended yet, joined to the next chunk
    stream.on("data", (text) => {
      const lines = (partial + text).split("\n");
      partial = lines.pop();
      crashes += lines.filter((l) => l.includes("WebProcess CRASHED")).length;
      said.push(...lines.filter(Boolean));
      said.splice(0, said.length - 20);
    });
  }
  const stop = () => { driver.kill(); xvfb.stop(); driverOutput.delete(base); };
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
    // A question the page asks stays open until a test's handler answers it.
    const capabilities = { alwaysMatch: { unhandledPromptBehavior: "ignore",
                                          "webkitgtk:browserOptions": { args: ["--automation"], ...(binary ? { binary } : {}) } } };
    // A session of its own for each page: the browser starts on an empty
    // store each time, and no page of the last test runs on beside it (a
    // page navigated away from lives on a moment in WebKitGTK and still
    // writes to the storage of its window).
    let open = null;
    const newSession = async () => {
      const session = await wd(base, "POST", "/session", { capabilities });
      const page = new WebDriverPage(`${base}/session/${session.sessionId}`);
      const before = crashes;
      page.browserCrashed = () => crashes > before;
      open = page;
      page.close = async () => {
        if (open === page) open = null;
        await wd(base, "DELETE", `/session/${session.sessionId}`);
      };
      await page.resize(VIEWPORT);
      return page;
    };
    // The browser is known to start before the first test.
    await (await newSession()).close();
    return {
      async newPage(url, options = {}) {
        if (options.locale) throw new Error(`webkit: ${cannot("webkit", "locale")}`);
        if (Object.keys(options).length) throw new Error(`webkit: ${cannot("webkit", "contextOptions")}`);
        if (open) await open.close();
        const page = await newSession();
        await page.goto(url);
        return page;
      },
      async close() {
        try { if (open) await open.close(); } finally { stop(); }
      },
    };
  } catch (e) {
    stop();
    throw e;
  }
}

// Each WebKitWebDriver's recent output, by its address.
const driverOutput = new Map();

// One WebDriver command, on a connection of its own: a kept-alive connection
// that the driver closes meanwhile would fail the next command.
function request(url, method, body) {
  return new Promise((resolve, reject) => {
    const data = body === undefined ? undefined : JSON.stringify(body);
    const r = http.request(url, { method, agent: false, headers: data === undefined ? {} : {
      "content-type": "application/json", "content-length": Buffer.byteLength(data) } }, (response) => {
      let text = "";
      response.setEncoding("utf8");
      response.on("data", (c) => { text += c; });
      response.on("end", () => {
        try {
          resolve({ status: response.statusCode, json: JSON.parse(text) });
        } catch (e) {
          reject(new Error(`an answer that is not JSON (${response.statusCode}): ${text.slice(0, 200)}`));
        }
      });
      response.on("error", reject);
    });
    r.on("error", reject);
    r.end(data);
  });
}

async function wd(base, method, route, body) {
  const url = new URL(base + route);
  const told = (e) => {
    const said = driverOutput.get(url.origin);
    if (said && said.length) e.message += "\n      the driver and its browser said last:\n        " + said.join("\n        ");
    return e;
  };
  let answer;
  try {
    answer = await request(url, method, body);
  } catch (e) {
    throw told(new Error(`WebDriver ${method} ${route}: ${e.message}`));
  }
  const { status, json } = answer;
  if (status >= 400) {
    const e = new Error(`WebDriver ${method} ${route}: ${json.value && (json.value.message || json.value.error)}`);
    e.code = json.value && json.value.error;
    throw e.code === "unknown error" ? told(e) : e;
  }
  return json.value;
}

class WebDriverPage extends DriverPage {
  constructor(session) { super(); this.session = session; this.hovered = null; }
  // A question the page asks (confirm, prompt) stops every command until it
  // is answered: the test's handler answers it and the command runs again.
  async call(method, route, body) {
    for (;;) {
      try {
        return await wd(this.session, method, route, body);
      } catch (e) {
        if (e.code !== "unexpected alert open") throw e;
        await this.answerAsked();
      }
    }
  }
  async answerAsked() {
    const message = await wd(this.session, "GET", "/alert/text");
    const close = async (how, text) => {
      if (text !== undefined) await wd(this.session, "POST", "/alert/text", { text });
      await wd(this.session, "POST", `/alert/${how}`, {});
    };
    return this.answer({ message: () => message, accept: (text) => close("accept", text), dismiss: () => close("dismiss") });
  }
  setViewport(size) { return this.resize(size); }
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
  async clickNow(selector) { await this.call("POST", `/element/${await this.element(selector)}/click`, {}); }
  async actions(type, id, actions, parameters) {
    await this.call("POST", "/actions", { actions: [{ type, id, ...(parameters ? { parameters } : {}), actions }] });
  }
  async hover(selector) {
    await this.waitForSelector(selector);
    this.hovered = await this.element(selector);
    await this.actions("pointer", "mouse", [{ type: "pointerMove", x: 0, y: 0, origin: { [ELEMENT]: this.hovered } }],
                       { pointerType: "mouse" });
  }
  pointer(how) {
    return this.actions("pointer", "mouse", [{ type: how === "down" ? "pointerDown" : "pointerUp", button: 0 }],
                        { pointerType: "mouse" });
  }
  // Over the element last hovered, as the pointer stands there.
  wheel(deltaX, deltaY) {
    if (!this.hovered) throw new Error("the wheel turns over the element hovered: hover one first");
    // A wheel of its own each time: WebKitGTK's driver otherwise sends the
    // difference from the last turn.
    this.wheels = (this.wheels || 0) + 1;
    return this.actions("wheel", `wheel${this.wheels}`,
                        [{ type: "scroll", x: 0, y: 0, deltaX, deltaY, origin: { [ELEMENT]: this.hovered } }]);
  }
  async sendKeys(text) {
    const active = (await this.call("GET", "/element/active"))[ELEMENT];
    await this.call("POST", `/element/${active}/value`, { text });
  }
  // A single key as typed into the focused element; a chord as keys held down.
  pressKey(keys) {
    if (!keys.includes("+") || keys.length === 1) return this.sendKeys(keyCode(keys));
    const codes = keys.split("+").map(keyCode);
    return this.actions("key", "keyboard", [...codes.map((value) => ({ type: "keyDown", value })),
                                            ...codes.reverse().map((value) => ({ type: "keyUp", value }))]);
  }
  typeText(text) { return this.sendKeys(text); }
  // The option is clicked, as a user picks it from the open list.
  async selectOption(selector, value) {
    await this.attached(selector);
    const option = await this.evaluate(([s, v]) => {
      const o = [...document.querySelector(s).options].findIndex((x) => x.value === v);
      if (o < 0) throw new Error(`no option ${v} in ${s}`);
      return o + 1;
    }, [selector, value]);
    await this.clickNow(`${selector} > option:nth-child(${option})`);
  }
  async setInputFiles(selector, file) {
    await this.attached(selector);
    await this.$eval(selector, (e) => { e.value = ""; });
    await this.call("POST", `/element/${await this.element(selector)}/value`, { text: fileOnDisk(file) });
  }
  // WebDriver's computed role and label of each element.
  async accessible(selector) {
    const found = await this.call("POST", "/elements", { using: "css selector", value: selector });
    const result = [];
    for (const e of found) {
      const handle = e[ELEMENT];
      result.push({
        id: await this.call("GET", `/element/${handle}/property/id`),
        role: await this.call("GET", `/element/${handle}/computedrole`),
        name: await this.call("GET", `/element/${handle}/computedlabel`),
      });
    }
    return result;
  }
  async shotPage() { return Buffer.from(await this.call("GET", "/screenshot"), "base64"); }
}

const STARTERS = { chromium: startChromium, firefox: startFirefox, webkit: startWebKit };

// One browser of `engine`, started on first use or by start(); newPage(url,
// options) opens the url on a clean state (options: Playwright's context
// options, chromium only). `driverOptions` go to the engine's starter.
function engineSession(engine, driverOptions) {
  let started = null;
  const start = () => started || (started = STARTERS[engine](driverOptions));
  return {
    engine,
    start,
    async newPage(url, options) {
      return (await start()).newPage(url, options);
    },
    // A browser that failed to start has nothing to close.
    async close() {
      const starting = started;
      started = null;
      const running = starting && (await starting.catch(() => null));
      if (running) await running.close();
    },
  };
}

// Runs body({ engine, withPage, skipUnless, can }) inside a describe() of each
// engine, one engine after the other, with one browser for the engine's tests:
//   withPage(url, fn, options) runs fn(page) on a page at url on a clean state,
//     ready unless options.ready is false (options.locale sets the page's
//     language); the page must raise no error meanwhile, unless
//     options.allowErrors
//   skipUnless(t, what) skips the test t where the driver cannot do `what`,
//     saying why, and is false there; called after the test's other checks,
//     which still run there (a skipped test's failure shows only as a skip)
//   can(what) is whether the driver can do `what`
// An engine the machine cannot run gives one test, failed unless the engine
// is missing from the machine's package lists.
function eachEngine(body) {
  for (const engine of ENGINE_NAMES) {
    describe(engine, () => {
      const missing = unavailable(engine);
      if (missing) {
        test(`runs the page in ${engine}`, (t) => {
          if (missing.fail) throw new Error(missing.reason);
          t.skip(missing.reason);
        });
        return;
      }
      const browser = engineSession(engine);
      // Started first, so that what the browser lacks is known to skipUnless.
      before(() => browser.start());
      after(() => browser.close());
      async function withPage(url, fn, { ready: wait = true, allowErrors = false, ...options } = {}) {
        for (let attempt = 1; ; attempt++) {
          const page = await browser.newPage(url, options);
          try {
            if (wait) await ready(page);
            await fn(page);
            if (!allowErrors) assert.deepEqual(page.errors, [], `the page raised errors in ${engine}`);
            return;
          } catch (e) {
            // A browser that crashed under the test says nothing of the page:
            // the test runs once more, on a browser of its own, and says so.
            if (attempt > 1 || !page.browserCrashed || !page.browserCrashed()) throw e;
            process.stderr.write(`${engine}: the browser crashed under a test (${e.message.split("\n")[0]}); running it again\n`);
          } finally {
            await page.close().catch(() => {});
          }
        }
      }
      function skipUnless(t, what) {
        const why = cannot(engine, what);
        if (why) t.skip(`${engine}: ${why}`);
        return !why;
      }
      body({ engine, withPage, skipUnless, can: (what) => !cannot(engine, what) });
    });
  }
}

module.exports = { ENGINE_NAMES, VIEWPORT, CANNOT, cannot, unavailable, engineSession, eachEngine };
