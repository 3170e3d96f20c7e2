// The page's session through the model, in each browser engine: a reload
// brings the tab's work back whole (name, unsaved mark, undo steps, last
// copy); two tabs keep their own copies, hear of each other's changes and
// never save over each other silently; a fault keeps the last copy and the
// versions; storage that is full or turned off is said once; versions are
// kept, named, compared, brought back and exported.
"use strict";
const { test, before, after, describe } = require("node:test");
const assert = require("node:assert/strict");
const { serve, ready, checked, settings, tmpFile } = require("./harness");
const { eachEngine } = require("./engines");

let server;
before(async () => { server = await serve(); });
after(() => server.stop());

// The work as the player sees it: the name with its mark, Undo's and Redo's
// tooltips, the preview's changes since the last copy.
const seen = (page) => page.evaluate(() => {
  const preview = JSON.parse(window.padwright.call("preview"));
  return { name: document.getElementById("profileName").textContent, undo: document.getElementById("btnUndo").title,
           redo: document.getElementById("btnRedo").title, changes: preview.changeText, marks: preview.marks.join("") };
});
const kept = (page) => page.evaluate(() => window.padwright.kept());
// Delivers the script as Generate does once it is on the clipboard.
const deliver = (page) => page.evaluate(() => {
  const { text } = window.padwright.app.script();
  window.padwright.app.act(() => window.padwright.call("delivered", [text]));
  return text;
});

// A second tab of the page, opened from the first by a click (no engine's
// driver here opens a tab of the same browser session in all three), driven
// through its window object.
// Takes a file whole from its review.
async function applyAll(page) {
  await page.waitForSelector("#review[open]");
  await page.click("#btnApplyAll");
  await page.waitForSelector("#review", { state: "detached" });
}

async function secondTab(page) {
  await page.evaluate(() => {
    const b = document.createElement("button");
    b.id = "openSecondTab";
    b.textContent = "second tab";
    b.onclick = () => { window.tabB = window.open(location.href, "_blank"); };
    document.body.prepend(b);
  });
  await page.click("#openSecondTab");
  await page.waitForFunction(() => window.tabB && window.tabB.padwright && window.tabB.padwright.tools);
  await page.evaluate(() => window.tabB.padwright.tools);
  await page.evaluate(() => {
    document.getElementById("openSecondTab").remove();
    // Closed by a word from any page of the site (closeSecondTab), heard in
    // the second tab's own code (the first's goes when it reloads).
    window.tabB.eval('new BroadcastChannel("padwright-test-close").onmessage = () => window.close();');
  });
}
// Closes the second tab, also after the first has reloaded.
const closeSecondTab = (page) => page.evaluate(() => new BroadcastChannel("padwright-test-close").postMessage("close"))
  .catch(() => {});
// A test with a second tab, closed however the test ends.
const withTabs = (withPage, fn) => withPage(async (page) => {
  try {
    await fn(page);
  } finally {
    await closeSecondTab(page);
  }
});
// Runs `fn` in the second tab's window.
const inB = (page, fn, arg) => page.evaluate(([f, a]) => new Function(`return (${f})`)()(window.tabB, a), [fn.toString(), arg]);

eachEngine(({ withPage: open }) => {
  const withPage = (fn) => open(server.url, fn);

  describe("a reload", () => {
    test("brings the work back whole: its name, unsaved mark, undo and redo steps, last copy; Ctrl+S saves the profile", () =>
      withPage(async (page) => {
        await page.setInputFiles("#profileFile", tmpFile("tournament.json", '{"ledXbox": true}'));
        await applyAll(page);
        await page.waitForFunction(() => document.getElementById("profileName").textContent === "tournament");
        await deliver(page);
        await page.click("#ledLEDFlow");
        await page.click("#ledScreenSaver");
        await page.click("#btnUndo");
        const before = await seen(page);
        assert.equal(before.name, "\u25cf tournament");
        assert.match(before.changes, /changed/);
        const work = await settings(page);
        await kept(page);
        await page.reload();
        await ready(page);
        assert.deepEqual(await seen(page), before);
        assert.deepEqual(await settings(page), work);
        assert.equal(await page.isVisible("#restore"), false);
        // Opening another file asks first: the work is not counted as saved.
        assert.equal(await page.evaluate(() => window.padwright.call("document")).then((d) => JSON.parse(d).atRisk), true);
        const saved = await page.download(() => page.keyboard.press("Control+s"));
        assert.equal(saved.name, "tournament.json");
        assert.deepEqual(JSON.parse(saved.text), work);
        await page.click("#btnRedo");
        assert.equal(await checked(page, "ledScreenSaver"), "true");
        await page.click("#btnUndo");
        await page.click("#btnUndo");
        await page.click("#btnUndo");
        assert.equal(await page.textContent("#profileName"), "Untitled");
      }));
  });

  describe("two tabs", () => {
    test("keep their own copies, hear of each other's saves, and Save asks before writing over the other's", () =>
      withTabs(withPage, async (page) => {
        await page.setInputFiles("#profileFile", tmpFile("tournament.json", '{"ledXbox": true}'));
        await applyAll(page);
        await page.waitForFunction(() => document.getElementById("profileName").textContent === "tournament");
        await page.click("#ledLEDFlow");
        await kept(page);
        // The second tab starts from the first's work, under an id of its own.
        await secondTab(page);
        assert.notEqual(await inB(page, (w) => w.padwright.keeper.tab.id),
                        await page.evaluate(() => window.padwright.keeper.tab.id));
        assert.equal(await inB(page, (w) => w.document.getElementById("profileName").textContent), "\u25cf tournament");
        await inB(page, (w) => w.document.getElementById("ledScreenSaver").click());
        await page.waitForFunction(() => !document.getElementById("status").hidden);
        assert.match(await page.textContent("#status"), /^Another tab changed "tournament"\./);
        await inB(page, (w) => { w.document.getElementById("saveProfile").click(); });
        await page.waitForFunction(() => /^Another tab saved "tournament"/.test(document.getElementById("status").textContent));
        // Save here asks; Cancel writes nothing.
        await page.keyboard.press("Control+s");
        await page.waitForSelector("dialog.question[open]");
        assert.equal(await page.textContent("dialog.question[open] h2"), "Saved in Another Tab");
        await page.click("dialog.question[open] button[value=cancel]");
        assert.equal(await page.textContent("#profileName"), "\u25cf tournament");
        // Each tab's reload finds its own work.
        await inB(page, (w) => w.document.getElementById("ledKey").click());
        await kept(page);
        await inB(page, (w) => w.padwright.kept());
        await page.reload();
        await ready(page);
        const mine = await settings(page);
        assert.deepEqual([mine.ledLEDFlow, mine.ledScreenSaver, mine.ledKey], [true, false, false]);
        assert.equal(await page.isVisible("#restore"), false, "a live tab's copy is not offered");
      }));

    test("a closed tab's work is offered at the next visit, newest first, and restored whole", () =>
      withTabs(withPage, async (page) => {
        await page.click("#ledLEDFlow");
        await kept(page);
        await secondTab(page);
        await inB(page, (w) => w.document.getElementById("ledScreenSaver").click());
        await inB(page, (w) => w.padwright.kept());
        const b = await inB(page, (w) => w.padwright.keeper.tab.id);
        await page.evaluate(() => window.tabB.close());
        await page.waitForFunction(() => window.tabB.closed);
        // Gone once its lock is let go (a tab open holds its copy).
        await page.waitForFunction((id) => {
          navigator.locks.query().then((q) => { window.bHeld = q.held.some((l) => l.name.endsWith(id)); });
          return window.bHeld === false;
        }, b);
        await page.reload();
        await ready(page);
        await page.waitForSelector("#restore:not([hidden])");
        assert.equal(await page.textContent("#restoreButton"), "Restore the settings from your last session");
        assert.equal((await settings(page)).ledScreenSaver, false);
        await page.click("#restoreButton");
        // This tab's own work is offered for saving first.
        await page.waitForSelector("dialog.question[open]");
        await page.click("dialog.question[open] button[value=discard]");
        await page.waitForFunction(() => JSON.parse(window.padwright.settings()).ledScreenSaver === true);
        assert.equal(await page.isVisible("#restore"), false);
        assert.equal(await page.getAttribute("#btnUndo", "title"), "Undo: Include Protector (Ctrl+Z)");
        // Taken over: it is this tab's copy now, and offered no more.
        await kept(page);
        await page.reload();
        await ready(page);
        assert.equal((await settings(page)).ledScreenSaver, true);
        await page.waitForTimeout(300);
        assert.equal(await page.isVisible("#restore"), false);
      }));
  });

  describe("a fault in the model", () => {
    test("keeps the last copy, the clean state and the versions", () =>
      withPage(async (page) => {
        await page.click("#ledLEDFlow");
        await deliver(page);
        await page.click("#ledScreenSaver");
        const before = await seen(page);
        assert.match(before.changes, /changed/);
        const versions = await page.evaluate(() => JSON.parse(window.padwright.call("versions")).list.length);
        assert.equal(versions, 1);
        await page.evaluate(() => {
          const m = window.padwright.module();
          const click = m._pw_click_switch;
          m._pw_click_switch = () => click(0x7ffffff0, 0x0fffffff);
        });
        await page.click("#ledKey");
        await page.waitForSelector("#message[open]");
        await page.click("#message button[value=ok]");
        await page.evaluate(() => window.padwright.restarted());
        assert.deepEqual(await seen(page), before);
        assert.equal(await page.evaluate(() => JSON.parse(window.padwright.call("versions")).list.length), 1);
        // Undone to the copy delivered: clean again.
        await page.click("#btnUndo");
        assert.equal(await page.evaluate(() => JSON.parse(window.padwright.call("document")).atRisk), false);
      }));
  });

  describe("storage that fails", () => {
    const failing = (name) => page_ => page_.evaluate((error) => {
      const fail = () => { throw new DOMException("stubbed", error); };
      IDBObjectStore.prototype.put = fail;
      Storage.prototype.setItem = fail;
      if (error !== "QuotaExceededError") IDBDatabase.prototype.transaction = fail;
    }, name);
    for (const [name, said] of [
      ["QuotaExceededError", /^Your work is not kept for recovery nor as versions: the browser's storage for this page is full\. Save As keeps it in a file\.$/],
      ["SecurityError", /^Your work is not kept for recovery nor as versions: the browser keeps nothing for this page \(its storage is turned off, or this is a private window\)\. Save As keeps it in a file\.$/],
    ]) {
      test(`is said once where the player sees it (${name}), and the page works on`, () =>
        withPage(async (page) => {
          await failing(name)(page);
          await page.click("#ledLEDFlow");
          // Persistent storage is asked for at the first change.
          assert.equal(await page.evaluate(() => window.padwright.keeper.store.persistAsked), true);
          await page.waitForSelector("#status:not([hidden])");
          assert.match(await page.textContent("#status"), said);
          assert.equal(await page.getAttribute("#status", "role"), "alert");
          // Once: the next failing write says nothing more.
          await page.evaluate(() => { document.getElementById("status").hidden = true; });
          await page.click("#ledScreenSaver");
          await page.click("#btnSaveAs");
          await page.fill("#saveAsName", "night");
          const saved = await page.download(() => page.click("dialog.question button[value=save]"));
          assert.equal(saved.name, "night.json");
          await kept(page);
          assert.equal(await page.isVisible("#status"), false);
          assert.equal(await checked(page, "ledScreenSaver"), "true");
          // Nothing was kept, and a reload starts afresh without a word.
          await page.reload();
          await ready(page);
          assert.equal((await settings(page)).ledLEDFlow, false);
          assert.equal(await page.isVisible("#restore"), false);
        }));
    }
  });

  describe("versions", () => {
    test("are kept at Generate and Save, named, compared, brought back as one undo step and exported", () =>
      withPage(async (page) => {
        await page.click("#ledLEDFlow");
        const script = await deliver(page);
        await page.click("#ledScreenSaver");
        await page.click("#btnSaveAs");
        await page.fill("#saveAsName", "night");
        await page.download(() => page.click("dialog.question button[value=save]"));
        await page.click("#ledKey");
        await page.keyboard.press("Control+h");
        await page.waitForSelector("#versionsView[open]");
        const rows = () => page.$$eval("#versionList tbody tr", (trs) => trs.map((tr) => [...tr.cells].slice(1).map((c) => c.textContent)));
        assert.deepEqual(await rows(), [
          ["", "night", "Saved", "Profile \"Untitled\" \u2192 \"night\"  (+1 more)"],
          ["", "Untitled", "Generated", "The oldest version kept"],
        ]);
        assert.match(await page.textContent("#versionsHeading"), /^2 versions, kept at each Generate and Save/);
        // The newest is chosen, against the one before it.
        assert.match(await page.textContent("#versionsCompared"), /^Generated \(.*\)  \u2192  Saved \(.*\): \d+ lines changed$/);
        assert.match(await page.textContent("#versionSettings"), /^Profile "Untitled" \u2192 "night"\n\S+/);
        await page.click("#tabVersionLines");
        assert.ok(await page.$$eval("#versionLines .diffLine.added", (d) => d.length) > 0);
        assert.ok(await page.$$eval("#versionLines .diffLine.skipped", (d) => d.length) > 0);
        // Named: the oldest, "before the patch".
        await page.click("#versionList tbody tr:nth-child(2) > td");
        assert.match(await page.textContent("#versionsCompared"), /: the oldest version kept\.$/);
        await page.click("#btnNameVersion");
        await page.fill("#versionName", "before the patch");
        await page.click("dialog.question[open] button[value=ok]");
        await page.waitForFunction(() => document.querySelector("#versionList tbody tr:nth-child(2) td.named"));
        assert.equal((await rows())[1][0], "before the patch");
        // Two chosen: compared with each other.
        await page.$eval("#versionList tbody tr:nth-child(1)", (tr) => tr.dispatchEvent(new MouseEvent("click", { bubbles: true, ctrlKey: true })));
        assert.match(await page.textContent("#versionsCompared"), /^\u201cbefore the patch\u201d \(.*\)  \u2192  Saved \(.*\): \d+ lines changed$/);
        assert.equal(await page.isDisabled("#btnBringBack"), true);
        // Exported as a profile under its name.
        await page.click("#versionList tbody tr:nth-child(2) > td");
        await page.click("#btnExportVersion");
        const exported = await page.download(() => page.click("#actExportProfile"));
        assert.equal(exported.name, "Untitled - before the patch.json");
        assert.equal(JSON.parse(exported.text).ledLEDFlow, true);
        assert.equal(JSON.parse(exported.text).ledScreenSaver, false);
        // As a script: the one delivered, byte for byte.
        await page.click("#btnExportVersion");
        const exportedScript = await page.download(() => page.click("#actExportScript"));
        assert.equal(exportedScript.name, "Untitled - before the patch.gpc");
        assert.ok(exportedScript.bytes.equals(Buffer.from(script, "utf8")));
        // Brought back: one undo step, with its profile; the work before is a version.
        await page.click("#btnBringBack");
        await page.click("#btnCloseVersions");
        const back = await settings(page);
        assert.deepEqual([back.ledLEDFlow, back.ledScreenSaver, back.ledKey], [true, false, false]);
        assert.equal(await page.textContent("#profileName"), "\u25cf Untitled");
        assert.equal(await page.getAttribute("#btnUndo", "title"), "Undo: Bring back \"before the patch\" (Ctrl+Z)");
        await page.click("#btnUndo");
        assert.equal(await checked(page, "ledKey"), "true");
        assert.equal(await page.textContent("#profileName"), "\u25cf night");
        // Kept over a reload, names and all.
        await kept(page);
        await page.reload();
        await ready(page);
        await page.click("#btnVersions");
        await page.waitForSelector("#versionsView[open]");
        const after = await rows();
        assert.deepEqual(after.map((r) => r[2]), ["Brought back \"before the patch\"", "Before Bring back \"before the patch\"", "Saved", "Generated"]);
        assert.equal(after[3][0], "before the patch");
      }));
  });
});
