// Draws the home-screen icons as PNG at build time (phones that take no SVG icon, such as
// iOS's touch icon, need them): the same picture as icon.svg, a stone arch over a gold coin
// on the fog's indigo, drawn by distance to each shape with a pixel of smoothing.
// usage: node make-icons.mjs OUTPUT_FOLDER
import { writeFileSync } from "node:fs";
import { join } from "node:path";
import { deflateSync } from "node:zlib";

const crcTable = Array.from({ length: 256 }, (_, n) => {
  let c = n;
  for (let k = 0; k < 8; ++k) c = c & 1 ? 0xedb88320 ^ (c >>> 1) : c >>> 1;
  return c >>> 0;
});
function crc32(bytes) {
  let c = 0xffffffff;
  for (const b of bytes) c = crcTable[(c ^ b) & 255] ^ (c >>> 8);
  return (c ^ 0xffffffff) >>> 0;
}
function chunk(type, body) {
  const head = Buffer.alloc(8);
  head.writeUInt32BE(body.length, 0);
  head.write(type, 4, "latin1");
  const crc = Buffer.alloc(4);
  crc.writeUInt32BE(crc32(Buffer.concat([head.subarray(4), body])), 0);
  return Buffer.concat([head, body, crc]);
}
function png(size, rgb) {
  const header = Buffer.alloc(13);
  header.writeUInt32BE(size, 0);
  header.writeUInt32BE(size, 4);
  header[8] = 8; header[9] = 2;  // 8-bit RGB
  const rows = Buffer.alloc(size * (size * 3 + 1));
  for (let y = 0; y < size; ++y) rgb.copy(rows, y * (size * 3 + 1) + 1, y * size * 3, (y + 1) * size * 3);
  return Buffer.concat([Buffer.from([137, 80, 78, 71, 13, 10, 26, 10]), chunk("IHDR", header),
                        chunk("IDAT", deflateSync(rows, { level: 9 })), chunk("IEND", Buffer.alloc(0))]);
}

const hex = h => [1, 3, 5].map(i => parseInt(h.slice(i, i + 2), 16));
const mix = (a, b, t) => a.map((v, i) => v + (b[i] - v) * t);
const cover = (d, px) => Math.max(0, Math.min(1, 0.5 - d / px));  // d < 0 inside

// the picture in icon.svg's 512-unit square; each shape gives its signed distance
const arch = (x, y) => {
  // an arch: the ring between radius 70 and 130 round (256, 230), over legs down to 420
  const dx = x - 256, dy = y - 230;
  const r = Math.hypot(dx, dy);
  if (y <= 230) return Math.max(r - 130, 70 - r);
  const leg = Math.min(Math.max(Math.abs(x - 156) - 30, y - 420), Math.max(Math.abs(x - 356) - 30, y - 420));
  return leg;
};
const coin = (x, y) => Math.hypot(x - 256, y - 330) - 52;
const rim = (x, y) => Math.abs(Math.hypot(x - 256, y - 330) - 52) - 5;

function draw(size) {
  const rgb = Buffer.alloc(size * size * 3);
  const unit = 512 / size;
  for (let py = 0; py < size; ++py)
    for (let px = 0; px < size; ++px) {
      const x = (px + 0.5) * unit, y = (py + 0.5) * unit;
      let c = mix(hex("#1a1530"), hex("#2e2350"), y / 512);
      const glow = Math.max(0, 1 - Math.hypot(x - 256, y - 290) / 200) * 0.55;
      c = mix(c, hex("#ffb347"), glow);
      c = mix(c, hex("#8a8079"), cover(arch(x, y), unit));
      c = mix(c, hex("#ffcc33"), cover(coin(x, y), unit));
      c = mix(c, hex("#c9a24a"), cover(rim(x, y), unit));
      const i = (py * size + px) * 3;
      rgb[i] = Math.round(c[0]); rgb[i + 1] = Math.round(c[1]); rgb[i + 2] = Math.round(c[2]);
    }
  return png(size, rgb);
}

const out = process.argv[2];
if (!out) {
  console.error("usage: node make-icons.mjs OUTPUT_FOLDER");
  process.exit(2);
}
for (const size of [180, 192, 512]) writeFileSync(join(out, `icon-${size}.png`), draw(size));
