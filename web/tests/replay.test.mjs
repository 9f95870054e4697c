// The browser's recordings: a visit played with a real finger and keys, the page hidden, and the
// recording read out of IndexedDB plays back in the native headless game to the very snapshot
// the page showed as it went; a closed page's recording is kept; the newest five are kept.
import { after, before, describe, test } from "node:test";
import assert from "node:assert/strict";
import { execFileSync, spawnSync } from "node:child_process";
import { existsSync, mkdtempSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { dirname, join } from "node:path";
import { fileURLToPath } from "node:url";
import { openMenu, phone, start, startRun, swipe, waitFor } from "./browser.mjs";

const here = dirname(fileURLToPath(import.meta.url));
const headless = process.env.BRIMVAULT_HEADLESS || join(here, "..", "..", "build", "release", "src", "hosts", "brimvault-headless");

let env, work;
before(async () => {
  if (!existsSync(headless)) throw new Error(`no native ${headless}: build the release preset first, or set $BRIMVAULT_HEADLESS`);
  env = await start();
  work = mkdtempSync(join(tmpdir(), "brimvault-replays-"));
});
after(async () => {
  await env?.close();
  if (work) rmSync(work, { recursive: true, force: true });
});

const seeded = () => env.url + "?seed=31";

// The recordings as IndexedDB holds them, by path, byte for byte.
async function storedRecordings(page) {
  const files = await page.evaluate(() => new Promise((done, failed) => {
    const open = indexedDB.open("/brimvault");
    open.onerror = () => failed(open.error);
    open.onsuccess = () => {
      const all = {};
      const cursor = open.result.transaction("FILE_DATA").objectStore("FILE_DATA").openCursor();
      cursor.onsuccess = () => {
        const c = cursor.result;
        if (!c) { open.result.close(); done(all); return; }
        if (c.key.startsWith("/brimvault/replays/") && c.value.contents) {
          let text = "";
          for (const byte of c.value.contents) text += String.fromCharCode(byte);
          all[c.key] = text;
        }
        c.continue();
      };
    };
  }));
  const out = {};
  for (const [path, text] of Object.entries(files)) out[path] = Buffer.from(text, "latin1");
  return out;
}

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

// The native game plays the recording back: its one snapshot at the recording's end.
function replayNatively(bytes, name) {
  const file = join(work, name);
  writeFileSync(file, bytes);
  const run = spawnSync(headless, ["--replay", file], { encoding: "utf8", timeout: 60000 });
  assert.equal(run.status, 0, `brimvault-headless --replay ${name}: ${run.stderr}`);
  const lines = run.stdout.trim().split("\n");
  assert.equal(lines.length, 1, run.stdout);
  return JSON.parse(lines[0]);
}

function header(bytes) {
  return JSON.parse(bytes.toString("utf8").split("\n")[0]);
}

// what the game is, without what only one host has (its label, its log, its sound device)
function game(s) {
  const { label, log, audio, ...rest } = s;
  return rest;
}

describe("recordings in the browser", () => {
  let context, page, recorded, playedTo;

  test("a visit hidden mid-run is in IndexedDB and plays back natively to the snapshot the page showed", async () => {
    ({ context, page } = await phone(env));
    await openMenu(page, seeded());
    await startRun(page);
    await swipe(page, "up");
    await page.waitForTimeout(300);
    await page.keyboard.press("ArrowLeft");
    await page.waitForTimeout(400);
    const shown = await hideAndSnapshot(page);
    assert.equal(shown.state, "playing");

    const files = await storedRecordings(page);
    const paths = Object.keys(files);
    assert.equal(paths.length, 1, `one recording: ${paths}`);
    recorded = paths[0];
    const text = files[recorded].toString("utf8");
    assert.equal(header(files[recorded]).seed, 31);
    assert.match(text, /"touch":\[0,[^\]]*"began"\]/, "the swipe is recorded");
    assert.match(text, /"key":"Left"/, "the key is recorded");
    assert.match(text, new RegExp(`\\{"mark":${shown.frame},"check":"[0-9a-f]{16}"\\}\\n$`), "it ends at the page's frame");

    const played = replayNatively(files[recorded], "hidden.replay");
    assert.equal(played.frame, shown.frame);
    assert.deepEqual(game(played), game(shown));
    playedTo = played.frame;
    // the hidden page held the run through its pause control
    await waitFor(page, s => s.ui.panels.includes("pl_paude"), "the pause panel", 3000);
  });

  test("a closed page's recording is kept, and the next visit records anew", async () => {
    await page.close();  // pagehide, as a closing tab hears it
    page = await context.newPage();
    await openMenu(page, seeded());
    await page.evaluate(() => window.brimvault.persisted());
    const files = await storedRecordings(page);
    assert.ok(recorded in files, `the first visit's recording: ${Object.keys(files)}`);
    assert.equal(Object.keys(files).length, 2, Object.keys(files).join(" "));
    const played = replayNatively(files[recorded], "closed.replay");
    assert.ok(played.frame >= playedTo, `it plays at least as far as it did when hidden: ${played.frame} < ${playedTo}`);
  });

  test("visit after visit, the newest five are kept", async () => {
    for (let visit = 0; visit < 4; ++visit) {
      await openMenu(page, seeded());
      await page.evaluate(() => window.brimvault.persisted());
    }
    const paths = Object.keys(await storedRecordings(page)).sort();
    assert.equal(paths.length, 5, paths.join(" "));
    assert.ok(!paths.includes(recorded), "the oldest went");
    await context.close();
  });
});
