// What the browser tests share: the built page served on 127.0.0.1 and Debian's chromium
// driven by playwright-core (which never downloads a browser of its own).
import { execFileSync } from "node:child_process";
import { existsSync } from "node:fs";
import { dirname, join } from "node:path";
import { fileURLToPath } from "node:url";
import { chromium } from "playwright-core";
import { serve } from "../serve.mjs";

const here = dirname(fileURLToPath(import.meta.url));
export const pageFolder = process.env.BRIMVAULT_WEB_BUILD || join(here, "..", "..", "build", "web");

// chromium from $BRIMVAULT_CHROMIUM or the PATH, wherever this machine keeps it
export function findChromium() {
  if (process.env.BRIMVAULT_CHROMIUM) return process.env.BRIMVAULT_CHROMIUM;
  for (const name of ["chromium", "chromium-browser", "google-chrome"]) {
    try {
      return execFileSync("which", [name], { encoding: "utf8" }).trim();
    } catch {}
  }
  return "";
}

// a closed network: chromium must not try to reach anything but the page
export const chromiumArgs = ["--disable-background-networking", "--disable-component-update", "--disable-sync",
                             "--disable-quic", "--no-first-run", "--use-angle=swiftshader", "--enable-unsafe-swiftshader",
                             "--autoplay-policy=no-user-gesture-required"];

export async function start() {
  if (!existsSync(join(pageFolder, "index.html")) || !existsSync(join(pageFolder, "brimvault.wasm")))
    throw new Error(`no built page in ${pageFolder}: run scripts/web --no-serve first`);
  const executablePath = findChromium();
  if (!executablePath) throw new Error("no chromium on the PATH (scripts/setup installs Debian's); or set $BRIMVAULT_CHROMIUM");
  const server = await serve(pageFolder);
  const browser = await chromium.launch({
    executablePath,
    headless: true,
    args: chromiumArgs,
  });
  const url = `http://127.0.0.1:${server.address().port}/`;
  return {
    url, browser,
    async close() {
      await browser.close();
      await new Promise(done => server.close(done));
    },
  };
}

// A phone held upright: touch, 390 x 844 CSS pixels.
export async function phone(env, options = {}) {
  const context = await env.browser.newContext({
    viewport: { width: 390, height: 844 }, deviceScaleFactor: 1, hasTouch: true, isMobile: true,
    ...options,
  });
  const page = await context.newPage();
  const errors = [], lines = [];
  page.on("pageerror", e => errors.push(String(e)));
  page.on("console", m => {
    lines.push(m.text());  // the game's log reaches the console too
    if (m.type() === "error") errors.push(m.text());
  });
  return { context, page, errors, lines };
}

export async function snapshot(page) {
  return page.evaluate(() => window.brimvault.snapshot());
}

// Waits until the snapshot satisfies test(s); returns that snapshot.
export async function waitFor(page, test, what, timeoutMs = 20000) {
  const until = Date.now() + timeoutMs;
  let last = null;
  while (Date.now() < until) {
    // a page still on its way in (a visit or a reload) has nothing to ask yet
    last = await page.evaluate(() => (window.brimvault && window.brimvault.snapshot) ? window.brimvault.snapshot() : null)
      .catch(e => { if (/context was destroyed|navigat/i.test(String(e))) return null; throw e; });
    if (last && test(last)) return last;
    await page.waitForTimeout(50);
  }
  throw new Error(`timed out waiting for ${what}; last snapshot: ${JSON.stringify(last && { state: last.state, menu: last.menu, time: last.time })}`);
}

// Waits until test(value) holds for what fn computes in the page; returns that value.
export async function waitForValue(page, fn, test, what, timeoutMs = 10000) {
  const until = Date.now() + timeoutMs;
  let last = null;
  while (Date.now() < until) {
    last = await page.evaluate(fn);
    if (test(last)) return last;
    await page.waitForTimeout(50);
  }
  throw new Error(`timed out waiting for ${what}; last: ${JSON.stringify(last)}`);
}

// Waits until the game has run `frames` more frames than in `from` (a snapshot), however long
// the browser takes for them; returns the snapshot then.
export async function waitForFrames(page, from, frames, what = `${frames} frames`) {
  return waitFor(page, s => s.frame >= from.frame + frames, what);
}

// One animation frame of the page: the game runs a frame in between.
export async function nextFrame(page) {
  await page.evaluate(() => new Promise(done => requestAnimationFrame(() => done())));
}

// Taps a control where a finger would: the middle of its rect in the ui snapshot section
// (device pixels from the bottom-left), turned into the page's CSS pixels.
export async function tapButton(page, name) {
  const at = await page.evaluate(name => {
    const s = window.brimvault.snapshot();
    const b = s.ui && s.ui.buttons && s.ui.buttons[name];
    if (!b) return null;
    const canvas = document.getElementById("canvas");
    const r = canvas.getBoundingClientRect();
    const scale = canvas.width / r.width;
    const [x, y, w, h] = Array.isArray(b.rect) ? b.rect : [b.rect.x, b.rect.y, b.rect.width, b.rect.height];
    return { x: r.left + (x + w / 2) / scale, y: r.top + (canvas.height - (y + h / 2)) / scale, interactable: b.interactable };
  }, name);
  if (!at) throw new Error(`no button ${name} in the ui section`);
  if (!at.interactable) throw new Error(`button ${name} is not interactable`);
  await page.touchscreen.tap(at.x, at.y);
}

// The page's IndexedDB as emscripten's IDBFS keeps it: one database per mounted folder, one
// record per path, a file's bytes in `contents`.
export async function storedFiles(page) {
  return page.evaluate(() => new Promise((done, failed) => {
    const open = indexedDB.open("/brimvault");
    open.onerror = () => failed(open.error);
    open.onsuccess = () => {
      const all = {};
      const store = open.result.transaction("FILE_DATA").objectStore("FILE_DATA");
      const cursor = store.openCursor();
      cursor.onsuccess = () => {
        const c = cursor.result;
        if (!c) { open.result.close(); done(all); return; }
        if (c.value.contents) all[c.key] = new TextDecoder("latin1").decode(c.value.contents);
        c.continue();
      };
    };
  }));
}

export async function storeFile(page, path, text) {
  await page.evaluate(([path, text]) => new Promise((done, failed) => {
    const open = indexedDB.open("/brimvault");
    open.onerror = () => failed(open.error);
    open.onsuccess = () => {
      const tx = open.result.transaction("FILE_DATA", "readwrite");
      const store = tx.objectStore("FILE_DATA");
      const get = store.get(path);
      get.onsuccess = () => {
        const record = get.result;
        record.contents = new TextEncoder().encode(text);
        record.timestamp = new Date();
        store.put(record, path);
      };
      tx.oncomplete = () => { open.result.close(); done(); };
      tx.onerror = () => failed(tx.error);
    };
  }), [path, text]);
}

// A real finger's swipe through the browser's touch input: it lands in the middle of the
// canvas and travels `distance` CSS pixels over a few frames' worth of moves.
export async function swipe(page, direction, distance = 120) {
  const cdp = page.brimvaultCdp || (page.brimvaultCdp = await page.context().newCDPSession(page));
  const r = await page.$eval("#canvas", c => { const b = c.getBoundingClientRect(); return { x: b.left + b.width / 2, y: b.top + b.height / 2 }; });
  const step = { up: [0, -1], down: [0, 1], left: [-1, 0], right: [1, 0] }[direction];
  const point = k => [{ x: r.x + step[0] * distance * k, y: r.y + step[1] * distance * k, id: 1 }];
  await cdp.send("Input.dispatchTouchEvent", { type: "touchStart", touchPoints: point(0) });
  for (const k of [0.25, 0.5, 0.75, 1]) {
    await nextFrame(page);
    await cdp.send("Input.dispatchTouchEvent", { type: "touchMove", touchPoints: point(k) });
  }
  await cdp.send("Input.dispatchTouchEvent", { type: "touchEnd", touchPoints: [] });
}

// The menu after the game's loading screen, ready for a finger.
export async function openMenu(page, url) {
  // the visit has begun once the page is committed; the menu below is what is waited for, with
  // its own deadline, however long a busy machine takes over the page's files
  await page.goto(url, { waitUntil: "commit" });
  return waitFor(page, s => s.ui && s.ui.panels.includes("pl_menu") && !s.ui.panels.includes("pl_loading") &&
                           s.ui.buttons.btnPlay && s.ui.buttons.btnPlay.interactable, "the menu", 30000);
}

// From the menu to a run: play, the tutorial's "got it" on the first visit, play again.
export async function startRun(page) {
  await tapButton(page, "btnPlay");
  const s = await waitFor(page, s => s.ui.panels.includes("pl_tutor") || s.ui.panels.includes("pl_game"), "the tutorial or the run");
  if (s.ui.panels.includes("pl_tutor")) {
    await waitFor(page, s => s.ui.buttons.btnTutor && s.ui.buttons.btnTutor.interactable, "the tutorial's button");
    await tapButton(page, "btnTutor");
    await waitFor(page, s => !s.ui.panels.includes("pl_tutor") && s.ui.buttons.btnPlay && s.ui.buttons.btnPlay.interactable, "the tutorial closed");
    await tapButton(page, "btnPlay");
  }
  return waitFor(page, s => s.state === "playing" && s.runner && s.runner.speedMove > 0, "the run under way", 20000);
}
