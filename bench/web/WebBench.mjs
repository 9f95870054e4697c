// The browser game's figures against their targets: the page's download (raw and gzipped),
// the time from navigation to the menu in headless Chromium, the frame time of a run in the
// page, and the benchmark's run frame as WebAssembly in Chromium against the native one.
// usage: node bench/web/WebBench.mjs   (after scripts/web --no-serve and a release build)
import { execFileSync } from "node:child_process";
import { existsSync, readFileSync } from "node:fs";
import { join } from "node:path";
import { gzipSync } from "node:zlib";
import { openMenu, pageFolder, phone, start, startRun } from "../../web/tests/browser.mjs";

const MB = 1024 * 1024;
const targets = { rawMB: 3, gzipMB: 1.5, menuSeconds: 2.5, wasmToNative: 1.5 };
const rows = [];
const row = (what, value, target, ok) => rows.push({ what, value, target, ok });

// the download
let raw = 0, gz = 0;
for (const name of ["index.html", "page.js", "page.css", "manifest.webmanifest", "icon.svg",
                    "brimvault.js", "brimvault.wasm", "brimvault.data"]) {
  const bytes = readFileSync(join(pageFolder, name));
  const packed = gzipSync(bytes, { level: 9 }).length;
  raw += bytes.length;
  gz += packed;
  if (name.startsWith("brimvault.")) row(`  ${name}`, `${(bytes.length / MB).toFixed(2)} MB raw, ${(packed / MB).toFixed(2)} MB gzipped`, "", null);
}
row("download, raw", `${(raw / MB).toFixed(2)} MB`, `<= ${targets.rawMB} MB`, raw <= targets.rawMB * MB);
row("download, gzipped", `${(gz / MB).toFixed(2)} MB`, `<= ${targets.gzipMB} MB`, gz <= targets.gzipMB * MB);

const env = await start();
try {
  // navigation to the menu: the menu panel shown (the game's own loading screen, part of the
  // time, is fading out over it then); the median of five fresh visits
  const times = [];
  for (let i = 0; i < 5; ++i) {
    const { context, page } = await phone(env);
    await page.goto(env.url);
    const at = await page.waitForFunction(() => {
      const b = window.brimvault;
      if (!b) return false;
      const s = b.snapshot();
      const shown = s.ui.panels.includes("pl_menu");
      return shown ? performance.now() : false;
    }, null, { polling: "raf", timeout: 30000 });
    times.push(await at.jsonValue());
    await context.close();
  }
  times.sort((a, b) => a - b);
  const menu = times[2] / 1000;
  row("navigation to the menu (median of 5)", `${menu.toFixed(2)} s`, `<= ${targets.menuSeconds} s`, menu <= targets.menuSeconds);

  // a run in the page: ten seconds of its frames once it is under way (a fixed seed, so the
  // first stretch is the same each time; the runner is not steered and may die in it)
  {
    const { context, page } = await phone(env);
    await openMenu(page, env.url + "?seed=1");
    await startRun(page);
    await page.evaluate(() => window.brimvault.frameStats());
    await page.waitForTimeout(10000);
    const f = await page.evaluate(() => window.brimvault.frameStats());
    const s = await page.evaluate(() => window.brimvault.snapshot());
    row(`a run in the page, 390 x 844 (${f.frames} frames; ${s.state} at the end)`,
        `${f.frame_ms.toFixed(2)} ms a frame (${f.simulation_ms.toFixed(2)} ms simulation, worst ${f.worst_ms.toFixed(1)} ms)`, "", null);
    await context.close();
  }

  // the same simulation work, WebAssembly in Chromium against the native benchmark
  {
    const { context, page } = await phone(env);
    await page.goto(env.url + "bench-run-frame.html");
    const wasm = await (await page.waitForFunction(() => window.benchResult, null, { timeout: 60000 })).jsonValue();
    await context.close();
    const nativeBench = join(pageFolder, "..", "release", "bench", "bench_GameFrameBench");
    if (existsSync(nativeBench)) {
      // its aggregates can hold NaN, which JSON has no word for
      const text = execFileSync(nativeBench, ["--benchmark_format=json", "--benchmark_repetitions=5"], { encoding: "utf8" });
      const out = JSON.parse(text.replace(/\bNaN\b/g, "null"));
      const runs = out.benchmarks.filter(b => b.run_type === "iteration");
      const native = Math.min(...runs.map(b => b.real_time));
      const ratio = wasm.run_frame_us / native;
      // the same work only if both played the same run to the same distance
      const same = runs.every(b => Math.round(b.distance) === wasm.distance) && wasm.playing;
      row(`run frame, wasm in Chromium / native (both ${same ? "the same run, " + wasm.distance + " m" : "DIFFERENT runs"})`,
          `${wasm.run_frame_us.toFixed(1)} us / ${native.toFixed(1)} us = ${ratio.toFixed(2)}x`,
          `<= ${targets.wasmToNative}x`, same && ratio <= targets.wasmToNative);
    } else {
      row("run frame, wasm in Chromium", `${wasm.run_frame_us.toFixed(1)} us (no native build/release/bench to compare)`, "", null);
    }
  }
} finally {
  await env.close();
}

for (const r of rows)
  console.log(`${r.what.padEnd(62)} ${r.value.padEnd(58)} ${r.target}${r.ok === null ? "" : r.ok ? "  ok" : "  MISSED"}`);
