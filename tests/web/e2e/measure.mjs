// The page's instruments in a browser: the readout (a hovering mouse, and the
// keyboard from the chart's menu), the values view's panel and the exact
// solutions, held against the x86-64 build's vlnoska-sim:
//   node measure.mjs PAGE_DIR VLNOSKA_SIM
// PAGE_DIR is the built page (build-web/web), VLNOSKA_SIM the native build's
// program, whose --values rows the page's must equal byte for byte.
import { execFileSync } from 'node:child_process';
import path from 'node:path';
import { launch, serve, sleep, pageErrors, errorsOf, unable, browserVersion, downloaded } from './browser.mjs';
import { test, expect, finish, waitEnabled, setText } from './harness.mjs';

const [pageDir, sim] = process.argv.slice(2).map((p) => path.resolve(p));
const simValues = (steps, m, k, x) =>
  execFileSync(sim, ['--values', '--steps', String(steps), m, k, x], { maxBuffer: 1 << 28 }).toString('latin1');
const points = async (page) => Number(await page.$eval('#Chart1', (e) => e.dataset.points));
const label = (page) => page.$eval('#readoutLabel', (e) => (e.hidden ? null : e.textContent));
// The readout's words for vlnoska-sim's row of a step of run 1.
function readoutOf(rows, step, separator = '.') {
  const [n, t, x] = rows.split('\n')[step].split(',');
  const local = (v) => v.replace('.', separator);
  return `Run 1, step ${n}: t = ${local(t)} s, x = ${local(x)} m`;
}

const server = await serve(pageDir);
const browser = await launch({ language: 'en-US' });
console.log(`# ${await browserVersion(browser)}`);
try {
  const page = await browser.newPage();
  const errors = pageErrors(page);
  await page.setViewport({ width: 1366, height: 768 });
  await page.goto(server.url);
  await page.waitForSelector('body[data-ready=true]', { timeout: 10000 });
  // A slow run of k = 4 N/m from 12 m, stopped after some steps.
  await setText(page, 'Edit2', '4');
  await setText(page, 'Edit4', '12');
  await page.click('#CheckBox1');
  await page.click('#Button1');
  await page.waitForFunction(() => Number(document.getElementById('Chart1').dataset.points) >= 80, { timeout: 30000 });
  await page.click('#Button2');
  await waitEnabled(page, 'Button1');
  await sleep(100);
  const steps = await points(page);
  const rows = simValues(steps, '1', '4', '12');

  await test('a hovering mouse reads the nearest point off the chart, exactly, and the readout goes when it leaves', async () => {
    const box = await page.$eval('#traceCanvas', (c) => { const b = c.getBoundingClientRect(); return [b.left, b.top, b.width, b.height]; });
    // Over the point of step 20 (t = 1 s, 50 s across the plot, x = -16..16 m).
    const [, t, x] = rows.split('\n')[20].split(',').map(Number);
    const px = box[0] + 72 + (t / 50) * (box[2] - 96), py = box[1] + 36 + ((16 - x) / 32) * (box[3] - 88);
    await page.mouse.move(px, py);
    await sleep(100);
    const shown = await label(page);
    expect(shown !== null, 'no readout under the mouse');
    const step = Number(shown.match(/step (\d+)/)[1]);
    expect(Math.abs(step - 20) <= 1, `the readout marks step ${step}, not the one under the mouse`);
    expect(shown === readoutOf(rows, step), `"${shown}", vlnoska-sim's "${readoutOf(rows, step)}"`);
    await page.mouse.move(2, 2);
    await sleep(100);
    expect(await label(page) === null, 'the readout stayed when the mouse left the chart');
    const view = await page.$eval('#Chart1', (e) => e.dataset.view);
    expect(view.startsWith('0 50 '), `the readout changed the view: ${view}`);
  });

  await test('the keyboard reads the points from the chart\'s menu; a screen reader hears each', async () => {
    // The label as the page shows it once it says `text` (null: hidden), or
    // what it shows when it never does.
    const labelBecomes = async (text) => {
      await page.waitForFunction((t) => {
        const e = document.querySelector('#readoutLabel');
        return (e.hidden ? null : e.textContent) === t;
      }, { timeout: 10000 }, text).catch(() => {});
      return label(page);
    };
    const viewBefore = await page.$eval('#Chart1', (e) => e.dataset.view);
    await page.$eval('[data-action=readValues]', (e) => e.click());
    const first = await labelBecomes(readoutOf(rows, steps));
    expect(first === readoutOf(rows, steps), `keyboard readout "${first}"`);
    expect(await page.$eval('#status', (e) => e.textContent) === readoutOf(rows, steps), 'the live region said otherwise');
    await page.keyboard.press('ArrowLeft');
    await page.keyboard.press('ArrowLeft');
    const twoLeft = await labelBecomes(readoutOf(rows, steps - 2));
    expect(twoLeft === readoutOf(rows, steps - 2), `after two Lefts "${twoLeft}"`);
    await page.keyboard.press('Home');
    const home = await labelBecomes(readoutOf(rows, 1));
    expect(home === readoutOf(rows, 1), `Home: "${home}"`);
    // The readout's keys are its own: the chart's keys (the arrows scroll,
    // Home ends a zoom) do nothing with them meanwhile.
    const viewReading = await page.$eval('#Chart1', (e) => e.dataset.view);
    expect(viewReading === viewBefore, `reading with the keys moved the chart: ${viewBefore} -> ${viewReading}`);
    await page.keyboard.press('Escape');
    expect(await labelBecomes(null) === null, 'Escape left the readout');
  });

  await test('the values view\'s rows are vlnoska-sim --values\' own, saved and shown', async () => {
    await page.$eval('[data-action=values]', (e) => e.click());
    await page.waitForSelector('#ValuesForm:not([hidden])');
    await page.waitForFunction(() => document.querySelectorAll('#ValuesGrid .rows [role=row]').length > 3);
    const file = await downloaded(browser, () => page.click('#ValuesSave'));
    expect(file.name === 'vlnoska-values.csv', file.name);
    expect(file.bytes.toString('latin1') === rows, 'the saved rows differ from vlnoska-sim --values\'');
    // The newest row shown, as it follows the run; then a step gone to.
    const last = await page.$$eval('#ValuesGrid .rows [role=row]', (r) => [...r.at(-1).children].map((c) => c.textContent).join(','));
    expect(last === rows.trimEnd().split('\n').at(-1), `the last row shown: ${last}`);
    await setText(page, 'ValuesStep', '17');
    await page.click('#ValuesGo');
    await sleep(200);
    const selected = await page.$eval('#ValuesGrid [aria-selected=true]', (r) => [...r.children].map((c) => c.textContent).join(','));
    expect(selected === rows.split('\n')[17], `step 17 shown as ${selected}`);
    const spoken = await page.$eval('#ValuesGrid [aria-selected=true]', (r) => r.getAttribute('aria-label'));
    expect(spoken.startsWith('step 17: t 0.85'), `a screen reader hears "${spoken}"`);
    await page.keyboard.press('ArrowDown');
    await sleep(50);
    expect(await page.$eval('#ValuesGrid [aria-selected=true]', (r) => r.dataset.step) === '18', 'Down did not move to step 18');
    const summary = await page.$eval('#ValuesSummary', (e) => e.textContent);
    expect(summary.includes('Exact period 2π·√(m/k): 3.141592653589793 s'), summary);
    await page.click('#ValuesClose');
    expect(await page.$eval('#ValuesForm', (e) => e.hidden), 'Close left the panel open');
  });

  await test('"Exact solution" draws the dashed exact solutions beneath the traces, and takes them away', async () => {
    const traced = () => page.$eval('#traceCanvas', (c) => {
      const d = c.getContext('2d').getImageData(0, 0, c.width, c.height).data;
      let n = 0;
      for (let i = 3; i < d.length; i += 4) n += d[i] !== 0;
      return n;
    });
    const before = await traced();
    await page.$eval('[data-action=exactSolution]', (e) => e.click());
    await sleep(200);
    expect(await page.$eval('[data-action=exactSolution]', (e) => e.getAttribute('aria-checked')) === 'true', 'not checked');
    const withExact = await traced();
    expect(withExact > before + 500, `the exact solution added ${withExact - before} pixels`);
    await page.$eval('[data-action=exactSolution]', (e) => e.click());
    await sleep(200);
    expect(await traced() === before, 'the traces differ once the exact solution is off again');
  });

  await test('on a phone a finger held still reads a point, a scroll or a lift takes it away; the values view fits', async () => {
    const phone = await browser.newPage();
    await phone.setViewport({ width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true });
    await phone.goto(server.url);
    await phone.waitForSelector('body[data-ready=true]', { timeout: 10000 });
    await phone.click('#CheckBox1');
    await phone.click('#Button1');
    await phone.waitForFunction(() => Number(document.getElementById('Chart1').dataset.points) >= 40, { timeout: 30000 });
    await phone.click('#Button2');
    await sleep(200);
    const box = await phone.$eval('#traceCanvas', (c) => { const b = c.getBoundingClientRect(); return [b.left, b.top, b.width, b.height]; });
    const size = [box[2], box[3]]; // the chart is laid out at the size it is shown
    const k = box[2] / size[0];
    const few = simValues(40, '1', '1', '15');
    const [, t, x] = few.split('\n')[10].split(',').map(Number);
    const px = box[0] + (72 + (t / 50) * (size[0] - 96)) * k, py = box[1] + (36 + ((16 - x) / 32) * (size[1] - 88)) * k;
    await phone.touchscreen.touchStart(px, py);
    await sleep(100);
    const held = await label(phone);
    expect(held !== null && held.startsWith('Run 1, step '), `a finger held still: ${held}`);
    await phone.touchscreen.touchMove(px + 40, py);
    await sleep(50);
    expect(await label(phone) === null, 'the readout stayed while the finger scrolled');
    await phone.touchscreen.touchEnd();
    await phone.$eval('[data-action=values]', (e) => e.click());
    await phone.waitForSelector('#ValuesForm:not([hidden])');
    const fits = await phone.$eval('#ValuesForm', (e) => { const r = e.getBoundingClientRect(); return r.left >= 0 && r.right <= innerWidth + 1; });
    expect(fits, 'the values view is wider than the phone');
    expect(await phone.$$eval('#ValuesGrid .rows [role=row]', (r) => r.length) > 3, 'the values view shows no rows');
    await phone.close();
  }, unable('touch'));

  await test('the page reported no error', async () => {
    const all = await errorsOf(page, errors);
    expect(all.length === 0, all.join('\n  '));
  });
} finally {
  await browser.close();
  await server.stop();
}
finish('measure tests');
