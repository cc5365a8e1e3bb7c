// The page on the screens it opens on, in Debian's chromium, headless:
//   node screens.mjs PAGE_DIR WEB_PIXELS
// Phones and tablets are emulated as such (isMobile, hasTouch: a phone's
// browser widens its layout viewport to content wider than the screen), not
// as narrow desktop windows. For each screen: the layout it gets, nothing
// wider than the screen, every button reachable, the chart's canvas as large
// as the layout gives it and at device pixels, touch targets on touch
// screens, and the chart's plot and the spring's bob in view while a run
// goes. Then the pixels against the desktop's cores at sizes other than the
// design's, and the keyboard and the accessibility tree.
import path from 'node:path';
import { launch, serve, pageErrors, errorsOf, unable, engine, browserVersion } from './browser.mjs';
import { test, expect, finish, chartData, setText, Patience, settled, stepsMade, runSteps, nextFrame }
  from './harness.mjs';
import { shownSize, deviceLength, canvasPixels, expectedPixels, firstDifference } from './pixels.mjs';

const [pageDir, webPixels] = process.argv.slice(2).map((p) => path.resolve(p));

// Width x height CSS px, device pixels per CSS pixel, touch, the layout the
// screen gets and, on a touch screen, the spring's device pixels per pixel
// of its figure: as many as show the figure's width and a swing of 15 m,
// up to 2 CSS px a pixel, leaving the chart its least width (a phone held
// sideways: 2 of 3, its bob 12 CSS px wide; upright 1 CSS px; a tablet 1, as
// 1.5 would make the image 193.5 CSS px wide, which the browser resamples;
// the smallest phone 0.5).
const screens = [
  { name: 'phone upright', width: 390, height: 844, ratio: 3, touch: true, layout: 'stacked', spring: 3 },
  { name: 'phone sideways', width: 844, height: 390, ratio: 3, touch: true, layout: 'beside', spring: 2 },
  { name: 'tablet upright', width: 768, height: 1024, ratio: 2, touch: true, layout: 'beside', spring: 2 },
  { name: 'tablet sideways', width: 1024, height: 768, ratio: 2, touch: true, layout: 'beside', spring: 2 },
  { name: 'laptop', width: 1366, height: 768, ratio: 1, touch: false, layout: 'window' },
  { name: 'Windows laptop at 150 %', width: 1280, height: 720, ratio: 1.5, touch: false, layout: 'window' },
  { name: 'large monitor', width: 1920, height: 1080, ratio: 1, touch: false, layout: 'window' },
  { name: 'small phone', width: 320, height: 568, ratio: 2, touch: true, layout: 'stacked', spring: 1 },
  // Desktop windows as narrow as phones, with a classic scroll bar where the
  // browser has one (Firefox's takes 12 px).
  { name: 'narrow window', width: 390, height: 844, ratio: 2, touch: false, layout: 'stacked' },
  { name: 'narrowest window', width: 320, height: 568, ratio: 2, touch: false, layout: 'stacked' },
  { name: 'sharp laptop', width: 1280, height: 800, ratio: 2, touch: false, layout: 'window' },
];
// The screens this engine can open: phones and tablets only where the
// driver emulates one, a ratio like 1.5 only where the browser takes one.
const why = (s) => (s.touch && unable('touch')) || (!Number.isInteger(s.ratio) && unable('fractionalRatio'));
const openable = (list) => list.filter((s) => !why(s));

async function open(browser, server, s) {
  const page = await browser.newPage();
  const errors = pageErrors(page);
  await page.setViewport({ width: s.width, height: s.height, deviceScaleFactor: s.ratio, isMobile: s.touch,
                           hasTouch: s.touch });
  await page.goto(server.url);
  await page.waitForSelector('body[data-ready=true]', { timeout: 10000 });
  return { page, errors };
}
// A press as the screen's user gives it: a tap on a touch screen.
const press = (page, s, id) => (s.touch ? page.tap(`#${id}`) : page.click(`#${id}`));

// What the screen shows of the page, in CSS px of the viewport.
async function geometry(page) {
  return page.evaluate(() => {
    // The texts that wrap onto a second line.
    const wrapped = [...document.querySelectorAll('#GroupBox1 label, #GroupBox1 legend, #GroupBox1 button')].filter((e) =>
      [...e.childNodes].filter((n) => n.nodeType === Node.TEXT_NODE && n.textContent.trim() !== '').some((n) => {
        const range = document.createRange();
        range.selectNodeContents(n);
        return new Set([...range.getClientRects()].filter((r) => r.width > 0).map((r) => Math.round(r.top))).size > 1;
      })).map((e) => e.id || e.textContent);
    // The equation panel's ink against its inside: of a text run its
    // glyphs' ink as the engine measures it at the run's baseline point, of
    // anything else (the fraction's bar) its box.
    const panel = document.getElementById('tlumene');
    const inside = panel.getBoundingClientRect();
    const panelInside = { left: inside.left + panel.clientLeft, top: inside.top + panel.clientTop,
                          right: inside.left + panel.clientLeft + panel.clientWidth,
                          bottom: inside.top + panel.clientTop + panel.clientHeight };
    const measure = document.createElement('canvas').getContext('2d');
    const inkBox = (e) => {
      if (!(e instanceof SVGTextElement)) return e.getBoundingClientRect();
      const style = getComputedStyle(e);
      measure.font = `${style.fontStyle} ${style.fontWeight} ${style.fontSize} ${style.fontFamily}`;
      const m = measure.measureText(e.textContent);
      const origin = new DOMPoint(e.x.baseVal[0].value, e.y.baseVal[0].value).matrixTransform(e.getScreenCTM());
      return { left: origin.x - m.actualBoundingBoxLeft, right: origin.x + m.actualBoundingBoxRight,
               top: origin.y - m.actualBoundingBoxAscent, bottom: origin.y + m.actualBoundingBoxDescent, width: 1, height: 1 };
    };
    const equations = [...panel.querySelectorAll(':scope > :not(.equation-text, svg), svg text, svg rect')]
      .map(inkBox).filter((b) => b.width > 0 && b.height > 0);
    const equationBox = equations.length === 0 ? null : {
      left: Math.min(...equations.map((b) => b.left)), top: Math.min(...equations.map((b) => b.top)),
      right: Math.max(...equations.map((b) => b.right)), bottom: Math.max(...equations.map((b) => b.bottom)) };
    const box = (e) => { const b = e.getBoundingClientRect(); return { left: b.left, top: b.top, right: b.right, bottom: b.bottom, width: b.width, height: b.height }; };
    const root = document.documentElement;
    // Every element that takes room, but the spring's canvas, which its box
    // (Image1) cuts to the figure's columns.
    const outside = [...document.querySelectorAll('#Form1, #Form1 *')]
      .filter((e) => e.id !== 'springCanvas' && !e.closest('math') && !e.closest('.equation-text'))
      .map((e) => ({ id: e.id || e.tagName, ...box(e) }))
      .filter((b) => b.width > 0 && (b.left < -0.01 || b.right > root.clientWidth + 0.01));
    const spring = document.getElementById('springCanvas');
    const chart = document.getElementById('chartCanvas');
    return {
      wrapped, panelInside, equationBox,
      layout: document.body.dataset.layout, chartSize: document.body.dataset.chart,
      springFactor: Number(document.body.dataset.springFactor),
      innerWidth, clientWidth: root.clientWidth, scrollWidth: root.scrollWidth, outside,
      chartCanvas: { ...box(chart), deviceWidth: chart.width, deviceHeight: chart.height },
      chartBox: box(document.getElementById('Chart1')),
      springCanvas: { ...box(spring), deviceWidth: spring.width, deviceHeight: spring.height },
      image: box(document.getElementById('Image1')),
      controls: Object.fromEntries(['Edit1', 'Edit2', 'Edit4', 'Button1', 'Button2', 'Button3', 'CheckBox1Label']
        .map((id) => [id, box(document.getElementById(id))])),
    };
  });
}

// The lowest row of the spring's canvas that is not white (the bob's lowest
// pixel), in device pixels; -1 for none.
const bobRow = (page) => page.$eval('#springCanvas', (c) => {
  const data = c.getContext('2d').getImageData(0, 0, c.width, c.height).data;
  for (let y = c.height - 1; y >= 0; --y)
    for (let x = 0; x < c.width; ++x) {
      const i = (y * c.width + x) * 4;
      if (data[i] !== 255 || data[i + 1] !== 255 || data[i + 2] !== 255) return y;
    }
  return -1;
});

const server = await serve(pageDir);
const browser = await launch();
console.log(`# ${await browserVersion(browser)}`);
try {
  for (const s of screens) {
    await test(`${s.name}, ${s.width} x ${s.height} at ${s.ratio}${s.touch ? ', touch' : ''}: ${s.layout}`, async () => {
      const { page, errors } = await open(browser, server, s);
      const g = await geometry(page);
      const where = `${s.width} x ${s.height}`;
      expect(g.layout === s.layout, `${where}: the layout is ${g.layout}`);
      // Nothing wider than the screen: a phone's browser would widen its
      // viewport; a window's classic scroll bar takes from the width.
      expect(g.innerWidth === s.width && (s.touch ? g.clientWidth === s.width : g.clientWidth <= s.width) &&
             g.scrollWidth <= g.clientWidth,
             `${where}: the viewport is ${g.innerWidth} (${g.clientWidth}, content ${g.scrollWidth}) wide`);
      expect(g.outside.length === 0, `${where}: outside the screen's width: ${JSON.stringify(g.outside.slice(0, 3))}`);
      // (Below 360 px a label may take two lines: a third of 320 px is too narrow for "Poč. výchylka x [m]".)
      expect(s.width < 360 || g.wrapped.length === 0, `${where}: wrapped onto two lines: ${g.wrapped.join(', ')}`);
      const [e, p] = [g.equationBox, g.panelInside];
      expect(e && e.left >= p.left && e.top >= p.top && e.right <= p.right && e.bottom <= p.bottom,
             `${where}: the equations ${JSON.stringify(e)} stick out of their panel ${JSON.stringify(p)}`);
      // The chart as large as the layout gives it, its canvas at device pixels of that size.
      const [chartWidth, chartHeight] = g.chartSize.split('x').map(Number);
      const c = g.chartCanvas;
      // (A canvas moved onto whole device pixels measures a float's rounding
      // off its width: less than the browser's layout unit, 1/64 CSS px.)
      const near = (a, b) => Math.abs(a - b) < 1 / 64;
      expect(near(c.width, chartWidth) && near(c.height, chartHeight) &&
             c.deviceWidth === deviceLength(chartWidth, s.ratio) && c.deviceHeight === deviceLength(chartHeight, s.ratio),
             `${where}: chart ${g.chartSize}, canvas ${JSON.stringify(c)}`);
      if (s.layout === 'window') {
        // The window's rule: the chart takes all but the left column and the bevels.
        expect(chartWidth === s.width - 346 && chartHeight === s.height - 2, `${where}: chart ${g.chartSize}`);
      } else {
        expect(Math.abs(g.chartBox.width - chartWidth) < 1 && Math.abs(g.chartBox.height - chartHeight) < 1,
               `${where}: the chart ${g.chartSize} does not fill its box ${JSON.stringify(g.chartBox)}`);
      }
      if (s.layout !== 'stacked') expect(chartWidth >= 400, `${where}: chart only ${chartWidth} wide`);
      // Both canvases start on whole device pixels, so the browser copies
      // their pixels and resamples none (to its layout unit, 1/64 CSS px).
      for (const [name, box] of [['chart', c], ['spring', g.springCanvas]])
        for (const edge of [box.left, box.top])
          expect(Math.abs(edge * s.ratio - Math.round(edge * s.ratio)) <= s.ratio / 64,
                 `${where}: the ${name}'s canvas starts between device pixels: ${JSON.stringify(box)}`);
      // The spring's box beside the chart's, not under it.
      expect(g.image.right <= g.chartBox.left, `${where}: the spring ${JSON.stringify(g.image)} runs under the chart`);
      // The spring at a whole number of device pixels per pixel of its figure.
      const sp = g.springCanvas;
      // (Its CSS size is exact to the browser's layout unit, 1/64 CSS px:
      // 673 device pixels at 3 are 224.33 CSS px.)
      const unit = s.ratio / 64;
      expect(!s.spring || g.springFactor === s.spring, `${where}: the spring at ${g.springFactor}, not ${s.spring}`);
      // The figure's columns (38 to 82 of the image) all within the spring's box.
      const figure = { left: sp.left + 38 * g.springFactor / s.ratio, right: sp.left + 82 * g.springFactor / s.ratio };
      expect(figure.left >= g.image.left - unit && figure.right <= g.image.right + unit,
             `${where}: the figure ${JSON.stringify(figure)} is cut by its box ${JSON.stringify(g.image)}`);
      expect(Number.isInteger(g.springFactor) && g.springFactor >= 1 && sp.deviceWidth === 129 * g.springFactor &&
             Math.abs(sp.width * s.ratio - sp.deviceWidth) <= unit && Math.abs(sp.height * s.ratio - sp.deviceHeight) <= unit,
             `${where}: spring factor ${g.springFactor}, canvas ${JSON.stringify(sp)}`);
      // Touch targets.
      if (s.touch)
        for (const [id, b] of Object.entries(g.controls))
          expect(b.width >= 40 && b.height >= 40, `${where}: ${id} is ${b.width} x ${b.height}`);
      // Start, Stop, Clear and pomalu in view, or reachable by scrolling down alone.
      for (const id of ['Button1', 'Button2', 'Button3', 'CheckBox1Label']) {
        const b = await page.$eval(`#${id}`, (e) => {
          e.scrollIntoView({ block: 'nearest', inline: 'nearest' });
          const r = e.getBoundingClientRect();
          return { left: r.left, top: r.top, right: r.right, bottom: r.bottom, scrollX };
        });
        expect(b.scrollX === 0 && b.left >= 0 && b.right <= s.width && b.top >= 0 && b.bottom <= s.height,
               `${where}: ${id} out of reach: ${JSON.stringify(b)}`);
      }
      await page.evaluate(() => window.scrollTo(0, 0));

      // A run: while it goes, the chart's plot and the spring's bob in view
      // (the plot lies 72, 36, 24 and 52 px inside the chart).
      await press(page, s, 'Button1');
      await stepsMade(page, 10);
      const r = await geometry(page);
      const plot = { left: r.chartCanvas.left + 72, top: r.chartCanvas.top + 36,
                     right: r.chartCanvas.right - 24, bottom: r.chartCanvas.bottom - 52 };
      expect(plot.left >= 0 && plot.top >= 0 && plot.right <= s.width && plot.bottom <= s.height && plot.right > plot.left,
             `${where}: the plot is not in view in a run: ${JSON.stringify(plot)}`);
      const row = await bobRow(page);
      const bobY = r.springCanvas.top + (row + 1) / s.ratio; // CSS px
      const shownBottom = Math.min(s.height, r.image.bottom);
      expect(row > 0 && bobY <= shownBottom, `${where}: the bob (row ${row}, ${bobY} px) is not in view (${shownBottom})`);
      // Any frame of the default run (x from -15 to 15 m, the bob at most at row 470) stays in view.
      expect(r.springCanvas.top + 470 * r.springFactor / s.ratio <= shownBottom,
             `${where}: the spring's lower swing is cut off at ${shownBottom}`);
      await press(page, s, 'Button2');
      await settled(page);
      const seen = await errorsOf(page, errors);
      expect(seen.length === 0, seen.join('\n'));
      await page.close();
    }, why(s));
  }

  await test('a rotation lays the page out anew; the traces and the zoom are kept', async () => {
    const s = screens[0];
    const { page } = await open(browser, server, s);
    await runSteps(page, 20, (id) => page.tap(`#${id}`));
    const r = await page.$eval('#traceCanvas', (e) => { const b = e.getBoundingClientRect(); return { x: b.left, y: b.top }; });
    // Two fingers apart to twice their distance: a zoom.
    await page.evaluate(() => {
      const c = document.getElementById('traceCanvas');
      const b = c.getBoundingClientRect();
      const at = (type, id, x) => c.dispatchEvent(new PointerEvent(type, { pointerId: id, pointerType: 'touch',
        clientX: b.left + x, clientY: b.top + 200, bubbles: true }));
      at('pointerdown', 8, 100); at('pointerdown', 9, 150); at('pointermove', 9, 200);
      at('pointerup', 9, 200); at('pointerup', 8, 100);
    });
    const zoomed = await chartData(page);
    expect(r.x > 0, 'no chart');
    for (const [width, height, layout] of [[844, 390, 'beside'], [390, 844, 'stacked']]) {
      await page.setViewport({ width, height, deviceScaleFactor: 3, isMobile: true, hasTouch: true });
      await page.waitForFunction((w, l) => window.innerWidth === w && document.body.dataset.layout === l,
                                 { timeout: Patience }, width, layout).catch(() => {});
      await nextFrame(page);
      const g = await geometry(page);
      const now = await chartData(page);
      expect(g.layout === layout && g.scrollWidth <= width, `${width} x ${height}: ${g.layout}, ${g.scrollWidth} wide`);
      expect(now.view === zoomed.view && now.runs === '1' && now.points === zoomed.points,
             `${width} x ${height}: ${JSON.stringify(zoomed)} -> ${JSON.stringify(now)}`);
    }
    // The address bar going away makes the viewport higher: the page stays where it was scrolled to.
    await page.evaluate(() => window.scrollTo(0, 150));
    await page.setViewport({ width: 390, height: 800, deviceScaleFactor: 3, isMobile: true, hasTouch: true });
    await page.waitForFunction(() => window.innerHeight === 800, { timeout: Patience }).catch(() => {});
    await nextFrame(page);
    const scrolled = await page.evaluate(() => window.scrollY);
    expect(scrolled === 150, `the page jumped to ${scrolled} on a resize`);
    await page.close();
  }, unable('touch'));

  await test('the page\'s pixels at other sizes than the design\'s are the desktop cores\' for that size', async () => {
    for (const s of openable([{ width: 1366, height: 657, ratio: 1, touch: false }, screens[0], screens[1], screens[2], screens[5],
                              screens[8]])) {
      const { page } = await open(browser, server, s);
      for (const [m, k, x] of [['1', '1', '15'], ['0.37', '3', '-9']]) {
        await setText(page, 'Edit1', m); await setText(page, 'Edit2', k); await setText(page, 'Edit4', x);
        await page.click('#Button3');
        // Stopped by its steps: past half a period (t = 3.1 s), or a few steps.
        await runSteps(page, m === '1' ? 70 : 10);
        const size = await shownSize(page);
        const steps = Number((await chartData(page)).points);
        const shown = await canvasPixels(page, s.ratio);
        const expected = expectedPixels(webPixels, s.ratio, steps, m, k, x, size);
        const chart = firstDifference(shown.chart, expected.chart);
        const spring = firstDifference(shown.spring, expected.spring);
        expect(!chart && !spring && shown.partlyTransparent === 0 && shown.opaque > 0,
               `${s.width} x ${s.height} at ${s.ratio}, chart ${size.width} x ${size.height}, spring x${size.springFactor}, ` +
               `${m} ${k} ${x}, ${steps} steps: chart ${chart}, spring ${spring}, ${shown.opaque} trace pixels, ` +
               `${shown.partlyTransparent} partly transparent`);
      }
      if (s.width === 1366) {
        const size = await shownSize(page);
        expect(size.width === 1020 && size.height === 655 && size.springFactor === 1, JSON.stringify(size));
      }
      await page.close();
    }
  });

  await test('the screen shows the canvases\' pixels as they are, none resampled', async () => {
    for (const s of openable([screens[5], screens[0], screens[1], screens[3], { width: 1366, height: 657, ratio: 1, touch: false },
                              screens[8], screens[10]])) {
      const { page } = await open(browser, server, s);
      await page.click('#CheckBox1');
      await runSteps(page, 8);
      await page.evaluate(() => document.activeElement.blur());
      await nextFrame(page);
      const shot = await page.screenshot({ encoding: 'base64' });
      const differences = await page.evaluate(async (png, ratio, overlayBar) => {
        const root = document.documentElement;
        const image = new Image();
        image.src = `data:image/png;base64,${png}`;
        await image.decode();
        const screen = document.createElement('canvas');
        screen.width = image.naturalWidth;
        screen.height = image.naturalHeight;
        screen.getContext('2d').drawImage(image, 0, 0);
        const shown = screen.getContext('2d').getImageData(0, 0, screen.width, screen.height).data;
        const read = (id) => { const c = document.getElementById(id); return c.getContext('2d').getImageData(0, 0, c.width, c.height).data; };
        // The chart: the traces over the decoration and its text.
        const chart = new Uint8ClampedArray(read('chartCanvas'));
        const traces = read('traceCanvas');
        for (let i = 0; i < traces.length; i += 4) if (traces[i + 3] === 255) chart.set(traces.subarray(i, i + 4), i);
        // What of a canvas is visible: its box within the boxes that clip it, and the screen.
        const device = (b) => ({ left: Math.round(b.left * ratio), top: Math.round(b.top * ratio),
                                 right: Math.round(b.right * ratio), bottom: Math.round(b.bottom * ratio) });
        const within = (a, b) => ({ left: Math.max(a.left, b.left), top: Math.max(a.top, b.top),
                                    right: Math.min(a.right, b.right), bottom: Math.min(a.bottom, b.bottom) });
        const compare = (id, pixels, clips) => {
          const canvas = document.getElementById(id);
          const at = device(canvas.getBoundingClientRect());
          // (WebKitGTK draws its overlay scroll bar over the page's right edge.)
          const bar = overlayBar && root.scrollHeight > root.clientHeight ? overlayBar : 0;
          let box = within(at, { left: 0, top: 0, right: Math.min(screen.width, device({ right: root.clientWidth - bar }).right),
                                 bottom: screen.height });
          for (const clip of clips) box = within(box, device(clip));
          let differ = 0, first = null;
          for (let y = box.top; y < box.bottom; ++y)
            for (let x = box.left; x < box.right; ++x) {
              const i = ((y - at.top) * canvas.width + x - at.left) * 4, j = (y * screen.width + x) * 4;
              if (pixels[i] !== shown[j] || pixels[i + 1] !== shown[j + 1] || pixels[i + 2] !== shown[j + 2]) {
                ++differ;
                first ??= `(${x}, ${y}) on the screen: ${shown.slice(j, j + 3).join(' ')}, not ${pixels.slice(i, i + 3).join(' ')}`;
              }
            }
          return { id, differ, first, box, compared: (box.right - box.left) * (box.bottom - box.top) };
        };
        const panel2 = document.getElementById('Panel2');
        const inner = panel2.getBoundingClientRect();
        const column = { left: inner.left + panel2.clientLeft, top: inner.top + panel2.clientTop,
                         right: inner.left + panel2.clientLeft + panel2.clientWidth,
                         bottom: inner.top + panel2.clientTop + panel2.clientHeight };
        const clips = document.body.classList.contains('window') ? [column] : [];
        return [compare('chartCanvas', chart, []),
                compare('springCanvas', read('springCanvas'), [document.getElementById('Image1').getBoundingClientRect(), ...clips])];
      }, shot, s.ratio, engine === 'webkit' ? 8 : 0);
      for (const d of differences)
        expect(d.differ === 0 && d.compared > 10000,
               `${s.width} x ${s.height} at ${s.ratio}: ${d.differ} of ${d.compared} pixels of ${d.id} differ on the ` +
               `screen, the first at ${d.first}; ${JSON.stringify(d.box)}`);
      await page.close();
    }
  });

  await test('keyboard and screen reader: focus to Stop, one announcement per end, Clear and error', async () => {
    const { page } = await open(browser, server, { width: 1366, height: 657, ratio: 1, touch: false });
    // Every change of the live region and of the chart's text alternative.
    await page.evaluate(() => {
      globalThis.heard = [];
      globalThis.labels = 0;
      new MutationObserver(() => globalThis.heard.push(document.getElementById('status').textContent))
        .observe(document.getElementById('status'), { childList: true, characterData: true, subtree: true });
      // The chart's text alternative: its name and its description.
      const chart = document.getElementById('Chart1');
      new MutationObserver(() => ++globalThis.labels).observe(chart, { attributes: true, attributeFilter: ['aria-label'] });
      new MutationObserver(() => ++globalThis.labels)
        .observe(document.getElementById(chart.getAttribute('aria-describedby')), { childList: true, characterData: true, subtree: true });
    });
    const focused = () => page.evaluate(() => document.activeElement.id);
    const heard = () => page.evaluate(() => globalThis.heard.slice());
    await page.focus('#Button1');
    await page.keyboard.press('Enter');
    await page.waitForFunction(() => document.activeElement.id === 'Button2', { timeout: Patience }).catch(() => {});
    expect(await focused() === 'Button2', `a run started; the focus is on ${await focused()}`);
    await stepsMade(page, 20);
    expect((await heard()).length === 0 && await page.evaluate(() => globalThis.labels) === 0,
           'announced while the run goes');
    await page.keyboard.press('Enter'); // Stop, which has the focus
    await settled(page);
    const chart = (await chartData(page)).description;
    const spring = await page.$eval('#springCanvas', (e) => document.getElementById(e.getAttribute('aria-describedby')).textContent);
    let said = await heard();
    expect(said.length === 1 && chart.startsWith('1 run: t = ') && said[0] === `${chart}. ${spring}.`,
           `the run's end: ${JSON.stringify(said)}, chart "${chart}", spring "${spring}"`);
    // Clear, pressed by the keyboard.
    await page.keyboard.press('Tab');
    expect(await focused() === 'Button3', `Tab from Stop goes to ${await focused()}`);
    await page.keyboard.press(' ');
    await settled(page);
    said = await heard();
    expect(said.length === 2 && said[1].startsWith('No run. Displacement'), `Clear: ${JSON.stringify(said)}`);
    // An error: announced with its message; OK gives the focus to Stop.
    await setText(page, 'Edit1', 'abc');
    await page.focus('#Button1');
    await page.keyboard.press('Enter');
    await page.waitForSelector('#errorBox[open]', { timeout: 5000 });
    said = await heard();
    expect(said.length === 3 && said[2].startsWith("'abc' is not a valid floating point value. 1 run, without points."),
           `the error: ${JSON.stringify(said)}`);
    expect(await focused() === 'errorOk', 'OK has no focus');
    await page.keyboard.press('Enter');
    await page.waitForSelector('#errorBox:not([open])');
    expect(await focused() === 'Button2', `after the error box the focus is on ${await focused()}`);
    await page.keyboard.press(' ');
    await settled(page);
    await setText(page, 'Edit1', '1');

    // A minus on every phone's keyboard: no keypad without one.
    const modes = await page.$$eval('#Edit1, #Edit2, #Edit4', (fields) => fields.map((f) => f.inputMode));
    expect(modes.every((m) => m === 'text'), `the fields ask for ${modes.join(', ')}`);
    // The accessibility tree: the live region, the chart's description, the
    // equations as text.
    if (unable('accessibilityTree')) {
      await page.close();
      return;
    }
    const tree = await page.accessibility.snapshot({ interestingOnly: false });
    const below = (node) => [node, ...(node?.children || []).flatMap(below)];
    const nodes = below(tree);
    const texts = (node) => below(node).filter((n) => n.role === 'StaticText').map((n) => n.name);
    const status = nodes.find((n) => n.role === 'status');
    expect(status && texts(status).join('') === said[2], `the live region holds ${JSON.stringify(texts(status))}`);
    const chartName = await page.$eval('#Chart1', (e) => e.getAttribute('aria-label'));
    const chartNode = nodes.find((n) => ['img', 'image'].includes(n.role) && n.name === chartName);
    expect(chartNode && chartNode.description?.includes('1 run'), `chart: ${chartNode?.name}: ${chartNode?.description}`);
    const equationsName = await page.$eval('#tlumene', (e) => e.getAttribute('aria-label'));
    const equations = nodes.find((n) => n.role === 'group' && n.name === equationsName);
    const lines = equations ? texts(equations) : [];
    expect(JSON.stringify(lines) === JSON.stringify(['F = −k·x', 'a = F/m', 'v = v + a·dt', 'x = x + v·dt', 't = t + dt']),
           `the equations read as ${JSON.stringify(lines)}`);
    await page.close();
  });
} finally {
  await browser.close();
  await server.stop();
}
finish('screen tests');
