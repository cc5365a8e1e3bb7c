// Screenshots of the page's values view and exact solutions for the README:
//   node docs/tools/values-shot.mjs PAGE_DIR OUT.png WIDTH HEIGHT [RATIO [touch]]
// (a slow run of k = 4 N/m and x = 12 m for 200 steps, the exact solution
// ticked, the values view opened at step 120), the screen as it shows:
// WIDTH x HEIGHT CSS px at RATIO device pixels per CSS pixel, a phone or
// tablet with `touch`.
import { launch, serve, sleep } from '../../tests/web/e2e/browser.mjs';
const [dir, out, w, h, ratio = '1', touch = ''] = process.argv.slice(2);
const server = await serve(dir);
const browser = await launch();
const page = await browser.newPage();
const mobile = touch === 'touch';
await page.setViewport({ width: Number(w), height: Number(h), deviceScaleFactor: Number(ratio), isMobile: mobile,
                         hasTouch: mobile });
await page.goto(server.url);
await page.waitForSelector('body[data-ready=true]');
await page.$eval('#Edit2', (e) => { e.value = '4'; });
await page.$eval('#Edit4', (e) => { e.value = '12'; });
await page.$eval('[data-action=exactSolution]', (e) => e.click());
await page.click('#CheckBox1');
await page.click('#Button1');
await page.waitForFunction(() => Number(document.getElementById('Chart1').dataset.points) >= 200, { timeout: 60000 });
await page.click('#Button2');
await page.$eval('[data-action=values]', (e) => e.click());
await page.waitForSelector('#ValuesForm:not([hidden])');
await page.$eval('#ValuesStep', (e) => { e.value = '120'; });
await page.click('#ValuesGo');
await sleep(500);
await page.screenshot({ path: out });
await browser.close(); await server.stop();
