// A shared setup in the page, in the engine VLNOSKA_BROWSER names (browser.mjs):
//   node share.mjs PAGE_DIR WEB_PIXELS SCHOOL_ADDRESS
// A link's fragment fills the fields in the page's language (Czech and
// English), from a server and from disk, and never reaches the server; the
// run starts only at Start and computes with the link's numbers (its pixels
// against the x86-64 build's web-pixels); a bad or hostile link changes
// nothing but the one message it gets. The chart menu's "Copy link to this
// setup" makes the link that opens the same numbers in the other language,
// and "Show code for the class" shows its QR code, which Debian's zbarimg
// reads back off a screenshot of the dialog. SCHOOL_ADDRESS is the build's
// VLNOSKA_PAGE_ADDRESS, where a page opened from disk links to.
import { execFileSync } from 'node:child_process';
import { createServer } from 'node:http';
import { mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { launch, pageErrors, errorsOf, unable, engine, browserVersion } from './browser.mjs';
import { test, expect, finish, chartData, waitEnabled } from './harness.mjs';
import { shownSize, canvasPixels, expectedPixels, firstDifference } from './pixels.mjs';

const [pageDir, webPixels] = process.argv.slice(2, 4).map((p) => path.resolve(p));
const schoolAddress = process.argv[4] ?? '';
const work = mkdtempSync(path.join(tmpdir(), 'vlnoska-share-'));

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
// Each page says what it could not use in its own language: `keeps` for a
// link given to the open page, `bad` for the bad link it opens with.
for (const { language, shown, keeps, bad } of [
  { language: 'cs-CZ', shown: '0,37 3 -9,5 true',
    keeps: 'Toto nastavení nelze použít, v polích proto zůstává, co v nich je. Hmotnost „abc“ není číslo.',
    bad: 'Toto nastavení nelze použít, Vlnoska se proto otevře se svými výchozími hodnotami. Tuhost „abc“ není číslo. '
      + 'Výchylka „1e400“ je mimo rozsah: Vlnoska počítá s nulou a s čísly zhruba od 5e-324 do 1,8e308. '
      + '„pomalu“ musí být 0 nebo 1, ne „2“.' },
  { language: 'en-US', shown: '0.37 3 -9.5 true',
    keeps: 'This setup could not be used, so the fields keep what they hold. The mass “abc” is not a number.',
    bad: `${intro} The stiffness “abc” is not a number. The displacement “1e400” is out of range: Vlnoska computes `
      + 'with 0 and with numbers from about 5e-324 to 1.8e308. “pomalu” must be 0 or 1, not “2”.' },
]) {
  const browser = await launch({ language });
  if (language === 'cs-CZ') console.log(`# ${await browserVersion(browser)}`);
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
      const before = (await chartData(page)).description;
      await page.click('#Button1');
      await page.waitForFunction(() => Number(document.getElementById('Chart1').dataset.points) >= 3);
      const early = Number((await chartData(page)).points);
      await page.click('#Button2');
      await waitEnabled(page, 'Button1');
      // The run's end is described once it is shown.
      await page.waitForFunction((b) => {
        const chart = document.getElementById('Chart1');
        return document.getElementById(chart.getAttribute('aria-describedby'))?.textContent !== b;
      }, {}, before);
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
      expect(await boxText(page) === keeps, await boxText(page));
      await closeBox(page);
      expect(await fields(page) === now, `the fields show ${await fields(page)}, not ${now}`);
    });

    await test(`${tag} from disk too`, async () => {
      const disk = await browser.newPage();
      const diskErrors = pageErrors(disk);
      await open(disk, `file://${pageDir}/index.html#v=1&m=0.37&k=3&x=-9.5&pomalu=1`);
      expect(await fields(disk) === shown, `the fields show ${await fields(disk)}`);
      const seen = await errorsOf(disk, diskErrors);
      expect(seen.length === 0, seen.join('\n'));
      await disk.close();
    });

    await test(`${tag} a bad link opens the defaults and says once what it could not use`, async () => {
      await open(page, `${origin}#v=1&m=0.5&k=abc&x=1e400&pomalu=2`);
      expect(await fields(page) === '1 1 15 false', `the fields show ${await fields(page)}`);
      expect(await boxText(page) === bad, await boxText(page));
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
      const seen = await errorsOf(page, errors);
      expect(seen.length === 0, seen.join('\n'));
    });
  } finally {
    await browser.close();
  }
}

// Fragments made to break the page: each gets the error box with its text as
// text, the fields stay the defaults, no element is added anywhere and no
// script runs.
await test('hostile fragments change nothing but the message', async () => {
  const browser = await launch({ language: 'en-US' });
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
    const seen = await errorsOf(page, errors);
    expect(seen.length === 0, seen.join('\n'));
  } finally {
    await browser.close();
  }
});

// The menu's entries, as a user reaches them: Shift+F10, then a click.
async function choose(page, action) {
  await page.focus('#Edit1');
  await page.keyboard.down('Shift'); await page.keyboard.press('F10'); await page.keyboard.up('Shift');
  await page.$eval(`#chartMenu [data-action=${action}]`, (item) => item.click());
}
async function fill(page, m, k, x, slow) {
  for (const [id, text] of [['Edit1', m], ['Edit2', k], ['Edit4', x]]) await page.$eval(`#${id}`, (e, t) => { e.value = t; }, text);
  if (await page.$eval('#CheckBox1', (e) => e.checked) !== slow) await page.click('#CheckBox1');
}
// The link of the fields' setup, as Show code for the class shows it beneath
// the code.
async function madeLink(page, m, k, x, slow) {
  await fill(page, m, k, x, slow);
  await choose(page, 'showSetupCode');
  await page.waitForSelector('#shareDialog[open]');
  const shown = await page.$eval('#shareDialogLink', (e) => e.textContent);
  await page.keyboard.press('Escape');
  await page.waitForFunction(() => !document.getElementById('shareDialog').open);
  return shown;
}
// What zbarimg reads off a screenshot of the page with the dialog, as a
// phone's camera sees the screen.
async function scanned(page) {
  const file = path.join(work, 'dialog.png');
  writeFileSync(file, await page.screenshot());
  try {
    return execFileSync('zbarimg', ['--raw', '-q', file], { stdio: ['ignore', 'pipe', 'ignore'] }).toString().trim();
  } catch (error) {
    if (error.code === 'ENOENT') throw new Error('needs zbarimg (Debian\'s zbar-tools) to read the code back');
    return ''; // zbarimg found no code (status 4)
  }
}

await test('a link made in a Czech page opens the same numbers in an English one, and back', async () => {
  const czech = await launch({ language: 'cs-CZ' });
  const english = await launch({ language: 'en-US' });
  try {
    const pages = [];
    for (const browser of [czech, english]) {
      if (engine === 'chromium')
        await browser.defaultBrowserContext().overridePermissions(origin, ['clipboard-read', 'clipboard-write',
                                                                            'clipboard-sanitized-write']);
      const page = await browser.newPage();
      await open(page, origin);
      pages.push(page);
    }
    const [cs, en] = pages;
    const fromCzech = await madeLink(cs, '0,5', '8', '-12,250', true);
    expect(fromCzech === `${origin}#v=1&m=0.5&k=8&x=-12.25&pomalu=1`, `the Czech page copied ${fromCzech}`);
    await open(en, fromCzech);
    expect(await fields(en) === '0.5 8 -12.25 true', `the English page shows ${await fields(en)}`);
    const fromEnglish = await madeLink(en, '0.37', '1e3', '15', false);
    expect(fromEnglish === `${origin}#v=1&m=0.37&k=1000&x=15&pomalu=0`, `the English page copied ${fromEnglish}`);
    await open(cs, fromEnglish);
    expect(await fields(cs) === '0,37 1000 15 false', `the Czech page shows ${await fields(cs)}`);
    // From disk, in English, the Czech page's link.
    const disk = await english.newPage();
    await open(disk, `file://${pageDir}/index.html#${fromCzech.split('#')[1]}`);
    expect(await fields(disk) === '0.5 8 -12.25 true', `from disk: ${await fields(disk)}`);
    // A field Start would refuse makes no code: Start's own message.
    await fill(cs, '1', 'abc', '15', false);
    await choose(cs, 'showSetupCode');
    await cs.waitForSelector('#errorBox[open]');
    expect(await boxText(cs) === "'abc' is not a valid floating point value.", await boxText(cs));
    await closeBox(cs);
    expect(!await cs.$eval('#shareDialog', (e) => e.open), 'the code is shown');
  } finally {
    await czech.close();
    await english.close();
  }
});

await test('Copy link to this setup puts the link on the clipboard, and a field Start would refuse nothing', async () => {
  const browser = await launch({ language: 'cs-CZ' });
  try {
    if (engine === 'chromium')
      await browser.defaultBrowserContext().overridePermissions(origin, ['clipboard-read', 'clipboard-write',
                                                                          'clipboard-sanitized-write']);
    const page = await browser.newPage();
    await open(page, origin);
    const shown = await madeLink(page, '0,5', '8', '-12,250', true);
    await page.evaluate(() => navigator.clipboard.writeText('before'));
    await choose(page, 'copySetupLink');
    await page.waitForFunction(async () => (await navigator.clipboard.readText()) !== 'before', { timeout: 5000 });
    const copied = await page.evaluate(() => navigator.clipboard.readText());
    expect(copied === shown && copied === `${origin}#v=1&m=0.5&k=8&x=-12.25&pomalu=1`, `copied ${copied}`);
    await fill(page, '1', 'abc', '15', false);
    await page.evaluate(() => navigator.clipboard.writeText('before'));
    await choose(page, 'copySetupLink');
    await page.waitForSelector('#errorBox[open]');
    expect(await boxText(page) === "'abc' is not a valid floating point value.", await boxText(page));
    await closeBox(page);
    expect(await page.evaluate(() => navigator.clipboard.readText()) === 'before', 'the clipboard changed');
  } finally {
    await browser.close();
  }
}, unable('clipboard'));

// The code for the class as a screen shows it: its link beneath, its canvas
// of whole device pixels a module shown one canvas pixel to a device pixel
// on whole device pixels, the dialog inside the viewport, the focus on Close;
// zbarimg reads the screenshot back to the link.
async function checkCode(browser, { width, height, ratio, mobile, modules }) {
  const page = await browser.newPage();
  await page.setViewport({ width, height, deviceScaleFactor: ratio, isMobile: mobile, hasTouch: mobile });
  await open(page, origin);
  await fill(page, '0,5', '8', '10', false);
  await choose(page, 'showSetupCode');
  await page.waitForSelector('#shareDialog[open]');
  const link = `${origin}#v=1&m=0.5&k=8&x=10&pomalu=0`;
  const shown = await page.evaluate(() => {
    const canvas = document.getElementById('shareDialogCode');
    const box = canvas.getBoundingClientRect();
    const dialog = document.getElementById('shareDialog').getBoundingClientRect();
    return { link: document.getElementById('shareDialogLink').textContent, side: canvas.width, css: box.width,
             left: box.left * devicePixelRatio, top: box.top * devicePixelRatio,
             inside: dialog.left >= 0 && dialog.top >= 0 && dialog.right <= innerWidth && dialog.bottom <= innerHeight,
             focus: document.activeElement.id };
  });
  const tag = `${width} x ${height} at ${ratio}`;
  expect(shown.link === link, `${tag}: the link shown is ${shown.link}`);
  // 59 characters: 41 modules with the quiet zone.
  expect(shown.side === 41 * modules && Math.abs(shown.css * ratio - shown.side) < 1e-6,
         `${tag}: a canvas of ${shown.side} shown at ${shown.css} CSS px`);
  expect(Number.isInteger(Math.round(shown.left * 1e6) / 1e6) && Number.isInteger(Math.round(shown.top * 1e6) / 1e6),
         `${tag}: the code at ${shown.left}, ${shown.top} device px`);
  expect(shown.inside, `${tag}: the dialog does not fit the viewport`);
  expect(shown.focus === 'shareClose', `${tag}: the focus is on ${shown.focus}`);
  const read = await scanned(page);
  expect(read === link, `${tag}: zbarimg read "${read}"`);
  await page.keyboard.press('Escape');
  await page.waitForFunction(() => !document.getElementById('shareDialog').open);
  await page.close();
}

await test('the code for the class on a projector reads back to the link, and from disk links to the school', async () => {
  const browser = await launch({ language: 'cs-CZ' });
  try {
    await checkCode(browser, { width: 1024, height: 768, ratio: 1, mobile: false, modules: 14 });
    // From disk the link goes where the school serves the page.
    const disk = await browser.newPage();
    await open(disk, `file://${pageDir}/index.html`);
    await choose(disk, 'showSetupCode');
    await disk.waitForSelector('#shareDialog[open]');
    const link = await disk.$eval('#shareDialogLink', (e) => e.textContent);
    const base = schoolAddress || `file://${pageDir}/index.html`;
    expect(link === `${base}#v=1&m=1&k=1&x=15&pomalu=0`, `from disk the link is ${link}`);
    expect(await scanned(disk) === link, 'zbarimg did not read the link from disk');
  } finally {
    await browser.close();
  }
});

await test('the code for the class on a phone (390 x 844 at 3) reads back to the link', async () => {
  const browser = await launch({ language: 'cs-CZ' });
  try {
    await checkCode(browser, { width: 390, height: 844, ratio: 3, mobile: true, modules: 24 });
  } finally {
    await browser.close();
  }
}, unable('touch'));

server.close();
rmSync(work, { recursive: true, force: true });
finish('shared setup tests');
