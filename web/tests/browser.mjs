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

export async function start() {
  if (!existsSync(join(pageFolder, "index.html")) || !existsSync(join(pageFolder, "brimvault.wasm")))
    throw new Error(`no built page in ${pageFolder}: run scripts/web --no-serve first`);
  const server = await serve(pageFolder);
  const browser = await chromium.launch({
    executablePath: findChromium(),
    headless: true,
    // a closed network: chromium must not try to reach anything but the page
    args: ["--disable-background-networking", "--disable-component-update", "--disable-sync",
           "--disable-quic", "--no-first-run", "--use-angle=swiftshader", "--enable-unsafe-swiftshader",
           "--autoplay-policy=no-user-gesture-required"],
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
  const errors = [];
  page.on("pageerror", e => errors.push(String(e)));
  page.on("console", m => { if (m.type() === "error") errors.push(m.text()); });
  return { context, page, errors };
}

export async function snapshot(page) {
  return page.evaluate(() => window.brimvault.snapshot());
}

// Waits until the snapshot satisfies test(s); returns that snapshot.
export async function waitFor(page, test, what, timeoutMs = 20000) {
  const until = Date.now() + timeoutMs;
  let last = null;
  while (Date.now() < until) {
    last = await page.evaluate(() => (window.brimvault && window.brimvault.snapshot) ? window.brimvault.snapshot() : null);
    if (last && test(last)) return last;
    await page.waitForTimeout(50);
  }
  throw new Error(`timed out waiting for ${what}; last snapshot: ${JSON.stringify(last && { state: last.state, menu: last.menu, time: last.time })}`);
}
