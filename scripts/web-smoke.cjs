// The game's page in headless Chromium, as a parent and a child would meet it. On a desktop-sized page: it
// loads (brotli served and decoded) and boots, the canvas shows a picture, a tap on the consent dialog's
// accept button opens the hallway, the page is installable and its service worker keeps every file, a
// reload with no network plays, the saves outlive the site's storage being cleared and a storage that stays
// broken is said on the page, a second tab is refused and writes nothing, no console error on the way. On a
// phone (landscape, three times the density, touch): tap accept, tap an animal, drag a tool with a second
// finger joining; no gesture scrolls, zooms, selects or opens a menu; with a notch and rounded corners (the
// safe-area insets Chromium emulates) every control lies inside the safe area the page reports, turned
// upright and back too; turned upright it shows the turn-the-device picture; with
// no Web Locks (plain http on a local network) a second tab is still refused. Opened as a file, or without
// WebAssembly or WebGL, the page says so. Prints one line; exit status 0 only when all hold.
//   node scripts/web-smoke.cjs URL SITE_DIR              (NODE_PATH must reach playwright-core)
//   node scripts/web-smoke.cjs URL SITE_DIR --figures    only the load figures (also of an older build)
const fs = require("fs");
const path = require("path");
const { chromium } = require("playwright-core");

const url = process.argv[2];
const site = process.argv[3];
const figuresOnly = process.argv.includes("--figures");
const withFigures = figuresOnly || process.env.FANGWICK_SMOKE_FIGURES === "1";
const BOOT_MS = 90000;
const TRANSFER_LIMIT = 3.0e6;
const OTHER_TAB = "Fangwick is open in another tab";
const SAVE_FAILING = "progress can't be saved in this browser right now";
// What the page fetches on its first load.
const LOADED = ["fangwick.html", "fangwick.js", "fangwick.wasm", "fangwick.data", "manifest.webmanifest",
  "favicon.ico", "notices.json", "sw.js", "icon-192.png", "icon-512.png"];

// Distinct colours of the game canvas, read in an animation frame right after the game drew one.
async function canvasColours(page) {
  return page.evaluate(() => new Promise((resolve) => {
    requestAnimationFrame(() => {
      const source = document.getElementById("canvas");
      const copy = document.createElement("canvas");
      copy.width = source.width;
      copy.height = source.height;
      const context = copy.getContext("2d");
      context.drawImage(source, 0, 0);
      const pixels = context.getImageData(0, 0, copy.width, copy.height).data;
      const seen = new Set();
      for (let i = 0; i < pixels.length && seen.size < 64; i += 4 * 97) {
        seen.add((pixels[i] << 16) | (pixels[i + 1] << 8) | pixels[i + 2]);
      }
      resolve(seen.size);
    });
  }));
}

// The game's report; its points are the canvas's pixels, which a dense screen has more of than page pixels:
// the report gives them as page points too (`*_page`).
async function report(page) {
  return page.evaluate(() => {
    const r = window.fangwick.report();
    if (!r) return r;
    const canvas = document.getElementById("canvas");
    const scale = canvas.clientWidth / canvas.width;
    const toPage = (p) => Array.isArray(p) ? [p[0] * scale, p[1] * scale] : p;
    r.accept_page = toPage(r.accept_button);
    r.touch_page = {};
    for (const [key, value] of Object.entries(r.touch)) r.touch_page[key] = toPage(value);
    return r;
  });
}

async function waitFor(page, what, test, ms) {
  const end = Date.now() + ms;
  for (;;) {
    const value = await report(page);
    if (value && test(value)) return value;
    if (Date.now() > end) throw new Error(what + " (last report: " + JSON.stringify(value && {
      state: value.state, consent_dialog: value.consent_dialog, accept_button: value.accept_button,
      touch: value.touch, session: value.player_data && value.player_data.session_number }) + ")");
    await new Promise((r) => setTimeout(r, 200));
  }
}

async function waitForPage(page, what, test, ms) {
  try {
    await page.waitForFunction(test, null, { timeout: ms, polling: 100 });
  } catch (e) {
    throw new Error(what);
  }
}

async function booted(page) {
  await page.waitForFunction(() => window.fangwick && (window.fangwick.states.includes("booted") ||
      window.fangwick.states.includes("failed")), null, { timeout: BOOT_MS });
  const states = await page.evaluate(() => window.fangwick.states);
  if (states.includes("failed")) throw new Error("the game could not start");
}

// Times every animation-frame callback (the game's frame is one of them), and notes when the first frame
// after the boot was drawn (milliseconds since the page's navigation began).
function timeFrames() {
  const times = (window.fangwickFrameMs = []);
  window.fangwickFirstFrameAt = null;
  const request = window.requestAnimationFrame.bind(window);
  window.requestAnimationFrame = (callback) => request((t) => {
    const start = performance.now();
    callback(t);
    const end = performance.now();
    times.push(end - start);
    if (window.fangwickFirstFrameAt === null && window.fangwick && window.fangwick.states.includes("booted")) {
      window.fangwickFirstFrameAt = end;
    }
  });
}

// Median and 99th percentile of the frame callbacks over `ms` from now.
async function frameTimes(page, ms) {
  const before = await page.evaluate(() => window.fangwickFrameMs.length);
  await page.waitForTimeout(ms);
  const frames = (await page.evaluate((from) => window.fangwickFrameMs.slice(from), before)).sort((a, b) => a - b);
  if (!frames.length) throw new Error("no frame was drawn");
  return { median: frames[Math.floor(frames.length / 2)], p99: frames[Math.floor(frames.length * 0.99)],
    count: frames.length };
}
const ms = (f) => f.median.toFixed(2) + " ms median, p99 " + f.p99.toFixed(2) + " ms over " + f.count + " frames";

// The data folder as the browser's storage holds it: each file's path and time of writing.
async function storedFiles(page) {
  return page.evaluate(() => new Promise((resolve, reject) => {
    const open = indexedDB.open("/data");
    open.onerror = () => reject(open.error);
    open.onsuccess = () => {
      const db = open.result;
      if (!db.objectStoreNames.contains("FILE_DATA")) { db.close(); resolve({}); return; }
      const files = {};
      const cursor = db.transaction("FILE_DATA").objectStore("FILE_DATA").openCursor();
      cursor.onsuccess = () => {
        const at = cursor.result;
        if (!at) { db.close(); resolve(files); return; }
        files[at.key] = at.value.timestamp ? new Date(at.value.timestamp).getTime() : 0;
        at.continue();
      };
      cursor.onerror = () => reject(cursor.error);
    };
  }));
}

// Asks the game to keep its folder, as the page's hiding does, and returns whether that worked.
async function keepFolder(page) {
  const before = await page.evaluate(() => window.fangwick.saves.length);
  await page.evaluate(() => Module._fangwick_web_page_hidden());
  await waitForPage(page, "the keeping of the data folder never finished",
      `window.fangwick.saves.length > ${before}`, 30000);
  return page.evaluate(() => window.fangwick.saves[window.fangwick.saves.length - 1]);
}

async function noticeShown(page, id) {
  return page.evaluate((which) => {
    const element = document.getElementById(which);
    return element.classList.contains("shown") ? element.textContent.trim() : null;
  }, id);
}

// A browser without `feature` (taken away by `remove` before the page's scripts run) gets one line.
async function missingFeatureSaysSo(browser, feature, remove) {
  const context = await browser.newContext();
  const page = await context.newPage();
  await page.addInitScript(remove);
  await page.goto(url);
  const text = await page.textContent("#message");
  await context.close();
  if (!text.includes(feature)) throw new Error("without " + feature + " the page says \"" + text + "\"");
}

// Bytes of the first load as sent raw, with gzip and with brotli (a file without a compressed copy counts
// as it is).
function transferSizes() {
  const size = (file) => fs.existsSync(file) ? fs.statSync(file).size : null;
  const total = { raw: 0, gzip: 0, brotli: 0 };
  for (const name of LOADED) {
    const file = path.join(site, name);
    const raw = size(file);
    if (raw === null) continue;
    total.raw += raw;
    total.gzip += size(file + ".gz") || raw;
    total.brotli += size(file + ".br") || raw;
  }
  return total;
}
const mb = (bytes) => (bytes / 1e6).toFixed(2) + " MB";

// Milliseconds from navigation to the game's first drawn frame on a fresh profile, optionally over a
// network of `kbits` kbit/s down and up with `latency` ms.
async function loadTime(browser, network) {
  const context = await browser.newContext({ viewport: { width: 1280, height: 720 } });
  try {
    const page = await context.newPage();
    await page.addInitScript(timeFrames);
    if (network) {
      const cdp = await context.newCDPSession(page);
      await cdp.send("Network.enable");
      await cdp.send("Network.emulateNetworkConditions", { offline: false, latency: network.latency,
        downloadThroughput: network.kbits * 1000 / 8, uploadThroughput: network.kbits * 1000 / 8 });
    }
    await page.goto(url);
    await booted(page);
    await waitForPage(page, "no frame after the boot", "window.fangwickFirstFrameAt !== null", 30000);
    return page.evaluate(() => window.fangwickFirstFrameAt);
  } finally {
    await context.close();
  }
}

async function figures(browser) {
  const local = await loadTime(browser, null);
  const slow = await loadTime(browser, { kbits: 4000, latency: 60 });
  return "first frame " + (local / 1000).toFixed(2) + " s here, " + (slow / 1000).toFixed(2) +
      " s at 4 Mbit/s and 60 ms";
}

const LAUNCH = {
  executablePath: process.env.FANGWICK_CHROMIUM || "/usr/bin/chromium",
  args: ["--no-sandbox", "--use-angle=swiftshader", "--enable-unsafe-swiftshader", "--ignore-gpu-blocklist",
         "--autoplay-policy=no-user-gesture-required"],
};

// On a profile of its own that is not a private window (Chromium installs nothing from those).
async function desktop(errors) {
  const profile = fs.mkdtempSync(path.join(require("os").tmpdir(), "fangwick-smoke-"));
  const context = await chromium.launchPersistentContext(profile, { ...LAUNCH, viewport: { width: 1280, height: 720 } });
  try {
    return await desktopChecks(context, errors);
  } finally {
    await context.close();
    fs.rmSync(profile, { recursive: true, force: true });
  }
}

async function desktopChecks(context, errors) {
  const page = context.pages()[0] || await context.newPage();
  await page.addInitScript(timeFrames);
  page.on("pageerror", (e) => errors.push(String(e)));
  page.on("console", (m) => { if (m.type() === "error") errors.push(m.text()); });
  const encodings = {};
  page.on("response", (r) => { encodings[path.basename(new URL(r.url()).pathname)] = r.headers()["content-encoding"]; });
  const cdp = await context.newCDPSession(page);
  await page.goto(url);
  await booted(page);
  for (const file of ["fangwick.js", "fangwick.wasm", "fangwick.data"]) {
    if (encodings[file] !== "br") throw new Error(file + " came with content-encoding " + encodings[file]);
  }
  const first = await waitFor(page, "the consent dialog never showed",
      (r) => r.consent_dialog === true && Array.isArray(r.accept_button), 30000);
  // The hallway with the consent dialog, as the native window benchmark draws it: its frames are timed.
  const hallway = await frameTimes(page, 3000);
  const colours = await canvasColours(page);
  if (colours < 4) throw new Error("the canvas is blank (" + colours + " colours)");
  const [x, y] = first.accept_page;
  await page.mouse.click(x, y);
  await waitFor(page, "the tap on accept did not open the hallway",
      (r) => r.state === "Hallway" && r.consent_dialog === false && r.key_values.GDPRAccepted === 1, 30000);
  if (!await keepFolder(page)) throw new Error("the data folder was not kept");

  // Installable, and every file in the service worker's cache.
  await waitForPage(page, "the service worker did not take the page",
      "navigator.serviceWorker.controller !== null", 30000);
  const cached = await page.evaluate(async () => {
    const names = await caches.keys();
    const cache = await caches.open(names.find((n) => n.startsWith("fangwick-")));
    return (await cache.keys()).map((r) => new URL(r.url).pathname.split("/").pop());
  });
  for (const file of LOADED.filter((f) => f !== "sw.js")) if (!cached.includes(file)) throw new Error(file + " is not kept for offline use");
  const installable = await cdp.send("Page.getInstallabilityErrors");
  if (installable.installabilityErrors.length) {
    throw new Error("not installable: " + installable.installabilityErrors.map((e) => e.errorId).join(", "));
  }

  // The site's storage cleared while the page is open: the next keeping opens it again and keeps it all.
  const origin = new URL(url).origin;
  await cdp.send("Storage.clearDataForOrigin", { origin, storageTypes: "indexeddb" });
  if (!await keepFolder(page)) throw new Error("after the storage was cleared, the folder was not kept again");
  errors.length = errors.filter((e) => !/reopening the browser's storage/.test(e)).length;
  await page.reload();
  await booted(page);
  const again = await waitFor(page, "the reload did not come back to the hallway", (r) => r.state === "Hallway", 30000);
  if (again.player_data.session_number !== first.player_data.session_number + 1) {
    throw new Error("the reload is session " + again.player_data.session_number + ", the first load was " +
        first.player_data.session_number);
  }
  if (again.consent_dialog !== false || again.key_values.GDPRAccepted !== 1) throw new Error("the reload forgot the consent");

  // With no network at all the page comes back from the service worker's copy.
  await context.setOffline(true);
  await page.reload();
  await booted(page);
  const offline = await waitFor(page, "the offline reload did not come back to the hallway",
      (r) => r.state === "Hallway", 30000);
  await context.setOffline(false);
  if (offline.player_data.session_number !== again.player_data.session_number + 1) {
    throw new Error("the offline reload is session " + offline.player_data.session_number);
  }
  if (!await keepFolder(page)) throw new Error("the offline page did not keep its folder");
  if (errors.length) throw new Error("console errors on a normal run: " + errors.join("; "));

  // A second tab of the same site: refused in words, and the stored folder untouched.
  const stored = await storedFiles(page);
  const second = await context.newPage();
  await second.goto(url);
  await waitForPage(second, "the second tab was not refused",
      "window.fangwick && window.fangwick.states.includes('other-tab')", 10000);
  const refusal = await noticeShown(second, "other-tab");
  if (refusal !== OTHER_TAB) throw new Error("the second tab says \"" + refusal + "\"");
  if (await second.evaluate(() => "Module" in window)) throw new Error("the second tab started the game");
  await second.waitForTimeout(500);
  if (JSON.stringify(await storedFiles(second)) !== JSON.stringify(stored)) throw new Error("the second tab wrote files");

  // A storage that stays broken: the page says so, stops saying so once a keeping works again, and plays on.
  await page.bringToFront();
  await cdp.send("Storage.clearDataForOrigin", { origin, storageTypes: "indexeddb" });
  await page.evaluate(() => {
    window.fangwickIndexedDB = Object.getOwnPropertyDescriptor(window, "indexedDB");
    Object.defineProperty(window, "indexedDB", { value: undefined, configurable: true });
  });
  if (await keepFolder(page)) throw new Error("a keeping with no storage was reported as kept");
  const failing = await noticeShown(page, "save-failing");
  if (failing !== SAVE_FAILING) throw new Error("a failing storage shows \"" + failing + "\"");
  await page.evaluate(() => Object.defineProperty(window, "indexedDB", window.fangwickIndexedDB));
  if (!await keepFolder(page)) throw new Error("the keeping did not recover");
  if (await noticeShown(page, "save-failing") !== null) throw new Error("the storage notice stayed after a keeping worked");
  await frameTimes(page, 300);

  // The first tab closed: the second one plays after a reload.
  await page.close();
  await second.reload();
  await booted(second);
  return { hallway, colours, session: offline.player_data.session_number };
}

// Whether the game's canvas covers the whole page, at the page's own density.
function canvasFills() {
  const canvas = document.getElementById("canvas");
  const r = canvas.getBoundingClientRect();
  return r.left === 0 && r.top === 0 && r.width === innerWidth && r.height === innerHeight &&
      Math.abs(canvas.width - innerWidth * devicePixelRatio) <= 1;
}

// A notched phone's safe-area insets in CSS pixels, landscape (the notch at the left, rounded corners at the
// right, the home bar below) and upright (the notch at the top).
const NOTCH_SIDEWAYS = { top: 0, right: 47, bottom: 21, left: 47 };
const NOTCH_UPRIGHT = { top: 47, right: 0, bottom: 34, left: 0 };

// What is wrong with where the controls are, against the safe area the page gave the game (`insets` in
// CSS pixels, the report's in canvas pixels): insets not as the page's CSS says, a control outside it.
function safeAreaFaults(r, insets, ratio) {
  const want = [insets.top, insets.right, insets.bottom, insets.left].map((v) => Math.round(v * ratio));
  if (JSON.stringify(r.safe_insets) !== JSON.stringify(want)) {
    return ["the game has insets " + JSON.stringify(r.safe_insets) + ", the page's are " + JSON.stringify(want)];
  }
  const [x, y, w, h] = r.safe_area;
  const faults = [];
  for (const c of r.interface.controls || []) {
    const [cx, cy, cw, ch] = c.rect;
    if (cx < x - 0.01 || cy < y - 0.01 || cx + cw > x + w + 0.01 || cy + ch > y + h + 0.01) {
      faults.push(c.path + " at " + JSON.stringify(c.rect) + " leaves the safe area " + JSON.stringify(r.safe_area));
    }
  }
  return faults;
}

async function expectInsideSafeArea(page, what, insets) {
  let faults = [];
  await waitFor(page, what, (r) => (faults = safeAreaFaults(r, insets, 3)).length === 0, 5000).catch((e) => {
    throw new Error(what + ": " + (faults.join("; ") || e.message));
  });
}

// Touch events through Chromium's input pipeline (as a phone's screen sends them).
async function touch(cdp, type, points) {
  await cdp.send("Input.dispatchTouchEvent", { type, touchPoints: points.map(([x, y], id) => ({ x, y, id })) });
}

async function phone(browser, errors) {
  const context = await browser.newContext({ viewport: { width: 844, height: 390 }, deviceScaleFactor: 3,
    isMobile: true, hasTouch: true });
  const page = await context.newPage();
  await page.addInitScript(timeFrames);
  await page.addInitScript(() => {
    window.fangwickMenus = 0;
    window.addEventListener("contextmenu", (e) => { if (!e.defaultPrevented) ++window.fangwickMenus; });
  });
  // As a tablet reaching the page over plain http on the local network: no Web Locks there.
  await context.addInitScript(() => { delete Navigator.prototype.locks; });
  page.on("pageerror", (e) => errors.push(String(e)));
  page.on("console", (m) => { if (m.type() === "error") errors.push(m.text()); });
  const cdp = await context.newCDPSession(page);
  await cdp.send("Emulation.setSafeAreaInsetsOverride", { insets: NOTCH_SIDEWAYS });
  await page.goto(url);
  await booted(page);
  if (!await page.evaluate(canvasFills)) throw new Error("the canvas does not fill the phone's screen");
  const first = await waitFor(page, "the consent dialog never showed on the phone",
      (r) => r.consent_dialog === true && Array.isArray(r.accept_button), 30000);
  await expectInsideSafeArea(page, "the consent dialog on the notched phone", NOTCH_SIDEWAYS);
  await page.touchscreen.tap(first.accept_page[0], first.accept_page[1]);
  const hallway = await waitFor(page, "the tap on accept did not open the hallway on the phone",
      (r) => r.state === "Hallway" && r.consent_dialog === false && Array.isArray(r.touch.animal), 30000);
  await page.touchscreen.tap(hallway.touch_page.animal[0], hallway.touch_page.animal[1]);
  const surgery = await waitFor(page, "the tapped animal was not treated",
      (r) => r.state === "TreatmentPickTool" && Array.isArray(r.touch.tool), 60000);
  await expectInsideSafeArea(page, "the surgery's controls on the notched phone", NOTCH_SIDEWAYS);
  // The corner buttons keep clear of the notch: none starts in the left inset.
  const home = (surgery.interface.controls || []).find((c) => /\/HomeButton$/.test(c.path));
  if (!home || home.rect[0] < NOTCH_SIDEWAYS.left * 3) {
    throw new Error("the home button is not clear of the notch: " + JSON.stringify(home));
  }
  const treatment = await frameTimes(page, 2000);

  // A tool dragged towards its tooth, a second finger landing and moving on the way, then lifting.
  const [tx, ty] = surgery.touch_page.tool;
  await touch(cdp, "touchStart", [[tx, ty]]);
  let at = [tx, ty];
  let held = null;
  for (let step = 0; step < 12; ++step) {
    await page.waitForTimeout(50);
    const now = await report(page);
    if (now.touch.held) held = now;
    // The second finger landed at step 5: the tool stays with the first (lifting any finger drops it).
    if (step === 7 && !now.touch.held) throw new Error("a second finger landing dropped the dragged tool");
    const goal = now.touch_page.target || [422, 195];
    at = [at[0] + (goal[0] - at[0]) / 3, at[1] + (goal[1] - at[1]) / 3];
    if (step === 5) await touch(cdp, "touchStart", [at, [100, 300]]);
    if (step >= 5 && step < 8) await touch(cdp, "touchMove", [at, [110 + step * 10, 300]]);
    else if (step === 8) await touch(cdp, "touchEnd", [at]);
    else await touch(cdp, "touchMove", [at]);
  }
  await touch(cdp, "touchEnd", []);
  if (!held) throw new Error("the drag did not pick up the tool");
  await page.waitForTimeout(300);
  const after = await report(page);
  if (after.touch.held) throw new Error("the tool stayed held after both fingers lifted");

  // Gestures the page must not turn into scrolling, zooming, selecting or a menu.
  await cdp.send("Input.synthesizeScrollGesture", { x: 420, y: 200, yDistance: -300, xDistance: -200,
    gestureSourceType: "touch" });
  await cdp.send("Input.synthesizePinchGesture", { x: 420, y: 200, scaleFactor: 2, gestureSourceType: "touch" });
  await touch(cdp, "touchStart", [[60, 60]]);
  await page.waitForTimeout(900);
  await touch(cdp, "touchEnd", []);
  await cdp.send("Input.synthesizeTapGesture", { x: 300, y: 200, tapCount: 2, gestureSourceType: "touch" });
  const page_state = await page.evaluate(() => ({ scroll: [scrollX, scrollY], scale: visualViewport.scale,
    selected: String(getSelection()), menus: window.fangwickMenus }));
  if (page_state.scroll[0] || page_state.scroll[1] || page_state.scale !== 1 || page_state.selected ||
      page_state.menus) {
    throw new Error("a gesture moved the page: " + JSON.stringify(page_state));
  }
  const last = await report(page);
  if (!last || !last.state) throw new Error("the game stopped under the gestures");

  // Turned upright: the canvas follows the screen and the game asks, in a picture, to be turned back.
  const turnPicture = (r) => (r.interface.controls || []).some((c) => /\/TurnDevice$/.test(c.path));
  if (turnPicture(last)) throw new Error("the turn-the-device picture shows on the landscape phone");
  // A phone turned moves its notch: the page tells the game the new insets as it turns.
  await cdp.send("Emulation.setSafeAreaInsetsOverride", { insets: NOTCH_UPRIGHT });
  await page.setViewportSize({ width: 390, height: 844 });
  await waitFor(page, "upright, the turn-the-device picture did not show", turnPicture, 5000);
  if (!await page.evaluate(canvasFills)) throw new Error("the canvas does not fill the upright phone");
  let upright = [];
  await waitFor(page, "upright, the game did not hear the notch's new place",
      (r) => (upright = safeAreaFaults({ ...r, interface: {} }, NOTCH_UPRIGHT, 3)).length === 0, 5000)
      .catch((e) => { throw new Error(upright.join("; ") || e.message); });
  await frameTimes(page, 300);
  await cdp.send("Emulation.setSafeAreaInsetsOverride", { insets: NOTCH_SIDEWAYS });
  await page.setViewportSize({ width: 844, height: 390 });
  await waitFor(page, "turned back, the turn-the-device picture stayed", (r) => !turnPicture(r), 5000);
  await expectInsideSafeArea(page, "turned back, the controls on the notched phone", NOTCH_SIDEWAYS);
  if (errors.length) throw new Error("console errors on the phone: " + errors.join("; "));
  // The open page answers a second one on its channel.
  if (await page.evaluate(() => "locks" in navigator)) throw new Error("the phone's page still has Web Locks");
  const second = await context.newPage();
  await second.goto(url);
  await waitForPage(second, "the phone's second tab was not refused without Web Locks",
      "window.fangwick && window.fangwick.states.includes('other-tab')", 10000);
  await context.close();
  return { treatment };
}

async function fileSaysServe(browser) {
  const context = await browser.newContext();
  const page = await context.newPage();
  await page.goto("file://" + path.resolve(site, "fangwick.html"));
  const text = await page.textContent("#message");
  await context.close();
  if (!text.includes("scripts/web")) throw new Error("opened as a file, the page says \"" + text + "\"");
}

async function main() {
  const started = Date.now();
  const browser = await chromium.launch(LAUNCH);
  try {
    if (figuresOnly) {
      console.log("web figures: " + await figures(browser));
      return 0;
    }
    const transfer = transferSizes();
    const big = await desktop([]);
    const small = await phone(browser, []);
    await fileSaysServe(browser);
    await missingFeatureSaysSo(browser, "WebAssembly", () => { delete window.WebAssembly; });
    await missingFeatureSaysSo(browser, "WebGL", () => {
      const getContext = HTMLCanvasElement.prototype.getContext;
      HTMLCanvasElement.prototype.getContext = function (kind, ...rest) {
        return /webgl/.test(kind) ? null : getContext.call(this, kind, ...rest);
      };
    });
    const extra = withFigures ? "; " + await figures(browser) : "";
    // Last, so that a page over its budget still has every other check run.
    if (transfer.brotli > TRANSFER_LIMIT) {
      throw new Error("every other check held, but the first load sends " + mb(transfer.brotli) +
          " with brotli, over the budget of " + mb(TRANSFER_LIMIT));
    }
    console.log("web smoke: passed in " + ((Date.now() - started) / 1000).toFixed(0) + " s (transfer " +
        mb(transfer.raw) + " raw, " + mb(transfer.gzip) + " gzip, " + mb(transfer.brotli) + " brotli, served as brotli; " +
        big.colours + "+ colours; installable, offline reload is session " + big.session + "; cleared storage kept " +
        "again, broken storage said; second tab refused, nothing written; phone: accept, animal, tool dragged " +
        "with a second finger, no scroll, zoom, selection or menu, controls inside the notch's safe area, the turn-the-device picture upright, second tab refused without Web Locks; file://, no WebAssembly, no WebGL said; hallway " +
        ms(big.hallway) + "; mid-treatment (phone) " + ms(small.treatment) + extra + ")");
    return 0;
  } finally {
    await browser.close();
  }
}

main().then((status) => process.exit(status), (e) => {
  console.log("web smoke: FAILED: " + e.message);
  process.exit(1);
});
