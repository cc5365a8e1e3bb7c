// The page in the browser's language: the first of the browser's languages
// that the program speaks (English when it speaks none), for the page's lang,
// what the live region announces, the chart's and spring's descriptions, the
// menus and the CSV dialog;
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

// The menus' entries and the CSV dialog's texts, as the page shows them.
const menus = (page) => page.evaluate(() => Object.fromEntries(['chartMenu', 'springMenu'].map((id) => [id,
  [...document.querySelectorAll(`#${id} [role^=menuitem]`)].map((item) => [...item.children].map((c) => c.textContent).join('|'))
    .join(' / ')])));
const csvDialog = (page) => page.evaluate(() => [...document.querySelectorAll('#csvDialog .title, #csvDialog legend, '
  + '#csvDialog label, #csvDialog button')].map((e) => e.textContent.trim()).join(' / '));

const english = {
  spoken: 'en', run: '1 run: t = ', cleared: 'No run. Displacement x = ', failed: '1 run, without points.',
  menus: { chartMenu: 'Copy data|Ctrl+Shift+C / Save data as CSV…|Ctrl+S / Copy picture / Save picture as PNG… / Print…|Ctrl+P'
             + ' / Exact solution / Values of every step… / Read values with the arrow keys',
           springMenu: 'Copy picture / Save picture as PNG…' },
  values: { columns: 'step|t [s]|x [m]|v [m/s]|F [N]|a [m/s²]|E [J]|x exact [m]|x − x exact [m]',
            exactPeriod: 'Exact period 2π·√(m/k): ', readout: ['Run ', ', step 1: t = '], close: 'Close' },
  csv: 'Save data as CSV / Kind of CSV / CSV for a spreadsheet in this locale: fields separated by ";", decimal comma (*.csv)'
    + ' / Plain CSV: fields separated by ",", decimal point (*.csv) / Save / Cancel',
};
const czech = {
  spoken: 'cs', run: '1 běh: t = ', cleared: 'Žádný běh. Výchylka x = ', failed: '1 běh, bez bodů.',
  menus: { chartMenu: 'Kopírovat data|Ctrl+Shift+C / Uložit data jako CSV…|Ctrl+S / Kopírovat obrázek / '
             + 'Uložit obrázek jako PNG… / Tisk…|Ctrl+P / Přesné řešení / Hodnoty všech kroků… / Odečítat hodnoty šipkami',
           springMenu: 'Kopírovat obrázek / Uložit obrázek jako PNG…' },
  values: { columns: 'krok|t [s]|x [m]|v [m/s]|F [N]|a [m/s²]|E [J]|x přesné [m]|x − x přesné [m]',
            exactPeriod: 'Přesná perioda 2π·√(m/k): ', readout: ['Běh ', ', krok 1: t = '], close: 'Zavřít' },
  csv: 'Uložit data jako CSV / Druh CSV / CSV pro tabulkový procesor: středník, '
    + 'desetinná čárka (*.csv) / Prosté CSV: pole oddělená „,“, desetinná tečka (*.csv) / Uložit / Zrušit',
};
// WebKitGTK takes its one language from the process's locale: no list.
const cases = [
  { accept: 'en-US', ...english },
  { accept: 'cs-CZ', ...czech },
  // The browser's second language when the first is not spoken.
  { accept: 'de-DE,cs', ...czech },
  { accept: 'de-DE', ...english },
].filter((c) => engine !== 'webkit' || !c.accept.includes(','));

const server = await serve(pageDir);
let designOfEnglish = null;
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
        const names = await page.evaluate(() => ['Chart1', 'springCanvas', 'tlumene']
          .map((id) => document.getElementById(id).getAttribute('aria-label')).join(' / '));
        const expected = c.spoken === 'cs' ? 'Graf / Pružina / Rovnice' : 'Graf / Spring / Equations';
        expect(names === expected, `the screen reader's names: ${names}`);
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
        const { description } = await chartData(page);
        expect(description.startsWith(c.run), `the chart's description: ${description}`);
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

      await test(`${c.accept}: the menus and the CSV dialog speak ${c.spoken}`, async () => {
        const shown = await menus(page);
        expect(shown.chartMenu === c.menus.chartMenu, `the chart's menu: ${shown.chartMenu}`);
        expect(shown.springMenu === c.menus.springMenu, `the spring's menu: ${shown.springMenu}`);
        const dialog = await csvDialog(page);
        expect(dialog === c.csv, `the CSV dialog: ${dialog}`);
        const ok = await page.$eval('#errorOk', (e) => e.textContent);
        expect(ok === 'OK', `the error box's button: ${ok}`);
      });

      await test(`${c.accept}: the values view and the readout speak ${c.spoken}, in the language's digits`, async () => {
        // The decimal separator is the browser's first language's, whichever language is spoken.
        const decimal = c.accept.startsWith('en') ? '.' : ',';
        await page.click('#Button1');
        await sleep(300);
        await page.click('#Button2');
        await waitEnabled(page, 'Button1');
        await page.$eval('[data-action=values]', (e) => e.click());
        await page.waitForSelector('#ValuesForm:not([hidden])');
        await page.waitForFunction(() => document.getElementById('ValuesSummary').textContent.split('\n').length >= 3);
        const columns = await page.$$eval('#ValuesGrid .head [role=columnheader]',
          (cells) => cells.map((e) => e.textContent).join('|'));
        expect(columns === c.values.columns, `the columns: ${columns}`);
        const summary = await page.$eval('#ValuesSummary', (e) => e.textContent.split('\n'));
        const exact = `${c.values.exactPeriod}6${decimal}283185307179586 s`;
        expect(summary[2] === exact, `the summary's exact period: "${summary[2]}", not "${exact}"`);
        const close = await page.$eval('#ValuesClose', (e) => e.textContent);
        expect(close === c.values.close, `the close button: ${close}`);
        await page.click('#ValuesClose');
        await page.waitForSelector('#ValuesForm[hidden]');
        // The keyboard's readout, Home taking it to the run's first point.
        await page.$eval('[data-action=readValues]', (e) => e.click());
        await page.waitForSelector('#readoutLabel:not([hidden])');
        await page.keyboard.press('Home');
        // (The run is the chart's second: the failed start above counts as one.)
        const [run, step] = c.values.readout;
        await page.waitForFunction((p) => document.getElementById('readoutLabel').textContent.includes(p), {}, step);
        const readout = await page.$eval('#readoutLabel', (e) => e.textContent);
        expect(readout === `${run}2${step}0${decimal}05 s, x = 4${decimal}9875 m`, `the readout: ${readout}`);
        await page.keyboard.press('Escape');
        await page.click('#Button3');
      });

      await test(`${c.accept}: the design's texts stand as the design has them`, async () => {
        const texts = await designTexts(page);
        expect(texts.controls.includes('Label1=Hmotnost m [kg]') && texts.controls.includes('Button1=Start')
               && texts.controls.includes('LEGEND=Setup') && texts.title === 'Vlnoska', JSON.stringify(texts));
        if (designOfEnglish === null) designOfEnglish = texts;
        else expect(JSON.stringify(texts) === JSON.stringify(designOfEnglish),
                    `${JSON.stringify(texts)} is not ${JSON.stringify(designOfEnglish)}`);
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
