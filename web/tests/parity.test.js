// The desktop window's habits on the page, in each browser engine: undo and
// redo, the resets, the profile's name and files, Recent, the preview, find,
// the keys, the steppers and the command line's check.
"use strict";
const { test, before, after, describe } = require("node:test");
const assert = require("node:assert/strict");
const { execFileSync, spawnSync } = require("node:child_process");
const { BINARY, serve, leaveFireEmpty, ready, commandLineScript, checked, settings, tmpFile } = require("./harness");
const { eachEngine } = require("./engines");

let server;
before(async () => { server = await serve(); });
after(() => server.stop());

// The page's own code is ready, and this file's parts of it.
async function wired(page) {
  await page.waitForFunction(() => window.padwright && window.padwright.parity);
  await page.evaluate(() => window.padwright.parity);
}
const valueOf = async (page, id) => Number(await page.getAttribute(`#${id}`, "aria-valuenow"));
// Answers the question now open with the button of that text.
async function answer(page, caption, button) {
  await page.waitForSelector("dialog.question[open]");
  assert.equal(await page.textContent("dialog.question[open] h2"), caption);
  await page.clickText("dialog.question[open] button", button);
  // The answer is acted on in the dialog's close event, a task after the click.
  await page.waitForSelector("dialog.question", { state: "detached" });
}
// Takes another setup whole from its review.
async function applyAll(page) {
  await page.waitForSelector("#review[open]");
  await page.click("#btnApplyAll");
  await page.waitForSelector("#review", { state: "detached" });
}
// A number of page 0 with at least `steps` steps in its range.
const wideNumber = (page, steps) => page.evaluate((n) => {
  const t = window.padwright.app.tables();
  for (const band of t.pages[0].bands) for (const col of band.columns) for (const panel of col)
    for (const c of panel.columns || []) for (const r of c.rows) for (const item of r.items)
      if (item.kind === "number" && (item.max - item.min) / item.step >= n) return item;
  return null;
}, steps);

eachEngine(({ withPage: open }) => {
  const withPage = (fn) => open(server.url, async (page) => {
    await wired(page);
    await fn(page);
  });

  describe("undo, redo and the resets", () => {
    test("each action is a step named in the buttons' tooltips; the keys undo and redo it", () =>
      withPage(async (page) => {
        assert.equal(await page.isDisabled("#btnUndo"), true);
        assert.equal(await page.getAttribute("#btnUndo", "title"), "Undo (Ctrl+Z)");
        await page.click("#ledLEDFlow");
        await page.click("#imgXboxLogo");
        assert.equal(await page.getAttribute("#btnUndo", "title"), "Undo: Controller (Ctrl+Z)");
        await page.click("#btnUndo");
        assert.equal((await settings(page)).ledXbox, false);
        assert.match(await page.getAttribute("#btnUndo", "title"), /^Undo: .+ \(Ctrl\+Z\)$/);
        assert.equal(await page.getAttribute("#btnRedo", "title"), "Redo: Controller (Ctrl+Y)");
        await page.keyboard.press("Control+z");
        assert.equal(await checked(page, "ledLEDFlow"), "false");
        assert.equal(await page.isDisabled("#btnUndo"), true);
        await page.keyboard.press("Control+y");
        assert.equal(await checked(page, "ledLEDFlow"), "true");
        await page.keyboard.press("Control+Shift+z");
        assert.equal((await settings(page)).ledXbox, true);
        assert.equal(await page.isDisabled("#btnRedo"), true);
        // Typed text in the find field keeps the keys for itself.
        await page.fill("#findSetting", "flow");
        await page.keyboard.press("Control+z");
        assert.equal((await settings(page)).ledXbox, true);
      }));

    test("Reset page touches only the page shown; Reset everything asks first and is undone in one step", () =>
      withPage(async (page) => {
        await page.click("#ledLEDFlow");
        await page.click("#nav7");
        await page.click("#ledDropShot");
        await page.click("#btnReset");
        await page.click("#actResetPage");
        assert.equal((await settings(page)).ledDropShot, false);
        assert.equal((await settings(page)).ledLEDFlow, true);
        assert.equal(await page.getAttribute("#btnUndo", "title"), "Undo: Reset SHOT MOD (Ctrl+Z)");
        await page.keyboard.press("Control+z");
        assert.equal((await settings(page)).ledDropShot, true);

        await page.click("#btnReset");
        await page.click("#actResetAll");
        assert.equal(await page.textContent("#questionText"),
                     "Put every setting and binding on every page back to its default? Undo brings them back.");
        await answer(page, "Reset Everything", "Cancel");
        assert.equal((await settings(page)).ledDropShot, true);
        await page.click("#btnReset");
        await page.click("#actResetAll");
        await answer(page, "Reset Everything", "Yes");
        const s = await settings(page);
        assert.equal(s.ledDropShot || s.ledLEDFlow, false);
        await page.click("#btnUndo");
        assert.equal((await settings(page)).ledDropShot && (await settings(page)).ledLEDFlow, true);
      }));
  });

  describe("the profile and its files", () => {
    test("the name and unsaved mark follow opening, editing, Save and Save As; Recent reopens after a reload", () =>
      withPage(async (page) => {
        assert.equal(await page.textContent("#profileName"), "Untitled");
        await page.setInputFiles("#profileFile", tmpFile("p1.json", '{"ledXbox": true}'));
        await applyAll(page);
        await page.waitForFunction(() => document.getElementById("profileName").textContent === "p1");
        await page.click("#ledLEDFlow");
        assert.equal(await page.textContent("#profileName"), "\u25cf p1");
        assert.match(await page.getAttribute("#profileName", "class"), /unsaved/);

        const saved = await page.download(() => page.keyboard.press("Control+s"));
        assert.equal(saved.name, "p1.json");
        assert.deepEqual(JSON.parse(saved.bytes), await settings(page));
        assert.equal(await page.textContent("#profileName"), "p1");

        await page.click("#ledLEDFlow");
        await page.click("#btnSaveAs");
        assert.equal(await page.inputValue("#saveAsName"), "p1");
        await page.fill("#saveAsName", "night");
        const as = await page.download(() => page.click("dialog.question button[value=save]"));
        assert.equal(as.name, "night.json");
        assert.equal(await page.textContent("#profileName"), "night");

        // A reload keeps the work and its profile (p1 is on the Xbox already:
        // the click changes nothing); opening over unsaved work is reviewed,
        // the review saying the work is at risk; Cancel keeps the work.
        await page.click("#imgXboxLogo");
        await page.reload();
        await ready(page);
        await wired(page);
        assert.equal(await page.textContent("#profileName"), "night");
        await page.click("#ledScreenSaver");  // a change p1 does not hold, so that opening it is reviewed
        await page.click("#btnRecent");
        assert.deepEqual(await page.$$eval("#recentMenu button", (bs) => bs.map((b) => b.textContent)),
                         ["night.json", "p1.json", "Clear Recent List"]);
        await page.clickText("#recentMenu button", "p1.json");
        await page.waitForSelector("#review[open]");
        assert.match(await page.textContent("#reviewRisk"), /night/);
        await page.click("#btnReviewCancel");
        await page.waitForSelector("#review", { state: "detached" });
        assert.equal(await page.textContent("#profileName"), "\u25cf night");
        await page.click("#btnRecent");
        await page.clickText("#recentMenu button", "p1.json");
        await applyAll(page);
        assert.equal(await page.textContent("#profileName"), "p1");
        assert.equal((await settings(page)).ledXbox, true);
        assert.equal((await settings(page)).ledLEDFlow, true);
        await page.click("#btnRecent");
        await page.clickText("#recentMenu button", "Clear Recent List");
        await page.click("#btnRecent");
        assert.equal(await page.textContent("#recentMenu"), "No Recent ProfilesClear Recent List");
      }));

    // Only ".json" is a profile's suffix; a name the page cannot write in UTF-8
    // (a lone surrogate) is saved with it replaced, and the model keeps running.
    test("Save As adds .json to a name with a dot and replaces a lone surrogate; Recent lists both", () =>
      withPage(async (page) => {
        await page.click("#ledLEDFlow");
        await page.click("#btnSaveAs");
        await page.fill("#saveAsName", "Aim v2.1");
        const dotted = await page.download(() => page.click("dialog.question button[value=save]"));
        assert.equal(dotted.name, "Aim v2.1.json");
        assert.equal(await page.textContent("#profileName"), "Aim v2.1");

        await page.click("#ledLEDFlow");
        await page.click("#btnSaveAs");
        await page.waitForSelector("#saveAsName");
        await page.$eval("#saveAsName", (field) => { field.value = "Mine \uD800"; });
        const lone = await page.download(() => page.click("dialog.question button[value=save]"));
        assert.equal(lone.name, "Mine \uFFFD.json");
        assert.equal(await page.textContent("#profileName"), "Mine \uFFFD");
        assert.equal(await page.isVisible("#message"), false, "the model stopped");
        await page.click("#btnRecent");
        assert.deepEqual(await page.$$eval("#recentMenu button", (bs) => bs.map((b) => b.textContent)),
                         ["Mine \uFFFD.json", "Aim v2.1.json", "Clear Recent List"]);
        await page.clickText("#recentMenu button", "Aim v2.1.json");
        await applyAll(page);
        await page.waitForFunction(() => document.getElementById("profileName").textContent === "Aim v2.1");
      }));

    test("a damaged recent list in storage is read as no list, or without its entries that are no names", () =>
      withPage(async (page) => {
        for (const [kept, shown] of [['"text"', []], ["{}", []], ["null", []], ["not a list", []], ["[[]]", []],
                                     ['[3, "", "p1.json", {"a": 1}, "p1.json", "p2.json"]', ["p1.json", "p2.json"]]]) {
          await page.evaluate((text) => localStorage.setItem("padwright.recent", text), kept);
          await page.click("#btnRecent");
          const names = await page.$$eval("#recentMenu button", (bs) => bs.map((b) => b.textContent));
          assert.deepEqual(names, [...(shown.length ? shown : ["No Recent Profiles"]), "Clear Recent List"], kept);
          await page.keyboard.press("Escape");
        }
      }));

    test("a long profile name is cut with an ellipsis and leaves the strip and the page where they were", () =>
      withPage(async (page) => {
        const where = () => page.evaluate(() => [document.querySelector(".profiles").getBoundingClientRect().height,
                                                 document.getElementById("pages").getBoundingClientRect().top]);
        const before = await where();
        const name = "A very long profile name that a player typed for the night sessions with friends, v2.1 final";
        await page.click("#btnSaveAs");
        await page.waitForSelector("#saveAsName");
        await page.$eval("#saveAsName", (field, n) => { field.value = n; }, name);
        await page.download(() => page.click("dialog.question button[value=save]"));
        await page.click("#ledLEDFlow");
        assert.equal(await page.textContent("#profileName"), "\u25cf " + name);
        assert.deepEqual(await where(), before, "the strip or the page moved");
        assert.ok(await page.$eval("#profileName", (e) => e.scrollWidth > e.clientWidth), "the name is not cut");
        assert.equal(await page.$eval("#profileName", (e) => getComputedStyle(e).textOverflow), "ellipsis");
        assert.equal(await page.getAttribute("#profileName", "title"), name + ".json\nUnsaved changes");
      }));

    test("Save Script As writes the command line's bytes under the profile's name and counts as the last copy", () =>
      withPage(async (page) => {
        const time = "21:05:07", date = "14.12.2026";
        await page.evaluate(([t, d]) => window.padwright.fixClock(t, d), [time, date]);
        await page.click("#ledScreenSaver");
        const script = await page.download(() => page.keyboard.press("Control+Alt+s"));
        assert.equal(script.name, "Untitled.gpc");
        assert.ok(script.bytes.equals(commandLineScript(await page.evaluate(() => window.padwright.settings()), time, date)));
        await page.keyboard.press("F5");
        assert.equal(await page.textContent("#changeCount"), "No lines changed since the last copy");
        await page.click("#ledLEDFlow");
        assert.match(await page.textContent("#changeCount"), /^\d+ lines? changed since the last copy$/);
      }));
  });

  describe("the preview", () => {
    test("shows the script with the window's colours, finds with a count, marks changes and steps through them", () =>
      withPage(async (page) => {
        const time = "21:05:07", date = "14.12.2026";
        await page.evaluate(([t, d]) => window.padwright.fixClock(t, d), [time, date]);
        await page.click("#ledScreenSaver");
        await page.keyboard.press("F5");
        assert.equal(await page.isVisible("#preview"), true);
        const shown = await page.$$eval("#scriptView .line .text", (ls) => ls.map((l) => l.textContent).join("\r\n"));
        const bytes = commandLineScript(await page.evaluate(() => window.padwright.settings()), time, date);
        const expected = bytes.toString();
        assert.equal(shown.replaceAll("\u200b", ""), expected);
        assert.equal(await page.textContent("#changeCount"), "No script copied yet in this session");
        assert.match(await page.textContent("#previewStatus"),
                     new RegExp(`^${expected.split("\r\n").length} lines  \u00b7  ${bytes.length} bytes  \u00b7  Script check: no problems$`));

        // The colours of the window's preview: keyword, built-in, own combo, number, comment.
        const style = (selector) => page.$eval(selector, (e) => {
          const s = getComputedStyle(e);
          return `${s.color} ${s.fontWeight}`;
        });
        // The first coloured word of that text.
        const word = (text) => page.evaluate((t) => {
          const e = [...document.querySelectorAll("#scriptView span[class^=c]")].find((x) => x.textContent === t);
          const s = getComputedStyle(e);
          return `${s.color} ${s.fontWeight}`;
        }, text);
        assert.equal(await word("combo"), "rgb(122, 176, 255) 700");
        assert.equal(await word("set_val"), "rgb(79, 209, 197) 400");
        const own = await page.textContent("#scriptView span.c6");
        assert.match(expected, new RegExp(`(combo|function) ${own}\\b`));
        assert.equal(await style("#scriptView span.c6"), "rgb(242, 212, 121) 400");
        assert.equal(await word("0"), "rgb(184, 217, 154) 400");
        assert.equal(await style("#scriptView span.c1"), "rgb(127, 154, 134) 400");

        const count = expected.toLowerCase().split("combo").length - 1;
        await page.fill("#previewFind", "COMBO");
        assert.equal(await page.textContent("#findCount"), `${count} matches`);
        await page.click("#findNext");
        await page.click("#findNext");
        assert.equal(await page.textContent("#findCount"), `2 of ${count}`);
        await page.click("#findPrevious");
        await page.click("#findPrevious");
        assert.equal(await page.textContent("#findCount"), `${count} of ${count}`);
        await page.fill("#previewFind", "no such words");
        assert.equal(await page.textContent("#findCount"), "no matches");

        await page.download(() => page.click("#btnSaveScript"));
        assert.equal(await page.textContent("#changeCount"), "No lines changed since the last copy");
        await page.click("#ledLEDFlow");
        const marked = await page.$$eval("#scriptView .line", (ls) =>
          ls.map((l, i) => (l.classList.contains("changed") || l.classList.contains("removedAbove") ? i : -1))
            .filter((i) => i >= 0));
        assert.ok(marked.length > 0);
        assert.match(await page.textContent("#changeCount"), /^\d+ lines? changed since the last copy$/);
        const current = () => page.$eval("#scriptView .line.current", (l) => [...l.parentNode.children].indexOf(l));
        await page.click("#nextChange");
        assert.ok(marked.includes(await current()));
        await page.click("#previousChange");
        assert.ok(marked.includes(await current()));
        await page.keyboard.press("Escape");
        assert.equal(await page.isVisible("#preview"), false);
      }));

    test("says why there is no script instead of showing a stale one", () =>
      withPage(async (page) => {
        await leaveFireEmpty(page);
        await page.click("#btnPreview");
        assert.match(await page.textContent("#refusal"), /^The script cannot be generated: .*\n\n.*Fire/s);
        assert.equal(await page.isVisible("#scriptView"), false);
        assert.equal(await page.textContent("#previewStatus"), "No script");
      }));
  });

  describe("find a setting and the keys", () => {
    test("find lists controls in the player's words and shows the one chosen on its page", () =>
      withPage(async (page) => {
        await page.keyboard.press("Control+f");
        await page.keyboard.type("drop shot");
        const results = await page.$$eval("#findResults li", (ls) => ls.map((l) => l.textContent));
        const shotMod = results.findIndex((r) => / - SHOT MOD$/.test(r));
        assert.ok(shotMod >= 0, results.join("\n"));
        for (let i = 0; i <= shotMod; i++) await page.keyboard.press("ArrowDown");
        assert.equal(await page.getAttribute(`#findResult${shotMod}`, "aria-selected"), "true");
        await page.keyboard.press("Enter");
        assert.equal(await page.getAttribute("#nav7", "aria-current"), "page");
        assert.ok(await page.evaluate(() => {
          const page = document.activeElement.closest(".page");
          return page && !page.hidden && /drop shot/i.test(document.activeElement.closest(".row").textContent);
        }));
        await page.fill("#findSetting", "zzqx");
        assert.match(await page.textContent("#findResults"), /zzqx/);
      }));

    test("Ctrl+PageUp/PageDown go round the pages; F5 opens the preview; Ctrl+O chooses a file at once", () =>
      withPage(async (page) => {
        const current = () => page.$$eval("#navigation button", (bs) => bs.findIndex((b) => b.getAttribute("aria-current")));
        await page.keyboard.press("Control+PageUp");
        assert.equal(await current(), 9);
        await page.keyboard.press("Control+PageDown");
        await page.keyboard.press("Control+PageDown");
        assert.equal(await current(), 1);
        assert.ok(await page.fileChooser(() => page.keyboard.press("Control+o")), "no file asked for");
        // Over changed work too: the review of the file chosen offers Save First.
        await page.click("#ledDropshotToggle");
        assert.ok(await page.fileChooser(() => page.keyboard.press("Control+o")), "no file asked for");
        assert.equal(await page.evaluate(() => document.querySelectorAll("dialog[open]").length), 0);
        await page.keyboard.press("F5");
        assert.equal(await page.isVisible("#preview"), true);
      }));
  });

  describe("steppers", () => {
    test("page keys step ten times, Home and End go to the ends, the wheel steps once a notch", () =>
      withPage(async (page) => {
        const item = await wideNumber(page, 25);
        assert.ok(item, "no number with a wide range on the first page");
        const v = () => valueOf(page, item.name);
        const start = await v();
        await page.focus(`#${item.name}`);
        await page.keyboard.press("End");
        assert.equal(await v(), item.max);
        await page.keyboard.press("PageDown");
        assert.equal(await v(), item.max - 10 * item.step);
        await page.keyboard.press("Home");
        assert.equal(await v(), item.min);
        await page.keyboard.press("PageUp");
        assert.equal(await v(), item.min + 10 * item.step);
        await page.hover(`#${item.name}`);
        await page.mouse.wheel(0, -100);
        await page.waitForFunction(([n, want]) => document.getElementById(n).getAttribute("aria-valuenow") === String(want),
                                   [item.name, item.min + 11 * item.step]);
        await page.mouse.wheel(0, 200);
        await page.waitForFunction(([n, want]) => document.getElementById(n).getAttribute("aria-valuenow") === String(want),
                                   [item.name, item.min + 9 * item.step]);
        // Every step is one to undo, as in the window.
        await page.click("#btnUndo");
        assert.equal(await v(), item.min + 10 * item.step);
        assert.ok(start >= item.min);
      }));

    test("a held step button repeats until let go; a click is one step", () =>
      withPage(async (page) => {
        const item = await wideNumber(page, 25);
        const v = () => valueOf(page, item.name);
        await page.focus(`#${item.name}`);
        await page.keyboard.press("Home");
        const up = `.stepper[data-name=${item.name}] button.up`;
        await page.click(up);
        assert.equal(await v(), item.min + item.step);
        await page.hover(up);
        await page.mouse.down();
        await page.waitForFunction(([n, want]) => Number(document.getElementById(n).getAttribute("aria-valuenow")) >= want,
                                   [item.name, item.min + 5 * item.step]);
        await page.mouse.up();
        const let_go = await v();
        await page.waitForTimeout(400);
        assert.equal(await v(), let_go);
      }));
  });

  describe("the command line's check", () => {
    test("window.padwright.check gives padwright check's lines, takes big text and refuses a zero byte", () =>
      withPage(async (page) => {
        // Each script as its parts: [head, line, times, tail].
        const scripts = [
          ["main {\r\n  set_val(PS4_R2, 100;\r\n  combo_run(Missing);\r\n}\r\n"],
          ["int x;\r\nint x;\r\nmain { y = 1; }\r\n"],
          ["main { }\r\n"],
          ["/* open comment\r\nmain { \"open string\r\n"],
          // Longer than the code's stack, within the check's limit: it goes through the heap.
          ["int x;\r\nmain {\r\n", "  x = 1;\r\n", 400000, "  y = 2;\r\n}\r\n"],
        ];
        // Made in the page too: a driver need not carry megabytes.
        const join = ([head, line = "", times = 0, tail = ""]) => head + line.repeat(times) + tail;
        for (const parts of scripts) {
          const text = join(parts);
          const lines = await page.evaluate(([f, p]) => window.padwright.check(new Function(`return (${f})`)()(p)),
                                            [join.toString(), parts]);
          let cli = "";
          try {
            execFileSync(BINARY, ["check"], { input: text });
          } catch (e) {
            cli = e.stdout.toString();
          }
          assert.deepEqual(lines, cli.split("\n").filter(Boolean), text.slice(0, 60));
        }
        // Past the check's limit: refused in the command line's words.
        const over = "main { }\r\n" + " ".repeat(4 << 20);
        const refused = await page.evaluate((n) => {
          try { window.padwright.check("main { }\r\n" + " ".repeat(n)); } catch (e) { return e.message; }
          return "not refused";
        }, 4 << 20);
        assert.match(refused, /^<stdin>: larger than 4 MiB/);
        assert.ok(spawnSync(BINARY, ["check"], { input: over, encoding: "utf8" }).stderr.includes(refused), refused);
        assert.equal(await page.evaluate(() => {
          try { window.padwright.check("main { }\0"); } catch (e) { return e.message; }
          return "";
        }), "<stdin>: not a text file");
      }));
  });
});
