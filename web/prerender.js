// Writes the site's index.html, manifest and service worker at build time:
// the first page's HTML, the caption and the banner come from the model's
// own tables, run here under node.
//   node web/prerender.js WASM_DIR SITE_DIR
"use strict";
const crypto = require("node:crypto");
const fs = require("node:fs");
const path = require("node:path");
const zlib = require("node:zlib");
// The page's own modules: its builder, and the bridge to the model.
const pageModules = Promise.all([import("./page/pages.js"), import("./page/bridge.js")]);

// The window's colours: the banner and the page behind it.
const THEME = "#22438a";
const BACKGROUND = "#0b1220";

// The page's backdrop, the gradient from TOP to BACKGROUND over 480 pixels,
// as a PNG one pixel wide in a data URL: a picture is painted far sooner
// than a gradient of the window's size.
const TOP = "#172c56";
const BACKDROP_HEIGHT = 480;

function crc32(bytes) {
  let c = ~0;
  for (const b of bytes) {
    c ^= b;
    for (let k = 0; k < 8; k++) c = (c >>> 1) ^ (0xedb88320 & -(c & 1));
  }
  return ~c >>> 0;
}

function backdropPng() {
  const rgb = (hex) => [1, 3, 5].map((i) => parseInt(hex.slice(i, i + 2), 16));
  const [from, to] = [rgb(TOP), rgb(BACKGROUND)];
  const rows = Buffer.alloc(BACKDROP_HEIGHT * 4);
  for (let y = 0; y < BACKDROP_HEIGHT; y++) {
    const t = (y + 0.5) / BACKDROP_HEIGHT;  // a pixel's colour is the gradient's at its centre
    rows[y * 4] = 0;  // no filter
    for (let i = 0; i < 3; i++) rows[y * 4 + 1 + i] = Math.round(from[i] + (to[i] - from[i]) * t);
  }
  const chunk = (type, data) => {
    const body = Buffer.concat([Buffer.from(type, "ascii"), data]);
    const length = Buffer.alloc(4), check = Buffer.alloc(4);
    length.writeUInt32BE(data.length);
    check.writeUInt32BE(crc32(body));
    return Buffer.concat([length, body, check]);
  };
  const header = Buffer.alloc(13);
  header.writeUInt32BE(1, 0);
  header.writeUInt32BE(BACKDROP_HEIGHT, 4);
  header.set([8, 2, 0, 0, 0], 8);  // 8 bits, RGB
  return Buffer.concat([Buffer.from("89504e470d0a1a0a", "hex"), chunk("IHDR", header),
                        chunk("IDAT", zlib.deflateSync(rows, { level: 9 })), chunk("IEND", Buffer.alloc(0))]);
}

// Each lamp and picture of the first page gets, as data-flips, the lamps the
// model turns over when it is the first click from the defaults: the page
// shows that answer at once, before its code has loaded.
function withFirstClicks(bridge, html, defaults) {
  const lamps = [...html.matchAll(/ id="([A-Za-z0-9]+)"[^>]* data-kind="switch"/g)].map((m) => m[1]);
  const flipsOf = (click) => {
    click();
    const now = bridge.state().values;
    const flips = lamps.filter((id) => now[id] !== defaults.values[id]);
    bridge.resetAll();
    return flips;
  };
  let out = html;
  const mark = (attribute, flips) => {
    if (!flips.length) return;
    if (out.split(attribute).length !== 2) throw new Error("prerender: " + attribute + " is not unique");
    out = out.replace(attribute, `${attribute} data-flips="${flips.join(" ")}"`);
  };
  for (const id of lamps) mark(` id="${id}"`, flipsOf(() => bridge.clickSwitch(id)));
  for (const m of html.matchAll(/ data-logo="(\d)"/g)) mark(m[0], flipsOf(() => bridge.clickLogo(Number(m[1]))));
  return out;
}

(async () => {
  const [wasmDir, site] = process.argv.slice(2).map((p) => path.resolve(p));
  // The code handed over directly: node's fetch takes no file paths.
  const code = fs.readFileSync(path.join(wasmDir, "padwright.wasm"));
  const model = await require(path.join(wasmDir, "padwright.js"))({
    instantiateWasm(imports, receive) {
      WebAssembly.instantiate(code, imports).then((r) => receive(r.instance, r.module));
      return {};
    },
  });
  const [{ frameHtml, esc }, { Bridge }] = await pageModules;
  const bridge = Bridge.over(model, Infinity);
  const tablesText = bridge.call("tables", [], { raw: true });
  const tables = JSON.parse(tablesText);
  // The tables as the model gives them, for the page to read instead of
  // asking the model at every visit.
  fs.writeFileSync(path.join(site, "tables.json"), tablesText);
  const state = bridge.state();
  const { nav, pages: firstPage } = frameHtml(tables, state);
  const pages = withFirstClicks(bridge, firstPage, state);

  const template = fs.readFileSync(path.join(__dirname, "index.html"), "utf8");
  const style = fs.readFileSync(path.join(__dirname, "style.css"), "utf8");
  const link = '<link rel="stylesheet" href="style.css">';
  if (!template.includes(link)) throw new Error("index.html: no style sheet link");
  // The style sheet goes inline: the first paint then waits for no request.
  const families = tables.fontFamilies.map((f) => (/^[A-Za-z]+$/.test(f) ? f : JSON.stringify(f))).join(", ");
  let page = template.replace(link, () => `<style>\n:root { --families: ${families}, sans-serif; ` +
                                      `--backdrop: url(data:image/png;base64,${backdropPng().toString("base64")}); }\n${style}</style>`)
    .replace("@CAPTION@", () => esc(tables.caption))
    .replace("@BANNER@", () => esc(tables.bannerTitle))
    .replace("@THEME@", THEME)
    .replace("@FILE_LIMIT@", String(tables.openFileLimit))
    .replace("@NAVIGATION@", () => nav)
    .replace("@PAGES@", () => pages);

  // The version: a digest of everything the site serves.
  const icons = fs.readdirSync(site).filter((f) => /^icon(-\d+\.png|\.svg)$/.test(f)).sort();
  const pictures = fs.readdirSync(path.join(site, "pictures")).filter((f) => f.endsWith(".png")).sort()
    .map((f) => "pictures/" + f);
  const modules = fs.readdirSync(site).filter((f) => f.endsWith(".js") && f !== "sw.js").sort();
  const files = [...modules, "tools.css", "padwright.wasm", "tables.json", "guide.html", ...pictures, ...icons];
  const hash = crypto.createHash("sha256").update(page);
  for (const f of files) hash.update(fs.readFileSync(path.join(site, f)));
  const version = hash.digest("hex").slice(0, 16);
  fs.writeFileSync(path.join(site, "index.html"), page.replace("@VERSION@", version));

  // The app's one line of description, the desktop entry's.
  const entry = fs.readFileSync(path.join(__dirname, "../packaging/padwright.desktop.in"), "utf8");
  const description = /^Comment=(.+)$/m.exec(entry);
  if (!description) throw new Error("packaging/padwright.desktop.in: no Comment line");
  const manifest = {
    // The app's name to the browser, however the host's folder is called.
    id: "padwright",
    name: tables.caption,
    short_name: "Padwright",
    description: description[1],
    start_url: "./",
    scope: "./",
    display: "standalone",
    background_color: BACKGROUND,
    theme_color: THEME,
    icons: icons.map((f) => {
      const side = /-(\d+)\.png$/.exec(f);
      return side ? { src: f, sizes: `${side[1]}x${side[1]}`, type: "image/png" }
                  : { src: f, sizes: "any", type: "image/svg+xml" };
    }),
  };
  fs.writeFileSync(path.join(site, "manifest.webmanifest"), JSON.stringify(manifest, null, 2) + "\n");

  const worker = fs.readFileSync(path.join(__dirname, "sw.js"), "utf8")
    .replace("@VERSION@", version)
    .replace("/* @FILES@ */ []", JSON.stringify(["./", "index.html", "manifest.webmanifest", ...files]));
  fs.writeFileSync(path.join(site, "sw.js"), worker);
})().catch((e) => {
  console.error("prerender:", e);
  process.exit(1);
});
