// The browser's fonts are cut down to the characters the game's texts use: every character
// that a source of the game puts in a string must be in both cut fonts, and so must every
// printable ASCII character (numbers, names and the player's counts are made of those).
import { test } from "node:test";
import assert from "node:assert/strict";
import { readdirSync, readFileSync, statSync } from "node:fs";
import { dirname, join } from "node:path";
import { fileURLToPath } from "node:url";
import { pageFolder } from "./browser.mjs";

const here = dirname(fileURLToPath(import.meta.url));
const sources = join(here, "..", "..", "src");
// each cut font beside the whole one it was cut from, as the browser build found them
const fonts = JSON.parse(readFileSync(join(pageFolder, "fonts", "fonts.json"), "utf8"));

// The characters a TrueType font maps, from its cmap table (formats 4 and 12).
export function mappedCharacters(bytes) {
  const view = new DataView(bytes.buffer, bytes.byteOffset, bytes.byteLength);
  const tables = view.getUint16(4);
  let cmap = -1;
  for (let t = 0; t < tables; ++t) {
    const at = 12 + 16 * t;
    if (String.fromCharCode(...bytes.subarray(at, at + 4)) === "cmap") cmap = view.getUint32(at + 8);
  }
  if (cmap < 0) throw new Error("no cmap table");
  const mapped = new Set();
  const subtables = view.getUint16(cmap + 2);
  for (let k = 0; k < subtables; ++k) {
    const sub = cmap + view.getUint32(cmap + 4 + 8 * k + 4);
    const format = view.getUint16(sub);
    if (format === 4) {
      const segments = view.getUint16(sub + 6) / 2;
      const ends = sub + 14, starts = ends + 2 * segments + 2, deltas = starts + 2 * segments, offsets = deltas + 2 * segments;
      for (let s = 0; s < segments; ++s) {
        const end = view.getUint16(ends + 2 * s), start = view.getUint16(starts + 2 * s);
        const delta = view.getInt16(deltas + 2 * s), offset = view.getUint16(offsets + 2 * s);
        for (let c = start; c <= end && c !== 0xffff; ++c) {
          let glyph;
          if (offset === 0) glyph = (c + delta) & 0xffff;
          else {
            glyph = view.getUint16(offsets + 2 * s + offset + 2 * (c - start));
            if (glyph) glyph = (glyph + delta) & 0xffff;
          }
          if (glyph) mapped.add(c);
        }
      }
    } else if (format === 12) {
      const groups = view.getUint32(sub + 12);
      for (let g = 0; g < groups; ++g) {
        const at = sub + 16 + 12 * g;
        for (let c = view.getUint32(at); c <= view.getUint32(at + 4); ++c) mapped.add(c);
      }
    }
  }
  return mapped;
}

function* sourceFiles(folder) {
  for (const name of readdirSync(folder)) {
    const path = join(folder, name);
    if (statSync(path).isDirectory()) yield* sourceFiles(path);
    else if (/\.(cpp|h)$/.test(name)) yield path;
  }
}

// every character of every string literal in the game's sources, with where it was seen
function charactersShown() {
  const seen = new Map();
  for (let c = 0x20; c < 0x7f; ++c) seen.set(c, "printable ASCII");
  for (const file of sourceFiles(sources)) {
    const text = readFileSync(file, "utf8");
    for (const literal of text.matchAll(/"(?:[^"\\\n]|\\.)*"/g))
      // the characters the compiler makes of the literal: its \u and \U escapes too
      for (const ch of literal[0]
        .replace(/\\U([0-9A-Fa-f]{8})/g, (_, hex) => String.fromCodePoint(parseInt(hex, 16)))
        .replace(/\\u([0-9A-Fa-f]{4})/g, (_, hex) => String.fromCodePoint(parseInt(hex, 16))))
        if (ch.codePointAt(0) >= 0x80 && !seen.has(ch.codePointAt(0))) seen.set(ch.codePointAt(0), file.slice(sources.length + 1));
  }
  return seen;
}

test("the browser's cut fonts hold every character the game's texts use", () => {
  const shown = charactersShown();
  assert.ok(shown.size > 95, "the sources' strings were read");
  assert.ok(fonts.length >= 2, "the regular and the bold font");
  for (const { cut } of fonts) {
    const mapped = mappedCharacters(readFileSync(join(pageFolder, cut)));
    const missing = [...shown].filter(([c]) => !mapped.has(c)).map(([c, where]) => `U+${c.toString(16).toUpperCase().padStart(4, "0")} (${String.fromCodePoint(c)}, ${where})`);
    assert.deepEqual(missing, [], `${cut} lacks characters the game shows`);
  }
});

test("the cmap reader reads the whole fonts' characters too", () => {
  // a check of the reader itself on the uncut font: it maps far more than the cut one
  const whole = mappedCharacters(readFileSync(fonts[0].font));
  const cut = mappedCharacters(readFileSync(join(pageFolder, fonts[0].cut)));
  assert.ok(whole.has(0x41) && whole.has(0xe7) && whole.has(0x3a9), "A, ç and Ω in the whole font");
  assert.ok(cut.has(0xe7) && !cut.has(0x3a9), "ç kept, Ω cut");
  assert.ok(whole.size > 10 * cut.size / 2);
});
