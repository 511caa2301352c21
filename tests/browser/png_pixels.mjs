// A plain PNG decoder of the test's own, for the kinds the game's pictures
// come in (8 bits a channel, not interlaced: RGB, RGBA, or a palette with
// or without alphas), so that the page's copies of the pictures can be
// compared with the game's by their pixels.

import { inflateSync } from 'node:zlib';

// { width, height, rgba: Buffer of 4 bytes a pixel }
export function pngPixels(bytes) {
  let at = 8;
  let header = null, palette = null, alphas = Buffer.alloc(0);
  const data = [];
  while (at < bytes.length) {
    const length = bytes.readUInt32BE(at);
    const kind = bytes.toString('latin1', at + 4, at + 8);
    const body = bytes.subarray(at + 8, at + 8 + length);
    if (kind === 'IHDR') header = { width: body.readUInt32BE(0), height: body.readUInt32BE(4), depth: body[8], colour: body[9], interlace: body[12] };
    if (kind === 'PLTE') palette = body;
    if (kind === 'tRNS') alphas = body;
    if (kind === 'IDAT') data.push(body);
    at += 12 + length;
  }
  const { width, height, depth, colour, interlace } = header;
  const channels = { 2: 3, 3: 1, 6: 4 }[colour];
  if (depth !== 8 || interlace !== 0 || !channels) throw new Error(`a PNG of a kind this decoder does not read (${depth} bits, colour type ${colour})`);
  const filtered = inflateSync(Buffer.concat(data));
  const stride = width * channels;
  const rows = Buffer.alloc(stride * height);
  for (let y = 0; y < height; ++y) {
    const filter = filtered[y * (stride + 1)];
    for (let x = 0; x < stride; ++x) {
      const raw = filtered[y * (stride + 1) + 1 + x];
      const left = x >= channels ? rows[y * stride + x - channels] : 0;
      const up = y > 0 ? rows[(y - 1) * stride + x] : 0;
      const upLeft = x >= channels && y > 0 ? rows[(y - 1) * stride + x - channels] : 0;
      const guess = left + up - upLeft;
      const [dl, du, dul] = [Math.abs(guess - left), Math.abs(guess - up), Math.abs(guess - upLeft)];
      const paeth = dl <= du && dl <= dul ? left : du <= dul ? up : upLeft;
      const predicted = [0, left, up, (left + up) >> 1, paeth][filter];
      rows[y * stride + x] = (raw + predicted) & 255;
    }
  }
  const rgba = Buffer.alloc(width * height * 4);
  for (let i = 0; i < width * height; ++i) {
    if (colour === 3) {
      const entry = rows[i];
      palette.copy(rgba, i * 4, entry * 3, entry * 3 + 3);
      rgba[i * 4 + 3] = entry < alphas.length ? alphas[entry] : 255;
    } else {
      rows.copy(rgba, i * 4, i * channels, i * channels + channels);
      if (channels === 3) rgba[i * 4 + 3] = 255;
    }
  }
  return { width, height, rgba };
}
