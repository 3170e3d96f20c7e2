// The driver of engines.js where a browser lacks commands: Firefox ESR 140, as
// a Debian 12 machine has it before its security updates, knows none of the
// emulation module's screen, locale and network commands. Answered "unknown
// command" as that release answers them, a page still opens at the viewport
// and resizes, and the locale and the network cut are named as what that
// browser cannot do, for the tests to skip.
"use strict";
const { test, before, after } = require("node:test");
const assert = require("node:assert/strict");
const { serve, ready } = require("./harness");
const { ENGINE_NAMES, VIEWPORT, cannot, unavailable, engineSession } = require("./engines");

const ESR_140_LACKS = ["emulation.setScreenOrientationOverride", "emulation.setScreenSettingsOverride",
                       "emulation.setLocaleOverride", "emulation.setTimezoneOverride",
                       "emulation.setNetworkConditions", "emulation.setUserAgentOverride"];

let server;
before(async () => { server = await serve(); });
after(() => server.stop());

test("the Firefox driver does without the commands Firefox ESR 140 lacks", async (t) => {
  if (!ENGINE_NAMES.includes("firefox")) return t.skip("firefox is not among PADWRIGHT_ENGINES");
  const missing = unavailable("firefox");
  if (missing) {
    if (missing.fail) throw new Error(missing.reason);
    return t.skip(missing.reason);
  }
  const browser = engineSession("firefox", { refuse: ESR_140_LACKS });
  try {
    const page = await browser.newPage(server.url);
    await ready(page);
    const size = () => page.evaluate(() => ({ width: innerWidth, height: innerHeight }));
    assert.deepEqual(await size(), VIEWPORT);
    await page.setViewport({ width: 800, height: 600 });
    assert.deepEqual(await size(), { width: 800, height: 600 });
    await page.click("#ledLEDFlow");
    assert.equal(await page.getAttribute("#ledLEDFlow", "aria-checked"), "true");
    assert.equal(cannot("firefox", "offline"), "this Firefox ESR's WebDriver BiDi has no emulation.setNetworkConditions");
    assert.equal(cannot("firefox", "locale"), "this Firefox ESR's WebDriver BiDi has no emulation.setLocaleOverride");
    await assert.rejects(page.setOffline(true), /firefox: .* no emulation\.setNetworkConditions/);
    await assert.rejects(browser.newPage(server.url, { locale: "de-DE" }), /firefox: .* no emulation\.setLocaleOverride/);
    await page.close();
  } finally {
    await browser.close();
  }
});
