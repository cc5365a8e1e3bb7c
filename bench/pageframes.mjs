// The page's frames in a fast run, in Debian's chromium, headless:
//   node bench/pageframes.mjs PAGE_DIR [SECONDS]
// On an emulated phone (390 x 844 at 3 device pixels per CSS pixel, isMobile,
// hasTouch) and in a desktop window (1200 x 800 at 1), each at the CPU's
// speed and 4 times slower (CDP's Emulation.setCPUThrottlingRate, as a cheap
// phone is): the frames a second that show new traces, the longest gap
// between two such frames, and Stop's latency (from the click to Start
// enabled again). The targets: at least 50 frames/s on the phone, 20 at 4x
// slower, Stop within 100 ms at 4x slower. A frame counts when one of the
// page's canvases (the chart's two, the spring's) got new pixels during it
// (putImageData, drawImage, a 2D fill or text on it), seen from the
// browser's own animation frames. (In a fast run the traces soon fill a
// band whose columns no longer change; the axes and the spring still do.)
import path from 'node:path';
import { launch, serve, sleep } from '../tests/web/e2e/browser.mjs';

const pageDir = path.resolve(process.argv[2]);
const seconds = Number(process.argv[3] ?? 3);
const screens = [
  { name: 'phone', width: 390, height: 844, ratio: 3, touch: true },
  { name: 'desktop 1200x800', width: 1200, height: 800, ratio: 1, touch: false },
];
const server = await serve(pageDir);
const browser = await launch();
const rows = [];
try {
  for (const s of screens)
    for (const throttle of [1, 4]) {
      const page = await browser.newPage();
      await page.setViewport({ width: s.width, height: s.height, deviceScaleFactor: s.ratio, isMobile: s.touch,
                               hasTouch: s.touch });
      // Marks a frame as painted when one of the page's canvases is drawn on.
      await page.evaluateOnNewDocument(() => {
        globalThis.drawn = false;
        const proto = CanvasRenderingContext2D.prototype;
        const ids = ['chartCanvas', 'traceCanvas', 'springCanvas'];
        for (const name of ['putImageData', 'drawImage', 'fillRect', 'clearRect', 'fillText']) {
          const original = proto[name];
          proto[name] = function (...args) {
            if (ids.includes(this.canvas.id)) globalThis.drawn = true;
            return original.apply(this, args);
          };
        }
      });
      await page.goto(server.url);
      await page.waitForSelector('body[data-ready=true]', { timeout: 10000 });
      const session = await page.createCDPSession();
      await session.send('Emulation.setCPUThrottlingRate', { rate: throttle });
      await sleep(300);
      const result = await page.evaluate(async (ms) => {
        const start = document.getElementById('Button1');
        const frames = [];
        let running = true;
        const look = (t) => {
          if (globalThis.drawn) frames.push(t);
          globalThis.drawn = false;
          if (running) requestAnimationFrame(look);
        };
        start.click();
        // The first frame of the run starts the count.
        await new Promise((resolve) => requestAnimationFrame(() => requestAnimationFrame(resolve)));
        globalThis.drawn = false;
        requestAnimationFrame(look);
        await new Promise((resolve) => setTimeout(resolve, ms));
        running = false;
        const stop = await new Promise((resolve) => {
          const t0 = performance.now();
          new MutationObserver(() => { if (!start.disabled) resolve(performance.now() - t0); })
            .observe(start, { attributes: true });
          document.getElementById('Button2').click();
        });
        let gap = 0;
        for (let i = 1; i < frames.length; ++i) gap = Math.max(gap, frames[i] - frames[i - 1]);
        const span = frames.length > 1 ? frames[frames.length - 1] - frames[0] : ms;
        return { fps: ((frames.length - 1) * 1000) / span, gap, stop,
                 points: Number(document.getElementById('Chart1').dataset.points) };
      }, seconds * 1000);
      rows.push({ screen: s.name, throttle, ...result });
      console.log(`${s.name}, CPU ${throttle}x slower: ${result.fps.toFixed(1)} frames/s, longest gap `
                  + `${result.gap.toFixed(0)} ms, stop ${result.stop.toFixed(1)} ms, ${result.points} steps in ${seconds} s`);
      await page.close();
    }
  console.log(`summary: ${rows.map((r) => `${r.screen.split(' ')[0]}_${r.throttle}x_fps=${r.fps.toFixed(1)} `
                                         + `${r.screen.split(' ')[0]}_${r.throttle}x_gap_ms=${r.gap.toFixed(0)} `
                                         + `${r.screen.split(' ')[0]}_${r.throttle}x_stop_ms=${r.stop.toFixed(1)}`).join(' ')}`);
} finally {
  await browser.close();
  await server.stop();
}
