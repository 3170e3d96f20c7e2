// The browser edition in headless chromium: navigation, the model's rules on
// screen, Generate against the command line, profiles and the clock.
"use strict";
const { test, before, after, describe } = require("node:test");
const assert = require("node:assert/strict");
const fs = require("node:fs");
const os = require("node:os");
const path = require("node:path");
const { serve, launch, openPage, ready, commandLineScript } = require("./harness");

let server;
before(async () => { server = await serve(); });
after(() => server.stop());

// A fresh browser and page for each test.
async function withPage(fn, options) {
  const browser = await launch(options);
  try {
    const page = await openPage(browser.context, server.url);
    await fn(page, browser.context);
    assert.deepEqual(page.errors.map(String), []);
  } finally {
    await browser.close();
  }
}

const checked = (page, id) => page.getAttribute(`#${id}`, "aria-checked");
const settings = async (page) => JSON.parse(await page.evaluate(() => window.padwright.settings()));

describe("pages", () => {
  test("opens on the first page; the navigation buttons show each page, by mouse and by keyboard", () =>
    withPage(async (page) => {
      assert.equal(await page.title(), "Vurn Padwright Vantorix Edition v1.00");
      const captions = await page.$$eval("#navigation button", (bs) => bs.map((b) => b.textContent));
      assert.deepEqual(captions, ["MENU SYSTEM", "BUTTONS", "EDIT MODE", "BUILD MODE", "AIM ASSIST",
                                  "AIM ABUSE", "ANTI RECOIL", "SHOT MOD", "FIRE MOD", "GLOBAL MOD"]);
      const visible = () => page.$$eval("#pages > .page", (ps) => ps.filter((p) => !p.hidden).map((p) => p.id));
      assert.deepEqual(await visible(), ["pge0Menu"]);
      await page.click("text=BUTTONS");
      assert.deepEqual(await visible(), ["pge1Buttons"]);
      assert.equal(await page.getAttribute("#nav1", "aria-current"), "page");
      await page.focus("#nav9");
      await page.keyboard.press("Enter");
      assert.deepEqual(await visible(), ["pge9Global"]);
      assert.ok(await page.isVisible("text=*Block Vibration On Controller*"));
    }));

  test("shows the panel notes, page notes and label hints of the window", () =>
    withPage(async (page) => {
      await page.click("#nav2");
      assert.ok(await page.isVisible("text=*Confirm On Release MUST BE OFF In Game* >> nth=0"));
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

  test("works from the keyboard: Tab reaches the controls, Space switches a lamp", () =>
    withPage(async (page) => {
      await page.focus("#ledLEDFlow");
      await page.keyboard.press("Space");
      assert.equal(await checked(page, "ledLEDFlow"), "true");
      await page.keyboard.press("Tab");
      assert.equal(await page.evaluate(() => document.activeElement.id), "sedtBrightness");
      const outline = await page.evaluate(() => getComputedStyle(document.activeElement).outlineStyle);
      assert.notEqual(outline, "none");
    }));

  test("fits 1366 and 1024 wide screens without sideways scrolling", async () => {
    for (const width of [1366, 1024]) {
      await withPage(async (page) => {
        for (let i = 0; i < 10; i++) {
          await page.click(`#nav${i}`);
          const overflow = await page.evaluate(() => document.documentElement.scrollWidth - window.innerWidth);
          assert.ok(overflow <= 0, `page ${i} at ${width} overflows by ${overflow}px`);
        }
      }, { viewport: { width, height: 768 } });
    }
  });
});

describe("rules on screen", () => {
  test("a quick toggle lights its mirror; an on-by-default group keeps one on; the all-assists switch", () =>
    withPage(async (page) => {
      await page.click("#nav1");
      await page.click("#ledAssistToggle");
      assert.equal(await checked(page, "ledAssistToggle"), "true");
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
      assert.match(await page.textContent("#sedtTimeout"), /^1 Minutes$/);
      await page.click("#nav3");
      await page.click('[data-name=sedtBTSyncTime] [aria-label="Step up"]');
      assert.equal(await page.getAttribute("#sedtBTSyncTime", "aria-valuenow"), "5000");
    }));

  test("a script-name line refuses the double quote and an 18th character", () =>
    withPage(async (page) => {
      await page.click("#edtLine1");
      await page.keyboard.press("End");
      await page.keyboard.type('A"B');
      assert.equal(await page.inputValue("#edtLine1"), "Quorvane'sAB");
      await page.fill("#edtLine2", "");
      await page.keyboard.type("x".repeat(20));
      assert.equal(await page.inputValue("#edtLine2"), "x".repeat(17));
      const s = await settings(page);
      assert.equal(s.edtLine1, "Quorvane'sAB");
      assert.equal(s.edtLine2, "x".repeat(17));
    }));
});

describe("Generate", () => {
  test("puts exactly the command line's bytes on the clipboard and shows the completion message", () =>
    withPage(async (page, context) => {
      await context.grantPermissions(["clipboard-read", "clipboard-write"], { origin: server.url });
      await page.click("#imgXboxLogo");
      await page.click("#ledScreenSaver");
      await page.selectOption("#cboSaverType", "Text Scroll");
      await page.click("#nav7");
      await page.click("#ledDropShot");
      await page.click("#nav1");
      await page.click("#ledDropshotToggle");
      await page.click("#nav0");
      const time = "9:05:07 PM", date = "12/14/2026";
      await page.evaluate(([t, d]) => window.padwright.fixClock(t, d), [time, date]);
      await page.click("#btnGenerate");
      await page.waitForSelector("#message[open]");
      assert.equal(await page.textContent("#messageCaption"), "Confirm");
      assert.equal(await page.textContent("#messageText"),
                   "\t       Your Script Has Been Generated !!!\r\nOpen Zen Studio and Hold CTRL and Press N to " +
                   "open a Empty File\r\n           Then Hold CTRL and Press V to Paste Your Script.");
      const clipboard = await page.evaluate(() => navigator.clipboard.readText());
      const settingsText = await page.evaluate(() => window.padwright.settings());
      const expected = commandLineScript(settingsText, time, date);
      assert.ok(Buffer.from(clipboard, "utf8").equals(expected), "clipboard differs from the command line");
      assert.ok(clipboard.includes("\r\n") && !clipboard.endsWith("\n"));
      assert.ok(clipboard.includes(`You Created This Script At ${time} On ${date} Using`));
      await page.click("#message button");
      assert.equal(await page.isVisible("#message"), false);
    }));

  test("the test hook generates any settings file's script, as the command line does", () =>
    withPage(async (page) => {
      const cases = [
        "{}",
        '{"ledXbox": true, "ledKey": true, "ComboBox10": "KEY_SPACE", "ledAssistToggle": true, "ledZIBPolar": true}',
        '{"edtLine1": "My Script", "ledScreenSaver": true, "cboSaverType": "Text Scroll", "sedtBrightness": 50}',
      ];
      for (const text of cases) {
        const script = await page.evaluate((t) => window.padwright.generate(t, "21:05:07", "14.12.2026"), text);
        assert.ok(Buffer.from(script, "utf8").equals(commandLineScript(text, "21:05:07", "14.12.2026")), text);
      }
    }));

  test("refuses a script with a binding left empty, naming it", () =>
    withPage(async (page) => {
      // XB1_PL2 has no PlayStation counterpart: the refill leaves Fire empty.
      await page.click("#imgXboxLogo");
      await page.click("#nav1");
      await page.selectOption("#BComboBox1", "XB1_PL2");
      await page.click("#nav0");
      await page.click("#imgPSLogo");
      await page.click("#btnGenerate");
      await page.waitForSelector("#message[open]");
      assert.equal(await page.textContent("#messageCaption"), "Script Not Generated");
      const text = await page.textContent("#messageText");
      assert.match(text, /^The script was not generated: /);
      assert.match(text, /"Fire:" \(BUTTONS\): no button chosen/);
      const hook = await page.evaluate(() => window.padwright.generate('{"BComboBox1": null}', "1", "2"));
      assert.equal(hook, text);
    }));
});

describe("profiles", () => {
  test("a saved settings file opens again; a bad one is refused with the loader's messages", () =>
    withPage(async (page) => {
      await page.click("#imgXboxLogo");
      await page.click("#nav5");
      await page.click("#ledDynamicDefault");
      const saved = await settings(page);
      // Untitled work is saved under a name asked for.
      await page.click("#saveProfile");
      await page.fill("#saveAsName", "mine");
      const [download] = await Promise.all([page.waitForEvent("download"),
                                            page.click("dialog.question button[value=save]")]);
      const file = path.join(fs.mkdtempSync(path.join(os.tmpdir(), "padwright-profile-")), "mine.json");
      await download.saveAs(file);
      assert.equal(download.suggestedFilename(), "mine.json");

      await page.evaluate(() => localStorage.clear());
      await page.reload();
      await ready(page);
      assert.equal((await settings(page)).ledXbox, false);
      await page.setInputFiles("#profileFile", file);
      await page.waitForFunction(() => JSON.parse(window.padwright.settings()).ledXbox === true);
      assert.deepEqual(await settings(page), saved);
      assert.equal(await checked(page, "ledDynamicDefault"), "true");

      fs.writeFileSync(file, '{"ledPS": "yes", "sedtTimeout": 9}');
      await page.setInputFiles("#profileFile", file);
      await page.waitForSelector("#message[open]");
      assert.equal(await page.textContent("#messageText"),
                   "The profile \"mine.json\" was not opened; nothing was changed.\n\n" +
                   "PlayStation controller (MENU SYSTEM): wants true/false, got a string\n" +
                   "Screen Saver Length (MENU SYSTEM): 9 is above 3");
      assert.deepEqual(await settings(page), saved);
    }));

  test("starts on the defaults and offers the last visit's settings back", () =>
    withPage(async (page) => {
      assert.equal(await page.isVisible("#restore"), false);
      await page.click("#ledLEDFlow");
      const changed = await settings(page);
      await page.reload();
      await ready(page);
      assert.equal((await settings(page)).ledLEDFlow, false);
      assert.equal(await checked(page, "ledLEDFlow"), "false");
      assert.ok(await page.isVisible("text=Restore the settings from your last visit"));
      await page.click("#restoreButton");
      assert.deepEqual(await settings(page), changed);
      assert.equal(await checked(page, "ledLEDFlow"), "true");
      assert.equal(await page.isVisible("#restore"), false);
    }));
});

describe("clock", () => {
  // The page's clock stands at a morning time, whose hour shows whether the
  // locale writes a leading zero; its first tick comes one second after start.
  for (const [locale, time, date] of [
    ["en-US", "9:05:07 AM", "3/4/26"],
    ["de-DE", "09:05:07", "04.03.26"],
  ]) {
    test(`writes the ${locale} time and date into the creation line`, () =>
      withPage(async (page, context) => {
        await context.grantPermissions(["clipboard-read", "clipboard-write"], { origin: server.url });
        await page.clock.setFixedTime(new Date(2026, 2, 4, 9, 5, 7));
        await page.reload();
        await ready(page);
        await page.waitForTimeout(1100);
        await page.click("#btnGenerate");
        await page.waitForSelector("#message[open]");
        const clipboard = await page.evaluate(() => navigator.clipboard.readText());
        const m = /You Created This Script At (.*) On (.*) Using/.exec(clipboard);
        assert.ok(m, "no creation line");
        assert.equal(m[1], time);
        assert.equal(m[2], date);
      }, { locale }));
  }
});
