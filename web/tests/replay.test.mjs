// The browser's recordings: a visit played with a real finger and keys, the page hidden, and the
// recording read out of IndexedDB plays back in the native headless game to the very snapshot
// the page showed as it went; a closed page's recording is kept; the newest five are kept.
import { after, before, describe, test } from "node:test";
import assert from "node:assert/strict";
import { existsSync } from "node:fs";
import { openMenu, phone, snapshot, start, startRun, swipe, waitFor, waitForFrames } from "./browser.mjs";
import { gameOf, headless, recordingHeader, replayNatively, storedRecordings } from "./recordings.mjs";

let env;
before(async () => {
  if (!existsSync(headless)) throw new Error(`no native ${headless}: build the release preset first, or set $BRIMVAULT_HEADLESS`);
  env = await start();
});
after(async () => { await env?.close(); });

const seeded = () => env.url + "?seed=31";

// The page told it is hidden, as a phone tells it when the player switches away; the
// snapshot taken just before, in the same task, so no frame runs between the two.
async function hideAndSnapshot(page) {
  const s = await page.evaluate(() => {
    const s = window.brimvault.snapshot();
    Object.defineProperty(document, "hidden", { configurable: true, get: () => true });
    Object.defineProperty(document, "visibilityState", { configurable: true, get: () => "hidden" });
    document.dispatchEvent(new Event("visibilitychange"));
    return s;
  });
  await page.evaluate(() => window.brimvault.persisted());
  return s;
}

// (persist() copies the folder now, as the page does after each save: the new visit's
// recording, and the old ones it removed, reach IndexedDB)
describe("recordings in the browser", () => {
  let context, page, recorded, playedTo;

  test("a visit hidden mid-run is in IndexedDB and plays back natively to the snapshot the page showed", async () => {
    ({ context, page } = await phone(env));
    await openMenu(page, seeded());
    await startRun(page);
    await swipe(page, "up");
    await waitForFrames(page, await snapshot(page), 18, "the swipe's frames");
    await page.keyboard.press("ArrowLeft");
    await waitForFrames(page, await snapshot(page), 24, "the key's frames");
    const shown = await hideAndSnapshot(page);
    assert.equal(shown.state, "playing");

    const files = await storedRecordings(page);
    const paths = Object.keys(files);
    assert.equal(paths.length, 1, `one recording: ${paths}`);
    recorded = paths[0];
    const text = files[recorded].toString("utf8");
    assert.equal(recordingHeader(files[recorded]).seed, 31);
    assert.match(text, /"touch":\[0,[^\]]*"began"\]/, "the swipe is recorded");
    assert.match(text, /"key":"Left"/, "the key is recorded");
    assert.match(text, new RegExp(`\\{"mark":${shown.frame},"check":"[0-9a-f]{16}"\\}\\n$`), "it ends at the page's frame");

    const played = replayNatively(files[recorded]);
    assert.equal(played.frame, shown.frame);
    assert.deepEqual(gameOf(played), gameOf(shown));
    playedTo = played.frame;
    // the hidden page held the run through its pause control
    await waitFor(page, s => s.ui.panels.includes("pl_paude"), "the pause panel", 3000);
  });

  test("a closed page's recording is kept, and the next visit records anew", async () => {
    await page.close();  // pagehide, as a closing tab hears it
    page = await context.newPage();
    await openMenu(page, seeded());
    await page.evaluate(() => { window.brimvault.persist(); return window.brimvault.persisted(); });
    const files = await storedRecordings(page);
    assert.ok(recorded in files, `the first visit's recording: ${Object.keys(files)}`);
    assert.equal(Object.keys(files).length, 2, Object.keys(files).join(" "));
    const played = replayNatively(files[recorded]);
    assert.ok(played.frame >= playedTo, `it plays at least as far as it did when hidden: ${played.frame} < ${playedTo}`);
  });

  test("visit after visit, the newest five are kept", async () => {
    for (let visit = 0; visit < 4; ++visit) {
      await openMenu(page, seeded());
      await page.evaluate(() => { window.brimvault.persist(); return window.brimvault.persisted(); });
    }
    const paths = Object.keys(await storedRecordings(page)).sort();
    assert.equal(paths.length, 5, paths.join(" "));
    assert.ok(!paths.includes(recorded), "the oldest went");
    await context.close();
  });
});
