// End-to-end tests of the browser edition in Debian's chromium, headless:
//   node e2e.mjs PAGE_DIR WEB_PIXELS
// PAGE_DIR is the built page (build-web/web), WEB_PIXELS the x86-64 build's
// web-pixels, which writes the pixels the page must show for a run.
import { appendFileSync, cpSync, mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { launch, serve, sleep, pageErrors, errorsOf, unable, engine, browserVersion } from './browser.mjs';
import { minimumWindowWidth } from './webkit.mjs';
import { test, expect, finish, chartData, waitEnabled, setText } from './harness.mjs';
import { shownSize, deviceLength, canvasPixels, expectedPixels, firstDifference } from './pixels.mjs';

const [pageDir, webPixels] = process.argv.slice(2).map((p) => path.resolve(p));
const disabled = (page, id) => page.$eval(`#${id}`, (e) => e.disabled);
async function errorBox(page) {
  await page.waitForSelector('#errorBox[open]', { timeout: 5000 });
  return page.$eval('#errorBox', (e) => ({ title: e.querySelector('#errorTitle').textContent,
    text: e.querySelector('#errorText').textContent, ok: e.querySelector('button').textContent }));
}
const server = await serve(pageDir);
const browser = await launch();
console.log(`# ${await browserVersion(browser)}`);
try {
  const page = await browser.newPage();
  const errors = pageErrors(page);
  await page.setViewport({ width: 1200, height: 800 });
  await page.goto(server.url);
  await page.waitForSelector('body[data-ready=true]', { timeout: 10000 });

  await test('every control has an accessible name; chart and spring say what they show', async () => {
    if (!unable('accessibilityTree')) {
      const tree = await page.accessibility.snapshot({ interestingOnly: true });
      const unnamed = [];
      const walk = (node) => {
        if (['button', 'textbox', 'checkbox'].includes(node.role) && !node.name) unnamed.push(node.role);
        (node.children || []).forEach(walk);
      };
      walk(tree);
      expect(unnamed.length === 0, `unnamed controls: ${unnamed.join(', ')}`);
    }
    const names = await page.evaluate(() => [...document.querySelectorAll('input, button, textarea')]
      .map((e) => e.labels?.[0]?.textContent.trim() || e.getAttribute('aria-label') || e.textContent.trim()));
    expect(names.includes('Hmotnost m [kg]') && names.includes('pomalu') && names.includes('Start'), names.join('|'));
    expect((await chartData(page)).description.includes('Žádný běh'), 'chart text alternative');
    const equations = await page.$eval('#tlumene', (e) => e.textContent);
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
    expect(data.runs === '1' && data.description.includes('Běhů: 1'), data.description);
    await setText(page, 'Edit4', '15');
  });

  await test('Enter and Space press the buttons', async () => {
    await page.focus('#Button1');
    await page.keyboard.press('Enter');
    await sleep(200);
    expect(await disabled(page, 'Button1'), 'Enter did not start a run');
    await page.focus('#Button2');
    await page.keyboard.press(' ');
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

  await test('the same pixels as the desktop\'s cores draw, at 1 and 2 device pixels per pixel', async () => {
    // At 2 the page is loaded on such a screen, in a page of its own.
    const sharp = await browser.newPage();
    await sharp.setViewport({ width: 1200, height: 800, deviceScaleFactor: 2 });
    await sharp.goto(server.url);
    await sharp.waitForSelector('body[data-ready=true]', { timeout: 10000 });
    for (const [p, ratio] of [[page, 1], [sharp, 2]]) {
      await p.bringToFront(); // a page in the background gets no animation frames, and puppeteer's clicks wait for one
      const size = await shownSize(p);
      expect(await p.$eval('#chartCanvas', (e) => e.width) === deviceLength(size.width, ratio),
             `ratio ${ratio}: not at device pixels`);
      for (const [m, k, x] of [['1', '1', '15'], ['0.37', '3', '-9']]) {
        await setText(p, 'Edit1', m); await setText(p, 'Edit2', k); await setText(p, 'Edit4', x);
        await p.click('#Button3');
        await p.click('#Button1');
        await sleep(m === '1' ? 700 : 200);
        await p.click('#Button2');
        await waitEnabled(p, 'Button1');
        await sleep(100);
        const steps = Number((await chartData(p)).points);
        const shown = await canvasPixels(p, ratio);
        const expected = expectedPixels(webPixels, ratio, steps, m, k, x, size);
        const chart = firstDifference(shown.chart, expected.chart);
        const spring = firstDifference(shown.spring, expected.spring);
        expect(!chart && !spring && shown.partlyTransparent === 0,
               `ratio ${ratio}, ${m} ${k} ${x}, ${steps} steps: chart ${chart}, spring ${spring}, ` +
               `${shown.partlyTransparent} partly transparent`);
        expect(shown.opaque > 0, 'no trace in the plot');
      }
    }
    await sharp.close();
    await page.bringToFront();
    await setText(page, 'Edit1', '1'); await setText(page, 'Edit2', '1'); await setText(page, 'Edit4', '15');
  });

  await test('Clear removes every trace', async () => {
    await page.click('#Button1'); await sleep(100); await page.click('#Button2'); await waitEnabled(page, 'Button1');
    await page.click('#Button3');
    await sleep(100);
    const data = await chartData(page);
    expect(data.runs === '0' && data.description.includes('Žádný běh'), data.description);
    const { opaque, partlyTransparent } = await canvasPixels(page, 1);
    expect(opaque === 0 && partlyTransparent === 0, 'a trace is left in the plot after Clear');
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

  await test('mouse and touch zoom and scroll as on the desktop', async () => {
    await page.click('#Button1'); await sleep(300); await page.click('#Button2'); await waitEnabled(page, 'Button1');
    const view = async () => (await chartData(page)).view.split(' ').map(Number);
    const sameWidth = (a, b) => Math.abs((a[1] - a[0]) / (b[1] - b[0]) - 1) < 1e-9;
    const before = await view();
    const [t0, t1, x0, x1] = before;
    const r = await page.$eval('#traceCanvas', (e) => { const b = e.getBoundingClientRect(); return { x: b.left, y: b.top }; });
    // A left drag down and right zooms to its box, shown dashed meanwhile.
    await page.mouse.move(r.x + 200, r.y + 200); await page.mouse.down();
    await page.mouse.move(r.x + 300, r.y + 300, { steps: 5 });
    const shownBox = await page.$eval('#zoomBand', (e) => getComputedStyle(e).display);
    await page.mouse.up();
    const zoomed = await view();
    expect(shownBox === 'block', 'no zoom box during the drag');
    expect(zoomed[0] > t0 && zoomed[1] < t1 && zoomed[2] > x0 && zoomed[3] < x1, `${before} -> ${zoomed}`);
    // Up and left undoes it.
    await page.mouse.move(r.x + 300, r.y + 300); await page.mouse.down();
    await page.mouse.move(r.x + 200, r.y + 200, { steps: 5 }); await page.mouse.up();
    expect((await view()).join(' ') === before.join(' '), 'the zoom was not undone');
    // A right drag scrolls: the data follows the pointer.
    if (!unable('rightButton')) {
      await page.mouse.move(r.x + 300, r.y + 300); await page.mouse.down({ button: 'right' });
      await page.mouse.move(r.x + 400, r.y + 300, { steps: 5 }); await page.mouse.up({ button: 'right' });
      const scrolled = await view();
      expect(scrolled[0] < t0 && sameWidth(scrolled, before), `right drag: ${scrolled}`);
    }
    // A double click ends it; the wheel away from the user zooms in about the pointer.
    await page.mouse.click(r.x + 300, r.y + 300, { count: 2 });
    expect((await view()).join(' ') === before.join(' '), 'a double click did not end the scroll');
    // (A notch: 100 pixels, as Chromium on Windows gives it.)
    await page.$eval('#traceCanvas', (c) => {
      const b = c.getBoundingClientRect();
      c.dispatchEvent(new WheelEvent('wheel', { deltaY: -100, deltaMode: 0, clientX: b.left + 300, clientY: b.top + 300,
                                                bubbles: true, cancelable: true }));
    });
    const wheeled = await view();
    expect(Math.abs((wheeled[1] - wheeled[0]) / (t1 - t0) - 0.8) < 1e-9, `wheel: ${before} -> ${wheeled}`);
    await page.mouse.click(r.x + 300, r.y + 300, { count: 2 });
    // Touch: one finger scrolls, two pinch about the point between them.
    const touched = await page.evaluate(() => {
      const c = document.getElementById('traceCanvas');
      const b = c.getBoundingClientRect();
      const at = (type, id, x) => c.dispatchEvent(new PointerEvent(type, { pointerId: id, pointerType: 'touch',
        clientX: b.left + x, clientY: b.top + 300, bubbles: true }));
      const views = [];
      const shown = () => views.push(document.getElementById('Chart1').dataset.view);
      at('pointerdown', 7, 300); at('pointermove', 7, 350); at('pointerup', 7, 350); shown();
      at('pointerdown', 8, 300); at('pointerdown', 9, 400); at('pointermove', 9, 500);
      at('pointerup', 9, 500); at('pointerup', 8, 300); shown();
      return views.map((v) => v.split(' ').map(Number));
    });
    const [swiped, pinched] = touched;
    expect(swiped[0] < t0 && sameWidth(swiped, before), `one finger did not scroll: ${swiped}`);
    const ratio = (pinched[1] - pinched[0]) / (swiped[1] - swiped[0]);
    expect(Math.abs(ratio - 0.5) < 1e-9 && pinched[3] - pinched[2] < swiped[3] - swiped[2],
           `a pinch to twice the distance did not halve the range: ${pinched}`);
    await page.mouse.click(r.x + 300, r.y + 300, { count: 2 });
  });

  await test('a zoom during a run holds while the run goes on', async () => {
    const r = await page.$eval('#traceCanvas', (e) => { const b = e.getBoundingClientRect(); return { x: b.left, y: b.top }; });
    await page.click('#Button1'); await sleep(200);
    await page.mouse.move(r.x + 200, r.y + 200); await page.mouse.down();
    await page.mouse.move(r.x + 300, r.y + 300, { steps: 5 }); await page.mouse.up();
    const zoomed = await chartData(page);
    await sleep(300);
    const later = await chartData(page);
    await page.click('#Button2'); await waitEnabled(page, 'Button1');
    expect(Number(later.points) > Number(zoomed.points), `the run stopped: ${zoomed.points} then ${later.points}`);
    expect(later.view === zoomed.view, `the zoom did not hold: ${zoomed.view} then ${later.view}`);
    await page.mouse.click(r.x + 300, r.y + 300, { count: 2 });
  });

  await test('a resize lays the chart out anew at its new size, a zoom kept', async () => {
    await page.click('#Button1'); await sleep(200); await page.click('#Button2'); await waitEnabled(page, 'Button1');
    const r = await page.$eval('#traceCanvas', (e) => { const b = e.getBoundingClientRect(); return { x: b.left, y: b.top }; });
    await page.mouse.move(r.x + 200, r.y + 200); await page.mouse.down();
    await page.mouse.move(r.x + 300, r.y + 300, { steps: 5 }); await page.mouse.up();
    const zoomed = await chartData(page);
    // (A loaded page in WebKit cannot go narrower than its window.)
    const narrow = engine === 'webkit' ? minimumWindowWidth : 390;
    for (const [width, height, layout, chart] of [[800, 600, 'window', '454x598'], [narrow, 844, 'stacked', null],
                                                  [1200, 800, 'window', '854x798']]) {
      await page.setViewport({ width, height });
      await sleep(200);
      const shown = await page.$eval('body', (b) => ({ ...b.dataset }));
      const canvas = await page.$eval('#chartCanvas', (e) => ({ width: e.width, css: e.getBoundingClientRect().width }));
      expect(shown.layout === layout && (!chart || shown.chart === chart), `${width} x ${height}: ${JSON.stringify(shown)}`);
      expect(canvas.width === Number(shown.chart.split('x')[0]) && canvas.css === canvas.width,
             `${width} x ${height}: the canvas is not the chart's size: ${JSON.stringify(canvas)}`);
      const now = await chartData(page);
      expect(now.view === zoomed.view && now.runs === zoomed.runs, `${width} x ${height}: ${zoomed.view} -> ${now.view}`);
    }
    await page.mouse.click(r.x + 300, r.y + 300, { count: 2 });
  });

  await test('buttons look enabled while they work: black text, grey when disabled', async () => {
    const colours = () => page.$$eval('#Button1, #Button2, #Button3', (b) => b.map((e) => getComputedStyle(e).color));
    const idle = await colours();
    await page.click('#Button1');
    const running = await colours();
    await page.click('#Button2');
    await waitEnabled(page, 'Button1');
    expect(idle.every((c) => c === 'rgb(0, 0, 0)'), `enabled buttons' text: ${idle.join(', ')}`);
    expect(running[0] === 'rgb(160, 160, 160)' && running[1] === 'rgb(0, 0, 0)' && running[2] === 'rgb(160, 160, 160)',
           `in a run (Start and Clear disabled): ${running.join(', ')}`);
  });

  await test('the equations as the desktop sets them: one pen start, the desktop\'s baselines', async () => {
    const runs = await page.$$eval('#tlumene svg text', (t) => t.map((e) => [e.textContent, e.x.baseVal[0].value, e.y.baseVal[0].value]));
    // Each line's first run starts at 0.9 mm, on its baseline (mm from the
    // top, as whole CSS px at 1 device pixel per pixel); F over m on the bar.
    const lineStarts = runs.filter(([, x]) => x === runs[0][1]).map(([text, , y]) => `${text}@${y}`);
    expect(runs[0][1] === 3 && lineStarts.join(' ') === 'F@14 a@44 v@74 x@93 t@111', `line starts ${lineStarts.join(' ')}`);
    const fraction = runs.filter(([, , y]) => y === 34 || y === 56).map(([text]) => text);
    expect(fraction.join('') === 'Fm', `the fraction's runs ${JSON.stringify(runs)}`);
  });

  await test('the chart\'s text: every run drawn at a whole device pixel', async () => {
    // The points the page draws the chart's texts at, in device pixels, as
    // the chart is drawn anew (Clear).
    const runs = await page.evaluate(async () => {
      const context = document.getElementById('chartCanvas').getContext('2d');
      const drawn = [];
      context.fillText = function fillText(text, x, y) {
        const p = this.getTransform().transformPoint(new DOMPoint(x, y));
        drawn.push({ text, x: p.x, y: p.y, rotated: this.getTransform().b !== 0 });
        return CanvasRenderingContext2D.prototype.fillText.call(this, text, x, y);
      };
      document.getElementById('Button3').click();
      for (let i = 0; i < 500 && drawn.length === 0; ++i) await new Promise((r) => setTimeout(r, 10));
      await new Promise((r) => requestAnimationFrame(() => requestAnimationFrame(r)));
      delete context.fillText;
      return drawn;
    });
    console.log(`  ${runs.map((r) => `${r.text}@${r.x},${r.y}`).join(' ')}`);
    // (A rotation's matrix is exact to about 1e-7 px.)
    const whole = (v) => Math.abs(v - Math.round(v)) < 1e-4;
    const off = runs.filter((r) => !whole(r.x) || !whole(r.y));
    expect(runs.length > 10 && runs.some((r) => r.rotated), `${runs.length} texts drawn`);
    expect(off.length === 0, `between pixels: ${off.map((r) => `${r.text}@${r.x},${r.y}`).join(' ')}`);
  });

  await test('no console errors from the served page', async () => {
    const seen = await errorsOf(page, errors);
    expect(seen.length === 0, seen.join('\n'));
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
    const seen = await errorsOf(disk, diskErrors);
    expect(seen.length === 0, seen.join('\n'));
    await disk.close();
  });
  await test('a language Intl refuses or has no data for is English, with "."', async () => {
    // WebKit takes its language from its locale: the browser here has none,
    // "C". The others are told a language by a script run before the page's.
    const tags = engine === 'webkit' ? [null] : ['C', '', 'x-unknown', 'zz', 'en_US', 'cs_CZ.UTF-8'];
    for (const tag of tags) {
      const other = await browser.newPage();
      if (tag !== null)
        await other.evaluateOnNewDocument((t) => Object.defineProperty(Navigator.prototype, 'language', { get: () => t }), tag);
      await other.setViewport({ width: 1200, height: 800 });
      await other.goto(`file://${pageDir}/index.html`); // the server is stopped by now
      await other.waitForSelector('body[data-ready=true], body[data-start-error]', { timeout: 10000 });
      const shown = await other.evaluate(() => [navigator.language, document.body.dataset.startError ?? '']);
      expect(shown[1] === '', `language ${JSON.stringify(shown[0])}: ${shown[1]}`);
      expect(tag === null ? shown[0] === 'C' : shown[0] === tag, `navigator.language is ${JSON.stringify(shown[0])}`);
      await setText(other, 'Edit1', '0,5');
      await other.click('#Button1');
      const box = await errorBox(other);
      expect(box.text === "'0,5' is not a valid floating point value.", `language ${JSON.stringify(shown[0])}: ${box.text}`);
      await other.close();
    }
  });

  await test('an error in the start-up shows the error box with its message, not a blank page', async () => {
    // A copy of the page whose program throws after it has loaded: past the
    // page's first await, where WebKit would report nothing.
    const copy = mkdtempSync(path.join(tmpdir(), 'vlnoska-broken-'));
    cpSync(pageDir, copy, { recursive: true });
    appendFileSync(path.join(copy, 'vlnoska-wasm.js'), `
{ const create = globalThis.createVlnoska;
  globalThis.createVlnoska = async (...a) => { await create(...a); throw new Error('broken on purpose'); }; }`);
    const broken = await serve(copy);
    const other = await browser.newPage();
    try {
      await other.setViewport({ width: 1200, height: 800 });
      await other.goto(broken.url);
      const box = await errorBox(other);
      expect(box.text === 'Vlnoska could not start: broken on purpose' && box.title === 'Vlnoska', JSON.stringify(box));
      expect(await other.$eval('body', (b) => b.dataset.ready === undefined), 'the broken page says it is ready');
    } finally {
      await other.close();
      await broken.stop();
      rmSync(copy, { recursive: true, force: true });
    }
  });
} finally {
  await browser.close();
  await server.stop();
}
finish('browser tests');
