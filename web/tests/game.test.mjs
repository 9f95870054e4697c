// The whole game in Chromium with a real finger: the menu, the opening, swipes, a death and
// its panel, the restart, the saves across a reload, a pause when the page is hidden, and
// pictures that show the game, and the visit's recording played back natively to the same end.
// The seed is fixed (?seed=1) so the first curve is reachable without steering round
// obstacles; the timing is the browser's own.
import { after, before, describe, test } from "node:test";
import assert from "node:assert/strict";
import { openMenu, phone, snapshot, start, startRun, swipe, tapButton, waitFor, waitForFrames, waitForValue }
  from "./browser.mjs";
import { decodePng, regionStats } from "./png.mjs";
import { gameOf, replayNatively, storedRecordings, watchRunEnd } from "./recordings.mjs";

let env;
before(async () => { env = await start(); });
after(async () => { await env?.close(); });

const seeded = () => env.url + "?seed=1";
// the Knight's red plume, the colour no floor, wall or fog has
const plume = (r, g, b) => r > 170 && g < 70 && b < 70;

function assertShowsTheGame(png, label, region) {
  const image = decodePng(png);
  const whole = regionStats(image, 0, 0, 1, 1);
  assert.ok(whole.spread > 12 && whole.colours > 200, `${label} is not blank: ${JSON.stringify(whole)}`);
  const runner = regionStats(image, ...region, plume);
  assert.ok(runner.matching > 20, `${label} shows the runner where the camera holds it: ${JSON.stringify(runner)}`);
}

describe("a game in the browser", () => {
  let context, page, errors;
  before(async () => { ({ context, page, errors } = await phone(env)); });
  after(async () => { await context?.close(); });

  test("the game's loading screen, then the menu; its picture shows the runner", async () => {
    await page.goto(seeded());
    await waitFor(page, s => s.ui && s.ui.panels.includes("pl_loading"), "the loading screen");
    const s = await openMenu(page, seeded());
    assert.equal(s.state, "menu");
    await waitForFrames(page, s, 18, "the menu's first frames");
    assertShowsTheGame(await page.screenshot(), "the menu", [0.3, 0.25, 0.7, 0.75]);
  });

  test("play, the tutorial, play again: the boss's opening, then the run, with sound", async () => {
    await tapButton(page, "btnPlay");
    // the mixer plays through Web Audio from the first touch: the menu's music is heard
    const audio = () => window.brimvault.audio();
    const first = await waitForValue(page, audio, a => a.state === "running", "Web Audio running");
    const later = await waitForValue(page, audio, a => a.blocks > first.blocks && a.peak > 0.01,
                                     `blocks played after ${first.blocks}, with sound in them`);
    assert.equal(later.state, "running");
    assert.equal(later.rate, 48000);
    const tutor = await waitFor(page, s => s.ui.panels.includes("pl_tutor"), "the tutorial");
    assert.equal(tutor.state, "menu");
    await waitFor(page, s => s.ui.buttons.btnTutor && s.ui.buttons.btnTutor.interactable, "its button");
    await tapButton(page, "btnTutor");
    await waitFor(page, s => !s.ui.panels.includes("pl_tutor") && s.ui.buttons.btnPlay.interactable, "the menu again");
    await tapButton(page, "btnPlay");
    const boss = await waitFor(page, s => s.boss !== null && s.boss.sequence.playing, "the boss's opening");
    assert.ok(boss.ui.panels.includes("pl_game"));
    const run = await waitFor(page, s => s.state === "playing" && s.runner.distance > 5, "the run at speed");
    assert.equal(run.runner.isAlive, true);
    assertShowsTheGame(await page.screenshot(), "a run", [0.2, 0.45, 0.8, 0.95]);
  });

  test("real swipes: up jumps, and the curve's way turns the runner", async () => {
    // a jump can be over before the finger's last event is sent: the page watches every frame
    const ground = await page.evaluate(() => {
      const b = window.brimvault;
      b.highest = -Infinity;
      b.watching = true;
      const watch = () => {
        b.highest = Math.max(b.highest, b.snapshot().runner.position[1]);
        if (b.watching) requestAnimationFrame(watch);
      };
      requestAnimationFrame(watch);
      return b.snapshot().runner.position[1];
    });
    await swipe(page, "up");
    const highest = await waitForValue(page, () => window.brimvault.highest, h => h > ground + 0.5,
                                       `the runner rising from ${ground}`, 5000);
    await page.evaluate(() => { window.brimvault.watching = false; });
    assert.ok(highest > ground + 0.5, `the runner rose from ${ground} to ${highest}`);
    const before = (await page.waitForFunction(() => {
      const s = window.brimvault.snapshot();
      return s.runner.under && s.runner.under.startsWith("Curve") ? s : null;
    }, null, { polling: "raf", timeout: 20000 })).jsonValue();
    const at = await before;
    await swipe(page, at.runner.under === "CurveRight" ? "right" : "left");
    const turned = await waitFor(page, s => s.runner.forward.some((v, i) => Math.abs(v - at.runner.forward[i]) > 0.5),
                                 "the runner's new heading", 3000);
    assert.equal(turned.runner.isAlive, true);
    assert.ok(Math.abs(Math.abs(turned.runner.forward[0]) - 1) < 1e-3, JSON.stringify(turned.runner.forward));  // a quarter turn
  });

  let overAt;
  test("a death opens the game-over panel", async () => {
    // no more steering: the next curve or trap ends the run
    await watchRunEnd(page);
    overAt = await waitFor(page, s => s.state === "gameOver" && s.ui.panels.includes("pl_gameOver"), "the game-over panel", 40000);
    assert.equal(overAt.runner.isAlive, false);
  });

  test("the whole visit's recording reached IndexedDB as the run ended, and plays natively to the same end", async () => {
    const end = await page.evaluate(() => window.brimvault.runEnd);
    assert.equal(end.state, "gameOver");
    await page.evaluate(() => window.brimvault.persisted());
    // the names sort by time: this visit's is the newest (the page was loaded twice)
    const recordings = await storedRecordings(page);
    const newest = Object.keys(recordings).sort().pop();
    // the recording may hold a few frames past the end (the game-over's own writes save it again)
    const played = replayNatively(recordings[newest], end.frame);
    assert.deepEqual(gameOf(played), gameOf(end));
  });

  test("restart returns to the menu", async () => {
    // the panel slides in: its buttons are tapped once it stands still
    const shown = await waitFor(page, s => s.ui.buttons.btnRestart && s.ui.buttons.btnRestart.interactable &&
                                           s.ui.opacity.pl_gameOver === 1, "the restart button", 10000);
    await waitForFrames(page, shown, 30, "the panel at rest");
    await tapButton(page, "btnRestart");
    const menu = await waitFor(page, s => s.ui.panels.includes("pl_menu") && !s.ui.panels.includes("pl_gameOver"), "the menu", 15000);
    assert.notEqual(menu.state, "playing");
  });

  test("a reload keeps the coin total and the missions' progress", async () => {
    const kept = await page.evaluate(() => window.brimvault.snapshot());
    assert.ok(kept.settings.distance > 0 || kept.missions.currentProgress > 0 || kept.settings.score !== 50,
              "the run left something to keep");
    await page.evaluate(() => window.brimvault.persisted());
    const again = await openMenu(page, seeded());
    assert.equal(again.settings.score, kept.settings.score);
    assert.deepEqual(again.missions.saved, kept.missions.saved);
    assert.equal(again.ui.labels.txtScore, String(kept.settings.score));
    assert.deepEqual(errors, []);
  });
});

describe("leaving the page", () => {
  test("hiding the page pauses the run, and coming back leaves it paused until resume", async () => {
    const { context, page } = await phone(env);
    await openMenu(page, seeded());
    await startRun(page);
    await page.evaluate(() => {
      Object.defineProperty(document, "hidden", { configurable: true, get: () => true });
      Object.defineProperty(document, "visibilityState", { configurable: true, get: () => "hidden" });
      document.dispatchEvent(new Event("visibilitychange"));
    });
    const paused = await waitFor(page, s => s.ui.panels.includes("pl_paude"), "the pause panel", 3000);
    await page.evaluate(() => {
      delete document.hidden;
      delete document.visibilityState;
      document.dispatchEvent(new Event("visibilitychange"));
    });
    // a second of frames go by in the visible page, and the run stays where it was paused
    const still = await waitForFrames(page, await snapshot(page), 60, "a second of the page's frames");
    assert.deepEqual(still.runner.position, paused.runner.position);
    assert.ok(still.ui.panels.includes("pl_paude"));
    await waitFor(page, s => s.ui.buttons.btnResume && s.ui.buttons.btnResume.interactable, "the resume button");
    await tapButton(page, "btnResume");
    await waitFor(page, s => s.runner.position[2] !== paused.runner.position[2] || s.runner.position[0] !== paused.runner.position[0],
                  "the run going on", 5000);
    await context.close();
  });
});
