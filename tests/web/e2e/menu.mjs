// The page's data and picture menu and its printout in Debian's chromium, headless:
//   node menu.mjs PAGE_DIR WEB_DATA
// PAGE_DIR is the built page (build-web/web), WEB_DATA the x86-64 build's
// web-data, which writes the rows the desktop's data menu gives for runs.
// The page runs in English (decimal point) and in Czech (decimal comma).
import { execFileSync } from 'node:child_process';
import { existsSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { launch, serve, pageErrors, errorsOf, unable, engine, browserVersion, downloaded } from './browser.mjs';
import { test, expect, finish, chartData, setText, Patience, settled, stepsMade, startRun, runSteps, nextFrame } from './harness.mjs';

const [pageDir, webData] = process.argv.slice(2).map((p) => path.resolve(p));
const work = mkdtempSync(path.join(tmpdir(), 'vlnoska-menu-'));

// Runs the inputs slowly (pomalu) for at least `steps` steps and stops;
// returns the steps made.
async function runFor(page, [m, k, x], steps) {
  await setText(page, 'Edit1', m); await setText(page, 'Edit2', k); await setText(page, 'Edit4', x);
  if (!await page.$eval('#CheckBox1', (e) => e.checked)) await page.click('#CheckBox1');
  return runSteps(page, steps);
}
// Until the clipboard holds another text than `before`; returns it.
async function clipboardChanged(page, before) {
  await page.waitForFunction(async (b) => (await navigator.clipboard.readText()) !== b, { timeout: Patience, polling: 50 },
                             before).catch(() => {});
  return page.evaluate(() => navigator.clipboard.readText());
}
// What the desktop's data menu gives for the runs ([steps, m, k, x] each).
const desktopRows = (separator, layout, runs) =>
  execFileSync(webData, [separator, layout, ...runs.flat().map(String)], { maxBuffer: 1 << 30 }).toString('latin1');

const menuShown = (page, id = 'chartMenu') => page.$eval(`#${id}`, (e) => !e.hidden);
// The focused element's id, or an entry's text without its shortcut.
const focused = (page) => page.evaluate(() => document.activeElement.id || document.activeElement.firstChild?.textContent);
const traceBox = (page) => page.$eval('#traceCanvas', (e) => { const b = e.getBoundingClientRect(); return { x: b.left, y: b.top }; });
async function closeMenus(page) {
  if (await menuShown(page) || await menuShown(page, 'springMenu')) await page.keyboard.press('Escape');
}
// The entries of the menus by their English texts, the language's own as
// each browser's language shows them.
const actions = {
  chartMenu: { 'Copy data': 'copyData', 'Save data as CSV…': 'saveData', 'Copy picture': 'copyChartPicture',
               'Save picture as PNG…': 'saveChartPicture', 'Print…': 'print', 'Exact solution': 'exactSolution',
               'Values of every step…': 'values', 'Read values with the arrow keys': 'readValues' },
  springMenu: { 'Copy picture': 'copySpringPicture', 'Save picture as PNG…': 'saveSpringPicture' },
};
const shownEntries = {
  'en-US': { 'Copy data': 'Copy data', 'Save data as CSV…': 'Save data as CSV…', 'Copy picture': 'Copy picture',
             'Save picture as PNG…': 'Save picture as PNG…', 'Print…': 'Print…', 'Exact solution': 'Exact solution',
             'Values of every step…': 'Values of every step…',
             'Read values with the arrow keys': 'Read values with the arrow keys' },
  'cs-CZ': { 'Copy data': 'Kopírovat data', 'Save data as CSV…': 'Uložit data jako CSV…',
             'Copy picture': 'Kopírovat obrázek', 'Save picture as PNG…': 'Uložit obrázek jako PNG…', 'Print…': 'Tisk…',
             'Exact solution': 'Přesné řešení', 'Values of every step…': 'Hodnoty všech kroků…',
             'Read values with the arrow keys': 'Odečítat hodnoty šipkami' },
};
// Chooses an entry of an open menu by its English text.
async function choose(page, text, id = 'chartMenu') {
  await page.$$eval(`#${id} [role^=menuitem]`, (items, a) => items.find((i) => i.dataset.action === a).click(),
                    actions[id][text]);
}
async function openChartMenu(page) {
  await page.focus('#Edit1');
  await page.keyboard.down('Shift'); await page.keyboard.press('F10'); await page.keyboard.up('Shift');
  expect(await menuShown(page), 'Shift+F10 opened no menu');
}

// The chart as the page shows it (its two canvases composed), and a PNG's
// pixels decoded by the browser, as RGBA in base64.
const shownChart = (page) => page.evaluate(() => {
  const a = document.getElementById('chartCanvas'), b = document.getElementById('traceCanvas');
  const c = document.createElement('canvas');
  c.width = a.width; c.height = a.height;
  const g = c.getContext('2d');
  g.drawImage(a, 0, 0); g.drawImage(b, 0, 0);
  const data = g.getImageData(0, 0, c.width, c.height).data;
  let text = '';
  for (let i = 0; i < data.length; i += 0x8000) text += String.fromCharCode(...data.subarray(i, i + 0x8000));
  return { width: c.width, height: c.height, rgba: btoa(text) };
});
const decodedPng = (page, base64) => page.evaluate(async (png) => {
  const bytes = Uint8Array.from(atob(png), (c) => c.charCodeAt(0));
  const image = await createImageBitmap(new Blob([bytes], { type: 'image/png' }), { colorSpaceConversion: 'none' });
  const c = document.createElement('canvas');
  c.width = image.width; c.height = image.height;
  const g = c.getContext('2d');
  g.drawImage(image, 0, 0);
  const data = g.getImageData(0, 0, c.width, c.height).data;
  let text = '';
  for (let i = 0; i < data.length; i += 0x8000) text += String.fromCharCode(...data.subarray(i, i + 0x8000));
  return { width: c.width, height: c.height, rgba: btoa(text) };
}, base64);

// The printout as a PDF, as the browser prints it (the page's print style
// sheet and its @page rule); the print dialog itself is not opened.
async function printedPdf(page, name) {
  await page.evaluate(() => { globalThis.printCalls = 0; window.print = () => { ++globalThis.printCalls; }; });
  await openChartMenu(page);
  await choose(page, 'Print…');
  expect(await page.evaluate(() => globalThis.printCalls) === 1, 'Print… did not print');
  // (Firefox prints in print media by itself; puppeteer emulates media over CDP only.)
  if (engine === 'chromium') await page.emulateMediaType('print');
  const file = path.join(work, name);
  writeFileSync(file, await page.pdf({ preferCSSPageSize: true, printBackground: true }));
  if (engine === 'chromium') await page.emulateMediaType(null);
  return file;
}
const pdfPages = (file) => Number(execFileSync('pdfinfo', [file]).toString().match(/Pages:\s+(\d+)/)[1]);
const pdfText = (file) => execFileSync('pdftotext', [file, '-']).toString();
// The numbers printed inside the chart's plot on the first page, left to
// right: the runs' marks at their traces' last points. The plot lies above
// the row of the t axis's labels and right of the label "0" at its left end
// (the y axis's labels stand left of it); the legend, headed by the run's
// column ("Run", in Czech "Běh"), below.
const legendHeading = { 'en-US': 'Run', 'cs-CZ': 'Běh' };
function marksInPlot(file, heading = 'Run') {
  const html = execFileSync('pdftotext', ['-bbox', '-f', '1', '-l', '1', file, '-']).toString();
  const words = [...html.matchAll(/<word xMin="([-\d.]+)" yMin="([-\d.]+)" xMax="([-\d.]+)" yMax="([-\d.]+)">([^<]*)<\/word>/g)]
    .map(([, xMin, yMin, xMax, yMax, text]) => ({ text, xMin: +xMin, yMin: +yMin, xMax: +xMax, yMax: +yMax }));
  const legend = words.find((w) => w.text === heading);
  expect(legend, `no legend headed ${heading} on the page`);
  const zero = words.filter((w) => w.text === '0' && w.yMax < legend.yMin).sort((a, b) => b.yMin - a.yMin)[0];
  expect(zero, 'no label 0 at the t axis\'s start');
  return words.filter((w) => /^\d+$/.test(w.text) && w.yMax <= zero.yMin && w.xMin >= (zero.xMin + zero.xMax) / 2)
    .sort((a, b) => a.xMin - b.xMin).map((w) => w.text);
}

const server = await serve(pageDir);
try {
  for (const { language, separator, runs } of [
    { language: 'en-US', separator: '.', runs: [['0.5', '2', '-7.25'], ['1', '1', '15']] },
    { language: 'cs-CZ', separator: ',', runs: [['0,5', '2', '-7,25'], ['1', '1', '15']] },
  ]) {
    const browser = await launch({ language });
    if (language === 'en-US') console.log(`# ${await browserVersion(browser)}`);
    const download = (action) => downloaded(browser, action);
    try {
      if (engine === 'chromium')
        await browser.defaultBrowserContext().overridePermissions(server.url,
          ['clipboard-read', 'clipboard-write', 'clipboard-sanitized-write']);
      const page = await browser.newPage();
      const errors = pageErrors(page);
      await page.setViewport({ width: 1200, height: 800 });
      await page.goto(server.url);
      await page.waitForSelector('body[data-ready=true]', { timeout: 10000 });
      const tag = `${language}:`;

      await test(`${tag} without a point the data entries are greyed and their shortcuts do nothing`, async () => {
        await openChartMenu(page);
        const disabled = await page.$$eval('#chartMenu [role^=menuitem]',
          (items) => items.map((i) => `${i.firstChild.textContent}=${i.getAttribute('aria-disabled') === 'true'}`));
        const shown = shownEntries[language];
        expect(disabled.join('|') === `${shown['Copy data']}=true|${shown['Save data as CSV…']}=true|`
          + `${shown['Copy picture']}=false|${shown['Save picture as PNG…']}=false|${shown['Print…']}=false|`
          + `${shown['Exact solution']}=false|${shown['Values of every step…']}=false|`
          + `${shown['Read values with the arrow keys']}=true`, disabled.join('|'));
        // The greyed entry has the focus, as the first, and Enter there does nothing.
        expect(await focused(page) === shown['Copy data'], `focus on ${await focused(page)}, not the first entry`);
        if (!unable('clipboard')) await page.evaluate(() => navigator.clipboard.writeText('before'));
        await page.keyboard.press('Enter');
        await nextFrame(page);
        expect(await menuShown(page), 'Enter on a greyed entry closed the menu');
        await page.keyboard.press('Escape');
        if (unable('clipboard')) return;
        await page.keyboard.down('Control'); await page.keyboard.down('Shift'); await page.keyboard.press('KeyC');
        await page.keyboard.up('Shift'); await page.keyboard.up('Control');
        await nextFrame(page);
        expect(await page.evaluate(() => navigator.clipboard.readText()) === 'before', 'Ctrl+Shift+C copied something');
      });

      const made = [];
      for (const [i, inputs] of runs.entries()) made.push([await runFor(page, inputs, i === 0 ? 12 : 18), ...inputs]);
      console.log(`  ${tag} runs of ${made.map((r) => r[0]).join(' and ')} steps`);

      await test(`${tag} Ctrl+Shift+C copies the desktop's tab-separated rows, byte for byte`, async () => {
        await page.focus('#Edit1');
        await page.evaluate(() => navigator.clipboard.writeText('before'));
        await page.keyboard.down('Control'); await page.keyboard.down('Shift'); await page.keyboard.press('KeyC');
        await page.keyboard.up('Shift'); await page.keyboard.up('Control');
        const copied = await clipboardChanged(page, 'before');
        const expected = desktopRows(separator, 'clipboard', made);
        expect(copied === expected, `copied ${copied.length} bytes, the desktop ${expected.length}: `
          + `${JSON.stringify(copied.slice(0, 120))} vs ${JSON.stringify(expected.slice(0, 120))}`);
        expect(expected.split('\n').length === made[0][0] + made[1][0] + 2, 'not a row per point');
      }, unable('clipboard'));

      await test(`${tag} Copy data in a run gives the rows so far`, async () => {
        const [m, k, x] = runs[0];
        await setText(page, 'Edit1', m); await setText(page, 'Edit2', k); await setText(page, 'Edit4', x);
        await startRun(page); // pomalu is still ticked
        await stepsMade(page, 5);
        await page.focus('#Edit1');
        await page.evaluate(() => navigator.clipboard.writeText('before'));
        await page.keyboard.down('Control'); await page.keyboard.down('Shift'); await page.keyboard.press('KeyC');
        await page.keyboard.up('Shift'); await page.keyboard.up('Control');
        const copied = await clipboardChanged(page, 'before');
        const running = await page.$eval('#Button1', (e) => e.disabled);
        await page.click('#Button2');
        await settled(page);
        await page.click('#Button3'); // the runs before it are compared as they were, below
        await settled(page);
        const stepsSoFar = Number(copied.trimEnd().split('\n').at(-1).split('\t')[4]);
        const expected = desktopRows(separator, 'clipboard', [...made, [stepsSoFar, m, k, x]]);
        expect(running && stepsSoFar > 0, `copied ${stepsSoFar} steps, the run ${running ? 'going' : 'ended'}`);
        expect(copied === expected, `the rows of the run so far differ from the desktop's for ${stepsSoFar} steps`);
        // The two runs again, for the tests below.
        made.length = 0;
        for (const [i, inputs] of runs.entries()) made.push([await runFor(page, inputs, i === 0 ? 12 : 18), ...inputs]);
      }, unable('clipboard'));

      await test(`${tag} Save data as CSV… downloads the desktop's CSV (both kinds where they differ)`, async () => {
        const plain = desktopRows(separator, 'plain', made);
        const locale = desktopRows(separator, 'csv', made);
        if (separator === '.') {
          // One kind only: the download comes at once.
          const file = await download(async () => { await openChartMenu(page); await choose(page, 'Save data as CSV…'); });
          expect(file.name === 'vlnoska.csv' && file.bytes.toString('latin1') === plain, `${file.name}: not the plain CSV`);
          return;
        }
        for (const [kind, expected] of [['csvLocale', locale], ['csvPlain', plain]]) {
          const file = await download(async () => {
            await page.focus('#Edit2');
            await page.keyboard.down('Control'); await page.keyboard.press('KeyS'); await page.keyboard.up('Control');
            await page.waitForSelector('#csvDialog[open]', { timeout: 5000 });
            await page.click(`#${kind}`);
            await page.click('#csvSave');
          });
          expect(file.name === 'vlnoska.csv' && file.bytes.toString('latin1') === expected,
                 `${kind}: ${JSON.stringify(file.bytes.toString('latin1').slice(0, 80))} vs ${JSON.stringify(expected.slice(0, 80))}`);
        }
        expect(locale.startsWith('run;m;k;x0;step;t;x\n') && locale.includes(';-7,25;'), 'the locale CSV is not ";" and ","');
        // Cancel saves nothing.
        await page.keyboard.down('Control'); await page.keyboard.press('KeyS'); await page.keyboard.up('Control');
        await page.waitForSelector('#csvDialog[open]');
        await page.click('#csvCancel');
        expect(!await page.$eval('#csvDialog', (d) => d.open), 'Cancel left the dialog open');
      });

      await test(`${tag} Print… gives one white page with the chart's text and the legend as text`, async () => {
        const file = await printedPdf(page, `print-${language}.pdf`);
        expect(pdfPages(file) === 1, `${pdfPages(file)} pages`);
        const text = pdfText(file);
        const rows = desktopRows(separator, 'clipboard', made).trimEnd().split('\n');
        for (const [steps, m, k, x] of made) {
          const last = rows.filter((r) => r.startsWith(`${made.findIndex((r) => r[1] === m) + 1}\t`)).at(-1).split('\t');
          for (const cell of [m, k, x, String(steps), last[5], last[6]])
            expect(text.includes(cell), `the legend lacks ${cell}: ${JSON.stringify(text.slice(0, 400))}`);
        }
        for (const title of ['Graf', 't [s]', 'x [m]']) expect(text.includes(title), `no "${title}" in the printout`);
        // Each trace marked with its run's number (the runs end left to right).
        const marks = marksInPlot(file, legendHeading[language]);
        expect(marks.join(' ') === made.map((_, i) => String(i + 1)).join(' '), `the marks in the plot: ${marks.join(' ')}`);
        expect(!text.includes('Hmotnost') && !text.includes('pomalu'), 'the window\'s controls are printed too');
        // White paper: the corners of the page at 20 dpi, and the chart's image lossless.
        const ppm = execFileSync('pdftoppm', ['-r', '20', '-singlefile', file]);
        const header = ppm.toString('latin1').match(/^P6\s+(\d+)\s+(\d+)\s+255\s/);
        const [width, height] = [Number(header[1]), Number(header[2])];
        const at = (x, y) => ppm.subarray(header[0].length + (y * width + x) * 3, header[0].length + (y * width + x) * 3 + 3);
        for (const [x, y] of [[0, 0], [width - 1, 0], [0, height - 1], [width - 1, height - 1]])
          expect(at(x, y).every((c) => c === 255), `the page is not white at ${x}, ${y}: ${[...at(x, y)]}`);
        expect(width > height, 'not landscape');
        const images = execFileSync('pdfimages', ['-list', file]).toString();
        expect(!/\bjpeg\b|\bdct\b/i.test(images), `the chart is stored lossily:\n${images}`);
        if (language === 'cs-CZ') execFileSync('pdftoppm', ['-r', '60', '-png', '-singlefile', file, path.join(work, 'printout-web')]);
      }, unable('print'));

      if (language === 'en-US') {
        await test('a right click of the chart opens its menu; a right drag scrolls instead', async () => {
          // The distances are the chart core's rule (its native tests); here the wiring.
          const r = await traceBox(page);
          const view = () => page.$eval('#Chart1', (e) => e.dataset.view);
          for (const [move, opens] of [[0, true], [20, false]]) {
            const before = await view();
            await page.mouse.move(r.x + 300, r.y + 300);
            await page.mouse.down({ button: 'right' });
            if (move > 0) await page.mouse.move(r.x + 300 + move, r.y + 300, { steps: 4 });
            await page.mouse.up({ button: 'right' });
            await nextFrame(page);
            const opened = await menuShown(page);
            const scrolled = (await view()) !== before;
            expect(opened === opens && scrolled === !opens, `a move of ${move}: menu ${opened}, scrolled ${scrolled}`);
            await closeMenus(page);
            await page.mouse.click(r.x + 300, r.y + 300, { count: 2 });
          }
        }, unable('rightButton'));

        await test('the menu is a real menu: roles, names, arrows, Home and End, Escape returns the focus', async () => {
          await page.focus('#Edit4');
          if (unable('contextMenuKey')) {
            await page.keyboard.down('Shift'); await page.keyboard.press('F10'); await page.keyboard.up('Shift');
          } else {
            await page.keyboard.press('ContextMenu');
          }
          expect(await menuShown(page), 'the context-menu key opened no menu');
          if (!unable('accessibilityTree')) {
            const tree = await page.accessibility.snapshot({ interestingOnly: true });
            const found = [];
            const walk = (node) => {
              if (node.role === 'menu') found.push(`menu:${node.name}`);
              if (node.role === 'menuitem' || node.role === 'menuitemcheckbox') found.push(node.name);
              (node.children || []).forEach(walk);
            };
            walk(tree);
            expect(found.join('|') === 'menu:Graf|Copy data|Save data as CSV…|Copy picture|Save picture as PNG…|Print…|'
                   + 'Exact solution|Values of every step…|Read values with the arrow keys', found.join('|'));
          }
          const walked = [await focused(page)];
          for (const key of ['ArrowDown', 'ArrowDown', 'ArrowDown', 'ArrowDown', 'ArrowDown', 'ArrowDown', 'ArrowDown',
            'ArrowDown', 'ArrowUp', 'End', 'Home']) {
            await page.keyboard.press(key);
            walked.push(await focused(page));
          }
          // Down wraps from the last entry to the first, up goes back.
          expect(walked.join('|') === 'Copy data|Save data as CSV…|Copy picture|Save picture as PNG…|Print…|Exact solution|'
            + 'Values of every step…|Read values with the arrow keys|Copy data|Read values with the arrow keys|'
            + 'Read values with the arrow keys|Copy data', walked.join('|'));
          await page.keyboard.press('Escape');
          expect(!await menuShown(page) && await focused(page) === 'Edit4', `after Escape: focus on ${await focused(page)}`);
          // Tab is still the window's order: the chart is not in it.
          const order = [];
          for (let i = 0; i < 5; ++i) { await page.keyboard.press('Tab'); order.push(await focused(page)); }
          expect(order.join(' ') === 'Button1 Button2 Button3 CheckBox1 Output', order.join(' '));
        });

        await test('Save picture as PNG… and Copy picture give the chart\'s pixels as shown', async () => {
          const shown = await shownChart(page);
          const file = await download(async () => { await openChartMenu(page); await choose(page, 'Save picture as PNG…'); });
          expect(file.name === 'vlnoska.png', file.name);
          const saved = await decodedPng(page, file.bytes.toString('base64'));
          expect(saved.width === shown.width && saved.height === shown.height && saved.rgba === shown.rgba,
                 `the PNG (${saved.width} x ${saved.height}) is not the canvas (${shown.width} x ${shown.height})`);
          if (unable('clipboardPicture')) return;
          await openChartMenu(page);
          await page.keyboard.press('ArrowDown'); await page.keyboard.press('ArrowDown');
          await page.keyboard.press('Enter'); // Copy picture
          // The picture reaches the clipboard once it is encoded, which takes
          // a while on a busy machine: wait for it, up to 10 s.
          const copied = await page.evaluate(async () => {
            let item;
            for (let i = 0; i < 100; ++i) {
              [item] = await navigator.clipboard.read();
              if (item?.types.includes('image/png')) break;
              await new Promise((resolve) => setTimeout(resolve, 100));
            }
            const blob = await item.getType('image/png');
            const bytes = new Uint8Array(await blob.arrayBuffer());
            let text = '';
            for (let i = 0; i < bytes.length; i += 0x8000) text += String.fromCharCode(...bytes.subarray(i, i + 0x8000));
            return btoa(text);
          });
          const pasted = await decodedPng(page, copied);
          expect(pasted.rgba === shown.rgba, 'the copied picture is not the canvas');
        });

        await test('the spring\'s menu has its picture entries', async () => {
          const s = await page.$eval('#springCanvas', (e) => { const b = e.getBoundingClientRect(); return { x: b.left, y: b.top }; });
          await page.mouse.click(s.x + 60, s.y + 200, { button: 'right' });
          expect(await menuShown(page, 'springMenu'), 'no menu on the spring');
          const items = await page.$$eval('#springMenu [role=menuitem]', (i) => i.map((e) => e.textContent));
          expect(items.join('|') === 'Copy picture|Save picture as PNG…', items.join('|'));
          const file = await download(() => choose(page, 'Save picture as PNG…', 'springMenu'));
          // The picture is the spring's canvas, pixel for pixel (the canvas
          // itself is held against the desktop's spring in e2e.mjs), and shows
          // a spring: black coils on white.
          const spring = await page.evaluate(() => {
            const c = document.getElementById('springCanvas');
            const data = c.getContext('2d').getImageData(0, 0, c.width, c.height).data;
            let black = 0;
            for (let i = 0; i < data.length; i += 4) black += data[i] === 0 && data[i + 1] === 0 && data[i + 2] === 0;
            let text = '';
            for (let i = 0; i < data.length; i += 0x8000) text += String.fromCharCode(...data.subarray(i, i + 0x8000));
            return { width: c.width, height: c.height, rgba: btoa(text), black };
          });
          const saved = await decodedPng(page, file.bytes.toString('base64'));
          expect(saved.width === spring.width && saved.height === spring.height, 'the spring\'s PNG is not its canvas\'s size');
          expect(saved.rgba === spring.rgba, 'the spring\'s PNG shows other pixels than its canvas');
          expect(spring.black > 200, `no spring drawn: ${spring.black} black pixels`);
        }, unable('rightButton'));

        await test('a clipboard the browser refuses: the error box says so, the page works on', async () => {
          const refused = await browser.newPage();
          try {
            await refused.setViewport({ width: 1200, height: 800 });
            await refused.goto(server.url);
            await refused.waitForSelector('body[data-ready=true]', { timeout: 10000 });
            await runFor(refused, ['1', '1', '15'], 200);
            // The clipboard refuses, as a browser does whose user withheld the permission.
            await refused.evaluate(() => {
              navigator.clipboard.writeText = () => Promise.reject(new DOMException('Write permission denied.', 'NotAllowedError'));
            });
            await refused.focus('#Edit1');
            await refused.keyboard.down('Control'); await refused.keyboard.down('Shift'); await refused.keyboard.press('KeyC');
            await refused.keyboard.up('Shift'); await refused.keyboard.up('Control');
            await refused.waitForSelector('#errorBox[open]', { timeout: 5000 });
            const text = await refused.$eval('#errorText', (e) => e.textContent);
            expect(text === 'Cannot copy the data to the clipboard: Write permission denied.', text);
            await refused.click('#errorOk');
            await runFor(refused, ['1', '1', '15'], 200);
            expect(await refused.$eval('#Chart1', (e) => e.dataset.runs) === '2', 'the page stopped working');
          } finally {
            await refused.close();
          }
        });

        await test('a legend too long for the first page goes on to a second', async () => {
          // 58 fast runs more, each stopped after its first step, the page settled in between.
          if (await page.$eval('#CheckBox1', (e) => e.checked)) await page.click('#CheckBox1');
          await settled(page);
          await page.evaluate(async () => {
            const click = (id) => document.getElementById(id).click();
            const until = async (holds) => { while (!holds()) await new Promise((r) => requestAnimationFrame(r)); };
            const chart = document.getElementById('Chart1').dataset;
            for (let i = 0; i < 58; ++i) {
              const runs = Number(chart.runs);
              click('Button1');
              await until(() => Number(chart.runs) === runs + 1 && Number(chart.points) >= 1);
              click('Button2');
              await until(() => document.body.dataset.settled === 'true');
            }
          });
          const file = await printedPdf(page, 'print-long.pdf');
          const pages = pdfPages(file);
          expect(pages === 2, `${pages} pages for 60 runs`);
          const text = pdfText(file);
          expect(text.includes('\f') && text.split('\f')[1].includes('60'), 'the second page lacks the last runs');
        }, unable('print'));
      }

      // (Chromium: Firefox lets the page read the clipboard only in a user's gesture.)
      if (language === 'en-US' && engine === 'chromium') {
        await test('a long copy, written in slices, is the desktop\'s rows; one too large for a spreadsheet\'s clipboard '
                   + 'offers a file instead; a long save shows its progress and Cancel ends it', async () => {
          const ctrl = async (...keys) => {
            await page.keyboard.down('Control');
            for (const k of keys.slice(0, -1)) await page.keyboard.down(k);
            await page.keyboard.press(keys[keys.length - 1]);
            for (const k of keys.slice(0, -1).reverse()) await page.keyboard.up(k);
            await page.keyboard.up('Control');
          };
          await page.click('#Button3'); await settled(page);
          if (await page.$eval('#CheckBox1', (e) => e.checked)) await page.click('#CheckBox1');
          await setText(page, 'Edit1', '1'); await setText(page, 'Edit2', '1'); await setText(page, 'Edit4', '15');
          await runSteps(page, 20000); // ten slices of rows
          const steps = Number((await chartData(page)).points);
          await page.evaluate(() => navigator.clipboard.writeText('before'));
          await ctrl('Shift', 'KeyC');
          const copied = await clipboardChanged(page, 'before');
          const expected = desktopRows('.', 'clipboard', [[steps, '1', '1', '15']]);
          expect(copied === expected, `copied ${copied.length} bytes, the desktop ${expected.length}`);
          // Past a sheet's 1,048,576 rows: the offer, not the clipboard.
          await runSteps(page, 1100000);
          await page.evaluate(() => navigator.clipboard.writeText('before'));
          await ctrl('Shift', 'KeyC');
          await page.waitForSelector('dialog.progressBox[open]', { timeout: Patience });
          const words = await page.$eval('dialog.progressBox[open]', (e) => e.textContent.replace(/[\s\u202f\u00a0]/g, ''));
          expect(words.includes('1048576') && words.includes('CSV'), `the offer: ${words}`);
          await page.click('dialog.progressBox[open] button:last-child'); // Cancel
          await page.waitForSelector('dialog.progressBox', { hidden: true, timeout: Patience });
          await settled(page);
          expect(await page.evaluate(() => navigator.clipboard.readText()) === 'before', 'the offer copied something');
          // A save of the CSV a spreadsheet opens (in English the plain one)
          // says first that a sheet takes fewer rows and offers every 2nd
          // step; all rows take longer than half a second: their progress,
          // and Cancel.
          await ctrl('KeyS');
          await page.waitForSelector('dialog.progressBox[open]', { timeout: Patience });
          const offer = await page.$eval('dialog.progressBox[open]', (e) => ({
            words: e.querySelector('p').textContent.replace(/[\s\u202f\u00a0]/g, ''),
            buttons: [...e.querySelectorAll('button')].map((b) => b.textContent) }));
          // (Every n-th step: n as the run's length gives it, 2 or more.)
          expect(offer.words.includes('1048576') && offer.buttons.length === 3 && /[2-9]/.test(offer.buttons[0]),
                 `the sheet's offer: ${JSON.stringify(offer)}`);
          await page.click('dialog.progressBox[open] button:nth-child(2)'); // All rows
          await page.waitForSelector('dialog.progressBox[open] progress', { timeout: Patience });
          await page.click('dialog.progressBox[open] button');
          await page.waitForSelector('dialog.progressBox', { hidden: true, timeout: Patience });
          await settled(page);
        }, unable('clipboard'));
      }

      await test(`${tag} no console errors`, async () => {
        const seen = await errorsOf(page, errors);
        expect(seen.length === 0, seen.join('\n'));
      });
    } finally {
      await browser.close();
    }
  }
} finally {
  await server.stop();
  if (process.env.VLNOSKA_KEEP_PRINTOUT && existsSync(path.join(work, 'printout-web.png')))
    writeFileSync(process.env.VLNOSKA_KEEP_PRINTOUT, readFileSync(path.join(work, 'printout-web.png')));
  rmSync(work, { recursive: true, force: true });
}
finish('menu tests');
