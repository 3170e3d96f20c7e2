// The browser edition as an installed app: its manifest and icons, the
// first page as served, and in each browser engine working with the network
// cut, hanging or answering errors, a new version picked up at the next
// visit, and a page that cannot load its code saying why.
"use strict";
const { test } = require("node:test");
const assert = require("node:assert/strict");
const fs = require("node:fs");
const http = require("node:http");
const os = require("node:os");
const path = require("node:path");
const { pathToFileURL } = require("node:url");
const { SITE, serve, ready, commandLineScript } = require("./harness");
const { eachEngine } = require("./engines");

// A copy of the site on its own server, so that it can be changed and cut.
async function ownSite() {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), "padwright-offline-"));
  fs.cpSync(SITE, dir, { recursive: true });
  const server = await serve(dir);
  return { dir, server, stop() { server.stop(); fs.rmSync(dir, { recursive: true, force: true }); } };
}

// A copy of the site on a server whose answers a test can spoil: in mode
// "hang" it accepts every request and never answers; in mode "missing" it
// answers 404 for the code (padwright.wasm), as a deploy half done does.
async function spoilableSite() {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), "padwright-spoiled-"));
  fs.cpSync(SITE, dir, { recursive: true });
  const types = { ".html": "text/html; charset=utf-8", ".js": "text/javascript", ".wasm": "application/wasm",
                  ".json": "application/json", ".css": "text/css", ".svg": "image/svg+xml", ".png": "image/png",
                  ".webmanifest": "application/manifest+json" };
  const site = { mode: "serve" };
  const server = http.createServer((request, response) => {
    if (site.mode === "hang") return;
    const name = decodeURIComponent(new URL(request.url, "http://site").pathname).slice(1) || "index.html";
    const file = path.join(dir, name);
    const found = file.startsWith(dir + path.sep) && fs.existsSync(file) && fs.statSync(file).isFile();
    if (!found || (site.mode === "missing" && name === "padwright.wasm")) {
      response.writeHead(404, { "content-type": "text/plain" });
      return response.end("not found");
    }
    response.writeHead(200, { "content-type": types[path.extname(file)] || "application/octet-stream",
                              "cache-control": "no-cache" });
    fs.createReadStream(file).pipe(response);
  });
  await new Promise((resolve) => server.listen(0, "127.0.0.1", resolve));
  site.url = `http://127.0.0.1:${server.address().port}/`;
  site.stop = () => {
    server.closeAllConnections();
    server.close();
    fs.rmSync(dir, { recursive: true, force: true });
  };
  return site;
}

// Waits until the page's service worker controls it.
async function installed(page) {
  await page.evaluate(() => navigator.serviceWorker.ready);
  if (!(await page.evaluate(() => Boolean(navigator.serviceWorker.controller)))) {
    await page.reload();
    await ready(page);
  }
  assert.ok(await page.evaluate(() => Boolean(navigator.serviceWorker.controller)));
}

test("the manifest names the app, gives the window's colours and icons the site serves", async () => {
  const manifest = JSON.parse(fs.readFileSync(path.join(SITE, "manifest.webmanifest"), "utf8"));
  assert.equal(manifest.id, "padwright");
  assert.equal(manifest.name, "Vurn Padwright Vantorix Edition v1.00");
  assert.equal(manifest.description, "Design a script for a game-controller adapter from pages of settings");
  assert.equal(manifest.display, "standalone");
  assert.match(manifest.theme_color, /^#[0-9a-f]{6}$/);
  // 192 and 512 px are the sizes browsers install an app with.
  for (const side of [192, 256, 512])
    assert.ok(manifest.icons.some((i) => i.sizes === `${side}x${side}` && i.type === "image/png"), `no ${side} px icon`);
  for (const icon of manifest.icons) {
    const bytes = fs.readFileSync(path.join(SITE, icon.src));
    if (icon.type === "image/png") {
      assert.equal(bytes.subarray(1, 4).toString(), "PNG");
      assert.equal(`${bytes.readUInt32BE(16)}x${bytes.readUInt32BE(20)}`, icon.sizes);
    } else {
      assert.match(bytes.toString(), /<svg/);
    }
  }
});

test("the first page comes written into the HTML, with its state; the other pages come later", () => {
  const html = fs.readFileSync(path.join(SITE, "index.html"), "utf8");
  for (const id of ["ledLEDFlow", "sedtBrightness", "edtLine1", "cboSaverType", "imgPSLogo", "btnGenerate"])
    assert.match(html, new RegExp(`id="${id}"`), id);
  assert.match(html, /id="sedtTimeout"[^>]*aria-valuenow="2"/);
  assert.doesNotMatch(html, /id="ledAssistToggle"/);
  assert.doesNotMatch(html, /@[A-Z]+@/);
  assert.match(html, /<title>Vurn Padwright Vantorix Edition v1\.00<\/title>/);
});

// A new build can land within the second the old page was served in; the
// browser's "changed since?" must still get the new bytes.
test("the server answers a file rewritten within the second it was served with its new bytes", async () => {
  const site = await ownSite();
  try {
    const url = site.server.url + "index.html";
    const first = await fetch(url);
    const since = first.headers.get("last-modified");
    assert.ok(since);
    await first.arrayBuffer();
    const file = path.join(site.dir, "index.html");
    fs.writeFileSync(file, "a new build\n");
    fs.utimesSync(file, new Date(since), new Date(since));  // the same whole second
    const again = await fetch(url, { headers: { "If-Modified-Since": since } });
    assert.equal(again.status, 200);
    assert.equal(await again.text(), "a new build\n");
    // And the browser asks each time rather than keep a copy for a while.
    assert.equal(again.headers.get("cache-control"), "no-cache");
  } finally {
    site.stop();
  }
});

eachEngine(({ withPage, skipUnless, can }) => {
  test("the browser finds nothing that keeps the site from being installed as an app", async (t) => {
    const site = await ownSite();
    try {
      await withPage(site.server.url, async (page) => {
        await installed(page);
        if (can("installability")) assert.deepEqual(await page.installabilityErrors(), []);
        skipUnless(t, "installability");
      });
    } finally {
      site.stop();
    }
  });

  test("works with the network cut after a reload, Generate included", async (t) => {
    const site = await ownSite();
    try {
      await withPage(site.server.url, async (page) => {
        await installed(page);
        if (can("offline")) await page.setOffline(true);
        site.server.stop();  // and the server gone too
        await page.reload();
        await ready(page);
        await page.click("#ledLEDFlow");
        assert.equal(await page.getAttribute("#ledLEDFlow", "aria-checked"), "true");
        await page.click("#nav4");
        assert.ok(await page.isVisible("#cyAdvLed40"));
        const script = await page.evaluate(() => window.padwright.generate("{}", "9:05:07 PM", "12/14/2026"));
        assert.ok(Buffer.from(script, "utf8").equals(commandLineScript("{}", "9:05:07 PM", "12/14/2026")));
        // Where the driver cannot cut the network, the server alone was gone.
        skipUnless(t, "offline");
      });
    } finally {
      site.stop();
    }
  });

  // Installed, then the server spoiled: the page comes from the offline copy
  // and works, Generate included.
  for (const [mode, server] of [["hang", "a server that accepts and never answers"],
                                ["missing", "a server that answers 404 for the code"]]) {
    test(`works from the offline copy with ${server}`, async () => {
      const site = await spoilableSite();
      try {
        await withPage(site.url, async (page) => {
          await installed(page);
          site.mode = mode;
          await page.reload();
          await ready(page);
          await page.click("#ledLEDFlow");
          assert.equal(await page.getAttribute("#ledLEDFlow", "aria-checked"), "true");
          const script = await page.evaluate(() => window.padwright.generate("{}", "9:05:07 PM", "12/14/2026"));
          assert.ok(Buffer.from(script, "utf8").equals(commandLineScript("{}", "9:05:07 PM", "12/14/2026")));
        });
      } finally {
        site.stop();
      }
    });
  }

  // The reason stays on the page: the watchdog's "still loading" (after 4 s)
  // is for a load still under way.
  test("a page that cannot load its code keeps saying why past the time of \"still loading\"", async () => {
    const site = await ownSite();
    fs.rmSync(path.join(site.dir, "padwright.wasm"));
    try {
      for (const [url, why] of [[pathToFileURL(path.join(SITE, "index.html")).href, /cannot run from a file on disk/],
                                [site.server.url, /could not load its code \(padwright\.wasm\)/]]) {
        await withPage(url, async (page) => {
          await page.waitForFunction(() => !document.getElementById("status").hidden);
          assert.match(await page.textContent("#status"), why, url);
          // From a file no code runs to change it; else the watchdog looks at 4 s.
          if (!url.startsWith("file:"))
            await page.waitForFunction(() => document.documentElement.dataset.loadWatched !== undefined, undefined, { timeout: 10000 });
          assert.match(await page.textContent("#status"), why, url);
          assert.equal(await page.getAttribute("#status", "role"), "alert");
        }, { ready: false });
      }
    } finally {
      site.stop();
    }
  });

  test("a new version is picked up at the next visit, and the page says so", async () => {
    const site = await ownSite();
    try {
      await withPage(site.server.url, async (page) => {
        await installed(page);
        assert.equal(await page.isVisible("#status"), false);
        // A new build: another version in the page and the worker.
        const old = /name="padwright-version" content="([0-9a-f]+)"/.exec(fs.readFileSync(path.join(site.dir, "index.html"), "utf8"))[1];
        for (const f of ["index.html", "sw.js"]) {
          const file = path.join(site.dir, f);
          fs.writeFileSync(file, fs.readFileSync(file, "utf8").replaceAll(old, "0123456789abcdef"));
        }
        await page.reload();
        await ready(page);
        assert.match(await page.textContent("#status"), /updated since your last visit/);
        assert.equal(await page.getAttribute('meta[name="padwright-version"]', "content"), "0123456789abcdef");
        await page.reload();
        await ready(page);
        assert.equal(await page.isVisible("#status"), false);
      });
    } finally {
      site.stop();
    }
  });
});
