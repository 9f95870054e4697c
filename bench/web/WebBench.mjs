// The browser game's figures against their targets, at a phone's density of 1 and of 2.6 in the
// same run: the time from navigation until the play control takes a press (ready()), the real
// frame intervals (median and 95th percentile) and the render scale reached in a bot-played
// run, the page's download (raw and gzipped), and the benchmark's run frame as WebAssembly in
// Chromium against the native one.
// usage: node bench/web/WebBench.mjs   (after scripts/web --no-serve and a release build)
import { execFileSync } from "node:child_process";
import { existsSync, readFileSync } from "node:fs";
import { loadavg } from "node:os";
import { join } from "node:path";
import { gzipSync } from "node:zlib";
import { openMenu, pageFolder, phone, start, startRun } from "../../web/tests/browser.mjs";
import { pageFiles } from "../../web/make-sw.mjs";

const MB = 1024 * 1024;
const targets = { gzipMB: 0.9, readySeconds: 2.5, denseToPlain: 1.3, wasmToNative: 1.5 };
const rows = [];
const row = (what, value, target, ok) => rows.push({ what, value, target, ok });
const median = v => [...v].sort((a, b) => a - b)[Math.floor(v.length / 2)];

// the download: every file the service worker keeps, and the worker itself
let raw = 0, gz = 0;
for (const name of [...pageFiles, "sw.js"]) {
  const bytes = readFileSync(join(pageFolder, name));
  const packed = gzipSync(bytes, { level: 9 }).length;
  raw += bytes.length;
  gz += packed;
  if (name.startsWith("brimvault.")) row(`  ${name}`, `${(bytes.length / MB).toFixed(2)} MB raw, ${(packed / MB).toFixed(2)} MB gzipped`, "", null);
}
row("download, raw", `${(raw / MB).toFixed(2)} MB`, "", null);
row("download, gzipped", `${(gz / MB).toFixed(2)} MB`, `<= ${targets.gzipMB} MB`, gz <= targets.gzipMB * MB);

const phones = [{ ratio: 1, viewport: { width: 412, height: 915 } }, { ratio: 2.6, viewport: { width: 412, height: 915 } }];
const env = await start();
try {
  // navigation to a menu a finger can use: ready() resolves on the page's clock; the median of
  // three fresh visits at each density
  const readyAt = {};
  for (const p of phones) {
    const times = [];
    for (let i = 0; i < 3; ++i) {
      const { context, page } = await phone(env, { viewport: p.viewport, deviceScaleFactor: p.ratio });
      await page.goto(env.url + "?seed=1");
      await page.waitForFunction(() => window.brimvault && window.brimvault.ready, null, { timeout: 60000 });
      times.push(await page.evaluate(() => window.brimvault.ready()));
      await context.close();
    }
    readyAt[p.ratio] = median(times) / 1000;
  }
  row("navigation to a playable menu, ratio 1 (median of 3)", `${readyAt[1].toFixed(2)} s`, `<= ${targets.readySeconds} s`,
      readyAt[1] <= targets.readySeconds);
  const dense = readyAt[2.6] / readyAt[1];
  row("... ratio 2.6, against ratio 1", `${readyAt[2.6].toFixed(2)} s = ${dense.toFixed(2)}x`, `<= ${targets.denseToPlain}x`,
      dense <= targets.denseToPlain);

  // a bot-played run at each density: its frames over 20 s once under way
  for (const p of phones) {
    const { context, page } = await phone(env, { viewport: p.viewport, deviceScaleFactor: p.ratio });
    await openMenu(page, env.url + "?seed=1");
    await startRun(page);
    await page.evaluate(() => window.brimvault.toggleBot());
    const samples = [];
    for (let i = 0; i < 10; ++i) {
      await page.waitForTimeout(2000);
      samples.push(await page.evaluate(() => window.brimvault.frameStats()));
    }
    const s = await page.evaluate(() => window.brimvault.snapshot());
    const last = samples[samples.length - 1];
    row(`a bot-played run, ratio ${p.ratio} (${s.state} at the end, ${Math.round(s.run.distance)} m)`,
        `interval median ${median(samples.map(f => f.intervalMedianMs)).toFixed(1)} ms, p95 ${median(samples.map(f => f.intervalP95Ms)).toFixed(1)} ms; ` +
        `render scale ${last.renderScale.toFixed(2)}; callback ${median(samples.map(f => f.callbackMs)).toFixed(1)} ms`, "", null);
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

console.log(`load average: ${loadavg().map(l => l.toFixed(2)).join(" ")}`);
for (const r of rows)
  console.log(`${r.what.padEnd(64)} ${r.value.padEnd(70)} ${r.target}${r.ok === null ? "" : r.ok ? "  ok" : "  MISSED"}`);
