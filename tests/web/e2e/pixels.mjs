// What the page's canvases show and what the desktop's cores draw for the
// same run (web-pixels), for the browser tests to compare byte for byte.
import { execFileSync } from 'node:child_process';
import { mkdtempSync, readFileSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';

// The chart's size in CSS pixels as the page's layout gives it, and the
// spring's device pixels per figure pixel.
export async function shownSize(page) {
  const { chart, springFactor } = await page.$eval('body', (b) => ({ ...b.dataset }));
  const [width, height] = chart.split('x').map(Number);
  return { width, height, springFactor: Number(springFactor) };
}
// The chart's plot area in device pixels (the text lies outside it), as the
// chart core places it: 72, 36, 24 and 52 pixels inside the chart.
export const deviceLength = (pixels, ratio) => Math.round(pixels * ratio);
export const plotAt = (ratio, size) => ({ left: deviceLength(72, ratio), top: deviceLength(36, ratio),
                                   right: deviceLength(size.width - 24, ratio),
                                   bottom: deviceLength(size.height - 52, ratio) });
// What the page shows there, as RGBA bytes: the traces' canvas over the
// decoration's (a trace pixel is opaque, the rest transparent); and every
// pixel of the spring's canvas. The bytes come over as base64 (as arrays of
// numbers, the pixels of a sharp screen take minutes to cross).
export async function canvasPixels(page, ratio) {
  const size = await shownSize(page);
  const shown = await page.evaluate((p) => {
    const read = (id, box) => document.getElementById(id).getContext('2d')
      .getImageData(box.left, box.top, box.right - box.left, box.bottom - box.top).data;
    const base64 = (bytes) => {
      let text = '';
      for (let i = 0; i < bytes.length; i += 0x8000) text += String.fromCharCode(...bytes.subarray(i, i + 0x8000));
      return btoa(text);
    };
    const lower = read('chartCanvas', p), upper = read('traceCanvas', p);
    const chart = new Uint8Array(lower);
    let partlyTransparent = 0, opaque = 0;
    for (let i = 0; i < upper.length; i += 4) {
      if (upper[i + 3] === 255) {
        ++opaque;
        for (let c = 0; c < 4; ++c) chart[i + c] = upper[i + c];
      } else if (upper[i + 3] !== 0 || upper[i] || upper[i + 1] || upper[i + 2]) {
        ++partlyTransparent;
      }
    }
    const spring = document.getElementById('springCanvas');
    return { chart: base64(chart), opaque, partlyTransparent,
             spring: base64(read('springCanvas', { left: 0, top: 0, right: spring.width, bottom: spring.height })) };
  }, plotAt(ratio, size));
  return { ...shown, chart: Buffer.from(shown.chart, 'base64'), spring: Buffer.from(shown.spring, 'base64') };
}
// What the desktop's cores draw for the run (web-pixels) as RGBA bytes, the
// chart (of the size the page shows) cut to the plot area.
export function expectedPixels(webPixels, ratio, steps, m, k, x, size) {
  const dir = mkdtempSync(path.join(tmpdir(), 'vlnoska-pixels-'));
  execFileSync(webPixels, ['--chart', `${size.width}x${size.height}`, '--spring-factor', String(size.springFactor),
                           String(ratio), String(steps), m, k, x, `${dir}/chart.rgb`, `${dir}/spring.rgb`]);
  const rgba = (words, width, box) => {
    const out = Buffer.alloc((box.right - box.left) * (box.bottom - box.top) * 4);
    let o = 0;
    for (let y = box.top; y < box.bottom; ++y)
      for (let x0 = box.left; x0 < box.right; ++x0, o += 4) {
        const i = (y * width + x0) * 4; // bytes B G R A
        out[o] = words[i + 2]; out[o + 1] = words[i + 1]; out[o + 2] = words[i]; out[o + 3] = words[i + 3];
      }
    return out;
  };
  const factor = size.springFactor;
  const result = { chart: rgba(readFileSync(`${dir}/chart.rgb`), deviceLength(size.width, ratio), plotAt(ratio, size)),
                   spring: rgba(readFileSync(`${dir}/spring.rgb`), 129 * factor,
                                { left: 0, top: 0, right: 129 * factor, bottom: 673 * factor }) };
  rmSync(dir, { recursive: true });
  return result;
}
export function firstDifference(a, b) {
  if (a.length !== b.length) return `lengths ${a.length} and ${b.length}`;
  for (let i = 0; i < a.length; ++i) if (a[i] !== b[i]) return `byte ${i}: ${a[i]} != ${b[i]}`;
  return null;
}

