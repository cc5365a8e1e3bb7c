// Screenshots of the page for the README:
//   node docs/tools/shot.mjs PAGE_DIR OUT.png WIDTH HEIGHT [RATIO [touch]]
// (two slow runs with k = 2 N/m: x = 15 m for 5 s, then x = 8 m for 3 s,
// so that the traces show their swings), the screen as
// it shows: WIDTH x HEIGHT CSS px at RATIO device pixels per CSS pixel (1
// unless given), a phone or tablet (isMobile, hasTouch) with `touch`.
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
await page.$eval('#Edit2', (e) => { e.value = '2'; });
await page.click('#CheckBox1');
await page.click('#Button1'); await sleep(5000); await page.click('#Button2');
await page.$eval('#Edit4', (e) => { e.value = '8'; });
await page.click('#Button1'); await sleep(3000); await page.click('#Button2');
await sleep(300);
await page.evaluate(() => document.activeElement.blur());
await page.screenshot({ path: out });
await browser.close(); await server.stop();
