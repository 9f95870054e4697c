// The saves in the browser's IndexedDB: what the game writes is there at the next visit, and
// a stored file the game cannot read is kept aside, never overwritten.
import { after, before, describe, test } from "node:test";
import assert from "node:assert/strict";
import { phone, start, storedFiles, storeFile, waitFor } from "./browser.mjs";

let env;
before(async () => { env = await start(); });
after(async () => { await env?.close(); });

const settingsPath = "/brimvault/settings.json";

async function firstVisit() {
  const visit = await phone(env);
  await visit.page.goto(env.url);
  await waitFor(visit.page, s => s.frame > 2 && "score" in s.settings, "the stored settings");
  await visit.page.evaluate(() => window.brimvault.persisted());
  return visit;
}

describe("saves in the browser", () => {
  test("the game's writes reach IndexedDB and are read back at the next visit", async () => {
    const { context, page, errors } = await firstVisit();
    const first = await page.evaluate(() => window.brimvault.snapshot());
    const stored = JSON.parse((await storedFiles(page))[settingsPath]);
    assert.equal(stored.ints.score, first.settings.score);
    // a change made while the page is away, then a reload: the game reads IndexedDB
    await storeFile(page, settingsPath, JSON.stringify({ ...stored, ints: { ...stored.ints, score: 777 } }));
    await page.reload();
    const again = await waitFor(page, s => s.frame > 2, "the game again");
    assert.equal(again.settings.score, 777);
    assert.deepEqual(errors, []);
    await context.close();
  });

  test("an unreadable stored file is kept aside and the game starts fresh", async () => {
    const { context, page, lines } = await firstVisit();
    const fresh = (await page.evaluate(() => window.brimvault.snapshot())).settings.score;
    await storeFile(page, settingsPath, "{\"score\": 12, broken");
    await page.reload();
    const s = await waitFor(page, s => s.frame > 2, "the game again");
    assert.equal(s.settings.score, fresh);
    assert.ok(lines.some(l => /unreadable/.test(l)), lines.join("\n"));
    await page.evaluate(() => window.brimvault.persisted());
    const files = await storedFiles(page);
    assert.equal(files[settingsPath + ".unreadable"], "{\"score\": 12, broken");
    await context.close();
  });
});
