// The browser edition's pages in each browser engine: the window's notes and
// hints, the keyboard, narrow screens, the controller pictures' refill, and
// the work kept over a reload.
"use strict";
const { test, before, after, describe } = require("node:test");
const assert = require("node:assert/strict");
const { serve, ready, checked, settings } = require("./harness");
const { VIEWPORT, eachEngine } = require("./engines");

let server;
before(async () => { server = await serve(); });
after(() => server.stop());

eachEngine(({ withPage: open, skipUnless }) => {
  const withPage = (fn) => open(server.url, fn);

  describe("pages", () => {
    test("shows the panel notes, page notes and label hints of the window", () =>
      withPage(async (page) => {
        await page.click("#nav2");
        assert.ok(await page.evaluate(() => [...document.querySelectorAll("#pge2Edit *")].some((e) =>
          e.childElementCount === 0 && e.textContent === "*Confirm On Release MUST BE OFF In Game*" &&
          e.getClientRects().length > 0)));
        const bottom = await page.textContent("#pge2Edit > .pageNote");
        assert.match(bottom, /^\*Hold Pointer Over Labels For Mod Information\*  \*Buttons Are Repeaters/);
        assert.equal(await page.getAttribute("label[for=sedtEditHoldTime]", "title"),
                     "Switch/Edit Hold Time Match In Game Settings");
        assert.equal(await page.getAttribute("#imgPSLogo", "title"),
                     "Select Your Controller Type Playstation Or Xbox");
      }));

    test("on-by-default hints wait until the pointer has been over one of those switches", () =>
      withPage(async (page) => {
        await page.click("#nav4");
        assert.equal(await page.getAttribute("#OnByDefault1", "title"), null);
        await page.hover("#OnByDefault2");
        assert.equal(await page.getAttribute("#OnByDefault1", "title"), "On Or Off By Default");
      }));

    test("works from the keyboard: Tab reaches the controls, Space switches a lamp", (t) =>
      withPage(async (page) => {
        await page.focus("#ledLEDFlow");
        await page.keyboard.press("Space");
        assert.equal(await checked(page, "ledLEDFlow"), "true");
        await page.keyboard.press("Tab");
        assert.equal(await page.evaluate(() => document.activeElement.id), "sedtBrightness");
        if (!skipUnless(t, "focusRing")) return;
        const outline = await page.evaluate(() => getComputedStyle(document.activeElement).outlineStyle);
        assert.notEqual(outline, "none");
      }));

    test("fits 1366 and 1024 wide screens without sideways scrolling", () =>
      withPage(async (page) => {
        try {
          for (const width of [1366, 1024]) {
            await page.setViewport({ width, height: 768 });
            for (let i = 0; i < 10; i++) {
              await page.click(`#nav${i}`);
              const overflow = await page.evaluate(() => document.documentElement.scrollWidth - window.innerWidth);
              assert.ok(overflow <= 0, `page ${i} at ${width} overflows by ${overflow}px`);
            }
          }
        } finally {
          await page.setViewport(VIEWPORT);
        }
      }));
  });

  describe("rules on screen", () => {
    test("the Xbox picture refills every binding; the keyboard adds the keys to the lists with keys", () =>
      withPage(async (page) => {
        await page.click("#nav1");
        const selected = (id) => page.$eval(`#${id}`, (s) => s.value);
        const count = (id) => page.$eval(`#${id}`, (s) => s.options.length);
        assert.equal(await selected("BComboBox1"), "PS4_R2");
        await page.click("#nav0");
        await page.click("#imgXboxLogo");
        assert.equal(await checked(page, "ledXbox"), "true");
        assert.equal(await checked(page, "ledPS"), "false");
        await page.click("#nav1");
        assert.equal(await selected("BComboBox1"), "XB1_RT");
        assert.equal(await count("BComboBox1"), 25);
        await page.click("#nav0");
        await page.click("#ledKey");
        await page.click("#nav1");
        assert.equal(await count("ComboBox10"), 25 + 42);
        assert.equal(await count("BComboBox1"), 25);
        // A pick goes to the binding and its repeater (the option's value drops
        // the key's trailing blank; the script keeps it).
        await page.selectOption("#ComboBox10", "KEY_SPACE");
        await page.click("#nav4");
        assert.equal(await selected("ComboBox80"), "KEY_SPACE");
        assert.equal((await settings(page)).ComboBox10, "KEY_SPACE ");
      }));
  });

  describe("profiles", () => {
    test("starts on the defaults; a reload brings the tab's work back, with nothing to offer", () =>
      withPage(async (page) => {
        assert.equal(await page.isVisible("#restore"), false);
        assert.equal((await settings(page)).ledLEDFlow, false);
        await page.click("#ledLEDFlow");
        const changed = await settings(page);
        await page.evaluate(() => window.padwright.kept());
        await page.reload();
        await ready(page);
        assert.deepEqual(await settings(page), changed);
        assert.equal(await checked(page, "ledLEDFlow"), "true");
        assert.equal(await page.isVisible("#restore"), false);
      }));
  });
});
