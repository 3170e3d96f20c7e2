// The browser edition for screen readers and the keyboard: every control is
// named as the window names it, and a label focuses its control.
"use strict";
const { test, before, after } = require("node:test");
const assert = require("node:assert/strict");
const { serve, withFreshPage } = require("./harness");

let server;
before(async () => { server = await serve(); });
after(() => server.stop());

const withPage = (fn, options) => withFreshPage(server.url, fn, options);

test("every control of every page has an accessible name, the window's name for it", () =>
  withPage(async (page, context) => {
    const cdp = await context.newCDPSession(page);
    const roles = ["switch", "spinbutton", "combobox", "textbox"];
    const total = {};
    for (let i = 0; i < 10; i++) {
      await page.click(`#nav${i}`);
      // The tree holds the page shown.
      const { nodes } = await cdp.send("Accessibility.getFullAXTree");
      const named = {}, unnamed = [];
      for (const n of nodes) {
        const role = n.role && n.role.value;
        if (!roles.includes(role) || n.ignored) continue;
        if (n.name && n.name.value) named[role] = (named[role] || 0) + 1;
        else unnamed.push(role);
      }
      assert.deepEqual(unnamed, [], `page ${i}`);
      const counts = await page.evaluate(() => {
        const shown = document.querySelector("#pages > .page:not([hidden])");
        const c = {
          switch: shown.querySelectorAll("[data-kind=switch]").length,
          spinbutton: shown.querySelectorAll("[data-kind=number]").length,
          combobox: shown.querySelectorAll("select").length,
          textbox: shown.querySelectorAll("[data-kind=text]").length,
        };
        return Object.fromEntries(Object.entries(c).filter(([, n]) => n > 0));
      });
      // The strip's find field is in the tree beside the page's controls.
      const strip = await page.locator(".profiles [role=combobox]").count();
      assert.deepEqual(named, strip ? { ...counts, combobox: (counts.combobox || 0) + strip } : counts, `page ${i}`);
      for (const [role, n] of Object.entries(counts)) total[role] = (total[role] || 0) + n;
    }
    assert.ok(total.spinbutton >= 79 && total.combobox >= 58, JSON.stringify(total));
    // Names as the window speaks them: the label, which one of a pair.
    for (const [role, name] of [
      ["spinbutton", "Screen Saver Length"],
      ["switch", "Led Rainbow Flow"],
      ["textbox", "Script Name Line 1"],
    ]) {
      await page.click("#nav0");
      assert.equal(await page.getByRole(role, { name, exact: true }).count(), 1, `${role} ${name}`);
    }
    await page.click("#nav1");
    assert.ok(await page.getByRole("combobox", { name: /\(Press\)$/ }).count() > 0);
  }));

test("clicking a label focuses its control and changes nothing", () =>
  withPage(async (page) => {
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
