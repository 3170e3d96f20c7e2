// The page in each browser engine (chromium, Firefox ESR, WebKitGTK): the same
// test bodies through the driver of engines.js. The engines run one after the
// other. PADWRIGHT_SCREENSHOTS=FOLDER keeps a picture of every page.
"use strict";
const { test, before, after } = require("node:test");
const assert = require("node:assert/strict");
const fs = require("node:fs");
const os = require("node:os");
const path = require("node:path");
const { serve, ready, leaveFireEmpty, commandLineScript, checked, settings } = require("./harness");
const { eachEngine } = require("./engines");
const { decodePng, contrastRatio, textColours } = require("./pixels");

let server;
before(async () => { server = await serve(); });
after(() => server.stop());

const PAGES = 10;
const visiblePages = (page) => page.$$eval("#pages > .page", (ps) => ps.filter((p) => !p.hidden).map((p) => p.id));

// The controls whose text must stand out, on the page shown: drop-downs, text
// fields, number boxes and their step buttons, and every button with text of
// its own (lamps and pictures have none; a disabled button may be dim).
function markControls() {
  for (const e of document.querySelectorAll("[data-shot]")) delete e.dataset.shot;
  const shown = (e) => e.getClientRects().length > 0;
  const controls = [...document.querySelectorAll(
    "#pages > .page:not([hidden]) :is(select, input[type=text], .stepper .value), button")]
    .filter((e) => shown(e) && !e.disabled && (e.tagName !== "BUTTON" || e.textContent.trim() !== ""));
  return controls.map((e, i) => {
    e.dataset.shot = String(i);
    return `${e.tagName.toLowerCase()}${e.id ? "#" + e.id : ""}${e.closest("[data-name]") ? ` of ${e.closest("[data-name]").dataset.name}` : ""}` +
      ` "${(e.value !== undefined && e.tagName !== "BUTTON" ? e.value : e.textContent).trim().slice(0, 24)}"`;
  });
}

// Scrolls to the first of `marks` not yet seen and gives the boxes, in
// screenshot pixels, of the marked controls wholly in view.
function controlsInView(left) {
  document.querySelector(`[data-shot="${left[0]}"]`).scrollIntoView({ block: "start" });
  const scale = window.devicePixelRatio;
  return left.map((k) => {
    const e = document.querySelector(`[data-shot="${k}"]`);
    const r = e.getBoundingClientRect();
    const inView = r.top >= 0 && r.left >= 0 && r.bottom <= innerHeight && r.right <= innerWidth;
    // A drop-down's text is read left of its arrow, which an engine may draw
    // in colours of its own.
    const width = e.tagName === "SELECT" ? r.width - 18 : r.width;
    return inView ? { k, x: Math.round(r.left * scale), y: Math.round(r.top * scale),
                      w: Math.round(width * scale), h: Math.round(r.height * scale) } : null;
  }).filter(Boolean);
}

function crop(picture, box) {
  const rgba = Buffer.alloc(box.w * box.h * 4);
  for (let y = 0; y < box.h; y++)
    picture.rgba.copy(rgba, y * box.w * 4, ((box.y + y) * picture.width + box.x) * 4,
                      ((box.y + y) * picture.width + box.x + box.w) * 4);
  return { width: box.w, height: box.h, rgba };
}

eachEngine(({ engine, withPage: open }) => {
  const withPage = (fn) => open(server.url, fn);

  test("navigation shows each page, by mouse and by keyboard", () =>
    withPage(async (page) => {
      assert.equal(await page.title(), "Vurn Padwright Vantorix Edition v1.00");
      assert.deepEqual(await page.$$eval("#navigation button", (bs) => bs.map((b) => b.textContent)),
                       ["MENU SYSTEM", "BUTTONS", "EDIT MODE", "BUILD MODE", "AIM ASSIST",
                        "AIM ABUSE", "ANTI RECOIL", "SHOT MOD", "FIRE MOD", "GLOBAL MOD"]);
      assert.deepEqual(await visiblePages(page), ["pge0Menu"]);
      await page.click("#nav3");
      assert.deepEqual(await visiblePages(page), ["pge3Build"]);
      assert.equal(await page.getAttribute("#nav3", "aria-current"), "page");
      assert.equal(await page.getAttribute("#nav0", "aria-current"), null);
      await page.focus("#nav9");
      await page.keyboard.press("Enter");
      assert.deepEqual(await visiblePages(page), ["pge9Global"]);
    }));

  test("Generate gives the command line's bytes, by the button and for a table of states", () =>
    withPage(async (page) => {
      const states = [
        "{}",
        '{"ledXbox": true, "ledKey": true, "ComboBox10": "KEY_SPACE", "ledAssistToggle": true, "ledZIBPolar": true}',
        '{"edtLine1": "My Script", "ledScreenSaver": true, "cboSaverType": "Text Scroll", "sedtBrightness": 50}',
        '{"ledDropShot": true, "ledDropshotToggle": true, "ledRapidFire": true, "sedtTimeout": 1}',
      ];
      for (const text of states) {
        const script = await page.evaluate(([t]) => window.padwright.generate(t, "21:05:07", "14.12.2026"), [text]);
        assert.ok(Buffer.from(script, "utf8").equals(commandLineScript(text, "21:05:07", "14.12.2026")), text);
      }
      await page.click("#imgXboxLogo");
      await page.click("#ledScreenSaver");
      await page.selectOption("#cboSaverType", "Text Scroll");
      await page.click("#nav7");
      await page.click("#ledDropShot");
      await page.click("#nav0");
      const time = "9:05:07 PM", date = "12/14/2026";
      await page.evaluate(([t, d]) => window.padwright.fixClock(t, d), [time, date]);
      await page.watchClipboard();
      await page.click("#btnGenerate");
      await page.waitForSelector("#message[open]");
      assert.equal(await page.textContent("#messageCaption"), "Confirm");
      assert.equal(await page.textContent("#messageText"),
                   "\t       Your Script Has Been Generated !!!\r\nOpen Zen Studio and Hold CTRL and Press N to " +
                   "open a Empty File\r\n           Then Hold CTRL and Press V to Paste Your Script.");
      const copied = await page.copiedText();
      const expected = commandLineScript(await page.evaluate(() => window.padwright.settings()), time, date);
      assert.ok(Buffer.from(copied, "utf8").equals(expected), "the copied script differs from the command line's");
      await page.click("#message button");
      assert.equal(await page.isVisible("#message"), false);
    }));

  test("a quick toggle lights its mirror; an on-by-default group keeps one on; the all-assists switch", () =>
    withPage(async (page) => {
      await page.click("#nav1");
      await page.click("#ledAssistToggle");
      await page.click("#nav4");
      assert.equal(await checked(page, "cyAdvLed40"), "true");
      await page.click("#OnByDefault1");
      await page.click("#OnByDefault2");
      assert.equal(await checked(page, "OnByDefault1"), "false");
      assert.equal(await checked(page, "OnByDefault2"), "true");
      await page.click("#cyAdvLed5");
      for (const id of ["ledLegacyAssist", "ledZIBPolar", "ledPolarDynamicAssist"])
        assert.equal(await checked(page, id), "true", id);
    }));

  test("a number steps within its bounds, by its buttons and by the arrow keys", () =>
    withPage(async (page) => {
      const value = () => page.getAttribute("#sedtTimeout", "aria-valuenow");
      assert.equal(await value(), "2");
      await page.click('[data-name=sedtTimeout] [aria-label="Step up"]');
      assert.equal(await value(), "3");
      assert.ok(await page.isDisabled('[data-name=sedtTimeout] [aria-label="Step up"]'));
      await page.focus("#sedtTimeout");
      await page.keyboard.press("ArrowUp");
      assert.equal(await value(), "3");
      for (let i = 0; i < 4; i++) await page.keyboard.press("ArrowDown");
      assert.equal(await value(), "1");
      assert.equal(await page.textContent("#sedtTimeout"), "1 Minutes");
      assert.equal((await settings(page)).sedtTimeout, 1);
      // A step of another size.
      await page.click("#nav3");
      await page.click('[data-name=sedtBTSyncTime] [aria-label="Step up"]');
      assert.equal(await page.getAttribute("#sedtBTSyncTime", "aria-valuenow"), "5000");
    }));

  test("a script-name line refuses the double quote and an 18th character", () =>
    withPage(async (page) => {
      await page.fill("#edtLine1", "AB");
      await page.keyboard.type('C"D');
      assert.equal(await page.inputValue("#edtLine1"), "ABCD");
      await page.fill("#edtLine2", "x".repeat(20));
      assert.equal(await page.inputValue("#edtLine2"), "x".repeat(17));
      const s = await settings(page);
      assert.deepEqual([s.edtLine1, s.edtLine2], ["ABCD", "x".repeat(17)]);
    }));

  test("refuses a script with a binding left empty, naming it", () =>
    withPage(async (page) => {
      await leaveFireEmpty(page);
      await page.watchClipboard();
      await page.click("#btnGenerate");
      await page.waitForSelector("#message[open]");
      assert.equal(await page.textContent("#messageCaption"), "Script Not Generated");
      const text = await page.textContent("#messageText");
      assert.match(text, /^The script was not generated: .*"Fire:" \(BUTTONS\): no button chosen/s);
      assert.equal(await page.copiedText(), null);
      // The hook says the same.
      assert.equal(await page.evaluate(() => window.padwright.generate('{"BComboBox1": null}', "1", "2")), text);
    }));

  test("a saved settings file opens again; a bad one is refused with the loader's messages", () =>
    withPage(async (page) => {
      await page.click("#imgXboxLogo");
      await page.click("#nav5");
      await page.click("#ledDynamicDefault");
      const saved = await settings(page);
      // Untitled work is saved under a name asked for.
      await page.click("#saveProfile");
      await page.fill("#saveAsName", "mine");
      const file = await page.download(() => page.click("dialog.question button[value=save]"));
      assert.equal(file.name, "mine.json");
      assert.deepEqual(JSON.parse(file.text), saved);

      const dir = fs.mkdtempSync(path.join(os.tmpdir(), "padwright-profile-"));
      try {
        const mine = path.join(dir, "mine.json");
        fs.writeFileSync(mine, file.text);
        // A new tab's start: nothing kept (the last tab's copy was saved work).
        await page.evaluate(() => { localStorage.clear(); sessionStorage.clear(); });
        await page.reload();
        await ready(page);
        assert.equal((await settings(page)).ledXbox, false);
        await page.setInputFiles("#profileFile", mine);
        // Reviewed first, then taken whole.
        await page.waitForSelector("#review[open]");
        await page.click("#btnApplyAll");
        await page.waitForFunction(() => JSON.parse(window.padwright.settings()).ledXbox === true);
        assert.deepEqual(await settings(page), saved);
        // Shown on its page (built when asked, if idle time has not built it yet).
        await page.click("#nav5");
        assert.equal(await checked(page, "ledDynamicDefault"), "true");

        const bad = path.join(dir, "bad.json");
        fs.writeFileSync(bad, '{"ledPS": "yes", "sedtTimeout": 9}');
        await page.setInputFiles("#profileFile", bad);
        await page.waitForSelector("#message[open]");
        assert.equal(await page.textContent("#messageText"),
                     "The profile \"bad.json\" was not opened; nothing was changed.\n\n" +
                     "PlayStation controller (MENU SYSTEM): wants true/false, got a string\n" +
                     "Screen Saver Length (MENU SYSTEM): 9 is above 3");
        assert.deepEqual(await settings(page), saved);
      } finally {
        fs.rmSync(dir, { recursive: true, force: true });
      }
    }));

  test("the pictures are the window's and show; the aim assists' labels are underlined", () =>
    withPage(async (page) => {
      // A picture that failed to load is complete too, with no size.
      await page.waitForFunction(() => [...document.images].every((i) => i.complete));
      const sizes = await page.$$eval(".picture img, .pictureButton img",
                                      (is) => is.map((i) => [i.getAttribute("src"), i.complete && i.naturalWidth, i.naturalHeight]));
      assert.deepEqual(sizes, [
        ["pictures/playstation.png", 150, 92], ["pictures/xbox.png", 150, 92], ["pictures/keyboard.png", 150, 92],
        ...["btnDonate", "btnGenerate", "btnYoutube", "btnManualP", "btnManual"].map((n) => [`pictures/${n}.png`, 210, 78]),
      ]);
      await page.click("#nav4");
      const lines = await page.$$eval("#pge4Assist label", (ls) =>
        ls.map((l) => [l.htmlFor, getComputedStyle(l).textDecorationLine, getComputedStyle(l).textDecorationStyle]));
      const underlined = lines.filter(([, line, style]) => line.includes("underline") && style === "solid").map(([f]) => f);
      assert.ok(underlined.includes("ledLegacyAssist") && underlined.includes("ledZIBPolar"), JSON.stringify(lines));
      assert.ok(!underlined.includes("cyAdvLed5") && underlined.length < lines.length, underlined.join());
    }));

  test("every drop-down, number box, text field and button is readable on every page", () =>
    withPage(async (page) => {
      const folder = process.env.PADWRIGHT_SCREENSHOTS;
      if (folder) fs.mkdirSync(folder, { recursive: true });
      const unreadable = [];
      let seen = 0;
      for (let i = 0; i <= PAGES; i++) {
        // Last, the first page again with a drop-down drawn as WebKitGTK drew
        // them unstyled (pale text on its pale control): the check must see it.
        if (i === PAGES)
          await page.evaluate(() => document.querySelector("#pnlCredits").before(Object.assign(
            document.createElement("select"),
            { id: "paleFixture", style: "appearance: none; color: #e4e4e4; background: #f6f6f6; width: 120px",
              innerHTML: "<option>PS4_L2</option>" })));
        await page.click(`#nav${i % PAGES}`);
        // The pointer leaves no hover colour behind.
        await page.evaluate(() => document.activeElement && document.activeElement.blur());
        await page.evaluate(() => window.scrollTo(0, 0));
        if (folder && i < PAGES) fs.writeFileSync(path.join(folder, `${engine}-page${i}.png`), await page.shotPage());
        const names = await page.evaluate(markControls);
        let left = names.map((_, k) => k);
        while (left.length) {
          const boxes = await page.evaluate(controlsInView, left);
          assert.ok(boxes.length > 0, `control ${names[left[0]]} does not fit the view`);
          // What reads badly is looked at again on a later frame: a busy
          // machine may shoot the view before the scroll is painted.
          let doubtful = boxes;
          for (let look = 0; look < 2 && doubtful.length; look++) {
            if (look) await page.evaluate(() => new Promise((r) => requestAnimationFrame(() => requestAnimationFrame(() => setTimeout(r, 100)))));
            const picture = decodePng(await page.shotPage());
            const found = [];
            for (const box of doubtful) {
              const colours = textColours(crop(picture, box));
              if (!colours) {
                found.push({ box, why: `too small to read (${box.w}x${box.h})` });
                continue;
              }
              const [a, b] = colours;
              const ratio = contrastRatio(a, b);
              if (ratio < 4.5) found.push({ box, why: `${ratio.toFixed(2)} (${a.map(Math.round)} on ${b.map(Math.round)})` });
            }
            doubtful = found.map((f) => f.box);
            if (look || !found.length) unreadable.push(...found.map((f) => `page ${i}: ${names[f.box.k]}: ${f.why}`));
          }
          const done = new Set(boxes.map((b) => b.k));
          left = left.filter((k) => !done.has(k));
          seen += boxes.length;
        }
      }
      assert.ok(seen > 100, `only ${seen} controls seen`);
      const pale = unreadable.filter((u) => u.includes("#paleFixture"));
      assert.equal(pale.length, 1, "the pale drop-down was not seen as unreadable");
      assert.match(pale[0], /^page 10: select#paleFixture "PS4_L2": 1\.\d\d /);
      assert.deepEqual(unreadable.filter((u) => !u.includes("#paleFixture")), [], `unreadable in ${engine}`);
    }));
});
