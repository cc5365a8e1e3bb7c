// End-to-end tests of the browser edition in Debian's chromium, headless:
//   node e2e.mjs PAGE_DIR WEB_PIXELS
// PAGE_DIR is the built page (build-web/web), WEB_PIXELS the x86-64 build's
// web-pixels, which writes the pixels the page must show for a run.
import { spawn, execFileSync } from 'node:child_process';
import { mkdtempSync, readFileSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { launch, serve, sleep, pageErrors } from './browser.mjs';

const [pageDir, webPixels] = process.argv.slice(2).map((p) => path.resolve(p));
let failures = 0;
async function test(name, body) {
  try {
    await body();
    console.log(`ok - ${name}`);
  } catch (error) {
    ++failures;
    console.log(`not ok - ${name}\n  ${String(error.stack || error).split('\n').slice(0, 4).join('\n  ')}`);
  }
}
function expect(condition, message) {
  if (!condition) throw new Error(message);
}
const chartData = (page) => page.$eval('#Chart1', (e) => ({ ...e.dataset, label: e.getAttribute('aria-label') }));
const disabled = (page, id) => page.$eval(`#${id}`, (e) => e.disabled);
async function waitEnabled(page, id) {
  await page.waitForFunction((i) => !document.getElementById(i).disabled, { timeout: 10000 }, id);
}
async function setText(page, id, text) {
  await page.$eval(`#${id}`, (e, t) => { e.value = t; }, text);
}
async function errorBox(page) {
  await page.waitForSelector('#errorBox[open]', { timeout: 5000 });
  return page.$eval('#errorBox', (e) => ({ title: e.querySelector('#errorTitle').textContent,
    text: e.querySelector('#errorText').textContent, ok: e.querySelector('button').textContent }));
}
// The chart's plot area (the traces; the frame and text lie outside it) and the whole spring image, as RGBA bytes.
const Plot = { left: 64, top: 32, right: 737, bottom: 642 };
async function canvasPixels(page) {
  return page.evaluate((p) => {
    const chart = document.getElementById('chartCanvas').getContext('2d')
      .getImageData(p.left, p.top, p.right - p.left, p.bottom - p.top).data;
    const spring = document.getElementById('springCanvas').getContext('2d').getImageData(0, 0, 129, 673).data;
    return { chart: Array.from(chart), spring: Array.from(spring) };
  }, Plot);
}
// The expected pixels of web-pixels as RGBA bytes, the chart cut to the plot area.
function expectedPixels(steps, m, k, x) {
  const dir = mkdtempSync(path.join(tmpdir(), 'vlnoska-pixels-'));
  execFileSync(webPixels, [String(steps), m, k, x, `${dir}/chart.rgb`, `${dir}/spring.rgb`]);
  const rgba = (words, width, box) => {
    const out = [];
    for (let y = box.top; y < box.bottom; ++y)
      for (let x0 = box.left; x0 < box.right; ++x0) {
        const i = (y * width + x0) * 4; // bytes B G R A
        out.push(words[i + 2], words[i + 1], words[i], words[i + 3]);
      }
    return out;
  };
  const result = { chart: rgba(readFileSync(`${dir}/chart.rgb`), 753, Plot),
                   spring: rgba(readFileSync(`${dir}/spring.rgb`), 129, { left: 0, top: 0, right: 129, bottom: 673 }) };
  rmSync(dir, { recursive: true });
  return result;
}
function firstDifference(a, b) {
  if (a.length !== b.length) return `lengths ${a.length} and ${b.length}`;
  for (let i = 0; i < a.length; ++i) if (a[i] !== b[i]) return `byte ${i}: ${a[i]} != ${b[i]}`;
  return null;
}

const server = await serve(pageDir);
const browser = await launch();
try {
  const page = await browser.newPage();
  const errors = pageErrors(page);
  await page.setViewport({ width: 1200, height: 800 });
  await page.goto(server.url);
  await page.waitForSelector('body[data-ready=true]', { timeout: 10000 });

  await test('focus starts in the mass field; the tab order is the window\'s', async () => {
    expect(await page.evaluate(() => document.activeElement.id) === 'Edit1', 'focus is not in Edit1');
    const order = [];
    for (let i = 0; i < 7; ++i) {
      await page.keyboard.press('Tab');
      order.push(await page.evaluate(() => document.activeElement.id));
    }
    expect(order.join(' ') === 'Edit2 Edit4 Button1 Button2 Button3 CheckBox1 Output', `tab order ${order.join(' ')}`);
  });

  await test('every control has an accessible name; chart and spring say what they show', async () => {
    const tree = await page.accessibility.snapshot({ interestingOnly: true });
    const unnamed = [];
    const walk = (node) => {
      if (['button', 'textbox', 'checkbox'].includes(node.role) && !node.name) unnamed.push(node.role);
      (node.children || []).forEach(walk);
    };
    walk(tree);
    expect(unnamed.length === 0, `unnamed controls: ${unnamed.join(', ')}`);
    const names = await page.evaluate(() => [...document.querySelectorAll('input, button, textarea')]
      .map((e) => e.labels?.[0]?.textContent.trim() || e.getAttribute('aria-label') || e.textContent.trim()));
    expect(names.includes('Hmotnost m [kg]') && names.includes('pomalu') && names.includes('Start'), names.join('|'));
    expect((await chartData(page)).label.includes('žádný běh'), 'chart text alternative');
    const equations = await page.$eval('#tlumene', (e) => e.getAttribute('aria-label'));
    expect(equations.includes('a = F/m') && equations.includes('t = t + dt'), equations);
  });

  await test('Start runs, Stop ends the run within a frame, the trace stays', async () => {
    await setText(page, 'Edit4', '5');
    await page.click('#Button1');
    expect(await disabled(page, 'Button1') && await disabled(page, 'Button3'), 'Start and Clear not disabled in a run');
    await sleep(400);
    const before = Number((await chartData(page)).points);
    await sleep(200);
    const after = Number((await chartData(page)).points);
    expect(after > before && before > 0, `the run does not advance: ${before} then ${after}`);
    // Stop, timed from the click to Start enabled again.
    const ms = await page.evaluate(() => new Promise((resolve) => {
      const start = document.getElementById('Button1');
      const t0 = performance.now();
      new MutationObserver(() => { if (!start.disabled) resolve(performance.now() - t0); })
        .observe(start, { attributes: true });
      document.getElementById('Button2').click();
    }));
    console.log(`  Stop took ${ms.toFixed(1)} ms`);
    expect(ms < 100, `Stop took ${ms} ms`);
    const data = await chartData(page);
    expect(data.runs === '1' && data.label.includes('běhů 1'), data.label);
    await setText(page, 'Edit4', '15');
  });

  await test('Enter and Space press the buttons', async () => {
    await page.focus('#Button1');
    await page.keyboard.press('Enter');
    await sleep(200);
    expect(await disabled(page, 'Button1'), 'Enter did not start a run');
    await page.focus('#Button2');
    await page.keyboard.press('Space');
    await waitEnabled(page, 'Button1');
    expect((await chartData(page)).runs === '2', 'not two runs');
  });

  await test('pomalu gives at least 50 ms per step', async () => {
    await page.click('#CheckBox1');
    await page.click('#Button1');
    const t0 = Date.now();
    await sleep(1500);
    await page.click('#Button2');
    await waitEnabled(page, 'Button1');
    const elapsed = Date.now() - t0;
    const steps = Number((await chartData(page)).points);
    console.log(`  pomalu: ${steps} steps in ${elapsed} ms`);
    expect(steps >= 5 && steps <= elapsed / 50 + 1, `${steps} steps in ${elapsed} ms`);
    await page.click('#CheckBox1');
  });

  await test('the same pixels as the x86-64 build for the same run', async () => {
    await page.click('#Button3'); // Clear
    for (const [m, k, x] of [['1', '1', '15'], ['0.37', '3', '-9']]) {
      await setText(page, 'Edit1', m); await setText(page, 'Edit2', k); await setText(page, 'Edit4', x);
      await page.click('#Button3');
      await page.click('#Button1');
      await sleep(m === '1' ? 700 : 200);
      await page.click('#Button2');
      await waitEnabled(page, 'Button1');
      await sleep(100);
      const steps = Number((await chartData(page)).points);
      const shown = await canvasPixels(page);
      const expected = expectedPixels(steps, m, k, x);
      const chart = firstDifference(shown.chart, expected.chart);
      const spring = firstDifference(shown.spring, expected.spring);
      expect(!chart && !spring, `${m} ${k} ${x}, ${steps} steps: chart ${chart}, spring ${spring}`);
      expect(shown.chart.includes(0), 'no trace in the plot');
    }
    await setText(page, 'Edit1', '1'); await setText(page, 'Edit2', '1'); await setText(page, 'Edit4', '15');
  });

  await test('Clear removes every trace', async () => {
    await page.click('#Button1'); await sleep(100); await page.click('#Button2'); await waitEnabled(page, 'Button1');
    await page.click('#Button3');
    await sleep(100);
    const data = await chartData(page);
    expect(data.runs === '0' && data.label.includes('žádný běh'), data.label);
    const plot = (await canvasPixels(page)).chart;
    expect(plot.every((v) => v === 255), 'the plot is not white after Clear');
  });

  await test('an invalid text: the error box with the exact message; halted until Stop', async () => {
    await setText(page, 'Edit1', 'abc');
    await page.click('#Button1');
    const box = await errorBox(page);
    expect(box.title === 'Vlnoska' && box.text === "'abc' is not a valid floating point value." && box.ok === 'OK',
           JSON.stringify(box));
    await page.keyboard.press('Enter'); // OK has the focus
    await page.waitForSelector('#errorBox:not([open])');
    expect(await disabled(page, 'Button1') && await disabled(page, 'Button3'), 'not halted');
    await page.click('#Button2');
    expect(!await disabled(page, 'Button1') && !await disabled(page, 'Button3'), 'Stop did not re-enable');
  });

  await test('a zero mass: division by zero', async () => {
    await setText(page, 'Edit1', '0');
    await page.click('#Button1');
    const box = await errorBox(page);
    expect(box.text === 'Floating point division by zero.', box.text);
    await page.click('#errorOk');
    await page.click('#Button2');
    await setText(page, 'Edit1', '1');
  });

  await test('a drag zooms the chart, a drag back undoes it; touch scrolls', async () => {
    await page.click('#Button1'); await sleep(300); await page.click('#Button2'); await waitEnabled(page, 'Button1');
    const before = (await chartData(page)).view;
    const r = await page.$eval('#chartCanvas', (e) => { const b = e.getBoundingClientRect(); return { x: b.left, y: b.top }; });
    await page.mouse.move(r.x + 200, r.y + 200); await page.mouse.down();
    await page.mouse.move(r.x + 300, r.y + 300, { steps: 5 }); await page.mouse.up();
    const zoomed = (await chartData(page)).view.split(' ').map(Number);
    const [t0, t1, x0, x1] = before.split(' ').map(Number);
    expect(zoomed[0] > t0 && zoomed[1] < t1 && zoomed[2] > x0 && zoomed[3] < x1, `${before} -> ${zoomed}`);
    await page.mouse.move(r.x + 300, r.y + 300); await page.mouse.down();
    await page.mouse.move(r.x + 200, r.y + 200, { steps: 5 }); await page.mouse.up();
    expect((await chartData(page)).view === before, 'the zoom was not undone');
    const touch = await page.evaluate(() => {
      const c = document.getElementById('chartCanvas');
      const at = (type, x) => c.dispatchEvent(new PointerEvent(type, { pointerId: 7, pointerType: 'touch', clientX: x,
        clientY: 300, bubbles: true }));
      const b = c.getBoundingClientRect();
      at('pointerdown', b.left + 300); at('pointermove', b.left + 350); at('pointerup', b.left + 350);
      return document.getElementById('Chart1').dataset.view;
    });
    expect(touch.split(' ')[0] < before.split(' ')[0], `one finger did not scroll: ${touch}`);
  });

  await test('a narrow viewport stacks the parts, each usable', async () => {
    await page.setViewport({ width: 390, height: 844, deviceScaleFactor: 1 });
    await sleep(200);
    expect(await page.evaluate(() => document.body.classList.contains('narrow')), 'not stacked');
    const boxes = await page.evaluate(() => ['Edit1', 'Edit2', 'Edit4', 'Button1', 'Button2', 'Button3', 'CheckBox1',
      'tlumene', 'springCanvas', 'chartCanvas'].map((id) => {
      const b = document.getElementById(id).getBoundingClientRect();
      return { id, left: b.left, right: b.right, width: b.width, height: b.height };
    }));
    for (const b of boxes) expect(b.left >= 0 && b.right <= 390 && b.width > 0 && b.height > 0, JSON.stringify(b));
    await page.screenshot({ path: path.join(tmpdir(), 'vlnoska-phone.png'), fullPage: true });
    await page.setViewport({ width: 800, height: 500 });
    await sleep(200);
    const scale = await page.$eval('#Form1', (e) => e.style.transform);
    expect(scale.startsWith('scale(0.7'), `not scaled to fit: ${scale}`);
    await page.setViewport({ width: 1200, height: 800 });
  });

  await test('no console errors from the served page', async () => {
    expect(errors.length === 0, errors.join('\n'));
  });

  await test('after one visit the page loads with the server stopped', async () => {
    await page.evaluate(() => navigator.serviceWorker.ready);
    await page.reload();
    await page.waitForSelector('body[data-ready=true]');
    await server.stop();
    await page.reload();
    await page.waitForSelector('body[data-ready=true]', { timeout: 10000 });
    await page.click('#Button1'); await sleep(200); await page.click('#Button2');
    expect(Number((await chartData(page)).points) > 0, 'no run offline');
  });

  await test('the page opened from disk runs', async () => {
    const disk = await browser.newPage();
    const diskErrors = pageErrors(disk);
    await disk.goto(`file://${pageDir}/index.html`);
    await disk.waitForSelector('body[data-ready=true]', { timeout: 10000 });
    await disk.click('#Button1'); await sleep(300); await disk.click('#Button2');
    await waitEnabled(disk, 'Button1');
    expect(Number((await chartData(disk)).points) > 0, 'no points');
    expect(diskErrors.length === 0, diskErrors.join('\n'));
    await disk.close();
  });
} finally {
  await browser.close();
  await server.stop();
}
console.log(failures === 0 ? 'all browser tests passed' : `${failures} browser test(s) failed`);
process.exit(failures === 0 ? 0 : 1);
