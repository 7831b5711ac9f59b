// One pass through the game's page in headless Chromium: the page loads and boots, the canvas shows a
// picture, a tap on the consent dialog's accept button opens the hallway, and after a reload the game
// reports its second session with the consent remembered. Prints one line; exit status 0 only when all hold.
//   node scripts/web-smoke.cjs URL        (NODE_PATH must reach playwright-core)
const { chromium } = require("playwright-core");

const url = process.argv[2];
const BOOT_MS = 90000;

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

async function report(page) { return page.evaluate(() => window.fangwick.report()); }

async function waitFor(page, what, test, ms) {
  const end = Date.now() + ms;
  for (;;) {
    const value = await report(page);
    if (value && test(value)) return value;
    if (Date.now() > end) throw new Error(what + " (last report: " + JSON.stringify(value && {
      state: value.state, consent_dialog: value.consent_dialog, accept_button: value.accept_button,
      session: value.player_data && value.player_data.session_number }) + ")");
    await new Promise((r) => setTimeout(r, 250));
  }
}

async function booted(page) {
  await page.waitForFunction(() => window.fangwick && window.fangwick.states.includes("booted") ||
      window.fangwick.states.includes("failed"), null, { timeout: BOOT_MS });
  const states = await page.evaluate(() => window.fangwick.states);
  if (states.includes("failed")) throw new Error("the game could not start");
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

async function main() {
  const browser = await chromium.launch({
    executablePath: process.env.FANGWICK_CHROMIUM || "/usr/bin/chromium",
    args: ["--no-sandbox", "--use-angle=swiftshader", "--enable-unsafe-swiftshader", "--ignore-gpu-blocklist",
           "--autoplay-policy=no-user-gesture-required"],
  });
  const errors = [];
  try {
    const context = await browser.newContext({ viewport: { width: 1280, height: 720 } });
    const page = await context.newPage();
    // Times every animation-frame callback (the game's frame is one of them) for the frame-time figure.
    await page.addInitScript(() => {
      const times = (window.fangwickFrameMs = []);
      const request = window.requestAnimationFrame.bind(window);
      window.requestAnimationFrame = (callback) => request((t) => {
        const start = performance.now();
        callback(t);
        times.push(performance.now() - start);
      });
    });
    page.on("pageerror", (e) => errors.push(String(e)));
    await page.goto(url);
    await booted(page);
    const first = await waitFor(page, "the consent dialog never showed",
        (r) => r.consent_dialog === true && Array.isArray(r.accept_button), 30000);
    // The hallway with the consent dialog, as the native window benchmark draws it: its frames are timed.
    const before = await page.evaluate(() => window.fangwickFrameMs.length);
    await page.waitForTimeout(3000);
    const frames = (await page.evaluate((from) => window.fangwickFrameMs.slice(from), before)).sort((a, b) => a - b);
    const median = frames.length ? frames[Math.floor(frames.length / 2)] : NaN;
    const p99 = frames.length ? frames[Math.floor(frames.length * 0.99)] : NaN;
    const colours = await canvasColours(page);
    if (colours < 4) throw new Error("the canvas is blank (" + colours + " colours)");
    const [x, y] = first.accept_button;
    await page.mouse.click(x, y);
    await waitFor(page, "the tap on accept did not open the hallway",
        (r) => r.state === "Hallway" && r.consent_dialog === false && r.key_values.GDPRAccepted === 1, 30000);
    // The save reaches the browser's storage after the frame that made it.
    await page.waitForTimeout(1500);
    if (process.env.FANGWICK_SMOKE_SCREENSHOT) await page.screenshot({ path: process.env.FANGWICK_SMOKE_SCREENSHOT });
    await page.reload();
    await booted(page);
    const again = await waitFor(page, "the reload did not come back to the hallway",
        (r) => r.state === "Hallway", 30000);
    if (again.player_data.session_number !== first.player_data.session_number + 1) {
      throw new Error("the reload is session " + again.player_data.session_number + ", the first load was " +
          first.player_data.session_number);
    }
    if (again.consent_dialog !== false || again.key_values.GDPRAccepted !== 1) {
      throw new Error("the reload forgot the consent");
    }
    if (errors.length) throw new Error("page errors: " + errors.join("; "));
    await missingFeatureSaysSo(browser, "WebAssembly", () => { delete window.WebAssembly; });
    await missingFeatureSaysSo(browser, "WebGL", () => {
      const getContext = HTMLCanvasElement.prototype.getContext;
      HTMLCanvasElement.prototype.getContext = function (kind, ...rest) {
        return /webgl/.test(kind) ? null : getContext.call(this, kind, ...rest);
      };
    });
    console.log("web smoke: passed (" + colours + "+ colours, accept opened the hallway, reload is session " +
        again.player_data.session_number + " with consent kept; one line without WebAssembly or WebGL; hallway frame median " +
        median.toFixed(2) + " ms, p99 " + p99.toFixed(2) + " ms over " + frames.length + " frames)");
    return 0;
  } finally {
    await browser.close();
  }
}

main().then((status) => process.exit(status), (e) => {
  console.log("web smoke: FAILED: " + e.message);
  process.exit(1);
});
