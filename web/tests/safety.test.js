// The browser edition with hostile input, in each browser engine: big and
// binary files, a fault in the model, a site it cannot load from, clock texts
// a script cannot hold, the clock in other languages, and every path to the
// clipboard.
"use strict";
const { test, before, after, describe } = require("node:test");
const assert = require("node:assert/strict");
const { spawnSync } = require("node:child_process");
const fs = require("node:fs");
const http = require("node:http");
const os = require("node:os");
const path = require("node:path");
const { SITE, BINARY, serve, ready, commandLineScript, checked, settings } = require("./harness");
const { eachEngine } = require("./engines");

const LIMIT = 1 << 20;

let server;
before(async () => { server = await serve(); });
after(() => server.stop());

const messageText = async (page) => {
  await page.waitForSelector("#message[open]");
  const text = await page.textContent("#messageText");
  await page.click("#message button[value=ok]");
  return text;
};

// What the command line says about a settings file or a clock text.
function commandLineRefusal(args, file) {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), "padwright-cli-"));
  const at = path.join(dir, "settings.json");
  fs.writeFileSync(at, file === undefined ? "{}" : file);
  try {
    const r = spawnSync(BINARY, ["generate", "--settings", at, ...args], { encoding: "utf8" });
    assert.notEqual(r.status, 0);
    return r.stderr;
  } finally {
    fs.rmSync(dir, { recursive: true, force: true });
  }
}

// The site at `target` again, with requests for `file` held until release().
async function holding(target, file) {
  let release;
  const held = new Promise((r) => { release = r; });
  const proxy = http.createServer(async (request, response) => {
    if (new URL(request.url, target).pathname.endsWith("/" + file)) await held;
    const r = await fetch(new URL(request.url, target));
    const headers = Object.fromEntries([...r.headers].filter(([k]) => !["content-encoding", "content-length",
                                                                        "transfer-encoding", "connection"].includes(k)));
    response.writeHead(r.status, headers);
    response.end(Buffer.from(await r.arrayBuffer()));
  });
  await new Promise((r) => proxy.listen(0, "127.0.0.1", r));
  return {
    url: `http://127.0.0.1:${proxy.address().port}/`,
    release,
    stop() { release(); proxy.closeAllConnections(); proxy.close(); },
  };
}

// A clock that stands at `parts` (as Date takes them) for the page's next tick.
const standClock = (page, parts) => page.evaluate((p) => {
  const RealDate = Date;
  const fixed = new RealDate(...p).getTime();
  window.Date = class extends RealDate {
    constructor(...a) { if (a.length) super(...a); else super(fixed); }
    static now() { return fixed; }
  };
}, parts);

// Takes navigator.clipboard away, as over plain http from another host;
// `copyRefused` also makes the copy command fail.
const noClipboard = (copyRefused) => {
  Object.defineProperty(navigator, "clipboard", { get: () => undefined, configurable: true });
  if (copyRefused) document.execCommand = () => false;
};

eachEngine(({ withPage: open, skipUnless }) => {
  const withPage = (fn, options) => open(server.url, fn, options);

  describe("big and odd input", () => {
    test("settings files over 1 MiB and large pictures are refused with the command line's reason; the page goes on working", () =>
      withPage(async (page) => {
        // The command line's reason, a sentence of its own in the page's message.
        const cut = /the settings file is larger than 1 MiB[^\n]*/.exec(commandLineRefusal([], " ".repeat(LIMIT + 1)))[0];
        const reason = cut[0].toUpperCase() + cut.slice(1);
        await page.click("#ledLEDFlow");
        const before = await settings(page);
        // A 2 MB file opened, a 1.5 MB photo dropped.
        await page.setInputFiles("#profileFile", { name: "big.json", mimeType: "application/json",
                                                   buffer: Buffer.alloc(2 * LIMIT, "{") });
        const opened = await messageText(page);
        assert.match(opened, /^The profile "big\.json" was not opened/);
        assert.ok(opened.includes(reason), opened);
        await page.evaluate((size) => {
          const data = new DataTransfer();
          data.items.add(new File([new Uint8Array(size).fill(0xff)], "photo.jpg", { type: "image/jpeg" }));
          document.getElementById("pages").dispatchEvent(new DragEvent("drop", { dataTransfer: data, bubbles: true }));
        }, 1.5 * LIMIT);
        // Refused before anything is asked about the changed work.
        assert.ok((await messageText(page)).includes(reason));
        assert.equal(await page.evaluate(() => document.querySelectorAll("dialog.question, #review").length), 0);
        assert.deepEqual(await settings(page), before);
        // The hook refuses an oversized text, then works on.
        const big = await page.evaluate(() => window.padwright.generate("x".repeat(1310000), "1", "2"));
        assert.ok(big.includes(reason), big);
        const fine = await page.evaluate(() => window.padwright.generate("{}", "9:05:07 PM", "12/14/2026"));
        assert.ok(Buffer.from(fine, "utf8").equals(commandLineScript("{}", "9:05:07 PM", "12/14/2026")));
        await page.click("#ledLEDFlow");
        assert.equal(await checked(page, "ledLEDFlow"), "false");
      }));

    test("a file of exactly 1 MiB reaches the loader; NUL bytes and pictures get the loader's own refusals", () =>
      withPage(async (page) => {
        const png = Buffer.from("89504e470d0a1a0a0000000d49484452", "hex");
        const cases = [
          // [bytes, what the message says]
          [Buffer.concat([Buffer.from('{"ledPS": false, "ledXbox": true}'), Buffer.alloc(LIMIT - 33, " ")]), null],
          [Buffer.from('{"ledXbox": true}\u0000{"ledKey": true}'), /NUL|control|nothing was changed/],
          [png, /is not a profile: it holds binary data, such as a picture/],
        ];
        assert.equal(cases[0][0].length, LIMIT);
        for (const [buffer, said] of cases) {
          await page.setInputFiles("#profileFile", { name: "case.json", mimeType: "application/json", buffer });
          if (said === null) {
            await page.waitForSelector("#review[open]");
            await page.click("#btnApplyAll");
            await page.waitForFunction(() => JSON.parse(window.padwright.settings()).ledXbox === true);
            await page.click("#imgPSLogo");
            continue;
          }
          const text = await messageText(page);
          assert.match(text, said);
          assert.doesNotMatch(text, /BOM/);
          assert.equal((await settings(page)).ledXbox, false);
        }
      }));
  });

  describe("a fault in the model", () => {
    test("shows a message, restarts the code and keeps the settings; the page works on without a reload", () =>
      withPage(async (page) => {
        await page.click("#ledLEDFlow");
        await page.click("#imgXboxLogo");
        const before = await settings(page);
        const work = () => page.evaluate(() => [document.getElementById("profileName").textContent,
                                                document.getElementById("btnUndo").title]);
        await page.evaluate(() => window.padwright.parity);
        const identity = await work();
        const first = await page.evaluate(() => {
          const m = window.padwright.module();
          // A real trap: the export reads far outside the heap.
          const click = m._pw_click_switch;
          m._pw_click_switch = () => click(0x7ffffff0, 0x0fffffff);
          window.firstModule = m;
          return true;
        });
        assert.ok(first);
        await page.click("#ledScreenSaver");
        await page.waitForSelector("#message[open]");
        assert.equal(await page.textContent("#messageCaption"), "Padwright Restarted");
        await page.click("#message button[value=ok]");
        await page.evaluate(() => window.padwright.restarted());
        assert.equal(await page.evaluate(() => window.padwright.module() !== window.firstModule), true);
        assert.deepEqual(await settings(page), before);
        // The whole work: the profile's unsaved mark and the undo steps.
        assert.deepEqual(await work(), identity);
        assert.equal(await checked(page, "ledLEDFlow"), "true");
        await page.click("#ledScreenSaver");
        assert.equal(await checked(page, "ledScreenSaver"), "true");
        await page.click("#btnUndo");
        await page.click("#btnUndo");
        assert.equal(await checked(page, "ledXbox"), "false");
        assert.equal(await checked(page, "ledLEDFlow"), "true");
        await page.click("#nav3");
        assert.equal(await page.isVisible("#pge3Build"), true);
      }));
  });

  describe("loading", () => {
    // A copy of the site with a file missing or broken, served on its own.
    async function brokenSite(change) {
      const dir = fs.mkdtempSync(path.join(os.tmpdir(), "padwright-site-"));
      fs.cpSync(SITE, dir, { recursive: true });
      change(dir);
      return { dir, server: await serve(dir) };
    }

    test("without its code the page says so plainly within 5 s; Open and Save stay off", async () => {
      const cases = [
        ["no .wasm", (dir) => fs.rmSync(path.join(dir, "padwright.wasm")), /could not load its code/],
        ["a broken .wasm", (dir) => fs.writeFileSync(path.join(dir, "padwright.wasm"), "not code"), /could not load its code/],
        ["no padwright.js", (dir) => fs.rmSync(path.join(dir, "padwright.js")), /could not load its code/],
      ];
      for (const [name, change, said] of cases) {
        const site = await brokenSite(change);
        try {
          await open(site.server.url, async (page) => {
            await page.waitForSelector("#status:not([hidden])", { timeout: 5000 });
            assert.match(await page.textContent("#status"), said, name);
            assert.equal(await page.isDisabled("#openProfile"), true, name);
            assert.equal(await page.isDisabled("#saveProfile"), true, name);
            // The first page is there to read all the same.
            assert.equal(await page.isVisible("#ledLEDFlow"), true, name);
          }, { ready: false, allowErrors: true });
        } finally {
          site.server.stop();
          fs.rmSync(site.dir, { recursive: true, force: true });
        }
      }
      await open("file://" + path.join(SITE, "index.html"), async (page) => {
        await page.waitForSelector("#status:not([hidden])", { timeout: 5000 });
        assert.match(await page.textContent("#status"), /cannot run from a file on disk/);
      }, { ready: false, allowErrors: true });
    });

    test("Open and Save wait for the code; clicks meanwhile are kept, a first lamp answered at once", async () => {
      // Its own address, so that no offline copy of an earlier test answers.
      const site = await holding(server.url, "padwright.wasm");
      try {
        await open(site.url, async (page) => {
          await page.waitForSelector("#ledLEDFlow");
          assert.equal(await page.isDisabled("#openProfile"), true);
          assert.equal(await page.isDisabled("#saveProfile"), true);
          // The first lamp shows the model's answer at once (the Xbox picture
          // turns two over); later clicks wait, in order, for the model.
          await page.click("#imgXboxLogo");
          assert.deepEqual([await checked(page, "ledPS"), await checked(page, "ledXbox")], ["false", "true"]);
          await page.click("#ledLEDFlow");
          await page.click("#nav3");
          site.release();
          await ready(page);
          assert.equal(await page.isDisabled("#openProfile"), false);
          assert.equal(await checked(page, "ledLEDFlow"), "true");
          assert.equal(await checked(page, "ledXbox"), "true");
          assert.equal(await page.isVisible("#pge3Build"), true);
          assert.equal(await page.getAttribute("#btnUndo", "title"), "Undo: Led Rainbow Flow (Ctrl+Z)");
        }, { ready: false });
      } finally {
        site.stop();
      }
    });

    test("a closed tab's copy that does not read back whole is kept aside, not offered", () =>
      withPage(async (page) => {
        await page.evaluate(() => new Promise((done, fail) => {
          const r = indexedDB.open("padwright", 1);
          r.onsuccess = () => {
            const tx = r.result.transaction("copies", "readwrite");
            tx.objectStore("copies").put({ time: 1, text: '{"padwright-work":1,"steps":"no"}' }, "0123456789abcdef");
            tx.oncomplete = () => { r.result.close(); done(); };
            tx.onerror = () => fail(tx.error);
          };
          r.onerror = () => fail(r.error);
        }));
        await page.reload();
        await ready(page);
        await page.waitForFunction(() => window.padwright.keeper.offers !== undefined);
        await page.evaluate(() => window.padwright.keeper.offerOthers());
        assert.equal(await page.isVisible("#restore"), false);
        assert.deepEqual(await page.evaluate(() => window.padwright.keeper.store.entries("copies")
          .then((all) => all.map(([key]) => key).filter((key) => key.includes("0123456789abcdef")))),
        ["unreadable-0123456789abcdef"]);
        assert.equal((await settings(page)).ledLEDFlow, false);
        await page.click("#ledLEDFlow");
        assert.equal((await settings(page)).ledLEDFlow, true);
      }));
  });

  describe("clock texts", () => {
    test("texts a script header cannot hold are refused with the command line's reasons", () =>
      withPage(async (page) => {
        const cases = [
          ["date", "*/ main { } /*"],
          ["date", "x".repeat(41)],
          ["time", "9:05\n07"],
          ["date", "\u200f14/12/2026"],
          ["time", "\u202e9:05:07"],
        ];
        for (const [which, text] of cases) {
          const time = which === "time" ? text : "9:05:07 PM";
          const date = which === "date" ? text : "12/14/2026";
          const reason = new RegExp(`--${which}: (.*)`).exec(commandLineRefusal(["--time", time, "--date", date]))[1];
          await page.evaluate(([t, d]) => window.padwright.fixClock(t, d), [time, date]);
          await page.click("#btnGenerate");
          const said = await messageText(page);
          assert.equal(said, `The script was not generated: the clock's ${which} cannot go into the script's header: ${reason}.`);
          assert.equal(await page.evaluate(([t, d]) => window.padwright.generate("{}", t, d), [time, date]), said);
        }
        // Texts no command line can be given: a NUL, a lone surrogate.
        for (const [time, date, said] of [
          ["9:05\u000007", "12/14/2026", "time cannot go into the script's header: holds a control character"],
          ["9:05:07", "12/\ud800/2026", "date cannot go into the script's header: is not valid UTF-8"],
        ]) {
          const text = await page.evaluate(([t, d]) => window.padwright.generate("{}", t, d), [time, date]);
          assert.ok(text.includes(said), text);
        }
      }));

    // The page's clock at a time whose hour shows whether the locale writes a
    // leading zero and which half of the day.
    for (const [locale, parts, time, date] of [
      ["en-US", [2026, 2, 4, 9, 5, 7], "9:05:07 AM", "3/4/26"],
      ["de-DE", [2026, 2, 4, 9, 5, 7], "09:05:07", "04.03.26"],
      // The browser writes text-direction marks here, which a script header cannot hold.
      ["ar-EG", [2026, 2, 4, 21, 5, 7]],
      ["ar-SA", [2026, 2, 4, 21, 5, 7]],
    ]) {
      test(`under ${locale} the creation line holds the locale's time and date, no text-direction marks, and the script passes`, (t) => {
        if (!skipUnless(t, "locale")) return;
        return withPage(async (page) => {
          // The page reads the clock when Generate stamps the script.
          await standClock(page, parts);
          await page.watchClipboard();
          await page.click("#btnGenerate");
          assert.match(await messageText(page), /Your Script Has Been Generated/);
          const script = await page.copiedText();
          const m = /You Created This Script At (.*) On (.*) Using/.exec(script);
          assert.ok(m, "no creation line");
          assert.doesNotMatch(m[0], /[\u061c\u200e\u200f\u202a-\u202e\u2066-\u2069]/);
          if (time) assert.deepEqual([m[1], m[2]], [time, date]);
          const expected = commandLineScript(await page.evaluate(() => window.padwright.settings()), m[1], m[2]);
          assert.ok(Buffer.from(script, "utf8").equals(expected));
        }, { locale });
      });
    }
  });

  describe("clipboard", () => {
    test("without navigator.clipboard the copy event still carries the CR LF bytes", (t) =>
      withPage(async (page) => {
        await page.evaluate(noClipboard, false);
        assert.equal(await page.evaluate(() => navigator.clipboard === undefined), true);
        await page.click("#ledScreenSaver");
        await page.evaluate(() => window.padwright.fixClock("9:05:07 PM", "12/14/2026"));
        await page.watchClipboard();
        await page.click("#btnGenerate");
        assert.match(await messageText(page), /Your Script Has Been Generated/);
        const expected = commandLineScript(await page.evaluate(() => window.padwright.settings()), "9:05:07 PM", "12/14/2026");
        const copied = await page.copiedText();
        assert.ok(copied.includes("\r\n"));
        assert.ok(Buffer.from(copied, "utf8").equals(expected), `${copied.length} of ${expected.length} bytes`);
        // What the clipboard holds, read back where the driver can.
        if (!skipUnless(t, "clipboard")) return;
        assert.ok(Buffer.from(await page.clipboardText(), "utf8").equals(expected), "the clipboard holds other bytes");
      }));

    test("with no clipboard at all it says so and offers the script as a file", () =>
      withPage(async (page) => {
        await page.evaluate(noClipboard, true);
        await page.evaluate(() => window.padwright.fixClock("9:05:07 PM", "12/14/2026"));
        await page.click("#btnGenerate");
        await page.waitForSelector("#message[open]");
        assert.equal(await page.textContent("#messageCaption"), "Script Not Copied");
        assert.match(await page.textContent("#messageText"), /cannot reach the clipboard/);
        const file = await page.download(() => page.click("#messageSaveScript"));
        assert.match(file.name, /\.gpc$/);
        const expected = commandLineScript(await page.evaluate(() => window.padwright.settings()), "9:05:07 PM", "12/14/2026");
        assert.ok(file.bytes.equals(expected));
      }));
  });
});
