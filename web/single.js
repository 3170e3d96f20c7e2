// Writes padwright.html, the page in one file that runs when opened from disk:
// the page's modules bundled into one inline module (Debian's esbuild), the
// model's code as base64 (compiled with WebAssembly.compile, never fetched),
// the tables, the style sheets, the pictures, the icon and the guide inlined.
// Made from the built site, after prerender.js.
//   node web/single.js SITE_DIR OUT_FILE
"use strict";
const { execFileSync } = require("node:child_process");
const fs = require("node:fs");
const os = require("node:os");
const path = require("node:path");

const TYPES = { ".png": "image/png", ".svg": "image/svg+xml", ".css": "text/css", ".html": "text/html" };
const dataUrl = (file) => `data:${TYPES[path.extname(file)]};base64,${fs.readFileSync(file).toString("base64")}`;

// Replaces `from` in `text` exactly once: a page changed under the build
// stops it here rather than giving a page that half works.
function once(text, from, to, what) {
  const at = text.split(from).length - 1;
  if (at !== 1) throw new Error(`single.js: ${what}: found ${at} times in index.html, not once`);
  return text.replace(from, () => to);
}

const [site, out] = process.argv.slice(2).map((p) => path.resolve(p));
const scratch = fs.mkdtempSync(path.join(os.tmpdir(), "padwright-single-"));
try {
  // The site's modules, and two of this build's: the inlined files, filled
  // in before the page's own modules run, and the entry that runs them in
  // index.html's order.
  for (const f of fs.readdirSync(site).filter((f) => f.endsWith(".js") && f !== "sw.js"))
    fs.copyFileSync(path.join(site, f), path.join(scratch, f));
  const pictures = fs.readdirSync(path.join(site, "pictures")).filter((f) => f.endsWith(".png")).sort();
  const files = {
    "padwright.wasm": fs.readFileSync(path.join(site, "padwright.wasm")).toString("base64"),
    "tables.json": JSON.parse(fs.readFileSync(path.join(site, "tables.json"), "utf8")),
    "tools.css": dataUrl(path.join(site, "tools.css")),
    "guide.html": dataUrl(path.join(site, "guide.html")),
  };
  for (const f of pictures) files[`pictures/${f}`] = dataUrl(path.join(site, "pictures", f));
  fs.writeFileSync(path.join(scratch, "single-files.js"),
                   `import { inlined } from "./assets.js";\nObject.assign(inlined, ${JSON.stringify(files)});\n`);
  fs.writeFileSync(path.join(scratch, "single-entry.js"),
                   'import "./single-files.js";\nimport "./loader.js";\nimport "./main.js";\n');
  // The model's glue names node's modules for its node branch, never taken
  // in a browser.
  const code = execFileSync("esbuild", ["single-entry.js", "--bundle", "--format=esm", "--log-level=error",
                                        "--external:fs", "--external:path", "--external:crypto"],
                            { cwd: scratch, encoding: "utf8", maxBuffer: 64 << 20 });
  if (/<\/script|<!--/i.test(code)) throw new Error("single.js: the bundle holds </script or <!--");

  let page = fs.readFileSync(path.join(site, "index.html"), "utf8");
  // The site's parts that a file on disk has no use for: the manifest, the
  // preloads and the refusal to run from a file.
  page = once(page, '<link rel="icon" href="icon.svg" type="image/svg+xml">',
              `<link rel="icon" href="${dataUrl(path.join(site, "icon.svg"))}" type="image/svg+xml">`, "the icon");
  page = once(page, '<link rel="manifest" href="manifest.webmanifest">\n', "", "the manifest");
  page = page.replace(/^<!-- Fetched while the page is parsed.*\n/m, "");
  page = once(page, '<link rel="preload" href="padwright.wasm" as="fetch" crossorigin>\n', "", "the code's preload");
  page = once(page, '<link rel="preload" href="tables.json" as="fetch" crossorigin>\n', "", "the tables' preload");
  const refusal = /<script type="module">\n  \/\/ Opened from a file, the browser loads none of the page's code\.\n[^]*?<\/script>\n/;
  if (!refusal.test(page)) throw new Error("single.js: the refusal to run from a file is not in index.html");
  page = page.replace(refusal, "");
  page = once(page, '<script type="module" src="loader.js"></script>\n<script type="module" src="main.js"></script>',
              `<script type="module">\n${code}</script>`, "the modules' scripts");
  // The first page's pictures, written into the HTML by prerender.js.
  for (const f of pictures)
    page = page.replaceAll(`src="pictures/${f}"`, `src="${files[`pictures/${f}`]}"`);
  const left = /(?:src|href)="(?!data:|#|https?:)[^"]+"/.exec(page);
  if (left) throw new Error(`single.js: index.html still names a file beside it: ${left[0]}`);
  fs.writeFileSync(out, page);
} finally {
  fs.rmSync(scratch, { recursive: true, force: true });
}
