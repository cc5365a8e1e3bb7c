// The page in the browser's language: the first of the browser's languages
// that the program speaks (English when it speaks none), for the page's lang,
// what the live region announces and the chart's and spring's descriptions;
// the window design's own texts (labels, captions, defaults, the error box's
// message) the same in every language.
//   node language.mjs PAGE_DIR
import path from 'node:path';
import { launch, serve, sleep, pageErrors, errorsOf, engine, browserVersion } from './browser.mjs';
import { test, expect, finish, chartData, waitEnabled, setText } from './harness.mjs';

const [pageDir] = process.argv.slice(2).map((p) => path.resolve(p));

// What the design shows: the same in every language.
const designTexts = (page) => page.evaluate(() => ({
  title: document.title,
  controls: [...document.querySelectorAll('#Form1 label, #Form1 legend, #Form1 button')]
    .map((e) => `${e.id || e.tagName}=${e.textContent.trim()}`).join('|'),
  values: [...document.querySelectorAll('#Form1 input[type=text]')].map((e) => e.value).join('|'),
}));

// WebKitGTK takes its one language from the process's locale: no list.
const cases = [
  { accept: 'en-US', spoken: 'en', run: '1 run: t = ', cleared: 'No run. Displacement x = ', failed: '1 run, without points.' },
  { accept: 'cs-CZ', spoken: 'cs', run: '1 běh: t = ', cleared: 'Žádný běh. Výchylka x = ', failed: '1 běh, bez bodů.' },
  // The browser's second language when the first is not spoken.
  { accept: 'de-DE,cs', spoken: 'cs', run: '1 běh: t = ', cleared: 'Žádný běh. Výchylka x = ', failed: '1 běh, bez bodů.' },
  { accept: 'de-DE', spoken: 'en', run: '1 run: t = ', cleared: 'No run. Displacement x = ', failed: '1 run, without points.' },
].filter((c) => engine !== 'webkit' || !c.accept.includes(','));

const server = await serve(pageDir);
let english = null;
try {
  for (const c of cases) {
    const browser = await launch({ language: c.accept });
    if (c === cases[0]) console.log(`# ${await browserVersion(browser)}`);
    try {
      const page = await browser.newPage();
      const errors = pageErrors(page);
      await page.setViewport({ width: 1200, height: 800 });
      await page.goto(server.url);
      await page.waitForSelector('body[data-ready=true]', { timeout: 10000 });
      await page.evaluate(() => {
        globalThis.heard = [];
        new MutationObserver(() => globalThis.heard.push(document.getElementById('status').textContent))
          .observe(document.getElementById('status'), { childList: true, characterData: true, subtree: true });
      });
      const heard = () => page.evaluate(() => globalThis.heard.slice());

      await test(`${c.accept}: the page speaks ${c.spoken}`, async () => {
        const lang = await page.evaluate(() => document.documentElement.lang);
        expect(lang === c.spoken, `the page's lang is ${lang}`);
      });

      await test(`${c.accept}: a run's end, Clear and an error are announced in ${c.spoken}`, async () => {
        await setText(page, 'Edit4', '5');
        await page.click('#Button1');
        await sleep(300);
        await page.click('#Button2');
        await waitEnabled(page, 'Button1');
        await sleep(50);
        let said = await heard();
        expect(said.length === 1 && said[0].startsWith(c.run), `the run's end: ${JSON.stringify(said)}`);
        const label = (await chartData(page)).label;
        expect(label.includes(c.run), `the chart's description: ${label}`);
        await page.click('#Button3');
        await sleep(100);
        said = await heard();
        expect(said.length === 2 && said[1].startsWith(c.cleared), `Clear: ${JSON.stringify(said)}`);
        await setText(page, 'Edit1', 'abc');
        await page.click('#Button1');
        await page.waitForSelector('#errorBox[open]', { timeout: 5000 });
        const box = await page.$eval('#errorText', (e) => e.textContent);
        expect(box === "'abc' is not a valid floating point value.", `the error box, the design's own text: ${box}`);
        said = await heard();
        expect(said.length === 3 && said[2].startsWith(`${box} ${c.failed}`), `the error: ${JSON.stringify(said)}`);
        await page.click('#errorOk');
        await page.waitForSelector('#errorBox:not([open])');
        await page.click('#Button2');
        await waitEnabled(page, 'Button1');
        await setText(page, 'Edit1', '1');
      });

      await test(`${c.accept}: the design's texts stand as the design has them`, async () => {
        const texts = await designTexts(page);
        expect(texts.controls.includes('Label1=Hmotnost m [kg]') && texts.controls.includes('Button1=Start')
               && texts.controls.includes('LEGEND=Setup') && texts.title === 'Vlnoska', JSON.stringify(texts));
        if (english === null) english = texts;
        else expect(JSON.stringify(texts) === JSON.stringify(english), `${JSON.stringify(texts)} is not ${JSON.stringify(english)}`);
        const all = await errorsOf(page, errors);
        expect(all.length === 0, `page errors: ${all.join('; ')}`);
      });
    } finally {
      await browser.close();
    }
  }
} finally {
  await server.stop();
}
finish('language tests');
