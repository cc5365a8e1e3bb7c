// The page's printout of one run as a PDF, for the README's picture:
//   node docs/tools/printout.mjs PAGE_DIR OUT.pdf [STEPS [DISPLACEMENT]]
// Runs the page in Czech (decimal comma) with "pomalu" ticked until the run
// has at least STEPS steps (default 400; displacement default 12), stops it,
// chooses Print… of the chart's menu and prints what the browser would.
import { writeFileSync } from 'node:fs';
import path from 'node:path';
import { launch, serve, sleep } from '../../tests/web/e2e/browser.mjs';

const [pageDir, out, steps = '400', displacement = '12'] = process.argv.slice(2);
const server = await serve(path.resolve(pageDir));
const browser = await launch(['--accept-lang=cs-CZ']);
try {
  const page = await browser.newPage();
  await page.setViewport({ width: 1200, height: 800 });
  await page.goto(server.url);
  await page.waitForSelector('body[data-ready=true]', { timeout: 10000 });
  await page.$eval('#Edit4', (e, t) => { e.value = t; }, displacement);
  await page.click('#CheckBox1');
  await page.click('#Button1');
  await page.waitForFunction((n) => Number(document.getElementById('Chart1').dataset.points) >= n,
                             { timeout: 120000, polling: 10 }, Number(steps));
  await page.click('#Button2');
  await sleep(100);
  await page.evaluate(() => { window.print = () => {}; });
  await page.focus('#Edit1');
  await page.keyboard.down('Control'); await page.keyboard.press('KeyP'); await page.keyboard.up('Control');
  await page.emulateMediaType('print');
  writeFileSync(out, await page.pdf({ preferCSSPageSize: true, printBackground: true }));
} finally {
  await browser.close();
  await server.stop();
}
