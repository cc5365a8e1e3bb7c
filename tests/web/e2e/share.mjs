// A shared setup in the page, in Debian's chromium, headless:
//   node share.mjs PAGE_DIR WEB_PIXELS
// A link's fragment fills the fields in the page's language (Czech and
// English), from a server and from disk, and never reaches the server; the
// run starts only at Start and computes with the link's numbers (its pixels
// against the x86-64 build's web-pixels); a bad or hostile link changes
// nothing but the one message it gets.
import { createServer } from 'node:http';
import { readFileSync } from 'node:fs';
import path from 'node:path';
import { launch, pageErrors } from './browser.mjs';
import { test, expect, finish, chartData, waitEnabled } from './harness.mjs';
import { shownSize, canvasPixels, expectedPixels, firstDifference } from './pixels.mjs';

const [pageDir, webPixels] = process.argv.slice(2).map((p) => path.resolve(p));

// A static server of the page that keeps every address it was asked for.
const asked = [];
const types = { '.html': 'text/html', '.js': 'text/javascript', '.css': 'text/css', '.png': 'image/png',
                '.svg': 'image/svg+xml', '.webmanifest': 'application/manifest+json' };
const server = createServer((request, response) => {
  asked.push(request.url);
  const name = decodeURIComponent(new URL(request.url, 'http://x').pathname).replace(/^\/$/, '/index.html');
  try {
    const body = readFileSync(path.join(pageDir, path.normalize(name)));
    response.writeHead(200, { 'Content-Type': types[path.extname(name)] ?? 'application/octet-stream' });
    response.end(body);
  } catch {
    response.writeHead(404);
    response.end();
  }
});
await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
const origin = `http://127.0.0.1:${server.address().port}/`;

const fields = (page) => page.evaluate(() => ['Edit1', 'Edit2', 'Edit4'].map((id) => document.getElementById(id).value)
  .concat(String(document.getElementById('CheckBox1').checked)).join(' '));
const boxText = (page) => page.evaluate(() => (document.getElementById('errorBox').open
  ? document.getElementById('errorText').textContent : null));
// A load of its own, also where only the fragment differs from the page's
// (which a browser would take for a link given to the open page).
async function open(page, address) {
  await page.goto('about:blank');
  await page.goto(address);
  await page.waitForSelector('body[data-ready=true]', { timeout: 10000 });
}
async function closeBox(page) {
  await page.click('#errorOk');
  await page.waitForFunction(() => !document.getElementById('errorBox').open);
}

const intro = 'This setup could not be used, so Vlnoska opens with its own values.';
for (const { language, shown } of [
  { language: 'cs-CZ', shown: '0,37 3 -9,5 true' },
  { language: 'en-US', shown: '0.37 3 -9.5 true' },
]) {
  const browser = await launch([`--accept-lang=${language}`]);
  const tag = `${language}:`;
  try {
    const page = await browser.newPage();
    const errors = pageErrors(page);
    await page.setViewport({ width: 1200, height: 800 });
    const link = `${origin}#v=1&m=0.37&k=3&x=-9.5&pomalu=1`;

    await test(`${tag} a link fills the fields in the page's separator, and the run waits for Start`, async () => {
      asked.length = 0;
      await open(page, link);
      expect(await fields(page) === shown, `the fields show ${await fields(page)}`);
      expect(await boxText(page) === null, `a box: ${await boxText(page)}`);
      const data = await chartData(page);
      expect(data.runs === '0' && data.points === '0', `a run started by itself: ${JSON.stringify(data)}`);
      expect(!await page.$eval('#Button1', (e) => e.disabled), 'Start is off');
      expect(await page.evaluate(() => document.activeElement.id) === 'Edit1', 'the focus is not in the mass field');
      // The fragment is the browser's own: no address the server was asked for has it.
      expect(asked.length > 0 && asked.every((url) => !url.includes('#') && !url.includes('pomalu')),
             `the server was asked for ${asked.join(', ')}`);
    });

    await test(`${tag} Start computes with the link's numbers, slowly (pomalu)`, async () => {
      const before = (await chartData(page)).label;
      await page.click('#Button1');
      await page.waitForFunction(() => Number(document.getElementById('Chart1').dataset.points) >= 3);
      const early = Number((await chartData(page)).points);
      await page.click('#Button2');
      await waitEnabled(page, 'Button1');
      // The run's end is described once it is shown.
      await page.waitForFunction((b) => document.getElementById('Chart1').getAttribute('aria-label') !== b, {}, before);
      const steps = Number((await chartData(page)).points);
      // A fast run adds hundreds of steps a frame; a slow one one every 50 ms.
      expect(steps <= early + 3, `not slow: ${early} steps, then ${steps} by the time Stop was handled`);
      const size = await shownSize(page);
      const picture = await canvasPixels(page, 1);
      const expected = expectedPixels(webPixels, 1, steps, '0.37', '3', '-9.5', size);
      const chart = firstDifference(picture.chart, expected.chart);
      const spring = firstDifference(picture.spring, expected.spring);
      expect(!chart && !spring, `${steps} steps of m 0.37, k 3, x -9.5: chart ${chart}, spring ${spring}`);
      expect(picture.opaque > 0, 'no trace in the plot');
    });

    await test(`${tag} a link given to the open page changes the fields it names, no others`, async () => {
      await page.$eval('#Edit2', (e) => { e.value = '7'; });
      await page.evaluate(() => { location.hash = '#v=1&m=2&pomalu=0'; });
      await page.waitForFunction(() => document.getElementById('Edit1').value === '2');
      const now = await fields(page);
      expect(now === `2 7 ${shown.split(' ')[2]} false`, `the fields show ${now}`);
      await page.evaluate(() => { location.hash = '#v=1&m=abc'; });
      await page.waitForSelector('#errorBox[open]');
      expect(await boxText(page) === 'This setup could not be used, so the fields keep what they hold. '
             + 'The mass “abc” is not a number.', await boxText(page));
      await closeBox(page);
      expect(await fields(page) === now, `the fields show ${await fields(page)}, not ${now}`);
    });

    await test(`${tag} from disk too`, async () => {
      const disk = await browser.newPage();
      const diskErrors = pageErrors(disk);
      await open(disk, `file://${pageDir}/index.html#v=1&m=0.37&k=3&x=-9.5&pomalu=1`);
      expect(await fields(disk) === shown, `the fields show ${await fields(disk)}`);
      expect(diskErrors.length === 0, diskErrors.join('\n'));
      await disk.close();
    });

    await test(`${tag} a bad link opens the defaults and says once what it could not use`, async () => {
      await open(page, `${origin}#v=1&m=0.5&k=abc&x=1e400&pomalu=2`);
      expect(await fields(page) === '1 1 15 false', `the fields show ${await fields(page)}`);
      expect(await boxText(page) === `${intro} The stiffness “abc” is not a number. The displacement “1e400” is out `
             + 'of range: Vlnoska computes with 0 and with numbers from about 5e-324 to 1.8e308. “pomalu” must be 0 or '
             + '1, not “2”.', await boxText(page));
      await closeBox(page);
      // Once: the page works on, and no box comes back.
      expect(await page.evaluate(() => document.activeElement.id) === 'Edit1', 'the focus did not go back');
      await page.click('#Button1');
      await page.waitForFunction(() => Number(document.getElementById('Chart1').dataset.points) >= 1);
      await page.click('#Button2');
      await waitEnabled(page, 'Button1');
      expect(await boxText(page) === null, `a box came back: ${await boxText(page)}`);
      expect((await chartData(page)).runs === '1', 'the run did not run');
    });

    await test(`${tag} no console errors`, async () => {
      expect(errors.length === 0, errors.join('\n'));
    });
  } finally {
    await browser.close();
  }
}

// Fragments made to break the page: each gets the error box with its text as
// text, the fields stay the defaults, no element is added anywhere and no
// script runs.
await test('hostile fragments change nothing but the message', async () => {
  const browser = await launch();
  try {
    const page = await browser.newPage();
    const errors = pageErrors(page);
    await open(page, origin);
    const clean = await page.evaluate(() => document.getElementsByTagName('*').length);
    const long = `v=1&m=${'9'.repeat(5000)}`;
    const cases = [
      ['<script>window.pwned=1</script>', null],
      ['v=1&m=<img src=x onerror="window.pwned=1">', null],
      ['v=1&m=%3Cscript%3Ewindow.pwned%3D1%3C%2Fscript%3E', `${intro} The mass “<script>window.pwned=1</…” is not a number.`],
      ['v=1&k=%22%27%3E%3Csvg%20onload%3Dwindow.pwned%3D1%3E', `${intro} The stiffness “"'><svg onload=window.pw…” is not a number.`],
      ['v=1&x=javascript:window.pwned=1', `${intro} The displacement “javascript:window.pwned=…” is not a number.`],
      ['v=1&m=1%002', `${intro} The mass “1?2” is not a number.`],
      ['v=1&m=%FF%FE', `${intro} The mass “??” is not a number.`],
      ['v=1&m=%25%32%35', `${intro} The mass “%25” is not a number.`],
      [long, `${intro} The link is too long: the setup after its “#” has at most 1024 characters.`],
      ['v=2&m=%3Cb%3E', `${intro} The link is in format 2, newer than this Vlnoska reads (format 1): open it in a newer Vlnoska.`],
    ];
    for (const [fragment, message] of cases) {
      await open(page, `${origin}#${fragment}`);
      await page.waitForSelector('#errorBox[open]', { timeout: 5000 });
      const seen = await page.evaluate(() => ({
        text: document.getElementById('errorText').textContent,
        children: document.getElementById('errorText').children.length,
        elements: document.getElementsByTagName('*').length,
        pwned: 'pwned' in window,
      }));
      expect(message === null ? seen.text.startsWith(intro) : seen.text === message,
             `#${fragment.slice(0, 60)}: ${seen.text}`);
      expect(seen.children === 0 && !seen.pwned, `#${fragment.slice(0, 60)}: markup or script ran`);
      expect(seen.elements === clean, `#${fragment.slice(0, 60)}: ${seen.elements} elements, not ${clean}`);
      expect(await fields(page) === '1 1 15 false', `#${fragment.slice(0, 60)}: the fields show ${await fields(page)}`);
      await closeBox(page);
      expect(await boxText(page) === null, `#${fragment.slice(0, 60)}: a second box`);
    }
    expect(errors.length === 0, errors.join('\n'));
  } finally {
    await browser.close();
  }
});

server.close();
finish('shared setup tests');
