// The page's gestures on a phone, emulated as a phone (isMobile, hasTouch) in
// Debian's chromium, headless, with the touch screen's own events (CDP's
// Input.dispatchTouchEvent, through the browser's gesture handling):
//   node touch.mjs PAGE_DIR
// One wiring check each: the cores decide the rules (their native tests);
// here the page must forward the fingers and act on the answers. Chromium
// only: the other engines' drivers emulate no touch screen.
import path from 'node:path';
import { launch, serve, pageErrors, errorsOf, unable } from './browser.mjs';
import { test, expect, finish, chartData, runSteps, settled, nextFrame } from './harness.mjs';

const [pageDir] = process.argv.slice(2).map((p) => path.resolve(p));
if (unable('touch')) {
  console.log(`ok - # SKIP the touch tests: ${unable('touch')}`);
  finish('touch tests');
}
const server = await serve(pageDir);
const browser = await launch();
try {
  const page = await browser.newPage();
  const errors = pageErrors(page);
  await page.setViewport({ width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true });
  await page.goto(server.url);
  await page.waitForSelector('body[data-ready=true]', { timeout: 10000 });
  const session = await page.createCDPSession();
  // Fingers as the touch screen reports them: [[x, y], ...] in CSS px of the viewport.
  const touch = (type, points) => session.send('Input.dispatchTouchEvent',
    { type, touchPoints: points.map(([x, y], id) => ({ x, y, id })) });
  // A swipe of one finger from `from` to `to` in `steps` moves.
  async function swipe(from, to, steps = 10) {
    await touch('touchStart', [from]);
    for (let i = 1; i <= steps; ++i)
      await touch('touchMove', [[from[0] + (to[0] - from[0]) * i / steps, from[1] + (to[1] - from[1]) * i / steps]]);
    await touch('touchEnd', []);
  }
  const box = (id) => page.$eval(`#${id}`, (e) => { const b = e.getBoundingClientRect(); return { x: b.left, y: b.top, width: b.width, height: b.height }; });
  const view = async () => (await chartData(page)).view;
  const menuShown = (id) => page.$eval(`#${id}`, (e) => !e.hidden);
  const scrollY = () => page.evaluate(() => window.scrollY);
  const unzoom = async () => {
    const c = await box('traceCanvas');
    await page.$eval('#traceCanvas', (e, p) => e.dispatchEvent(new MouseEvent('dblclick',
      { clientX: p.x + p.width / 2, clientY: p.y + p.height / 2, bubbles: true })), c);
  };
  // A run to zoom and scroll over.
  await runSteps(page, 20, (id) => page.tap(`#${id}`));
  await page.evaluate(() => window.scrollTo(0, 0));

  await test('phone: a vertical swipe on the chart scrolls the page; a sideways one scrolls the chart', async () => {
    await page.evaluate(() => document.getElementById('Chart1').scrollIntoView({ block: 'start' }));
    const before = await view();
    const c = await box('traceCanvas');
    const x = c.x + c.width / 2, y = c.y + c.height * 0.6;
    const scrolled = await scrollY();
    await swipe([x, y], [x, y - 200]);
    await page.waitForFunction((s) => window.scrollY > s + 50, { timeout: 5000 }, scrolled).catch(() => {});
    const after = await scrollY();
    expect(after > scrolled + 50 && (await view()) === before, `the page did not scroll: ${scrolled} -> ${after}`);
    const c2 = await box('traceCanvas');
    await swipe([c2.x + 100, c2.y + c2.height / 2], [c2.x + 250, c2.y + c2.height / 2]);
    const sideways = (await view()).split(' ').map(Number);
    expect(sideways[0] < before.split(' ').map(Number)[0], `a sideways swipe did not scroll the chart: ${sideways}`);
    await unzoom();
    expect((await view()) === before, 'a double tap did not end the scroll');
  });

  await test('phone: a pinch zooms the chart, and zoomed a vertical swipe is the chart\'s', async () => {
    const before = (await view()).split(' ').map(Number);
    const c = await box('traceCanvas');
    const mx = c.x + c.width / 2, my = c.y + c.height / 2;
    await touch('touchStart', [[mx - 30, my], [mx + 30, my]]);
    for (let i = 1; i <= 10; ++i) await touch('touchMove', [[mx - 30 - 3 * i, my], [mx + 30 + 3 * i, my]]);
    await touch('touchEnd', []);
    const pinched = (await view()).split(' ').map(Number);
    const ratio = (pinched[1] - pinched[0]) / (before[1] - before[0]);
    expect(Math.abs(ratio - 0.5) < 0.02, `a pinch to twice the distance did not halve the range: ${before} -> ${pinched}`);
    const scrolled = await scrollY();
    await swipe([mx, my + 100], [mx, my - 100]);
    expect((await scrollY()) === scrolled && (await view()) !== pinched.join(' '),
           `zoomed, a vertical swipe scrolled the page (${scrolled} -> ${await scrollY()}), not the chart`);
    await unzoom();
  });

  await test('phone: a long press opens the chart\'s menu, and the lifting finger chooses nothing', async () => {
    const before = await view();
    const c = await box('traceCanvas');
    await touch('touchStart', [[c.x + 120, c.y + 120]]);
    await page.waitForSelector('#chartMenu:not([hidden])', { timeout: 5000 });
    await touch('touchEnd', []);
    // The lift's click (if any) is handled before the next frame's paint.
    await nextFrame(page);
    await settled(page);
    expect(await menuShown('chartMenu'), 'the lift closed the menu (chose an entry)');
    expect((await view()) === before, 'the long press scrolled the chart');
    // Entries a finger can hit, and no keyboard shortcuts on a screen without a keyboard.
    const entries = await page.$$eval('#chartMenu [role=menuitem]', (items) => items.map((e) => ({
      text: e.textContent, height: e.getBoundingClientRect().height,
      keys: [...e.querySelectorAll('.keys')].filter((k) => k.getClientRects().length > 0).map((k) => k.textContent) })));
    expect(entries.length > 0 && entries.every((e) => e.height >= 40 && e.keys.length === 0),
           `the menu's entries: ${JSON.stringify(entries)}`);
    await page.keyboard.press('Escape');
  });

  await test('phone: a long press opens the spring\'s menu', async () => {
    await page.evaluate(() => document.getElementById('springCanvas').scrollIntoView({ block: 'center' }));
    const s = await box('springCanvas');
    await touch('touchStart', [[s.x + s.width / 2, s.y + s.height / 2]]);
    await page.waitForSelector('#springMenu:not([hidden])', { timeout: 5000 });
    await touch('touchEnd', []);
    expect(await menuShown('springMenu'), 'no menu on the spring');
    await page.keyboard.press('Escape');
  });

  await test('phone: no console errors', async () => {
    const seen = await errorsOf(page, errors);
    expect(seen.length === 0, seen.join('\n'));
  });
} finally {
  await browser.close();
  await server.stop();
}
finish('touch tests');
