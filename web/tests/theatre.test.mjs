// The replay theatre in the page: the last run's recording saved as a download, opened again
// through the file picker and watched (one tap on the bar is one action), dropped on the page
// damaged or from another build it says why on the canvas, and ?replay=URL opens one from this
// site only.
import { after, before, describe, test } from "node:test";
import assert from "node:assert/strict";
import { readFileSync } from "node:fs";
import { openMenu, phone, start, startRun, tapButton, waitFor, waitForValue } from "./browser.mjs";
import { recordingHeader } from "./recordings.mjs";

let env;
before(async () => { env = await start(); });
after(async () => { await env?.close(); });

const seeded = () => env.url + "?seed=23";
const theatreOf = page => page.evaluate(() => window.brimvault.theatre());

// a tap on the theatre's bar, where its rect says the control is
async function tapTheatre(page, name) {
  const at = await page.evaluate(name => {
    const t = window.brimvault.theatre();
    const b = t && t.buttons[name];
    if (!b) return null;
    const canvas = document.getElementById("canvas");
    const r = canvas.getBoundingClientRect();
    const scale = canvas.width / r.width;
    const [x, y, w, h] = b.rect;
    return { x: r.left + (x + w / 2) / scale, y: r.top + (canvas.height - (y + h / 2)) / scale };
  }, name);
  if (!at) throw new Error(`no ${name} on the theatre's bar`);
  await page.touchscreen.tap(at.x, at.y);
}

// a file dropped on the page, as a player drags one from the desktop
async function drop(page, name, text) {
  await page.evaluate(([name, text]) => {
    const data = new DataTransfer();
    data.items.add(new File([text], name, { type: "application/octet-stream" }));
    document.getElementById("canvas").dispatchEvent(new DragEvent("drop", { dataTransfer: data, bubbles: true, cancelable: true }));
  }, [name, text]);
}

describe("the replay theatre in the browser", () => {
  let saved;  // the downloaded recording's bytes

  test("the last run saves as a download, opens from the file picker and plays, one tap a step", async () => {
    const { context, page, errors } = await phone(env, { acceptDownloads: true });
    await openMenu(page, seeded());
    await startRun(page);
    // left to run on alone, the runner meets the first thing in its way: the run's end
    await waitFor(page, s => s.state === "gameOver", "the run's end", 90000);
    await page.evaluate(() => window.brimvault.persisted());

    await openMenu(page, seeded());  // a new visit: the last one's recording is kept
    await tapButton(page, "btnReplays");
    await waitFor(page, s => s.ui.buttons.btnSaveReplay && s.ui.buttons.btnSaveReplay.interactable && s.ui.opacity.pl_replays === 1,
                  "the shelf open, with its file controls");
    const download = page.waitForEvent("download", { timeout: 10000 });
    await tapButton(page, "btnSaveReplay");
    const file = await download;
    assert.match(file.suggestedFilename(), /^brimvault-\d{8}-\d{6}-\d{3}\.replay$/);
    saved = readFileSync(await file.path());
    const header = recordingHeader(saved);
    assert.equal(header.replay, "brimvault");
    assert.equal(header.seed, 23);

    const chooser = page.waitForEvent("filechooser", { timeout: 10000 });
    await tapButton(page, "btnOpenReplay");
    await (await chooser).setFiles({ name: "run.replay", mimeType: "application/octet-stream", buffer: saved });
    const opened = await waitForValue(page, () => window.brimvault.theatre(), t => t && t.frames > 0 && t.frame > 30,
                                      "the recording playing in the theatre", 20000);
    assert.equal(opened.refusal, null);
    assert.equal(opened.seed, 23);
    assert.equal(opened.playing, true);

    await tapTheatre(page, "btnTheatrePlay");
    const paused = await waitForValue(page, () => window.brimvault.theatre(), t => !t.playing, "one tap pauses");
    await page.evaluate(() => new Promise(done => setTimeout(done, 300)));
    assert.equal((await theatreOf(page)).frame, paused.frame, "paused, it holds its frame");
    await tapTheatre(page, "btnTheatreSpeed");
    await waitForValue(page, () => window.brimvault.theatre(), t => t.speed === 2, "one tap on the speed is 2x");
    await tapTheatre(page, "btnTheatrePlay");
    await waitForValue(page, () => window.brimvault.theatre(), t => t.playing, "one more tap plays");

    // the recorded run's sound: nothing at 2x, heard again at 1x
    const audio = () => window.brimvault.audio();
    await waitForValue(page, audio, a => a.state === "running", "the theatre's Web Audio running");
    const loudest = () => page.evaluate(async () => {
      let peak = 0;
      const until = performance.now() + 500;
      while (performance.now() < until) {
        peak = Math.max(peak, window.brimvault.audio().peak);
        await new Promise(done => requestAnimationFrame(done));
      }
      return peak;
    });
    assert.equal(await loudest(), 0, "silent at 2x");
    await tapTheatre(page, "btnTheatreSpeed");
    await waitForValue(page, () => window.brimvault.theatre(), t => t.speed === 0.5, "0.5x");
    await tapTheatre(page, "btnTheatreSpeed");
    await waitForValue(page, () => window.brimvault.theatre(), t => t.speed === 1, "round to 1x");
    // from the start again (the arrow seeks back), where the menu's music plays
    await page.keyboard.press("ArrowLeft");
    await waitForValue(page, () => window.brimvault.theatre(), t => t.frame < 60, "back at the start");
    if (!(await theatreOf(page)).playing) await tapTheatre(page, "btnTheatrePlay");
    await waitForValue(page, audio, a => a.peak > 0.01, "the recorded run heard at 1x");

    await tapTheatre(page, "btnTheatreClose");
    await waitForValue(page, () => window.brimvault.theatre(), t => t === null, "the theatre closed");
    await waitFor(page, s => s.ui && s.ui.panels.includes("pl_menu") && s.ui.buttons.btnPlay && s.ui.buttons.btnPlay.interactable,
                  "back at the game's menu", 30000);
    assert.deepEqual(errors, []);
    await context.close();
  });

  test("a damaged or other build's recording dropped on the page says why, and the page goes on", async () => {
    assert.ok(saved, "the recording the first test saved");
    const text = saved.toString("latin1");
    const flipped = text.slice(0, text.length >> 1) + (text[text.length >> 1] === "1" ? "2" : "1") + text.slice((text.length >> 1) + 1);
    const foreign = text.replace(/"game":"[^"]*"/, '"game":"brimvault 0000000"');
    const { context, page, errors } = await phone(env);
    await openMenu(page, seeded());
    for (const [what, bytes, says] of [["damaged", flipped, /damaged/], ["another build's", foreign, /damaged|another version/],
                                       ["not a recording", "<html>404</html>", /./]]) {
      await drop(page, what + ".replay", bytes);
      const t = await waitForValue(page, () => window.brimvault.theatre(), t => t && t.refusal, `the card for ${what}`);
      assert.match(t.refusal, says, what);
      assert.ok(t.buttons.btnTheatreBack, "the card has its way back");
      await tapTheatre(page, "btnTheatreBack");
      await waitForValue(page, () => window.brimvault.theatre(), t => t === null, `the card for ${what} closed`);
      await waitFor(page, s => s.ui && s.ui.panels.includes("pl_menu") && s.ui.buttons.btnPlay && s.ui.buttons.btnPlay.interactable,
                    `the menu again after ${what}`, 30000);
    }
    assert.deepEqual(errors.filter(e => !/refused/.test(e)), []);
    await context.close();
  });

  test("?replay= opens a recording from this site, and refuses one from another", async () => {
    assert.ok(saved, "the recording the first test saved");
    const { context, page } = await phone(env);
    await page.route("**/kept/run.replay", route => route.fulfill({ status: 200, body: saved, contentType: "application/octet-stream" }));
    await page.goto(env.url + "?replay=kept/run.replay");
    const t = await waitForValue(page, () => window.brimvault && window.brimvault.theatre && window.brimvault.theatre(),
                                 t => t && t.frames > 0 && t.frame > 0, "the site's recording playing", 30000);
    assert.equal(t.seed, 23);

    await page.goto(env.url + "?replay=" + encodeURIComponent("http://example.invalid/run.replay"));
    const refused = await waitForValue(page, () => window.brimvault && window.brimvault.theatre && window.brimvault.theatre(),
                                       t => t && t.refusal, "the refusal of another site's recording", 30000);
    assert.match(refused.refusal, /another site \(http:\/\/example\.invalid\)/);
    await page.goto(env.url + "?replay=missing.replay");
    const missing = await waitForValue(page, () => window.brimvault && window.brimvault.theatre && window.brimvault.theatre(),
                                       t => t && t.refusal, "the refusal of a recording that is not there", 30000);
    assert.match(missing.refusal, /could not be downloaded \(HTTP\s404\)/);
    await context.close();

    // the card speaks the player's language
    const german = await phone(env, { locale: "de-DE" });
    await german.page.goto(env.url + "?replay=" + encodeURIComponent("http://example.invalid/run.replay"));
    const card = await waitForValue(german.page, () => window.brimvault && window.brimvault.theatre && window.brimvault.theatre(),
                                    t => t && t.card, "the German card", 30000);
    assert.equal(card.card, "Sie liegt auf einer anderen Website (http://example.invalid); das Spiel öffnet nur Aufnahmen der eigenen.");
    await german.context.close();
  });
});
