// Try it in each browser engine: the view opens with the model's words, keys
// move the inputs, the bound buttons open the OLED menu and a value follows,
// the screen shows the trial's frame pixel for pixel, buttons on the screen
// (pointer and touch) and a controller through the Gamepad API drive inputs.
// The run is paused and stepped by hand, so that what a test sees does not
// depend on the machine's speed.
"use strict";
const { test, before, after, describe } = require("node:test");
const assert = require("node:assert/strict");
const { serve, leaveFireEmpty } = require("./harness");
const { eachEngine } = require("./engines");
const { decodePng } = require("./pixels");

let server;
before(async () => { server = await serve(); });
after(() => server.stop());

// Opens the view and stops its clock; each key pressed from now on is
// followed by two cycles while it is held.
async function openPaused(page) {
  await page.click("#btnTryIt");
  await page.waitForSelector("#tryIt:not([hidden])");
  await page.evaluate(() => {
    const t = window.padwright.tryIt;
    t.pause(true);
    window.addEventListener("keydown", (ev) => { if (!ev.repeat) t.step(2); }, true);
  });
}

const step = (page, cycles) => page.evaluate((n) => window.padwright.tryIt.step(n), cycles);
// The trial's state as the model gives it.
const frame = (page) => page.evaluate(() => window.padwright.tryIt.bridge.trialFrame());
const value = (f, label) => f.values.find((v) => v.label === label);

// The key the page names for a binding, as it lists "Label: BUTTON   (key K)".
async function boundKey(page, label) {
  const lines = await page.$$eval("#boundButtons li", (items) => items.map((li) => li.textContent));
  const line = lines.find((l) => l.startsWith(label + ":"));
  assert.ok(line, `no bound button ${label} in ${lines.join(" | ")}`);
  const m = /\(key (\S+)\)$/.exec(line);
  assert.ok(m, `${label} has no key: ${line}`);
  return m[1];
}

// The browser's name of a key as the list shows it ("Z", "Enter", "Up").
const keyName = (shown) => ({ Up: "ArrowUp", Down: "ArrowDown", Left: "ArrowLeft", Right: "ArrowRight" }[shown] ||
                            (shown.length === 1 ? shown.toLowerCase() : shown));

async function openMenu(page) {
  const hold = keyName(await boundKey(page, "Enter Menu Hold"));
  const press = keyName(await boundKey(page, "Enter Menu Press"));
  await page.keyboard.press(`${hold}+${press}`);
  await step(page, 3);
}

eachEngine(({ withPage: open }) => {
  const withPage = (fn) => open(server.url, fn);

  describe("try it", () => {
    test("opens from its button and F6 with the model's words; the key map and the bound buttons are listed", () =>
      withPage(async (page) => {
        const t = await page.evaluate(() => window.padwright.app.tables().tryIt);
        assert.equal(await page.textContent("#btnTryIt"), t.button);
        await page.click("#btnTryIt");
        assert.ok(await page.isVisible("#tryIt"));
        assert.equal(await page.textContent("#trialNote"), t.note);
        assert.match(t.note, /Padwright's reading of the language, not on the adapter/);
        assert.equal(await page.textContent("#tryItTitle"), t.title);
        const keys = await page.$$eval("#keyMap li", (items) => items.map((li) => li.textContent));
        assert.ok(keys.includes("W A S D  \u2192  left stick (PS4_LX, PS4_LY)"), keys.join(" | "));
        const bound = await page.$$eval("#boundButtons li", (items) => items.map((li) => li.textContent));
        assert.ok(bound.includes("Enter Menu Hold: PS4_L2   (key Z)"), bound.join(" | "));
        assert.ok(bound.includes("Fire: PS4_R2   (key C)"), bound.join(" | "));
        assert.equal(await page.textContent("#controllerStatus"),
                     await page.evaluate(() => window.padwright.tryIt.bridge.trialController(
                       navigator.getGamepads ? 1 : 0, "")));
        // It runs in real time: its clock moves on its own.
        await page.waitForFunction(() => window.padwright.tryIt.bridge.trialFrame().timeMs >= 300);
        await page.keyboard.press("F6");
        assert.equal(await page.isVisible("#tryIt"), false);
        await page.keyboard.press("F6");
        assert.ok(await page.isVisible("#tryIt"));
      }));

    test("keys move the inputs: a stick's keys, a trigger's and the arrows", () =>
      withPage(async (page) => {
        await openPaused(page);
        await page.keyboard.press("w");  // left stick up
        let f = await frame(page);
        assert.equal(f.inputs[12], -100);
        assert.match(await page.textContent("#in11"), /^L3\s+0, -100$/);
        await page.keyboard.press("c");  // R2
        assert.match(await page.textContent("#in4"), /^R2\s+100$/);
        assert.equal(await page.$eval("#in4 .fill", (e) => e.style.width), "100%");
        assert.match(await page.textContent("#out4"), /^R2\s+100$/);
        await page.keyboard.press("ArrowUp");
        assert.equal(await page.getAttribute("#in13", "aria-pressed"), "true");
        await step(page, 2);
        f = await frame(page);
        assert.deepEqual([f.inputs[12], f.inputs[4], f.inputs[13]], [0, 0, 0], "let go, nothing is held");
        assert.equal(await page.getAttribute("#in13", "aria-pressed"), "false");
        // The strip has a lane for each input that moved.
        assert.equal(await page.getAttribute("#trialStrip", "data-lanes"), "PS4_R2 PS4_LY PS4_UP");
      }));

    test("the bound buttons open the OLED menu, the arrows change a value and a switch, the mods follow", () =>
      withPage(async (page) => {
        await openPaused(page);
        await step(page, 5);
        assert.equal((await frame(page)).menuOpen, false);
        await openMenu(page);
        let f = await frame(page);
        assert.ok(f.menuOpen, "the bound buttons do not open the menu");
        assert.equal(await page.textContent("#menuState"), f.menu);
        assert.equal(f.menu, "OLED menu open: values, entry 1");
        const before = value(f, "Edit Hold Time").value;
        await page.keyboard.press("ArrowUp");
        f = await frame(page);
        assert.equal(value(f, "Edit Hold Time").value, before + 1);
        const row = await page.$eval("#trialMods .modRow.menu", (r) => [r.querySelector(".modLabel").textContent,
                                                                         r.querySelector(".modState").textContent]);
        assert.deepEqual(row, ["Edit Hold Time", value(f, "Edit Hold Time").state]);
        // The switches' page, and the first switched off.
        await page.keyboard.press(keyName(await boundKey(page, "Change Menu")));
        await step(page, 2);
        await page.keyboard.press("ArrowDown");
        f = await frame(page);
        const first = f.switches.find((s) => s.menu);
        assert.deepEqual([first.label, first.on], ["Instant EditReset", false]);
        assert.equal(await page.$eval("#trialMods .modRow.menu .modState", (e) => e.textContent), "off");
        await page.keyboard.press(keyName(await boundKey(page, "Exit Menu Press")));
        await step(page, 2);
        assert.equal((await frame(page)).menuOpen, false);
        assert.equal(await page.textContent("#trialFaults li"), await page.evaluate(() =>
          window.padwright.app.tables().tryIt.noFaults));
      }));

    test("the screen shows the trial's frame pixel for pixel, each pixel a whole square", () =>
      withPage(async (page) => {
        await openPaused(page);
        await openMenu(page);
        const { hex, drawn, scale, rect, ratio } = await page.evaluate(() => {
          const t = window.padwright.tryIt;
          t.redraw();
          const canvas = document.getElementById("oledScreen");
          const data = canvas.getContext("2d").getImageData(0, 0, 128, 64).data;
          const lit = [];
          for (let i = 0; i < 128 * 64; i++) lit.push(data[i * 4] > 128 ? 1 : 0);
          const r = canvas.getBoundingClientRect();
          return { hex: t.bridge.trialFrame().screen, drawn: lit.join(""), scale: Number(canvas.dataset.scale),
                   rect: { x: r.x, y: r.y, width: r.width, height: r.height }, ratio: window.devicePixelRatio };
        });
        const bits = [...hex].map((d) => parseInt(d, 16).toString(2).padStart(4, "0")).join("");
        assert.equal(bits.length, 128 * 64);
        const lit = [...bits].filter((b) => b === "1").length;
        assert.ok(lit > 300 && lit < 128 * 64 - 300, `the menu is on the screen (${lit} lit)`);
        assert.equal(drawn, bits, "the canvas differs from the trial's frame");
        assert.ok(scale >= 3, `drawn large: ${scale} display pixels a screen pixel`);
        assert.equal(rect.width * ratio, 128 * scale);
        // On screen: each screen pixel a square of scale by scale display
        // pixels, all of one colour.
        const shot = decodePng(await page.shotPage());
        const px = (x, y) => shot.rgba[(y * shot.width + x) * 4];
        const left = Math.round(rect.x * ratio), top = Math.round(rect.y * ratio);
        let wrong = 0;
        for (let y = 0; y < 64; y++)
          for (let x = 0; x < 128; x++) {
            const want = bits[y * 128 + x] === "1";
            for (const [dx, dy] of [[0, 0], [scale - 1, 0], [0, scale - 1], [scale - 1, scale - 1]]) {
              const sx = left + x * scale + dx, sy = top + y * scale + dy;
              if (sx >= shot.width || sy >= shot.height) continue;
              if ((px(sx, sy) > 128) !== want) wrong++;
            }
          }
        assert.equal(wrong, 0, "pixels on screen that are not the frame's, or not whole squares");
      }));

    test("buttons on the screen: the mouse holds a lamp while pressed, fingers hold several and open the menu", () =>
      withPage(async (page) => {
        await openPaused(page);
        await page.hover("#in19");
        await page.mouse.down();
        await step(page, 1);
        assert.equal((await frame(page)).inputs[19], 100);
        assert.equal(await page.getAttribute("#in19", "aria-pressed"), "true");
        await page.mouse.up();
        await step(page, 1);
        assert.equal((await frame(page)).inputs[19], 0);
        // Two fingers: Enter Menu Hold's trigger held, Enter Menu Press tapped.
        await page.evaluate(() => {
          const touch = (type, id, selector) => {
            const e = document.querySelector(selector);
            const r = e.getBoundingClientRect();
            e.dispatchEvent(new PointerEvent(type, { bubbles: true, cancelable: true, pointerId: id, pointerType: "touch",
                                                     isPrimary: id === 11, button: 0, buttons: type === "pointerup" ? 0 : 1,
                                                     clientX: r.right - 2, clientY: r.top + r.height / 2 }));
          };
          const t = window.padwright.tryIt;
          touch("pointerdown", 11, "#in7");
          t.step(2);
          touch("pointerdown", 12, "#in2");
          t.step(2);
          touch("pointerup", 12, "#in2");
          t.step(2);
          touch("pointerup", 11, "#in7");
          t.step(2);
        });
        const f = await frame(page);
        assert.ok(f.menuOpen, "two fingers on the bound buttons do not open the menu");
        assert.deepEqual([f.inputs[7], f.inputs[2]], [0, 0], "let go");
      }));

    test("a controller through the Gamepad API drives the inputs and is named", () =>
      withPage(async (page) => {
        await page.evaluate(() => {
          const buttons = Array.from({ length: 17 }, () => ({ pressed: false, touched: false, value: 0 }));
          buttons[0] = { pressed: true, touched: true, value: 1 };    // the lower face button
          buttons[7] = { pressed: true, touched: true, value: 0.4 };  // the right trigger
          const pad = { id: "Stub Controller (STANDARD GAMEPAD)", index: 0, connected: true, mapping: "standard",
                        timestamp: 1, buttons, axes: [0.5, -1, 0, 0] };
          window.stubPads = [pad];
          Object.defineProperty(navigator, "getGamepads", { configurable: true, value: () => window.stubPads });
        });
        await openPaused(page);
        await step(page, 1);
        let f = await frame(page);
        assert.deepEqual([f.inputs[19], f.inputs[4], f.inputs[11], f.inputs[12]], [100, 40, 50, -100]);
        assert.equal(await page.getAttribute("#in19", "aria-pressed"), "true");
        assert.match(await page.textContent("#controllerStatus"), /^Controller: Stub Controller \(STANDARD GAMEPAD\)$/);
        // Unplugged: nothing held once the last reading's cycle is over, and
        // the view says so.
        await page.evaluate(() => { window.stubPads = [null]; });
        await step(page, 2);
        f = await frame(page);
        assert.deepEqual([f.inputs[19], f.inputs[4], f.inputs[11], f.inputs[12]], [0, 0, 0, 0]);
        assert.equal(await page.textContent("#controllerStatus"),
                     await page.evaluate(() => window.padwright.tryIt.bridge.trialController(1, "")));
      }));

    test("a script that cannot be made says why, from the model, and the view still works", () =>
      withPage(async (page) => {
        await leaveFireEmpty(page);
        await openPaused(page);
        const problem = await page.evaluate(() => window.padwright.tryIt.bridge.trialOpen(0).problem);
        assert.match(problem, /Fire/);
        assert.equal(await page.textContent("#trialProblem"), problem);
        assert.ok(await page.isVisible("#trialProblem"));
        await page.keyboard.press("c");
        const f = await frame(page);
        assert.equal(await page.textContent("#menuState"), f.menu);
        assert.equal(f.screen, "0".repeat(2048), "a dark screen");
        assert.deepEqual(await page.$$eval("#boundButtons li", (items) => items.length), 0);
      }));

    test("a changed setting runs the script again from its start; the same script goes on", () =>
      withPage(async (page) => {
        await openPaused(page);
        const start = (await frame(page)).timeMs;
        await step(page, 50);
        assert.equal((await frame(page)).timeMs, start + 500);
        await page.evaluate(() => window.padwright.tryIt.workChanged());
        assert.equal((await frame(page)).timeMs, start + 500, "the same script goes on");
        await page.evaluate(() => window.padwright.app.act(() => window.padwright.tryIt.bridge.clickSwitch("ledDropShot")));
        assert.equal((await frame(page)).timeMs, 0, "a changed script starts again");
      }));
  });
});
