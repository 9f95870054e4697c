// The day's run in the browser: the menu's DAILY control starts a run of today's calendar date
// (UTC), its best distance is kept for the day, and the next daily attempt runs beside the
// ghost of that best.
import { after, before, describe, test } from "node:test";
import assert from "node:assert/strict";
import { openMenu, phone, start, tapButton, waitFor, waitForFrames } from "./browser.mjs";

let env;
before(async () => { env = await start(); });
after(async () => { await env?.close(); });

// From the menu into the day's run, through the tutorial on a first visit.
async function startDaily(page) {
  // the control rides in with the menu's top: it is tapped once it stands still
  let last = null;
  await waitFor(page, s => {
    const b = s.ui.buttons.btnDaily;
    const still = b && b.interactable && last !== null && JSON.stringify(b.rect) === last;
    last = b ? JSON.stringify(b.rect) : null;
    return still;
  }, "the daily control at rest");
  await tapButton(page, "btnDaily");
  const s = await waitFor(page, s => s.ui.panels.includes("pl_tutor") || s.ui.panels.includes("pl_game"), "the tutorial or the run");
  if (s.ui.panels.includes("pl_tutor")) {
    await waitFor(page, s => s.ui.buttons.btnTutor && s.ui.buttons.btnTutor.interactable, "the tutorial's button");
    await tapButton(page, "btnTutor");
    await waitFor(page, s => !s.ui.panels.includes("pl_tutor") && s.ui.buttons.btnDaily && s.ui.buttons.btnDaily.interactable,
                  "the tutorial closed");
    await tapButton(page, "btnDaily");
  }
  return waitFor(page, s => s.state === "playing" && s.runner && s.runner.speedMove > 0, "the daily run under way", 20000);
}

describe("the daily run in the browser", () => {
  test("DAILY plays today's run, keeps the day's best, and the next attempt runs beside its ghost", async () => {
    const { context, page, errors } = await phone(env);
    await openMenu(page, env.url);
    const today = new Date().toISOString().slice(0, 10);

    const run = await startDaily(page);
    assert.equal(run.run.daily, true);
    assert.equal(run.run.date, today);
    assert.equal(run.ghost, null, "no attempt of today yet");
    // nobody steers: the first trap or curve ends it
    await waitFor(page, s => s.state === "gameOver", "the run's end", 60000);
    const best = await waitFor(page, s => s.dailyBest && s.dailyBest.today > 0, "the day's best kept", 10000);
    assert.ok(best.dailyBest.days.some(d => d.date === today && d.distance === best.dailyBest.today),
              JSON.stringify(best.dailyBest));

    const shown = await waitFor(page, s => s.ui.buttons.btnRestart && s.ui.buttons.btnRestart.interactable &&
                                           s.ui.opacity.pl_gameOver === 1, "the restart button", 15000);
    await waitForFrames(page, shown, 30, "the panel at rest");
    await tapButton(page, "btnRestart");
    // the restart goes through the loading screen, which takes no taps
    await waitFor(page, s => s.ui.panels.includes("pl_menu") && !s.ui.panels.includes("pl_gameOver") &&
                             !s.ui.panels.includes("pl_loading"), "the menu", 30000);
    const again = await startDaily(page);
    assert.equal(again.run.date, today);
    // the ghost runs the best attempt again, so it never passes where that attempt ended
    const ghosted = await waitFor(page, s => s.ghost && s.ghost.distance > 0, "the ghost of the day's best", 20000);
    assert.ok(ghosted.ghost.distance <= best.dailyBest.today + 1, JSON.stringify(ghosted.ghost));
    assert.deepEqual(errors, []);
    await context.close();
  });
});
