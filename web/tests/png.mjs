// Just enough of PNG to read Chromium's screenshots: 8-bit RGB or RGBA, not interlaced.
import { inflateSync } from "node:zlib";

export function decodePng(buffer) {
  let offset = 8, width = 0, height = 0, channels = 0;
  const data = [];
  while (offset < buffer.length) {
    const length = buffer.readUInt32BE(offset);
    const type = buffer.toString("latin1", offset + 4, offset + 8);
    const body = buffer.subarray(offset + 8, offset + 8 + length);
    if (type === "IHDR") {
      width = body.readUInt32BE(0);
      height = body.readUInt32BE(4);
      const depth = body[8], colour = body[9], interlace = body[12];
      if (depth !== 8 || (colour !== 2 && colour !== 6) || interlace !== 0) throw new Error("unsupported PNG");
      channels = colour === 6 ? 4 : 3;
    } else if (type === "IDAT") data.push(body);
    else if (type === "IEND") break;
    offset += 12 + length;
  }
  const raw = inflateSync(Buffer.concat(data));
  const stride = width * channels, out = Buffer.alloc(width * height * 3);
  let previous = Buffer.alloc(stride);
  for (let y = 0; y < height; ++y) {
    const filter = raw[y * (stride + 1)];
    const line = Buffer.from(raw.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1)));
    for (let i = 0; i < stride; ++i) {
      const a = i >= channels ? line[i - channels] : 0, b = previous[i], c = i >= channels ? previous[i - channels] : 0;
      let p = 0;
      if (filter === 1) p = a;
      else if (filter === 2) p = b;
      else if (filter === 3) p = (a + b) >> 1;
      else if (filter === 4) {
        const e = a + b - c, pa = Math.abs(e - a), pb = Math.abs(e - b), pc = Math.abs(e - c);
        p = pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
      }
      line[i] = (line[i] + p) & 255;
    }
    for (let x = 0; x < width; ++x)
      for (let k = 0; k < 3; ++k) out[(y * width + x) * 3 + k] = line[x * channels + k];
    previous = line;
  }
  return { width, height, rgb: out };
}

// What a region of the picture holds: the spread of its brightness and its distinct colours
// (to 4 bits a channel), and how many of its pixels pass a test.
export function regionStats(image, x0, y0, x1, y1, test = () => false) {
  const colours = new Set();
  let n = 0, sum = 0, sumSq = 0, matching = 0;
  for (let y = Math.floor(y0 * image.height); y < Math.floor(y1 * image.height); ++y)
    for (let x = Math.floor(x0 * image.width); x < Math.floor(x1 * image.width); ++x) {
      const i = (y * image.width + x) * 3, r = image.rgb[i], g = image.rgb[i + 1], b = image.rgb[i + 2];
      const l = 0.2126 * r + 0.7152 * g + 0.0722 * b;
      ++n; sum += l; sumSq += l * l;
      colours.add((r >> 4) << 8 | (g >> 4) << 4 | (b >> 4));
      if (test(r, g, b)) ++matching;
    }
  const mean = sum / n;
  return { spread: Math.sqrt(Math.max(0, sumSq / n - mean * mean)), colours: colours.size, matching, pixels: n };
}
