// The page on phones, tablets and a window zoomed to 200 %, in each browser
// engine: below 1000 px wide no page scrolls sideways, every control is at
// least 44 px each way and can be reached and tapped (nothing lies over it),
// the page row scrolls, the profile's actions sit in the Profile menu and
// GENERATE stays along the bottom on every page.
"use strict";
const { test, before, after } = require("node:test");
const assert = require("node:assert/strict");
const { serve, commandLineScript } = require("./harness");
const { VIEWPORT, eachEngine } = require("./engines");

let server;
before(async () => { server = await serve(); });
after(() => server.stop());

// A phone, a tablet, the narrowest phone, and 1366×768 at 200 % (CSS pixels).
const SIZES = [
  { name: "390×844", width: 390, height: 844 },
  { name: "768×1024", width: 768, height: 1024 },
  { name: "360×640", width: 360, height: 640 },
  { name: "200 % zoom", width: 683, height: 384 },
];

// What is wrong on the page shown: sideways scrolling, and every control
// (the page's, the strip's, the page row's) that is smaller than 44 px, lies
// outside the screen's width once scrolled to, or is covered where a tap
// lands. Runs in the page.
function problemsOnScreen() {
  const problems = [];
  // The width inside any scroll bar (Firefox draws one inside innerWidth).
  const width = document.documentElement.clientWidth;
  const overflow = document.documentElement.scrollWidth - width;
  if (overflow > 0) problems.push(`the page scrolls sideways by ${overflow}px`);
  const shown = (e) => e.getClientRects().length > 0 && getComputedStyle(e).visibility !== "hidden";
  const targets = [...document.querySelectorAll(
    "#pages > .page:not([hidden]) :is([data-kind], .stepper button, .picture, .pictureButton), " +
    "#navigation button, .profiles button, .profiles input")].filter(shown);
  for (const e of targets) {
    const name = e.id || e.getAttribute("aria-label") || e.textContent.trim();
    e.scrollIntoView({ block: "center", inline: "center" });
    const r = e.getBoundingClientRect();
    if (r.width < 44 || r.height < 44) problems.push(`${name} is ${Math.round(r.width)}×${Math.round(r.height)}px`);
    if (r.left < 0 || r.right > width + 0.5) problems.push(`${name} stands outside the screen (${r.left}..${r.right})`);
    const hit = document.elementFromPoint(r.left + r.width / 2, r.top + r.height / 2);
    if (!hit || !(e === hit || e.contains(hit))) problems.push(`${name} is covered by ${hit && (hit.id || hit.className || hit.tagName)}`);
  }
  window.scrollTo(0, 0);
  return { problems, count: targets.length };
}

eachEngine(({ engine, withPage, skipUnless }) => {
  for (const size of SIZES) {
    test(`at ${size.name} no page scrolls sideways; every control is 44 px, in view and reachable`, () =>
      withPage(server.url, async (page) => {
        try {
          await page.setViewport(size);
          let controls = 0;
          for (let i = 0; i < 10; i++) {
            await page.click(`#nav${i}`);
            await page.waitForSelector(`#pages > .page[data-page="${i}"]:not([hidden]) [data-kind]`);
            const { problems, count } = await page.evaluate(problemsOnScreen);
            assert.deepEqual(problems, [], `page ${i} at ${size.name} in ${engine}`);
            controls += count;
          }
          assert.ok(controls > 345, `${controls} controls checked`);
        } finally {
          await page.setViewport(VIEWPORT);
        }
      }));
  }

  test("on a phone the profile's actions are in the Profile menu; GENERATE along the bottom gives the script", () =>
    withPage(server.url, async (page) => {
      try {
        await page.setViewport({ width: 390, height: 844 });
        assert.equal(await page.isVisible("#openProfile"), false);
        assert.equal(await page.getAttribute("#btnProfileMenu", "aria-expanded"), "false");
        await page.click("#btnProfileMenu");
        assert.equal(await page.getAttribute("#btnProfileMenu", "aria-expanded"), "true");
        for (const id of ["openProfile", "saveProfile", "btnSaveAs", "btnSaveScript", "btnRecent"])
          assert.ok(await page.isVisible(`#${id}`), `${id} in the open menu`);
        const { problems } = await page.evaluate(problemsOnScreen);
        assert.deepEqual(problems, [], `the open Profile menu in ${engine}`);
        await page.click("#btnProfileMenu");
        assert.equal(await page.isVisible("#btnSaveAs"), false);

        // GENERATE on a page far from the first, in view without scrolling.
        await page.click("#nav9");
        const inView = await page.$eval("#btnGenerateBar", (b) => {
          const r = b.getBoundingClientRect();
          return r.top >= 0 && r.bottom <= window.innerHeight && document.elementFromPoint(r.left + 5, r.top + 5) === b;
        });
        assert.ok(inView, "GENERATE stands inside the screen");
        await page.click("#ledPumpWall");
        const time = "21:05:07", date = "14.12.2026";
        await page.evaluate(([t, d]) => window.padwright.fixClock(t, d), [time, date]);
        await page.watchClipboard();
        await page.click("#btnGenerateBar");
        await page.waitForSelector("#message[open]");
        const expected = commandLineScript(await page.evaluate(() => window.padwright.settings()), time, date);
        assert.ok(Buffer.from(await page.copiedText(), "utf8").equals(expected), "the copied script differs from the command line's");
        await page.click("#message button");

        // The page row scrolls to the page shown; the preview takes the whole width.
        const rowShows = (i) => page.$eval(`#nav${i}`, (b) => {
          const r = b.getBoundingClientRect(), n = b.parentElement.getBoundingClientRect();
          return r.left >= n.left - 0.5 && r.right <= n.right + 0.5;
        });
        assert.ok(await rowShows(9));
        await page.keyboard.press("Control+PageDown");
        assert.ok(await rowShows(0));
        await page.click("#btnPreview");
        await page.waitForSelector("#preview:not([hidden]) .line");
        const width = await page.$eval("#scriptView", (v) => [v.getBoundingClientRect().width, window.innerWidth]);
        assert.ok(width[0] > width[1] - 40, `the script is ${width[0]}px of ${width[1]}`);
        assert.ok(await page.evaluate(() => document.documentElement.scrollWidth <= document.documentElement.clientWidth));
        await page.click("#previewClose");
      } finally {
        await page.setViewport(VIEWPORT);
      }
    }));

  test("at 1000 px and more the narrow layout's parts are gone and the page keeps its desktop layout", () =>
    withPage(server.url, async (page) => {
      try {
        for (const width of [1000, 1366]) {
          await page.setViewport({ width, height: 768 });
          for (const id of ["btnProfileMenu", "btnGenerateBar"]) assert.equal(await page.isVisible(`#${id}`), false, `${id} at ${width}`);
          assert.ok(await page.isVisible("#openProfile"));
          // The ten page buttons share one row, the lamps are the window's size.
          const row = await page.$$eval("#navigation button", (bs) => new Set(bs.map((b) => b.getBoundingClientRect().top)).size);
          assert.equal(row, 1);
          assert.deepEqual(await page.$eval("#ledLEDFlow", (l) => [l.offsetWidth, l.offsetHeight]), [20, 20]);
        }
      } finally {
        await page.setViewport(VIEWPORT);
      }
    }));

  test("taps on a touch screen switch a lamp, step a number and change pages", async (t) => {
    if (!skipUnless(t, "contextOptions")) return;
    await withPage(server.url, async (page) => {
      await page.tap("#nav0");
      await page.tap("#ledLEDFlow");
      assert.equal(await page.getAttribute("#ledLEDFlow", "aria-checked"), "true");
      await page.tap('.stepper[data-name="sedtBrightness"] .up');
      assert.equal(await page.getAttribute("#sedtBrightness", "aria-valuenow"), "11");
      await page.tap("#nav9");
      assert.equal(await page.getAttribute("#nav9", "aria-current"), "page");
      assert.ok(await page.evaluate(() => document.documentElement.scrollWidth <= document.documentElement.clientWidth));
    }, { viewport: { width: 390, height: 844 }, deviceScaleFactor: 2, isMobile: true, hasTouch: true });
  });
});
