// Another setup reviewed before anything of it is taken, in each browser
// engine: a pasted code, a link, an opened profile and an opened script show
// what they change page by page in the core's words (those of `padwright
// diff`), a tick per page, Apply All, Apply Chosen Pages (one undo step) and
// Cancel, and Save First while the work is at risk; nothing else is asked.
// Also: a code's length beside it, several files dropped, a file that cannot
// be read, and a name field's typing step ending when it is left.
"use strict";
const { test, before, after } = require("node:test");
const assert = require("node:assert/strict");
const { execFileSync, spawnSync } = require("node:child_process");
const { BINARY, serve, commandLineScript, settings, tmpFile } = require("./harness");
const { eachEngine } = require("./engines");

const sets = (list) => list.flatMap((s) => ["--set", s]);
const shareCode = (...list) => execFileSync(BINARY, ["share", ...sets(list)]).toString().trim();
const settingsText = (...list) => execFileSync(BINARY, ["settings", ...sets(list)]).toString();
const commandLineSettings = (...list) => JSON.parse(settingsText(...list));
// What B changes in the settings A, one line a page, as the command line says
// it (its status says whether they differ).
const diff = (a, b) =>
  spawnSync(BINARY, ["diff", tmpFile("mine.json", a), b]).stdout.toString().trim().split("\n");

const FRIEND = ["ledRapidFire=true", "ledPolarAssist=true", "sedtPolarRadius=20", "ledXbox=true"];

let server;
before(async () => { server = await serve(); });
after(() => server.stop());

// The review as shown: its words, and each page's tick, title and changes.
async function readReview(page) {
  await page.waitForSelector("#review[open]");
  return page.evaluate(() => {
    const text = (id) => document.getElementById(id).textContent;
    const shown = (id) => !document.getElementById(id).hidden;
    return {
      caption: text("reviewCaption"), intro: text("reviewIntro"), choices: text("reviewChoices"),
      risk: shown("reviewRisk") ? text("reviewRisk") : "", saveFirst: shown("btnSaveFirst"),
      pages: [...document.querySelectorAll("#reviewPages .reviewPage")].map((label) => {
        const tick = label.querySelector("input");
        return {
          page: Number(tick.id.replace("reviewPage", "")), ticked: tick.checked, title: label.textContent,
          changes: [...document.querySelectorAll(`#reviewChanges${tick.id.replace("reviewPage", "")} li`)]
            .map((li) => li.textContent),
        };
      }),
    };
  });
}

// The review's pages as `padwright diff` prints them.
const asDiffLines = (review) => review.pages.map((p) => p.title.replace(/ \(\d+ changes?\)$/, "") + ": " +
                                                       p.changes.join("; "));

const reviewGone = (page) => page.waitForFunction(() => !document.getElementById("review"));
const undoTooltip = (page) => page.getAttribute("#btnUndo", "title");

eachEngine(({ withPage: open }) => {
  const withPage = (fn, url = server.url) => open(url, fn);

  test("a pasted code is reviewed page by page in the core's words; Cancel changes nothing; chosen pages are one undo step", () =>
    withPage(async (page) => {
      await page.click("#ledLEDFlow");
      const before = await settings(page);
      const undoBefore = await undoTooltip(page);
      const code = shareCode(...FRIEND);
      // Not awaited: it resolves once the review is answered.
      await page.evaluate((c) => { window.padwright.openShareCode(c); }, code);
      let shown = await readReview(page);
      assert.equal(shown.caption, "Paste Share Code");
      assert.equal(shown.intro, `The share code (${code.length} characters) changes these settings of your work:`);
      assert.match(shown.choices, /^Apply All takes every page of it; Apply Chosen Pages takes only the ticked pages/);
      assert.equal(shown.risk, "Your work has never been saved. Save First keeps it as a profile before anything changes.");
      assert.ok(shown.saveFirst);
      assert.deepEqual(asDiffLines(shown), diff(JSON.stringify(before), code));
      assert.deepEqual(shown.pages.map((p) => [p.page, p.title, p.ticked]),
                       [[0, "MENU SYSTEM (2 changes)", true], [4, "AIM ASSIST (2 changes)", true],
                        [8, "FIRE MOD (1 change)", true]]);
      assert.deepEqual(shown.pages[1].changes, ["1.Polar Aim Assist on", "ADS RADIUS 15 \u2192 20"]);
      // Nothing is taken before the player answers.
      assert.deepEqual(await settings(page), before);

      await page.click("#btnReviewCancel");
      await reviewGone(page);
      assert.deepEqual(await settings(page), before);
      assert.equal(await undoTooltip(page), undoBefore);

      // With no page ticked, Apply Chosen Pages cannot be pressed.
      await page.evaluate((c) => { window.padwright.openShareCode(c); }, code);
      await readReview(page);
      for (const p of [0, 4, 8]) await page.click(`#reviewPage${p}`);
      assert.equal(await page.isDisabled("#btnApplyChosen"), true);
      await page.click("#reviewPage4");
      await page.click("#reviewPage8");
      assert.equal(await page.isDisabled("#btnApplyChosen"), false);
      await page.click("#btnApplyChosen");
      await reviewGone(page);
      const taken = await settings(page);
      assert.equal(taken.ledPolarAssist, true);
      assert.equal(taken.sedtPolarRadius, 20);
      assert.equal(taken.ledRapidFire, true);
      assert.equal(taken.ledXbox, false, "MENU SYSTEM was not ticked");
      assert.equal(taken.ledLEDFlow, true, "MENU SYSTEM was not ticked");
      assert.equal(await undoTooltip(page), "Undo: Take AIM ASSIST, FIRE MOD from a share code (Ctrl+Z)");
      await page.click("#btnUndo");
      assert.deepEqual(await settings(page), before, "one step back brings back the work whole");
      await page.click("#btnRedo");
      assert.deepEqual(await settings(page), taken);
    }));

  test("a link's code is reviewed, leaves the address, and Apply All takes it whole", () =>
    withPage(async (page) => {
      const code = shareCode("ledDropShot=true", "sedtDropShotWait=300");
      const shown = await readReview(page);
      assert.equal(shown.caption, "Paste Share Code");
      assert.equal(shown.risk, "", "the defaults are at no risk");
      assert.equal(shown.saveFirst, false);
      assert.deepEqual(asDiffLines(shown), diff(settingsText(), code));
      await page.waitForFunction(() => location.hash === "");
      assert.deepEqual(await settings(page), commandLineSettings());
      await page.click("#btnApplyAll");
      await reviewGone(page);
      assert.deepEqual(await settings(page), commandLineSettings("ledDropShot=true", "sedtDropShotWait=300"));
      assert.equal(await undoTooltip(page), "Undo: Paste Share Code (Ctrl+Z)");

      // A code that changes nothing says so and does nothing.
      await page.evaluate((c) => { window.padwright.openShareCode(c); }, code);
      await page.waitForSelector("#message[open]");
      assert.equal(await page.textContent("#messageText"),
                   "The share code holds the settings you have already; nothing was changed.");
      assert.equal(await page.evaluate(() => document.getElementById("review")), null);
    }, server.url + "#code=" + shareCode("ledDropShot=true", "sedtDropShotWait=300")));

  test("a profile is reviewed with Save First over a named profile's changes; its pages join the work's profile", () =>
    withPage(async (page) => {
      const mine = settingsText("ledDropShot=true");
      // Over the untouched defaults: reviewed, nothing at risk; Apply All opens it.
      await page.setInputFiles("#profileFile", tmpFile("mine.json", mine));
      let shown = await readReview(page);
      assert.equal(shown.caption, "Open Profile");
      assert.equal(shown.intro, "The profile \"mine.json\" changes these settings of your work:");
      assert.equal(shown.risk, "");
      await page.click("#btnApplyAll");
      await page.waitForFunction(() => document.getElementById("profileName").textContent === "mine");
      await page.click("#nav7");
      await page.click("#ledJumpShot");
      const edited = await settings(page);

      const friend = settingsText(...FRIEND);
      await page.setInputFiles("#profileFile", tmpFile("friend.json", friend));
      shown = await readReview(page);
      assert.equal(shown.intro, "The profile \"friend.json\" changes these settings of your work:");
      assert.equal(shown.risk, "The profile \"mine\" has unsaved changes. Save First keeps them before anything changes.");
      assert.deepEqual(asDiffLines(shown), diff(JSON.stringify(edited), tmpFile("friend.json", friend)));
      // Save First saves in place, then nothing is at risk; nothing else is asked.
      const saved = await page.download(() => page.click("#btnSaveFirst"));
      assert.equal(saved.name, "mine.json");
      assert.deepEqual(JSON.parse(saved.text), edited);
      await page.waitForFunction(() => document.getElementById("btnSaveFirst").hidden);
      assert.equal(await page.isVisible("#reviewRisk"), false);
      for (const p of shown.pages.map((p) => p.page)) if (p !== 4) await page.click(`#reviewPage${p}`);
      await page.click("#btnApplyChosen");
      await reviewGone(page);
      assert.equal(await page.textContent("#profileName"), "\u25cf mine");
      const taken = await settings(page);
      assert.equal(taken.ledPolarAssist, true);
      assert.equal(taken.ledJumpShot, true);
      assert.equal(taken.ledXbox, false);
      assert.equal(taken.ledRapidFire, false);
      assert.equal(await undoTooltip(page), "Undo: Take AIM ASSIST from friend.json (Ctrl+Z)");
      await page.click("#btnUndo");
      assert.deepEqual(await settings(page), edited);
      assert.equal(await page.textContent("#profileName"), "mine");
    }));

  test("a script is reviewed after its strange lines; over untitled work Save First asks the name", () =>
    withPage(async (page) => {
      await page.click("#ledLEDFlow");
      const before = await settings(page);
      const friend = commandLineSettings(...FRIEND);
      const script = commandLineScript(JSON.stringify(friend), "10:11:12", "2026-12-14").toString("latin1");
      const edited = Buffer.from(script.replace("define Fire", "int Extra;\r\ndefine Fire"), "latin1");
      await page.setInputFiles("#profileFile", tmpFile("friend.gpc", edited));
      // The lines not understood first, in the page's own question.
      await page.waitForSelector("dialog.question[open] #questionText");
      assert.match(await page.textContent("#questionText"), /: int Extra;/);
      await page.click("dialog.question[open] button[value=yes]");
      const shown = await readReview(page);
      assert.equal(shown.caption, "Open Script");
      assert.equal(shown.intro, "The settings read from the script \"friend.gpc\" change these settings of your work:");
      assert.deepEqual(asDiffLines(shown), diff(JSON.stringify(before), tmpFile("friend.gpc", edited)));
      assert.ok(shown.saveFirst);

      await page.click("#btnSaveFirst");
      await page.fill("#saveAsName", "kept");
      const saved = await page.download(() => page.click("dialog.question[open] button[value=save]"));
      assert.equal(saved.name, "kept.json");
      assert.deepEqual(JSON.parse(saved.text), before);
      await page.waitForFunction(() => document.getElementById("btnSaveFirst").hidden);
      await page.click("#btnApplyAll");
      await reviewGone(page);
      assert.deepEqual(await settings(page), friend);
      assert.equal(await page.textContent("#profileName"), "\u25cf Untitled", "a script opens as untitled work");

      // Declining the strange lines changes nothing and shows no review.
      await page.setInputFiles("#profileFile", tmpFile("again.gpc", edited));
      await page.waitForSelector("dialog.question[open] #questionText");
      await page.click("dialog.question[open] button[value=cancel]");
      await page.waitForFunction(() => !document.querySelector("dialog.question[open]"));
      assert.equal(await page.evaluate(() => document.getElementById("review")), null);
      assert.deepEqual(await settings(page), friend);
    }));

  test("a file that changes nothing just opens; several dropped or one that cannot be read are refused before anything is asked", () =>
    withPage(async (page) => {
      await page.setInputFiles("#profileFile", tmpFile("same.json", settingsText()));
      await page.waitForFunction(() => document.getElementById("profileName").textContent === "same");
      assert.equal(await page.evaluate(() => document.getElementById("review")), null);

      await page.click("#ledLEDFlow");
      const before = await settings(page);
      const asked = [];
      page.on("dialog", (d) => { asked.push(d.message()); return d.dismiss(); });
      await page.evaluate(([a, b]) => {
        const data = new DataTransfer();
        data.items.add(new File([a], "a.json", { type: "application/json" }));
        data.items.add(new File([b], "b.json", { type: "application/json" }));
        document.getElementById("pages").dispatchEvent(new DragEvent("drop", { dataTransfer: data, bubbles: true }));
      }, [settingsText("ledXbox=true"), settingsText("ledKey=true")]);
      await page.waitForSelector("#message[open]");
      assert.equal(await page.textContent("#messageCaption"), "Profile Not Opened");
      assert.equal(await page.textContent("#messageText"),
                   "2 files were dropped, and Padwright opens one file at a time; nothing was changed. " +
                   "Drop a single profile or script.");
      await page.click("#message button[value=ok]");

      // A folder dropped reads as a file that cannot be read.
      await page.evaluate(() => {
        window.padwright.app.openFile({ name: "Profiles", size: 0,
                                        arrayBuffer: () => Promise.reject(new Error("The folder could not be read.")) });
      });
      await page.waitForSelector("#message[open]");
      assert.equal(await page.textContent("#messageText"),
                   "The profile \"Profiles\" was not opened; nothing was changed.\n\n" +
                   "Cannot read the file: The folder could not be read.");
      await page.click("#message button[value=ok]");
      // A broken profile over the changed work: its refusal, nothing asked first.
      await page.setInputFiles("#profileFile", tmpFile("bad.json", '{"sedtTimeout": 9}'));
      await page.waitForSelector("#message[open]");
      assert.match(await page.textContent("#messageText"), /^The profile "bad\.json" was not opened/);
      assert.equal(await page.evaluate(() => document.querySelectorAll("dialog.question, #review").length), 0);
      assert.deepEqual(asked, []);
      assert.deepEqual(await settings(page), before);
    }));

  test("Copy Share Code says the code's length beside it", () =>
    withPage(async (page) => {
      await page.click("#ledLEDFlow");
      const code = await page.evaluate(() => window.padwright.shareCode());
      const asked = [];
      page.on("dialog", (d) => { asked.push(d.message()); return d.dismiss(); });
      await page.watchClipboard();
      await page.click("#copyShareCode");
      // Where the page may not write the clipboard, the code is shown to copy by hand.
      await page.waitForFunction(() => document.getElementById("shareNotice").textContent !== "" ||
                                       window.__copied !== null);
      await page.evaluate(() => new Promise((r) => setTimeout(r, 100)));
      const notice = await page.textContent("#shareNotice");
      if (notice) assert.equal(notice, `Share code copied (${code.length} characters)`);
      else assert.deepEqual(asked, [`Share code (${code.length} characters), to copy:`]);
      assert.ok(await page.isVisible("#copyShareCode"));
    }));

  test("a name field's typing step ends when the field is left", () =>
    withPage(async (page) => {
      const name = await page.inputValue("#edtLine1");
      await page.click("#edtLine1");
      await page.keyboard.press("End");
      await page.keyboard.type("ab");
      await page.click("#edtLine2");
      await page.click("#edtLine1");
      await page.keyboard.press("End");
      await page.keyboard.type("c");
      assert.equal((await settings(page)).edtLine1, name + "abc");
      await page.click("#btnUndo");
      assert.equal((await settings(page)).edtLine1, name + "ab", "the typing after leaving the field is its own step");
      await page.click("#btnUndo");
      assert.equal((await settings(page)).edtLine1, name);
    }));
});
