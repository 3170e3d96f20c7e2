// Reads the browsers' PNG screenshots (8-bit, not interlaced) and measures
// how a control's text stands out from its background.
"use strict";
const zlib = require("node:zlib");

// { width, height, rgba } of a PNG; throws on a kind browsers do not write.
function decodePng(png) {
  if (png.readUInt32BE(0) !== 0x89504e47) throw new Error("not a PNG");
  let at = 8, width = 0, height = 0, depth = 0, type = 0, interlace = 0, palette = null;
  const data = [];
  while (at < png.length) {
    const length = png.readUInt32BE(at);
    const kind = png.toString("latin1", at + 4, at + 8);
    const body = png.subarray(at + 8, at + 8 + length);
    if (kind === "IHDR") {
      width = body.readUInt32BE(0);
      height = body.readUInt32BE(4);
      [depth, type] = [body[8], body[9]];
      interlace = body[12];
    } else if (kind === "PLTE") palette = body;
    else if (kind === "IDAT") data.push(body);
    else if (kind === "IEND") break;
    at += 12 + length;
  }
  const channels = { 0: 1, 2: 3, 3: 1, 4: 2, 6: 4 }[type];
  if (depth !== 8 || !channels || interlace) throw new Error(`PNG of depth ${depth}, type ${type}, interlace ${interlace}`);
  const raw = zlib.inflateSync(Buffer.concat(data));
  const stride = width * channels;
  const rows = Buffer.alloc(stride * height);
  for (let y = 0; y < height; y++) {
    const filter = raw[y * (stride + 1)];
    const line = raw.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1));
    const out = rows.subarray(y * stride, (y + 1) * stride);
    const up = y ? rows.subarray((y - 1) * stride, y * stride) : Buffer.alloc(stride);
    for (let i = 0; i < stride; i++) {
      const a = i >= channels ? out[i - channels] : 0, b = up[i], c = i >= channels ? up[i - channels] : 0;
      let v = line[i];
      if (filter === 1) v += a;
      else if (filter === 2) v += b;
      else if (filter === 3) v += (a + b) >> 1;
      else if (filter === 4) {
        const p = a + b - c, pa = Math.abs(p - a), pb = Math.abs(p - b), pc = Math.abs(p - c);
        v += pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
      } else if (filter !== 0) throw new Error(`PNG filter ${filter}`);
      out[i] = v & 255;
    }
  }
  const rgba = Buffer.alloc(width * height * 4);
  for (let i = 0; i < width * height; i++) {
    const s = rows.subarray(i * channels, (i + 1) * channels);
    const [r, g, b, a] = type === 2 ? [s[0], s[1], s[2], 255] : type === 6 ? s
      : type === 3 ? [palette[s[0] * 3], palette[s[0] * 3 + 1], palette[s[0] * 3 + 2], 255]
      : type === 4 ? [s[0], s[0], s[0], s[1]] : [s[0], s[0], s[0], 255];
    rgba.set([r, g, b, a], i * 4);
  }
  return { width, height, rgba };
}

// WCAG's relative luminance and contrast ratio.
function luminance([r, g, b]) {
  const lin = (c) => { c /= 255; return c <= 0.03928 ? c / 12.92 : ((c + 0.055) / 1.055) ** 2.4; };
  return 0.2126 * lin(r) + 0.7152 * lin(g) + 0.0722 * lin(b);
}
function contrastRatio(x, y) {
  const [hi, lo] = [luminance(x), luminance(y)].sort((a, b) => b - a);
  return (hi + 0.05) / (lo + 0.05);
}

// The background and text colours of a control's picture, inside a margin of
// `inset` pixels that leaves the border out: the background is the commonest
// colour (counted in steps of 16); the text's colour is taken where glyph
// cores lie, at the far end of the pixels unlike the background (anti-aliased
// edges blend the two, so the commonest of those is often an edge's shade).
// Text that hardly differs from its background gives the background twice.
function textColours(picture, inset = 3) {
  const counts = new Map();
  const pixels = [];
  for (let y = inset; y < picture.height - inset; y++) {
    for (let x = inset; x < picture.width - inset; x++) {
      const i = (y * picture.width + x) * 4;
      const rgb = [picture.rgba[i], picture.rgba[i + 1], picture.rgba[i + 2]];
      pixels.push(rgb);
      const key = ((rgb[0] >> 4) << 8) | ((rgb[1] >> 4) << 4) | (rgb[2] >> 4);
      const c = counts.get(key) || { n: 0, sum: [0, 0, 0] };
      c.n++;
      rgb.forEach((v, k) => { c.sum[k] += v; });
      counts.set(key, c);
    }
  }
  if (pixels.length === 0) return null;
  const top = [...counts.values()].reduce((a, b) => (b.n > a.n ? b : a));
  const background = top.sum.map((v) => v / top.n);
  const distance = (a) => Math.hypot(a[0] - background[0], a[1] - background[1], a[2] - background[2]);
  const unlike = pixels.map((p) => [distance(p), p]).filter(([d]) => d > 24).sort((a, b) => a[0] - b[0]);
  if (unlike.length < 4) return [background, background];
  return [background, unlike[Math.floor(unlike.length * 0.8)][1]];
}

module.exports = { decodePng, contrastRatio, textColours };
