// The page of the browser edition, wired: the model behind its bridge, the
// pages and their controls, the strip with the profile and its files, the
// preview, the steppers and the keys. window.padwright is the page's hook
// for tests and automation.
import { $ } from "./dom.js";
import { TooLarge } from "./bridge.js";
import { Session } from "./session.js";
import { Views } from "./redraw.js";
import { Navigation, idle } from "./navigation.js";
import { bindControls } from "./controls.js";
import { Scripts, download } from "./generate.js";
import { Files } from "./files.js";
import { Profile } from "./profile.js";
import { buildStrip, closeMenus, resets } from "./strip.js";
import { findBar } from "./find.js";
import { Preview } from "./preview.js";
import { TryIt } from "./try_it.js";
import { bindSteppers } from "./steppers.js";
import { bindKeys } from "./keys.js";
import { bindShareCodes } from "./share.js";
import { showMessage, status, wireMessage } from "./messages.js";
import { loadFailed, noteVersion, offline, watchLoading } from "./site.js";
import { bindNarrow } from "./narrow.js";
import { Keeper } from "./keeper.js";
import { VersionsView } from "./versions.js";

const session = new Session(Number(document.querySelector('meta[name="padwright-file-limit"]').content));
const views = new Views(session);
const navigation = new Navigation(session, views);
const scripts = new Scripts(session);
const files = new Files(session);
views.register($("pages"));
session.redraw = () => views.refresh();
session.loadFailed = loadFailed;
// The tab's work and versions, kept through the model (asked for at once:
// the storage is read while the model's code loads).
const keeper = new Keeper(session);
session.keeper = keeper;
const replayEarly = bindControls({ session, views, navigation, pictureButton: (id) => scripts.pictureButton(id) });
let loadFailure = false;
watchLoading(() => session.ready || loadFailure);

// Runs `fn` once the page has shown what it has (a hidden tab paints no
// frames: then after a moment).
function afterPaint(fn) {
  let done = false;
  const once = () => { if (!done) { done = true; fn(); } };
  requestAnimationFrame(() => setTimeout(once, 0));
  setTimeout(once, 200);
}

// Ready: Open and Save, the clicks made meanwhile; the page starts on the
// defaults it was written with. The rest waits until the page has painted.
const ready = session.start().then(async (bridge) => {
  status("");
  await keeper.begin();
  files.wire();
  wireMessage((text) => scripts.saveScript(text));
  replayEarly();
  session.runWaiting();
  performance.mark("padwright-ready");
  return new Promise((settled) => afterPaint(() => {
    settled();
    if (!session.ready) return;
    keeper.offerOthers();
    noteVersion();
    offline();
    // The browser compiles the model's code as it is first called; a first
    // Generate while the page idles keeps that out of the Generate click.
    idle(() => idle(() => {
      if (session.ready) bridge.generateFrom("{}", "00:00:00", "01/01/00");
      navigation.buildWhenIdle();
    }));
  }));
});
ready.catch((e) => {
  loadFailure = true;
  loadFailed(e);
});

// The window's tools on the page, once the model runs.
const tools = ready.then(() => {
  const profile = new Profile(session, files);
  const preview = new Preview(session);
  const bridge = () => session.bridge;
  const actions = {
    undo: () => { if (bridge().document().canUndo) session.act(() => bridge().undo()); },
    redo: () => { if (bridge().document().canRedo) session.act(() => bridge().redo()); },
    ...resets(session, navigation),
    openPreview: () => preview.open(),
    save: () => profile.save(),
    saveAs: () => profile.saveAs(),
    saveScriptAs: () => scripts.saveScriptAs(),
  };
  // The versions view, and Save asking before it writes over another tab's.
  const versions = new VersionsView(session, keeper);
  actions.versions = () => versions.open();
  profile.mayWrite = (fileName) => keeper.mayWrite(fileName);
  profile.storageFailed = (e) => { if (e instanceof DOMException) keeper.store.fail(e); };
  keeper.keepChangesFirst = () => profile.keepChangesFirst();
  const showDocument = buildStrip({ session, profile, actions, findBar: findBar(session, navigation) });
  versions.wire();
  profile.shown = showDocument;
  bindNarrow({ session, generate: () => scripts.pictureButton("btnGenerate") });
  profile.wire();
  bindSteppers(session);
  const share = bindShareCodes(session, files.review);
  bindKeys(session.tables().keys, {
    ...actions, open: () => profile.openChosen(), find: () => $("findSetting").focus(), preview: actions.openPreview,
    saveScript: actions.saveScriptAs, nextPage: () => navigation.step(1), previousPage: () => navigation.step(-1),
    copyShareCode: share.copyCode, pasteShareCode: share.pasteCode,
  }, closeMenus);
  document.addEventListener("click", (ev) => {
    if (!ev.target.closest || !ev.target.closest(".menuHolder")) closeMenus();
  });
  document.addEventListener("padwright:redrawn", () => {
    showDocument();
    preview.refresh();
  });
  showDocument();
  Object.assign(window.padwright, { shareCode: share.code, openShareCode: share.openCode, versions });

  // Try it beside Preview, on F6; the run follows the work's changes.
  const tryIt = new TryIt(session);
  tryIt.addButton($("btnPreview"));
  bindKeys(session.tables().keys, { tryIt: () => tryIt.toggle() }, () => {});
  document.addEventListener("padwright:redrawn", () => tryIt.workChanged());
  window.padwright.tryIt = tryIt;
});
// Not loaded: the page says why, and this is no fault of its own to report.
tools.catch(() => {});

const call = (name, args = [], text, limit) => session.bridge.call(name, args, { limit, raw: true });
window.padwright = {
  ready,
  // The window's tools are on the page too (`parity`: its former name).
  tools,
  parity: tools,
  generate(text, time, date) {
    try {
      return call("generate_from", [text, time, date]);
    } catch (e) {
      if (e instanceof TooLarge) return session.bridge.tooLarge("settings.json").text;
      throw e;
    }
  },
  settings: () => session.bridge.settingsText(),
  // Fixes the clock texts the Generate button writes into the creation line.
  fixClock: (time, date) => session.bridge.fixClock(time, date),
  // The running module, and a promise that it runs again after a fault.
  module: () => (session.bridge ? session.bridge.module : null),
  restarted: () => session.restarting || Promise.resolve(),
  // The tab's session: its id, the storage, the keeper's writes settled.
  keeper,
  kept: () => Promise.all([keeper.writing, keeper.versionsWriting]),
  showPage: (index) => navigation.showPage(index),
  showMessage,
  call,
  // The command line's check: its problem lines for a script of any size
  // the heap holds, named as `padwright check` names standard input.
  check(scriptText, name = "<stdin>") {
    if (!session.ready) throw new Error("the page is still loading");
    const r = session.bridge.call("check", [String(scriptText), String(name)], { limit: Infinity });
    if (r.error) throw new Error(r.error);
    return r.lines;
  },
  // What the page's parts work through, for automation.
  app: {
    tables: () => session.tables(), act: (fn) => session.act(fn), call, showMessage,
    openFile: (file) => files.openFile(file), openSettingsText: (text, name) => files.openSettings(text, name),
    script: () => scripts.script(), saveScript: (text) => scripts.saveScript(text), download,
  },
};
