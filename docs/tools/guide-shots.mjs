// The page's screenshots for the guide (docs/cs/): in LANGUAGE (a browser's,
// cs-CZ), two slow runs with k = 2 N/m, then the chart's menu, the CSV
// dialog and an error box on a laptop's screen, and the page on a phone:
//   node docs/tools/guide-shots.mjs PAGE_DIR OUT_DIR LANGUAGE PREFIX
import path from 'node:path';
import { launch, serve, sleep } from '../../tests/web/e2e/browser.mjs';
const [dir, out, language, prefix] = process.argv.slice(2);
const server = await serve(path.resolve(dir));
const browser = await launch({ language });
// Stop, and until the run has ended: Start stays greyed until the run's
// loop has seen the Stop (a click on it before then is lost).
async function stop(page) {
  await page.click('#Button2');
  await page.waitForFunction(() => !document.getElementById('Button1').disabled, { timeout: 60000 });
}
async function runs(page) {
  await page.$eval('#Edit2', (e) => { e.value = '2'; });
  await page.click('#CheckBox1');
  await page.click('#Button1'); await sleep(5000); await stop(page);
  await page.$eval('#Edit4', (e) => { e.value = '8'; });
  await page.click('#Button1'); await sleep(3000); await stop(page);
  await sleep(300);
  await page.evaluate(() => document.activeElement.blur());
}
{
  const page = await browser.newPage();
  await page.setViewport({ width: 1366, height: 768 });
  await page.goto(server.url);
  await page.waitForSelector('body[data-ready=true]');
  await runs(page);
  await page.screenshot({ path: path.join(out, `${prefix}-page.png`) });
  await page.mouse.click(900, 300, { button: 'right' });
  await sleep(400);
  await page.screenshot({ path: path.join(out, `${prefix}-page-menu.png`) });
  await page.keyboard.press('Escape');
  await page.keyboard.down('Control'); await page.keyboard.press('KeyS'); await page.keyboard.up('Control');
  await sleep(400);
  await page.screenshot({ path: path.join(out, `${prefix}-page-csv-dialog.png`) });
  await page.keyboard.press('Escape');
  await sleep(200);
  await page.$eval('#Edit1', (e) => { e.value = 'abc'; });
  await page.click('#Button1');
  await sleep(400);
  await page.screenshot({ path: path.join(out, `${prefix}-page-error.png`) });
  await page.close();
}
{
  const page = await browser.newPage();
  await page.setViewport({ width: 390, height: 844, deviceScaleFactor: 2, isMobile: true, hasTouch: true });
  await page.goto(server.url);
  await page.waitForSelector('body[data-ready=true]');
  await runs(page);
  await page.screenshot({ path: path.join(out, `${prefix}-page-phone.png`) });
  await page.close();
}
await browser.close(); await server.stop();
