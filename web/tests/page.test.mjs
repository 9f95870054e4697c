// The page itself: the download's progress, the canvas's fit to the screen, the message where
// WebGL 2 is missing, and the snapshot hook QA reads.
import { after, before, describe, test } from "node:test";
import assert from "node:assert/strict";
import { openMenu, phone, start, waitFor } from "./browser.mjs";

let env;
before(async () => { env = await start(); });
after(async () => { await env?.close(); });

describe("the page", () => {
  test("shows the loading bar while the download runs, then the game with the snapshot's sections", async () => {
    const { context, page, errors } = await phone(env);
    // hold the data file back a little, so the bar is seen at work
    let release;
    const held = new Promise(done => { release = done; });
    await page.route("**/brimvault.data", async route => { await held; await route.continue(); });
    await page.goto(env.url);
    await page.waitForSelector("#loading:not([hidden])");
    // the code arrives while the data is held: the bar moves, but not to its end
    await page.waitForFunction(() => Number(document.getElementById("loading").getAttribute("aria-valuenow")) > 20);
    const early = await page.$eval("#loading", el => Number(el.getAttribute("aria-valuenow")));
    assert.ok(early > 20 && early < 60, `progress with the code in and the data held: ${early}`);
    release();
    await page.waitForSelector("#loading", { state: "hidden" });
    const s = await waitFor(page, s => s.frame > 5, "a few frames");
    for (const section of ["label", "time", "frame", "settings", "log", "state", "run", "track", "runner", "camera", "missions"])
      assert.ok(section in s, `snapshot section ${section}`);
    assert.equal(s.state, "menu");
    assert.deepEqual(errors, []);
    await context.close();
  });

  test("fills a phone's screen in device pixels and stands letterboxed on a wide one", async () => {
    const cases = [
      { viewport: { width: 390, height: 844 }, ratio: 3, css: [390, 844], left: 0 },
      { viewport: { width: 360, height: 640 }, ratio: 2, css: [360, 640], left: 0 },
      { viewport: { width: 1280, height: 720 }, ratio: 1, css: [405, 720], left: (1280 - 405) / 2 },
    ];
    for (const c of cases) {
      const { context, page } = await phone(env, { viewport: c.viewport, deviceScaleFactor: c.ratio });
      await page.goto(env.url);
      await waitFor(page, s => s.frame > 2, "frames");
      const fit = await page.evaluate(() => {
        const canvas = document.getElementById("canvas");
        const r = canvas.getBoundingClientRect();
        return { css: [r.width, r.height], left: r.left, pixels: [canvas.width, canvas.height],
                 scrolls: document.scrollingElement.scrollHeight > innerHeight };
      });
      const label = JSON.stringify(c.viewport);
      assert.deepEqual(fit.css.map(Math.round), c.css, label);
      assert.ok(Math.abs(fit.left - c.left) <= 1, `${label} left ${fit.left}`);
      assert.deepEqual(fit.pixels, c.css.map(v => Math.round(v * c.ratio)), label);
      assert.equal(fit.scrolls, false, label);
      // the game's screen is the drawing buffer
      const s = await page.evaluate(() => window.brimvault.snapshot());
      assert.ok(s.frame > 0);
      await context.close();
    }
  });

  test("says plainly that WebGL 2 is needed when the browser has none", async () => {
    const { context, page, errors } = await phone(env);
    await page.addInitScript(() => {
      const get = HTMLCanvasElement.prototype.getContext;
      HTMLCanvasElement.prototype.getContext = function (kind, ...rest) {
        return kind === "webgl2" ? null : get.call(this, kind, ...rest);
      };
    });
    await page.goto(env.url);
    await page.waitForSelector("#failure:not([hidden])");
    assert.match(await page.textContent("#failure .message"), /WebGL 2/);
    assert.equal(await page.isHidden("#loading"), true);
    assert.equal(await page.evaluate(() => typeof window.brimvault), "undefined");  // the game never started
    assert.deepEqual(errors, []);
    await context.close();
  });

  test("offers a manifest with an icon, so a phone can add it to the home screen", async () => {
    const { context, page } = await phone(env);
    await page.goto(env.url);
    const manifest = await page.evaluate(async () => {
      const href = document.querySelector("link[rel=manifest]").href;
      const m = await (await fetch(href)).json();
      const icons = [];
      for (const icon of m.icons) {
        const answer = await fetch(new URL(icon.src, href));
        const bytes = new Uint8Array(await answer.arrayBuffer());
        icons.push({ ...icon, ok: answer.ok, served: answer.headers.get("content-type"), bytes: bytes.length,
                     // a PNG's width and height stand at bytes 16 and 20
                     width: icon.type === "image/png" ? new DataView(bytes.buffer).getUint32(16) : null });
      }
      return { m, icons };
    });
    assert.equal(manifest.m.display, "fullscreen");
    assert.equal(manifest.m.orientation, "portrait");
    for (const icon of manifest.icons) {
      assert.ok(icon.ok && icon.bytes > 500, JSON.stringify(icon));
      assert.equal(icon.served, icon.type, icon.src);
      if (icon.width !== null) assert.equal(`${icon.width}x${icon.width}`, icon.sizes);
    }
    assert.ok(manifest.icons.some(i => i.sizes === "512x512"));
    await context.close();
  });

  test("the game speaks the browser's language", async () => {
    const missions = {};
    for (const locale of ["en-US", "pt-BR"]) {
      const { context, page } = await phone(env, { locale });
      const s = await openMenu(page, env.url + "?seed=1");
      missions[locale] = s.missions;
      await context.close();
    }
    // the same seed draws the same mission; only its words differ
    assert.equal(missions["pt-BR"].missionType, missions["en-US"].missionType);
    assert.notEqual(missions["pt-BR"].description, missions["en-US"].description);
  });

  test("a desktop browser plays with the mouse", async () => {
    const { context, page } = await phone(env, { viewport: { width: 1280, height: 720 }, hasTouch: false, isMobile: false });
    const s = await openMenu(page, env.url + "?seed=1");
    const at = await page.evaluate(([x, y, w, h]) => {
      const canvas = document.getElementById("canvas"), r = canvas.getBoundingClientRect(), scale = canvas.width / r.width;
      return { x: r.left + (x + w / 2) / scale, y: r.top + (canvas.height - (y + h / 2)) / scale };
    }, s.ui.buttons.btnPlay.rect);
    await page.mouse.click(at.x, at.y);
    await waitFor(page, s => s.ui.panels.includes("pl_tutor"), "the tutorial after a click on play");
    await context.close();
  });
});
