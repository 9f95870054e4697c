// The page as a phone app: installable, playable offline after one visit, a new build taking
// over whole, the screen kept awake while a run plays, vibration at a death, the back gesture
// pausing a run before it ever leaves the page, and the menu's readiness reported.
import { after, before, describe, test } from "node:test";
import assert from "node:assert/strict";
import { appendFileSync, cpSync, mkdtempSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { chromium } from "playwright-core";
import { chromiumArgs, findChromium, openMenu, pageFolder, phone, start, startRun, tapButton, waitFor } from "./browser.mjs";
import { serve } from "../serve.mjs";
import { pageFiles, writeServiceWorker } from "../make-sw.mjs";

let env;
before(async () => { env = await start(); });
after(async () => { await env?.close(); });

// Waits until fn() is true in the page, or fails after the deadline with what it waited for.
async function until(page, fn, what, timeoutMs = 20000, arg) {
  try {
    await page.waitForFunction(fn, arg, { timeout: timeoutMs, polling: 50 });
  } catch (e) {
    throw new Error(`timed out waiting for ${what}: ${e.message.split("\n")[0]}`);
  }
}

// A visit that the service worker has taken under its wing.
async function controlledVisit(page, url) {
  await openMenu(page, url);
  await until(page, () => navigator.serviceWorker.controller !== null, "the service worker to take the page");
}

describe("the page as a phone app", () => {
  test("passes the browser's installability check", async () => {
    // an app installs from a profile of its own (never from an incognito window)
    const profile = mkdtempSync(join(tmpdir(), "brimvault-profile-"));
    const context = await chromium.launchPersistentContext(profile, {
      executablePath: findChromium(), headless: true, args: chromiumArgs,
      viewport: { width: 390, height: 844 }, hasTouch: true, isMobile: true });
    try {
      const page = await context.newPage();
      await controlledVisit(page, env.url);
      const cdp = await context.newCDPSession(page);
      const { installabilityErrors } = await cdp.send("Page.getInstallabilityErrors");
      assert.deepEqual(installabilityErrors, []);
    } finally {
      await context.close();
      rmSync(profile, { recursive: true, force: true });
    }
  });

  test("after one visit, loads and plays a run with the network off", async () => {
    const { context, page, errors } = await phone(env);
    await controlledVisit(page, env.url + "?seed=1");
    await context.setOffline(true);
    await page.reload();
    await openMenu(page, env.url + "?seed=1");
    const run = await startRun(page);
    assert.equal(run.state, "playing");
    assert.deepEqual(errors.filter(e => !/no offline copy/.test(e)), []);
    await context.close();
  });

  test("a new build replaces the cache whole at its next visit", async () => {
    // a copy of the page, served on its own, that a second build then replaces
    const folder = mkdtempSync(join(tmpdir(), "brimvault-page-"));
    for (const name of [...pageFiles, "sw.js"]) cpSync(join(pageFolder, name), join(folder, name));
    cpSync(join(pageFolder, "fonts"), join(folder, "fonts"), { recursive: true });
    const server = await serve(folder);
    const url = `http://127.0.0.1:${server.address().port}/`;
    try {
      const { context, page } = await phone(env);
      await controlledVisit(page, url);
      const first = await page.evaluate(() => caches.keys());
      assert.equal(first.length, 1);
      // the next build: one file changes, and with it the worker's cache name
      appendFileSync(join(folder, "page.css"), "\n/* the next build */\n");
      const build = writeServiceWorker(folder);
      assert.ok(!first[0].endsWith(build));
      // this visit still plays the old build whole; the new one takes over once its game runs
      await page.reload({ waitUntil: "commit" });
      await openMenu(page, url);
      await until(page, name => caches.keys().then(k => k.length === 1 && k[0] === name), "the old cache gone",
                  20000, "brimvault-" + build);
      await page.reload({ waitUntil: "commit" });
      await openMenu(page, url);
      const css = await page.evaluate(() => fetch("page.css").then(r => r.text()));
      assert.match(css, /the next build/);
      await context.close();
    } finally {
      await new Promise(done => server.close(done));
      rmSync(folder, { recursive: true, force: true });
    }
  });

  test("keeps the screen awake while a run plays and lets it sleep in a pause and at the game over", async () => {
    const { context, page } = await phone(env);
    // a wake lock that records what the page asks of it
    await page.addInitScript(() => {
      window.wakeCalls = [];
      Object.defineProperty(navigator, "wakeLock", { configurable: true, value: { request: async type => {
        window.wakeCalls.push("request " + type);
        const lock = new EventTarget();
        lock.release = async () => { window.wakeCalls.push("release"); lock.dispatchEvent(new Event("release")); };
        return lock;
      } } });
      window.vibrations = [];
      navigator.vibrate = ms => { window.vibrations.push(ms); return true; };
    });
    await openMenu(page, env.url + "?seed=2");
    assert.deepEqual(await page.evaluate(() => window.wakeCalls), []);
    await startRun(page);
    await until(page, () => window.wakeCalls.join() === "request screen", "the wake lock taken");
    await tapButton(page, "btnPause");
    await until(page, () => window.wakeCalls.join() === "request screen,release", "the wake lock released in the pause");
    // the panel fades in: its controls take a press once it stands shown
    await waitFor(page, s => s.ui.buttons.btnResume && s.ui.buttons.btnResume.interactable && s.ui.opacity.pl_paude === 1,
                  "the resume control");
    await tapButton(page, "btnResume");
    await until(page, () => window.wakeCalls.length === 3, "the wake lock taken again");
    // unsteered, the runner dies soon: the phone vibrates once, long, and the lock goes
    await waitFor(page, s => s.state === "gameOver", "the game over", 40000);
    await until(page, () => window.wakeCalls.length === 4 && window.wakeCalls[3] === "release", "the wake lock released at the game over");
    assert.deepEqual(await page.evaluate(() => window.vibrations), [180]);
    await context.close();
  });

  test("the back gesture pauses a run instead of leaving the page", async () => {
    const { context, page } = await phone(env);
    await openMenu(page, env.url + "?seed=1");
    await startRun(page);
    const before = page.url();
    await page.evaluate(() => history.back());
    const paused = await waitFor(page, s => s.ui.panels.includes("pl_paude"), "the pause panel", 5000);
    assert.equal(paused.state, "playing");
    assert.equal(page.url(), before);
    // a second back in the pause keeps the page too
    await page.evaluate(() => history.back());
    await waitFor(page, s => s.frame > paused.frame + 10, "more frames");
    assert.equal(page.url(), before);
    assert.ok((await page.evaluate(() => window.brimvault.snapshot())).ui.panels.includes("pl_paude"));
    await context.close();
  });

  test("the settings panel opens from the menu, a finger drags the music slider, and the back gesture closes it", async () => {
    const { context, page, errors } = await phone(env);
    await openMenu(page, env.url + "?seed=1");
    await tapButton(page, "btnSettings");
    // up and at rest: the back control stops moving once the window has slid into place
    let last = null;
    const open = await waitFor(page, s => {
      const b = s.ui.buttons.btnSettingsBack;
      const still = b && last && b.rect[1] === last[1] && s.ui.opacity.pl_settings === 1;
      last = b ? b.rect : null;
      return still;
    }, "the settings panel at rest", 10000);
    assert.equal(open.ui.buttons.sldMusic.value, 0.7);
    // a finger comes down on the slider's left end and drags to a quarter of its width
    const [x, y, w, h] = open.ui.buttons.sldMusic.rect;
    const css = await page.evaluate(() => {
      const canvas = document.getElementById("canvas");
      const r = canvas.getBoundingClientRect();
      return { left: r.left, top: r.top, scale: canvas.width / r.width, height: canvas.height };
    });
    const at = px => ({ x: css.left + px / css.scale, y: css.top + (css.height - (y + h / 2)) / css.scale });
    const cdp = await context.newCDPSession(page);
    // the track runs inside the control by the knob's half at either end: 32 of its 440 units
    const track = { from: x + w * 32 / 440, width: w * 376 / 440 };
    await cdp.send("Input.dispatchTouchEvent", { type: "touchStart", touchPoints: [at(track.from + 0.5)] });
    await waitFor(page, s => s.ui.buttons.sldMusic.value === 0, "the slider under the finger");
    for (const share of [0.1, 0.2, 0.25])
      await cdp.send("Input.dispatchTouchEvent", { type: "touchMove", touchPoints: [at(track.from + track.width * share)] });
    await cdp.send("Input.dispatchTouchEvent", { type: "touchEnd", touchPoints: [] });
    const moved = await waitFor(page, s => s.ui.settings.musicVolume === 0.25, "the music at a quarter");
    assert.equal(moved.settings["Music Volume"], 0.25);
    // the back gesture closes the panel as its own back control does, and keeps the page
    const before = page.url();
    await page.evaluate(() => history.back());
    await waitFor(page, s => !s.ui.panels.includes("pl_settings"), "the panel closed", 5000);
    assert.equal(page.url(), before);
    assert.deepEqual(errors, []);
    await context.close();
  });

  test("B on a keyboard hands the game to the bot, as in the desktop window, and takes it back", async () => {
    const { context, page } = await phone(env);
    await openMenu(page, env.url + "?seed=1");
    await page.keyboard.press("b");
    // nobody taps: the bot presses play (and the tutorial's button) itself
    await waitFor(page, s => s.state === "playing" && s.runner && s.runner.speedMove > 0, "the bot's run", 30000);
    await page.keyboard.press("b");
    // it was given back: the next toggle hands it over again
    assert.equal(await page.evaluate(() => window.brimvault.toggleBot()), true);
    await context.close();
  });

  test("a notch's and a home bar's insets move the HUD inside them", async () => {
    const { context, page } = await phone(env);
    await openMenu(page, env.url + "?seed=1");
    await startRun(page);
    const rectOf = s => s.ui.buttons.btnPause.rect;
    const plain = rectOf(await waitFor(page, s => s.ui.buttons.btnPause && s.ui.buttons.btnPause.interactable, "the pause control"));
    // a phone with a notch over the top 47 CSS pixels and a home bar over the bottom 34
    await page.evaluate(() => {
      document.documentElement.style.setProperty("--safe-top", "47px");
      document.documentElement.style.setProperty("--safe-bottom", "34px");
      window.dispatchEvent(new Event("resize"));
    });
    const height = await page.evaluate(() => document.getElementById("canvas").height);
    const moved = await waitFor(page, s => JSON.stringify(rectOf(s)) !== JSON.stringify(plain), "the HUD to move");
    const [, y, , h] = rectOf(moved);
    assert.ok(y + h <= height - 47 + 0.5, `the pause control's top ${y + h} under the notch's ${height - 47}`);
    assert.ok(plain[1] + plain[3] > height - 47, "the control stood where the notch is before");
    await context.close();
  });

  test("ready() answers once the play control takes a press, and taps on the loading screen start nothing", async () => {
    const { context, page } = await phone(env);
    await page.goto(env.url);
    // a finger drumming on the screen while the game loads
    let tapping = true;
    const drum = (async () => {
      while (tapping) {
        await page.touchscreen.tap(195, 600).catch(() => {});
        await page.waitForTimeout(40);
      }
    })();
    await until(page, () => window.brimvault && window.brimvault.ready, "the game", 30000);
    const readyAt = await page.evaluate(() => window.brimvault.ready());
    tapping = false;
    await drum;
    const s = await page.evaluate(() => window.brimvault.snapshot());
    assert.ok(readyAt > 0);
    assert.ok(s.ui.buttons.btnPlay.interactable, "the play control takes a press");
    assert.equal(s.state, "menu");
    await context.close();
  });
});

describe("the scene's sharpness", () => {
  test("steps down while a slow callback holds the frames back, and back up once it ends", async () => {
    const { context, page } = await phone(env);
    // a wide budget, so that this machine's own frames count as keeping up, however busy it is
    await openMenu(page, env.url + "?seed=1&frame-budget=250");
    const full = (await page.evaluate(() => window.brimvault.frameStats())).renderScale;
    // every animation frame now takes 400 ms
    await page.evaluate(() => {
      window.slow = true;
      const hold = () => { const until = performance.now() + 400; while (performance.now() < until) {} if (window.slow) requestAnimationFrame(hold); };
      requestAnimationFrame(hold);
    });
    await until(page, full => window.brimvault.frameStats().renderScale < full - 0.1, "the scale to step down", 40000, full);
    await page.evaluate(() => { window.slow = false; });
    await until(page, full => Math.abs(window.brimvault.frameStats().renderScale - full) < 0.01, "the scale back up", 60000, full);
    await context.close();
  });
});
