// Measures the browser edition in the system chromium, headless:
//   the wasm and JS compressed (gzip -9 and brotli), first paint of the page
//   beside a minimal page served the same way (and beside page 0's HTML with
//   no style, the floor of what page 0 costs the engine), and a Generate in
//   the page.
//   node web/bench.js SITE_DIR     (./run web-bench builds and runs it)
"use strict";
const fs = require("node:fs");
const os = require("node:os");
const path = require("node:path");
const zlib = require("node:zlib");
const { chromium } = require("playwright-core");
const { serve } = require("./tests/harness");

const CHROMIUM_ARGS = [
  "--headless", "--no-sandbox", "--disable-gpu", "--disable-quic", "--no-first-run",
  "--disable-background-networking", "--disable-component-update", "--disable-sync",
];
const median = (xs) => [...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)];
const kb = (n) => (n / 1024).toFixed(1) + " KB";
// A goal's verdict after its figure: at most `goal` is met.
const verdict = (value, goal) => (value <= goal ? "met" : "missed");

function sizes(site) {
  let gzip = 0, brotli = 0, raw = 0;
  const files = fs.readdirSync(site).filter((f) => f === "padwright.wasm" || (f.endsWith(".js") && f !== "sw.js"));
  for (const f of files) {
    const bytes = fs.readFileSync(path.join(site, f));
    raw += bytes.length;
    gzip += zlib.gzipSync(bytes, { level: 9 }).length;
    brotli += zlib.brotliCompressSync(bytes).length;
  }
  console.log(`size: wasm + JS ${kb(raw)} raw, ${kb(gzip)} gzip -9, ${kb(brotli)} brotli (goal 400 KB compressed: ${verdict(gzip, 400 * 1024)})`);
  return gzip;
}

// First contentful paint of a URL in a fresh context (empty cache); for the
// page also the node count of the document as parsed, the moment the model is
// ready, and when a lamp clicked as soon as it is there shows its new state
// (WITHLAMP false: the first paint only).
async function paint(browser, url, withLamp = true) {
  const context = await browser.newContext({ viewport: { width: 1366, height: 768 } });
  const page = await context.newPage();
  await page.addInitScript(() => {
    document.addEventListener("DOMContentLoaded", () => {
      const walker = document.createTreeWalker(document, NodeFilter.SHOW_ALL);
      let n = 0;
      while (walker.nextNode()) n++;
      window.benchNodes = n;
    });
  });
  await page.goto(url, { waitUntil: "commit" });
  const t = await page.evaluate(async (withLamp) => {
    const isPage = () => withLamp && document.querySelector("main#pages");
    while (!document.querySelector("h1")) await new Promise((r) => setTimeout(r, 1));
    let lamp = NaN, ready = NaN;
    if (isPage()) {
      // Clicked as soon as the page listens (its head keeps early clicks
      // for the model).
      while (document.getElementById("pages").dataset.wired === undefined) await new Promise((r) => setTimeout(r, 1));
      const node = document.getElementById("ledLEDFlow");
      node.click();
      while (node.getAttribute("aria-checked") !== "true") await new Promise((r) => setTimeout(r, 1));
      await new Promise((r) => requestAnimationFrame(() => setTimeout(r, 0)));
      lamp = performance.now();
      while (!window.padwright) await new Promise((r) => setTimeout(r, 5));
      await window.padwright.ready;
      ready = performance.getEntriesByName("padwright-ready")[0].startTime;
      // The model, once running, agrees with what was shown.
      if (node.getAttribute("aria-checked") !== "true") lamp = NaN;
    }
    // The paint entry arrives after the frame; wait for it.
    const fcp = await new Promise((resolve) => {
      new PerformanceObserver((list, observer) => {
        const entry = list.getEntries().find((e) => e.name === "first-contentful-paint");
        if (entry) { observer.disconnect(); resolve(entry); }
      }).observe({ type: "paint", buffered: true });
      setTimeout(() => resolve(null), 5000);
    });
    return { fcp: fcp ? fcp.startTime : NaN, ready, lamp, nodes: window.benchNodes };
  }, withLamp);
  await context.close();
  return t;
}

(async () => {
  const site = path.resolve(process.argv[2] || path.join(__dirname, "../build-web/site"));
  sizes(site);

  // The site and a minimal page side by side, served by the same server.
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), "padwright-bench-"));
  fs.cpSync(site, dir, { recursive: true });
  fs.writeFileSync(path.join(dir, "minimal.html"),
                   '<!DOCTYPE html><html><head><meta charset="utf-8"><title>Minimal</title></head>' +
                   "<body><h1>Minimal</h1></body></html>");
  // The floor: page 0's own HTML with no style and no script, every
  // element in the engine's default look.
  const index = fs.readFileSync(path.join(site, "index.html"), "utf8");
  fs.writeFileSync(path.join(dir, "unstyled.html"),
                   index.replace(/<style>[\s\S]*?<\/style>/g, "").replace(/<script[\s\S]*?<\/script>/g, "")
                     .replace(/<link rel="preload"[^>]*>/g, ""));
  const server = await serve(dir);
  const browser = await chromium.launch({ executablePath: "/usr/bin/chromium", headless: true, args: CHROMIUM_ARGS });
  try {
    // The order turns round every run, so that no page always follows the
    // same one's work; shared machines are noisy, so the quartiles are shown too.
    const runs = 15, minimal = [], full = [], unstyled = [], ready = [], lamp = [], nodes = [];
    await paint(browser, server.url + "minimal.html");  // warms the server and the browser
    for (let i = 0; i < runs; i++) {
      const measureMinimal = async () => minimal.push((await paint(browser, server.url + "minimal.html")).fcp);
      const measurePage = async () => {
        const t = await paint(browser, server.url);
        full.push(t.fcp);
        ready.push(t.ready);
        lamp.push(t.lamp);
        nodes.push(t.nodes);
      };
      const measureUnstyled = async () => unstyled.push((await paint(browser, server.url + "unstyled.html", false)).fcp);
      if (i % 2) { await measureMinimal(); await measurePage(); await measureUnstyled(); }
      else { await measureUnstyled(); await measurePage(); await measureMinimal(); }
    }
    const quartiles = (xs) => {
      const s = [...xs].sort((a, b) => a - b);
      return `${s[Math.floor(s.length / 4)].toFixed(0)}-${s[Math.floor((3 * s.length) / 4)].toFixed(0)}`;
    };
    const m = median(minimal), f = median(full), l = median(lamp);
    console.log(`first paint: page 0 with its controls ${f.toFixed(1)} ms (quartiles ${quartiles(full)}), minimal page ` +
                `${m.toFixed(1)} ms (quartiles ${quartiles(minimal)}), ratio ${(f / m).toFixed(2)} (goal 1.3: ${verdict(f / m, 1.3)})`);
    const u = median(unstyled);
    console.log(`  page 0's HTML alone, no style and no script: ${u.toFixed(1)} ms (quartiles ${quartiles(unstyled)}), ` +
                `ratio ${(u / m).toFixed(2)}`);
    console.log(`lamp clicked at once, repainted lit: ${l.toFixed(1)} ms (quartiles ${quartiles(lamp)}), ratio to the ` +
                `minimal page's first paint ${(l / m).toFixed(2)} (goal 2: ${verdict(l / m, 2)}); model ready at ${median(ready).toFixed(1)} ms`);
    console.log(`DOM at start: ${median(nodes)} nodes (goal 3000: ${verdict(median(nodes), 3000)}); medians of ${runs}, fresh context each`);

    const context = await browser.newContext({ permissions: ["clipboard-read", "clipboard-write"] });
    const page = await context.newPage();
    await page.goto(server.url);
    await page.waitForFunction(() => window.padwright);
    const times = await page.evaluate(async () => {
      await window.padwright.ready;
      const defaults = window.padwright.settings();
      const all = JSON.parse(defaults);
      for (const [k, v] of Object.entries(all)) if (typeof v === "boolean") all[k] = true;
      all.ledXbox = false;  // one controller
      const largest = JSON.stringify(all);
      const measure = (text) => {
        const samples = [];
        let bytes = window.padwright.generate(text, "9:05:07 PM", "12/14/2026").length;  // warm-up
        for (let i = 0; i < 60; i++) {
          const t0 = performance.now();
          bytes = window.padwright.generate(text, "9:05:07 PM", "12/14/2026").length;
          samples.push(performance.now() - t0);
        }
        samples.sort((a, b) => a - b);
        return { median: samples[30], p95: samples[56], chars: bytes };
      };
      // The Generate button: the working state's script and the clipboard.
      const click = [];
      for (let i = 0; i < 20; i++) {
        const t0 = performance.now();
        document.getElementById("btnGenerate").click();
        await new Promise((r) => setTimeout(r, 0));
        click.push(performance.now() - t0);
        document.getElementById("message").close();
      }
      click.sort((a, b) => a - b);
      return { defaults: measure(defaults), largest: measure(largest), click: click[10] };
    });
    for (const name of ["defaults", "largest"]) {
      const t = times[name];
      console.log(`generate (${name}, ${t.chars} characters): median ${t.median.toFixed(2)} ms, ` +
                  `95th percentile ${t.p95.toFixed(2)} ms of 60 (goal 16 ms: ${verdict(t.p95, 16)})`);
    }
    console.log(`Generate button to message, default state: median ${times.click.toFixed(2)} ms of 20`);
    await context.close();
  } finally {
    await browser.close();
    server.stop();
    fs.rmSync(dir, { recursive: true, force: true });
  }
})().catch((e) => { console.error(e); process.exit(1); });
