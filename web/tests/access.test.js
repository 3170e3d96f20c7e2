// The browser edition for screen readers and the keyboard, in each browser
// engine: every control is named as the window names it, in the engine's own
// accessibility tree, and a label focuses its control.
"use strict";
const { test, before, after } = require("node:test");
const assert = require("node:assert/strict");
const { serve } = require("./harness");
const { eachEngine } = require("./engines");

let server;
before(async () => { server = await serve(); });
after(() => server.stop());

// The role each kind of control must have. WebKit exposes a native drop-down
// as its pop-up button, whose role is "button".
const roles = (engine) => {
  const list = engine === "webkit" ? "button" : "combobox";
  return { switch: "switch", number: "spinbutton", binding: list, choice: list, text: "textbox" };
};

eachEngine(({ engine, withPage }) => {
  const ROLES = roles(engine);
  test("every control of every page has an accessible name, the window's name for it", () =>
    withPage(server.url, async (page) => {
      const total = {};
      for (let i = 0; i < 10; i++) {
        await page.click(`#nav${i}`);
        const shown = "#pages > .page:not([hidden])";
        await page.waitForSelector(`${shown} [data-kind]`);
        const kinds = Object.fromEntries(await page.$$eval(`${shown} [data-kind]`, (es) => es.map((e) => [e.id, e.dataset.kind])));
        const seen = await page.accessible(`${shown} [data-kind], .profiles [role=combobox]`);
        // The strip's find field, beside the page's controls, is a combo box.
        const wrong = seen.filter(({ id, role, name }) => !name || role !== (ROLES[kinds[id]] || "combobox"));
        assert.deepEqual(wrong, [], `page ${i} in ${engine}`);
        // No two controls of a page share a name: a label that repeats says its group.
        const names = seen.filter((s) => kinds[s.id]).map((s) => s.name);
        assert.deepEqual(names.filter((n, k) => names.indexOf(n) !== k), [], `names shared on page ${i} in ${engine}`);
        for (const kind of Object.values(kinds)) total[kind] = (total[kind] || 0) + 1;
        // Names as the window speaks them: the label, which one of a pair.
        const named = (role, name) => seen.filter((s) => s.role === role && (name instanceof RegExp ? name.test(s.name) : s.name === name));
        if (i === 0) {
          for (const [role, name] of [
            ["spinbutton", "Screen Saver Length"],
            ["switch", "Led Rainbow Flow"],
            ["textbox", "Script Name Line 1"],
          ]) assert.equal(named(role, name).length, 1, `${role} ${name}`);
        }
        if (i === 1) assert.ok(named(ROLES.binding, /\(Press\)$/).length > 0);
        const grouped = { 4: [["spinbutton", "Velko Sticky Assist: RX"]], 5: [["spinbutton", "Dynamic Abuse: HOLD TIME"]],
                          7: [["switch", "Drop Shot: On By Default"]], 8: [["spinbutton", "Rapid Fire: Hold Time"]] };
        for (const [role, name] of grouped[i] || []) assert.equal(named(role, name).length, 1, `${role} ${name}`);
      }
      assert.ok(total.number >= 79 && total.binding >= 58, JSON.stringify(total));
    }));

  test("the KEYBOARD lamp is named Keyboard with its hint as description; a drop-down is a list holding its button", () =>
    withPage(server.url, async (page) => {
      const [lamp] = await page.accessible("#ledKey");
      assert.deepEqual([lamp.role, lamp.name], ["switch", "Keyboard"]);
      assert.equal(await page.$eval("#ledKey", (l) => document.getElementById(l.getAttribute("aria-describedby")).textContent),
                   "Select This Also If Keyboard Constants Are Required For Activators + Triggers");
      await page.click("#nav1");
      // A native drop-down, whose value a screen reader reads: the button picked.
      assert.deepEqual(await page.$eval("#BComboBox1", (s) => [s.tagName, s.options[s.selectedIndex].textContent]),
                       ["SELECT", "PS4_R2"]);
    }));

  test("the Reset and Recent menus move with the arrow keys, Home and End; Escape goes back to the button", () =>
    withPage(server.url, async (page) => {
      const focused = () => page.evaluate(() => document.activeElement.id || document.activeElement.textContent);
      await page.click("#btnReset");
      assert.equal(await focused(), "actResetPage");
      await page.keyboard.press("ArrowDown");
      assert.equal(await focused(), "actResetAll");
      await page.keyboard.press("ArrowDown");
      assert.equal(await focused(), "actResetPage");
      await page.keyboard.press("ArrowUp");
      assert.equal(await focused(), "actResetAll");
      await page.keyboard.press("Home");
      assert.equal(await focused(), "actResetPage");
      await page.keyboard.press("End");
      assert.equal(await focused(), "actResetAll");
      await page.keyboard.press("Escape");
      assert.equal(await focused(), "btnReset");
      assert.equal(await page.isVisible("#resetMenu"), false);
      await page.keyboard.press("ArrowUp");
      assert.equal(await focused(), "actResetAll");
      await page.keyboard.press("Escape");
      // Recent holds no profile yet: the arrow opens it; its items are off.
      await page.focus("#btnRecent");
      await page.keyboard.press("ArrowDown");
      assert.ok(await page.isVisible("#recentMenu"));
      assert.equal(await page.getAttribute("#btnRecent", "aria-expanded"), "true");
      await page.keyboard.press("Escape");
      assert.equal(await page.isVisible("#recentMenu"), false);
    }));

  test("clicking a label focuses its control and changes nothing", () =>
    withPage(server.url, async (page) => {
      const before = await page.evaluate(() => window.padwright.settings());
      for (const id of ["ledLEDFlow", "sedtTimeout", "edtLine1", "cboSaverType"]) {
        await page.click(`label[for=${id}]`);
        assert.equal(await page.evaluate(() => document.activeElement.id), id);
      }
      await page.click("#nav1");
      const binding = await page.$eval("#pge1Buttons label.label", (l) => l.htmlFor);
      await page.click(`label[for=${binding}]`);
      assert.equal(await page.evaluate(() => document.activeElement.id), binding);
      assert.equal(await page.evaluate(() => window.padwright.settings()), before);
    }));
});
