// The browser edition's bench in Debian's chromium, headless:
//   node bench/pagebench.mjs PAGE_DIR
// Prints steps per second of a fast run with 1 trace (the run's own) and with
// 64 finished traces before it, how long Stop takes in a fast run (from the
// click to Start enabled again; the target is a frame, under 100 ms), the
// slow run's pace (pomalu: 50 ms a step, so at most 20 steps a second), the
// time of Copy data per row, the time from navigation to a usable page, and
// the page's transfer size (the page's files, gzip -9).
import { readFileSync } from 'node:fs';
import path from 'node:path';
import { gzipSync } from 'node:zlib';
import { launch, serve, sleep } from '../tests/web/e2e/browser.mjs';

const pageDir = path.resolve(process.argv[2]);
const RunMs = 3000;
const server = await serve(pageDir);
const browser = await launch();
try {
  await browser.defaultBrowserContext().overridePermissions(server.url, ['clipboard-read', 'clipboard-write', 'clipboard-sanitized-write']);
  const page = await browser.newPage();
  await page.setViewport({ width: 1200, height: 800 });
  const loads = [];
  for (let i = 0; i < 3; ++i) {
    await page.goto(server.url, { waitUntil: 'domcontentloaded' });
    await page.waitForSelector('body[data-ready=true]', { timeout: 10000 });
    loads.push(await page.evaluate(() => performance.now()));
  }
  // A fast run of RunMs: steps per second, timed inside the page.
  const stepsPerSecond = () => page.evaluate(async (ms) => {
    const chart = document.getElementById('Chart1');
    document.getElementById('Button1').click();
    const t0 = performance.now();
    await new Promise((resolve) => setTimeout(resolve, ms));
    const points = Number(chart.dataset.points);
    const t1 = performance.now();
    document.getElementById('Button2').click();
    return points / ((t1 - t0) / 1000);
  }, RunMs);
  const one = await stepsPerSecond();
  await sleep(200);
  await page.click('#Button3');
  for (let i = 0; i < 64; ++i) {
    await page.click('#Button1');
    await sleep(150);
    await page.click('#Button2');
    await sleep(50);
  }
  const finished = await page.$eval('#Chart1', (e) => Number(e.dataset.runs));
  const sixtyFour = await stepsPerSecond();
  // Stop in a fast run, five times: from the click to Start enabled again.
  const stops = [];
  for (let i = 0; i < 5; ++i) {
    await page.waitForSelector('body[data-settled=true]');
    await page.click('#Button3');
    await page.click('#Button1');
    await page.waitForFunction(() => Number(document.getElementById('Chart1').dataset.points) >= 100);
    stops.push(await page.evaluate(() => new Promise((resolve) => {
      const start = document.getElementById('Button1');
      const t0 = performance.now();
      new MutationObserver(() => { if (!start.disabled) resolve(performance.now() - t0); })
        .observe(start, { attributes: true });
      document.getElementById('Button2').click();
    })));
  }
  stops.sort((a, b) => a - b);
  // pomalu: the steps of a slow run of 2 s, timed inside the page.
  await page.waitForSelector('body[data-settled=true]');
  await page.click('#CheckBox1');
  const slow = await page.evaluate(async () => {
    const chart = document.getElementById('Chart1');
    document.getElementById('Button1').click();
    const t0 = performance.now();
    await new Promise((resolve) => setTimeout(resolve, 2000));
    const points = Number(chart.dataset.points);
    const t1 = performance.now();
    document.getElementById('Button2').click();
    return { points, ms: t1 - t0 };
  });
  await page.waitForSelector('body[data-settled=true]');
  await page.click('#CheckBox1');
  // Copy data (Ctrl+Shift+C) of one fast run of 300 ms: from the shortcut
  // to the text on the clipboard, per row.
  await sleep(200);
  await page.click('#Button3');
  await page.click('#Button1');
  await sleep(300);
  await page.click('#Button2');
  await sleep(200);
  const copy = await page.evaluate(async () => {
    await navigator.clipboard.writeText('');
    const t0 = performance.now();
    document.dispatchEvent(new KeyboardEvent('keydown', { key: 'C', code: 'KeyC', ctrlKey: true, shiftKey: true,
                                                          bubbles: true }));
    let text = '';
    while (text === '') {
      await new Promise((resolve) => setTimeout(resolve, 20));
      text = await navigator.clipboard.readText();
    }
    return { ms: performance.now() - t0, rows: text.split('\n').length - 2 };
  });
  const files = ['index.html', 'vlnoska-wasm.js', 'style.css', 'menu.css', 'print.css'];
  const compressed = files.reduce((sum, f) => sum + gzipSync(readFileSync(path.join(pageDir, f)), { level: 9 }).length, 0);
  const raw = files.reduce((sum, f) => sum + readFileSync(path.join(pageDir, f)).length, 0);
  loads.sort((a, b) => a - b);
  console.log(`fast run, 1 trace: ${Math.round(one)} steps/s`);
  console.log(`fast run, ${finished} finished traces: ${Math.round(sixtyFour)} steps/s`);
  console.log(`stop in a fast run: ${stops.map((t) => t.toFixed(1)).join(', ')} ms (median ${stops[2].toFixed(1)} ms)`);
  console.log(`pomalu: ${slow.points} steps in ${slow.ms.toFixed(0)} ms (${(slow.ms / slow.points).toFixed(1)} ms a step)`);
  console.log(`copy data: ${copy.rows} rows in ${copy.ms.toFixed(0)} ms (${(copy.ms * 1000 / copy.rows).toFixed(1)} us a row)`);
  console.log(`load to usable: ${loads.map((t) => t.toFixed(0)).join(', ')} ms (median ${loads[1].toFixed(0)} ms)`);
  console.log(`transfer: ${(compressed / 1024).toFixed(0)} KiB gzip -9 (${(raw / 1024).toFixed(0)} KiB raw) for ${files.join(', ')}`);
  console.log(`summary: steps_per_s_1=${Math.round(one)} steps_per_s_64=${Math.round(sixtyFour)} `
              + `stop_ms=${stops[2].toFixed(1)} slow_ms_per_step=${(slow.ms / slow.points).toFixed(1)} `
              + `copy_us_per_row=${(copy.ms * 1000 / copy.rows).toFixed(1)} load_ms=${loads[1].toFixed(0)} `
              + `transfer_kib=${(compressed / 1024).toFixed(0)}`);
} finally {
  await browser.close();
  await server.stop();
}
