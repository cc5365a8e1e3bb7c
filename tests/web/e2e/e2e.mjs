// End-to-end tests of the browser edition in Debian's chromium, headless:
//   node e2e.mjs PAGE_DIR WEB_PIXELS
// PAGE_DIR is the built page (build-web/web), WEB_PIXELS the x86-64 build's
// web-pixels, which writes the pixels the page must show for a run.
import { appendFileSync, cpSync, mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { launch, serve, pageErrors, errorsOf, unable, engine, browserVersion } from './browser.mjs';
import { minimumWindowWidth } from './webkit.mjs';
import { test, expect, finish, chartData, setText, Patience, settled, stepsMade, startRun,
  runSteps } from './harness.mjs';
import { shownSize, deviceLength, canvasPixels, expectedPixels, firstDifference } from './pixels.mjs';

// The 1200-wide window at `height` CSS px, once the page has laid the chart
// out for it (its canvas at the new size) and drawn it.
async function resizeTo(page, height) {
  await page.setViewport({ width: 1200, height });
  await page.waitForFunction((h) => document.body.dataset.chart === `854x${h - 2}`
    && document.getElementById('chartCanvas').height === h - 2, { timeout: Patience }, height);
  await settled(page);
}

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
    expect((await chartData(page)).description.includes('No run'), 'chart text alternative');
    const equations = await page.$eval('#tlumene', (e) => e.textContent);
    expect(equations.includes('a = F/m') && equations.includes('t = t + dt'), equations);
  });

  // How long Stop takes is the page bench's (bench/pagebench.mjs), not a test's.
  await test('Start runs, Stop ends the run, the trace stays', async () => {
    await setText(page, 'Edit4', '5');
    await page.click('#Button1');
    expect(await disabled(page, 'Button1') && await disabled(page, 'Button3'), 'Start and Clear not disabled in a run');
    await stepsMade(page, 10);
    const before = Number((await chartData(page)).points);
    await stepsMade(page, before + 10);
    await page.click('#Button2');
    await settled(page);
    const data = await chartData(page);
    expect(!await disabled(page, 'Button1') && !await disabled(page, 'Button3'), 'Stop did not enable Start and Clear');
    expect(Number(data.points) >= before + 10, `the run did not advance: ${before} then ${data.points}`);
    expect(data.runs === '1' && data.description.includes('1 run: '), data.description);
    await setText(page, 'Edit4', '15');
  });

  await test('Enter and Space press the buttons', async () => {
    await page.focus('#Button1');
    await page.keyboard.press('Enter');
    await page.waitForFunction(() => document.getElementById('Button1').disabled, { timeout: Patience })
      .catch(() => { throw new Error('Enter did not start a run'); });
    await page.focus('#Button2');
    await page.keyboard.press(' ');
    await settled(page);
    expect(!await disabled(page, 'Button1'), 'Space did not stop the run');
    expect((await chartData(page)).runs === '2', 'not two runs');
  });

  // The slow pace itself (50 ms a step) is measured by the page bench
  // (bench/pagebench.mjs); here, that a slow run runs and stops as a fast one.
  await test('pomalu: a slow run steps, and Stop ends it', async () => {
    await page.click('#CheckBox1');
    expect(await page.$eval('#CheckBox1', (e) => e.checked), 'pomalu not ticked');
    const steps = await runSteps(page, 5);
    expect(steps >= 5 && (await chartData(page)).runs === '3', `a slow run of ${steps} steps`);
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
        // Stopped by its steps: past half a period (t = 3.1 s), or a few steps.
        const steps = await runSteps(p, m === '1' ? 70 : 10);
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
    await runSteps(page, 2);
    await page.click('#Button3');
    await settled(page);
    const data = await chartData(page);
    expect(data.runs === '0' && data.description.includes('No run'), data.description);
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
    await settled(page);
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

  await test('the mouse zooms and scrolls as on the desktop; a drag shows the dashed box', async () => {
    await runSteps(page, 20);
    const view = async () => (await chartData(page)).view.split(' ').map(Number);
    const sameWidth = (a, b) => Math.abs((a[1] - a[0]) / (b[1] - b[0]) - 1) < 1e-9;
    const before = await view();
    const [t0, t1, x0, x1] = before;
    const r = await page.$eval('#traceCanvas', (e) => { const b = e.getBoundingClientRect(); return { x: b.left, y: b.top }; });
    // A left drag down and right zooms to its box, shown dashed meanwhile
    // (the core draws it into the traces' canvas: its top edge on row 200,
    // black dashes of 4 and gaps of 2; its exact pixels are the native tests').
    const topEdge = () => page.$eval('#traceCanvas', (c) => {
      const d = c.getContext('2d').getImageData(201, 200, 100, 1).data;
      let edge = '';
      for (let i = 0; i < d.length; i += 4) edge += d[i] + d[i + 1] + d[i + 2] === 0 && d[i + 3] === 255 ? '#' : '.';
      return edge;
    });
    const unboxed = await topEdge();
    await page.mouse.move(r.x + 200, r.y + 200); await page.mouse.down();
    await page.mouse.move(r.x + 300, r.y + 300, { steps: 5 });
    const shownBox = await topEdge();
    await page.mouse.up();
    const zoomed = await view();
    expect(!unboxed.includes('#') && shownBox.startsWith('####..####..'), `no dashed box during the drag: ${shownBox}`);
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
    expect((await view()).join(' ') === before.join(' '), 'a double click did not end the wheel\'s zoom');
  });

  await test('a click gives the chart the keyboard; its keys zoom and scroll it as on the desktop', async () => {
    const view = async () => (await chartData(page)).view.split(' ').map(Number);
    const near = (a, b) => Math.abs(a - b) <= 1e-9 * Math.max(1, Math.abs(b));
    const r = await page.$eval('#traceCanvas', (e) => { const b = e.getBoundingClientRect(); return { x: b.left, y: b.top }; });
    await page.mouse.click(r.x + 300, r.y + 300);
    expect(await page.evaluate(() => document.activeElement?.id) === 'Chart1', 'the chart did not take the keyboard');
    const before = await view();
    const [t0, t1, x0, x1] = before;
    const press = async (key) => { await page.keyboard.press(key); return view(); };
    // + zooms in about the middle (the range times 0.8), as = does.
    const zoomed = await press('+');
    expect(near(zoomed[1] - zoomed[0], 0.8 * (t1 - t0)) && near(zoomed[0] + zoomed[1], t0 + t1)
           && near(zoomed[3] - zoomed[2], 0.8 * (x1 - x0)), `+: ${before} -> ${zoomed}`);
    // An arrow scrolls a tenth of the span; Right to later times, Up to larger displacements.
    const right = await press('ArrowRight');
    expect(near(right[0], zoomed[0] + 0.1 * (zoomed[1] - zoomed[0])) && near(right[1] - right[0], zoomed[1] - zoomed[0])
           && right[2] === zoomed[2], `ArrowRight: ${zoomed} -> ${right}`);
    const up = await press('ArrowUp');
    expect(up[2] > right[2] && up[0] === right[0], `ArrowUp: ${right} -> ${up}`);
    // - zooms out (times 1.25 about the middle, and no farther than the whole
    // chart: the core's rule), Home and 0 end the zoom.
    const out = await press('-');
    expect(out[1] - out[0] > up[1] - up[0] && out[0] >= t0 && out[1] <= t1 + 1e-9 * t1, `-: ${up} -> ${out}`);
    expect((await press('Home')).join(' ') === before.join(' '), 'Home did not end the zoom');
    await press('=');
    expect((await press('0')).join(' ') === before.join(' '), '= then 0 did not zoom in and end it');
    // With Ctrl a key is no chart key.
    await page.keyboard.down('Control'); await page.keyboard.press('ArrowLeft'); await page.keyboard.up('Control');
    expect((await view()).join(' ') === before.join(' '), 'Ctrl+Left scrolled the chart');
  });

  await test('a zoom during a run holds while the run goes on', async () => {
    const r = await page.$eval('#traceCanvas', (e) => { const b = e.getBoundingClientRect(); return { x: b.left, y: b.top }; });
    await startRun(page); await stepsMade(page, 5);
    await page.mouse.move(r.x + 200, r.y + 200); await page.mouse.down();
    await page.mouse.move(r.x + 300, r.y + 300, { steps: 5 }); await page.mouse.up();
    const zoomed = await chartData(page);
    await stepsMade(page, Number(zoomed.points) + 10);
    const later = await chartData(page);
    await page.click('#Button2'); await settled(page);
    expect(Number(later.points) > Number(zoomed.points), `the run stopped: ${zoomed.points} then ${later.points}`);
    expect(later.view === zoomed.view, `the zoom did not hold: ${zoomed.view} then ${later.view}`);
    await page.mouse.click(r.x + 300, r.y + 300, { count: 2 });
  });

  await test('a resize lays the chart out anew at its new size, a zoom kept', async () => {
    await runSteps(page, 5);
    const r = await page.$eval('#traceCanvas', (e) => { const b = e.getBoundingClientRect(); return { x: b.left, y: b.top }; });
    await page.mouse.move(r.x + 200, r.y + 200); await page.mouse.down();
    await page.mouse.move(r.x + 300, r.y + 300, { steps: 5 }); await page.mouse.up();
    const zoomed = await chartData(page);
    // (A loaded page in WebKit cannot go narrower than its window.)
    const narrow = engine === 'webkit' ? minimumWindowWidth : 390;
    for (const [width, height, layout, chart] of [[800, 600, 'window', '454x598'], [narrow, 844, 'stacked', null],
                                                  [1200, 800, 'window', '854x798']]) {
      await page.setViewport({ width, height });
      // Until the page has laid itself out for the new size: its layout and
      // chart size (where the table gives one) published, its canvas sized.
      await page.waitForFunction((w, l, c) => window.innerWidth === w && document.body.dataset.layout === l
        && (!c || document.body.dataset.chart === c)
        && document.getElementById('chartCanvas').width === Number(document.body.dataset.chart.split('x')[0]),
      { timeout: Patience }, width, layout, chart).catch(() => {});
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
    await settled(page);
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
    // the chart is drawn anew whole (at a new size: the page draws only the
    // texts that changed otherwise).
    await page.evaluate(() => {
      const context = document.getElementById('chartCanvas').getContext('2d');
      globalThis.drawnTexts = [];
      context.fillText = function fillText(text, x, y) {
        const p = this.getTransform().transformPoint(new DOMPoint(x, y));
        globalThis.drawnTexts.push({ text, x: p.x, y: p.y, rotated: this.getTransform().b !== 0 });
        return CanvasRenderingContext2D.prototype.fillText.call(this, text, x, y);
      };
    });
    await resizeTo(page, 801);
    const runs = await page.evaluate(() => {
      delete document.getElementById('chartCanvas').getContext('2d').fillText;
      return globalThis.drawnTexts;
    });
    await resizeTo(page, 800);
    console.log(`  ${runs.map((r) => `${r.text}@${r.x},${r.y}`).join(' ')}`);
    // (A rotation's matrix is exact to about 1e-7 px.)
    const whole = (v) => Math.abs(v - Math.round(v)) < 1e-4;
    const off = runs.filter((r) => !whole(r.x) || !whole(r.y));
    expect(runs.length > 10 && runs.some((r) => r.rotated), `${runs.length} texts drawn`);
    expect(off.length === 0, `between pixels: ${off.map((r) => `${r.text}@${r.x},${r.y}`).join(' ')}`);
  });

  await test('the chart drawn frame by frame (only what changed) is the chart drawn whole', async () => {
    // A fast run past 50 s: its time axis grows at every frame, the grid,
    // the ticks and their labels move, and only those are drawn anew.
    await page.click('#Button3');
    await settled(page);
    await runSteps(page, 5000);
    const pixels = () => page.evaluate(() => {
      const c = document.getElementById('chartCanvas');
      const data = c.getContext('2d').getImageData(0, 0, c.width, c.height).data;
      let text = '';
      for (let i = 0; i < data.length; i += 0x8000) text += String.fromCharCode(...data.subarray(i, i + 0x8000));
      return text;
    });
    const framed = await pixels();
    // Drawn whole: at another size and back.
    await resizeTo(page, 801);
    await resizeTo(page, 800);
    const whole = await pixels();
    let differ = 0;
    for (let i = 0; i < whole.length; ++i) differ += framed.charCodeAt(i) !== whole.charCodeAt(i);
    expect(framed.length === whole.length && differ === 0, `${differ} of ${whole.length} bytes differ`);
    expect(Number((await chartData(page)).points) >= 5000, 'the run did not pass 50 s');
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
    await runSteps(page, 2);
    expect(Number((await chartData(page)).points) > 0, 'no run offline');
  });

  await test('the page opened from disk runs', async () => {
    const disk = await browser.newPage();
    const diskErrors = pageErrors(disk);
    await disk.goto(`file://${pageDir}/index.html`);
    await disk.waitForSelector('body[data-ready=true]', { timeout: 10000 });
    await runSteps(disk, 2);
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
