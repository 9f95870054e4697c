// What the recordings' browser tests share: the recordings as IndexedDB holds them, and the
// native headless game that plays one back.
import assert from "node:assert/strict";
import { spawnSync } from "node:child_process";
import { existsSync, mkdtempSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { dirname, join } from "node:path";
import { fileURLToPath } from "node:url";

const here = dirname(fileURLToPath(import.meta.url));
export const headless = process.env.BRIMVAULT_HEADLESS ||
  join(here, "..", "..", "build", "release", "src", "hosts", "brimvault-headless");

// The recordings in the page's IndexedDB (*.replay), by path, byte for byte (Buffers).
export async function storedRecordings(page) {
  const files = await page.evaluate(() => new Promise((done, failed) => {
    const open = indexedDB.open("/brimvault");
    open.onerror = () => failed(open.error);
    open.onsuccess = () => {
      const all = {};
      const cursor = open.result.transaction("FILE_DATA").objectStore("FILE_DATA").openCursor();
      cursor.onsuccess = () => {
        const c = cursor.result;
        if (!c) { open.result.close(); done(all); return; }
        // the recordings, not the summaries kept beside them
        if (c.key.startsWith("/brimvault/replays/") && c.key.endsWith(".replay") && c.value.contents) {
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

export function recordingHeader(bytes) {
  return JSON.parse(bytes.toString("utf8").split("\n")[0]);
}

// The native game plays the recording back: its one snapshot, at the recording's end, or at
// frame `frames` when given (a visit's recording goes on past the moment a test looked at).
export function replayNatively(bytes, frames) {
  if (!existsSync(headless)) throw new Error(`no native ${headless}: build the release preset first, or set $BRIMVAULT_HEADLESS`);
  const work = mkdtempSync(join(tmpdir(), "brimvault-replay-"));
  try {
    const file = join(work, "browser.replay");
    writeFileSync(file, bytes);
    const args = ["--replay", file, ...(frames ? ["--frames", String(frames)] : [])];
    const run = spawnSync(headless, args, { encoding: "utf8", timeout: 60000 });
    assert.equal(run.status, 0, `brimvault-headless --replay: ${run.stderr}`);
    const lines = run.stdout.trim().split("\n");
    assert.equal(lines.length, 1, run.stdout);
    return JSON.parse(lines[0]);
  } finally {
    rmSync(work, { recursive: true, force: true });
  }
}

// What the game is in a snapshot, without what only one host has (its label, its sound device,
// the day its games service dates a score by: the headless host's calendar stands at 1 Jan
// 2026) and what each snapshot takes away (the log, the pickups credited since the last one).
export function gameOf(snapshot) {
  const { label, log, audio, ...rest } = structuredClone(snapshot);
  if (rest.pickups) delete rest.pickups.credited;
  for (const score of rest.services?.games?.leaderboard || []) delete score.date;
  return rest;
}

// From now on the page keeps the snapshot of the first frame at which no run is in play
// (window.brimvault.runEnd); it is taken right after that frame, before any other.
export async function watchRunEnd(page) {
  await page.evaluate(() => {
    const b = window.brimvault;
    b.runEnd = null;
    const watch = () => {
      const s = b.snapshot();
      if (s.state !== "playing") b.runEnd = s;
      else requestAnimationFrame(watch);
    };
    requestAnimationFrame(watch);
  });
}
