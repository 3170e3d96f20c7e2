// Share codes and scripts on the page, in each browser engine: a link holding
// a code opens its settings after its review (which says what is at risk)
// and leaves the address, the two share buttons, a damaged code refused, and
// Open taking a script Padwright wrote.
"use strict";
const { test, before, after } = require("node:test");
const assert = require("node:assert/strict");
const { execFileSync } = require("node:child_process");
const { BINARY, serve, ready, commandLineScript, settings, tmpFile } = require("./harness");
const { eachEngine } = require("./engines");

const shareCode = (...sets) =>
  execFileSync(BINARY, ["share", ...sets.flatMap((s) => ["--set", s])]).toString().trim();
const commandLineSettings = (...sets) =>
  JSON.parse(execFileSync(BINARY, ["settings", ...sets.flatMap((s) => ["--set", s])]).toString());

let server;
before(async () => { server = await serve(); });
after(() => server.stop());

// Takes another setup whole from its review.
async function applyAll(page) {
  await page.waitForSelector("#review[open]");
  await page.click("#btnApplyAll");
  await page.waitForSelector("#review", { state: "detached" });
}

eachEngine(({ withPage }) => {
  test("a link holding a code opens its settings after its review; over work not saved the review says so", () => {
    const first = shareCode("ledDropShot=true", "sedtDropShotWait=300");
    const second = shareCode("ledXbox=true");
    return withPage(server.url + "#code=" + first, async (page) => {
      await applyAll(page);
      assert.deepEqual(await settings(page), commandLineSettings("ledDropShot=true", "sedtDropShotWait=300"));
      assert.ok(await page.isVisible("#copyShareCode"));
      assert.ok(await page.isVisible("#pasteShareCode"));
      assert.equal(await page.evaluate(() => window.padwright.shareCode()), first);

      // No browser question: the review itself says what is at risk.
      const questions = [];
      page.on("dialog", (d) => { questions.push(d.message()); return d.dismiss(); });
      await page.evaluate((code) => { location.hash = "#code=" + code; }, second);
      await page.waitForSelector("#review[open]");
      // The link is dealt with once the page has taken it from the address.
      await page.waitForFunction(() => location.hash === "");
      assert.equal(await page.textContent("#reviewRisk"),
                   "Your work has never been saved. Save First keeps it as a profile before anything changes.");
      await page.click("#btnReviewCancel");
      await page.waitForSelector("#review", { state: "detached" });
      assert.equal((await settings(page)).ledXbox, false, "kept when the player cancels");
      await page.evaluate((code) => { location.hash = "#code=" + code; }, second);
      await applyAll(page);
      assert.equal((await settings(page)).ledXbox, true);
      assert.deepEqual(questions, []);
      // Undo brings the work back.
      await page.click("#btnUndo");
      assert.deepEqual(await settings(page), commandLineSettings("ledDropShot=true", "sedtDropShotWait=300"));
      await page.click("#btnRedo");

      // A damaged code is refused with the model's message.
      await page.evaluate((code) => { window.padwright.openShareCode(code); }, second.slice(0, -1) + "A");
      await page.waitForSelector("#message[open]");
      assert.equal(await page.textContent("#messageCaption"), "Share Code Not Opened");
      assert.equal((await settings(page)).ledXbox, true);
    });
  });

  test("a link's code leaves the address once opened, so a reload does not open it again", () =>
    withPage(server.url + "#code=" + shareCode("ledRapidFire=true"), async (page) => {
      await applyAll(page);
      assert.equal((await settings(page)).ledRapidFire, true);
      assert.equal(await page.evaluate(() => location.href), server.url);
      await page.click("#ledLEDFlow");
      await page.reload();
      await ready(page);
      // The work comes back as it was; the code is not taken again.
      assert.deepEqual(await settings(page), commandLineSettings("ledRapidFire=true", "ledLEDFlow=true"));
      await page.click("#btnUndo");
      await page.click("#btnUndo");
      assert.deepEqual(await settings(page), commandLineSettings());
      assert.equal(await page.isDisabled("#btnUndo"), true);
    }));

  test("Open takes a script Padwright wrote, showing its strange lines first", () =>
    withPage(server.url, async (page) => {
      const want = commandLineSettings("ledRapidFire=true", "sedtRapidHold=250");
      const script = commandLineScript(JSON.stringify(want), "10:11:12", "2026-12-14").toString("latin1");
      await page.setInputFiles("#profileFile", tmpFile("old.gpc", Buffer.from(script, "latin1")));
      await applyAll(page);
      await page.waitForFunction(() => JSON.parse(window.padwright.settings()).ledRapidFire === true);
      assert.deepEqual(await settings(page), want);

      const edited = Buffer.from(script.replace("define Fire", "int Extra;\r\ndefine Fire"), "latin1");
      await page.setInputFiles("#profileFile", tmpFile("edited.gpc", edited));
      await page.waitForSelector("dialog.question[open] #questionText");
      assert.equal(await page.textContent("dialog.question[open] h2"), "Open Script");
      assert.match(await page.textContent("#questionText"), /: int Extra;/);
      await page.click("dialog.question[open] button[value=cancel]");

      // Taken after the player agrees; after a fault in the model the work
      // comes back as taken, nothing asked again.
      await page.evaluate(() => window.padwright.app.act(() => window.padwright.call("reset_all", [], false)));
      await page.setInputFiles("#profileFile", tmpFile("edited.gpc", edited));
      await page.waitForSelector("dialog.question[open] #questionText");
      await page.click("dialog.question[open] button[value=yes]");
      await applyAll(page);
      await page.waitForFunction(() => JSON.parse(window.padwright.settings()).ledRapidFire === true);
      await page.evaluate(() => {
        const m = window.padwright.module();
        const click = m._pw_click_switch;
        m._pw_click_switch = () => click(0x7ffffff0, 0x0fffffff);
      });
      await page.click("#ledScreenSaver");
      await page.waitForSelector("#message[open]");
      await page.evaluate(() => window.padwright.restarted());
      assert.deepEqual(await settings(page), want);
      assert.equal(await page.evaluate(() => document.querySelectorAll("dialog.question, #review").length), 0);
    }));

  test("Open takes a script up to import's 4 MiB, as the command line does; past it, the document's message", () =>
    withPage(server.url, async (page) => {
      const want = commandLineSettings("ledDropShot=true");
      const script = commandLineScript(JSON.stringify(want), "10:11:12", "2026-12-14");
      const foreign = Buffer.from(Array.from({ length: 160000 }, (_, i) => `\r\nint Mine${i};`).join(""));
      const big = Buffer.concat([script, foreign]);
      assert.ok(big.length > 2 * (1 << 20) && big.length < 4 * (1 << 20));
      await page.setInputFiles("#profileFile", tmpFile("big.gpc", big));
      await page.waitForSelector("dialog.question[open] #questionText", { timeout: 60000 });
      assert.match(await page.textContent("#questionText"), /: int Mine0;[\s\S]*And \d+ more/);
      await page.click("dialog.question[open] button[value=yes]");
      await applyAll(page);
      await page.waitForFunction(() => JSON.parse(window.padwright.settings()).ledDropShot === true);
      assert.deepEqual(await settings(page), want);

      await page.setInputFiles("#profileFile", tmpFile("huge.gpc", Buffer.alloc(4 * (1 << 20) + 1, "\n")));
      await page.waitForSelector("#message[open]");
      assert.equal(await page.textContent("#messageCaption"), "File Not Opened");
      assert.match(await page.textContent("#messageText"), /"huge\.gpc" was not opened[\s\S]*larger than 4 MiB/);
      assert.deepEqual(await settings(page), want);
    }));
});
