// Screenshots of the page for the README: node shot.mjs PAGE_DIR OUT.png WIDTH HEIGHT
// (two runs: the defaults for 1.5 s, then x = 8 m for 0.8 s).
import { launch, serve, sleep } from './browser.mjs';
const [dir, out, w, h] = process.argv.slice(2);
const server = await serve(dir);
const browser = await launch();
const page = await browser.newPage();
await page.setViewport({ width: Number(w), height: Number(h) });
await page.goto(server.url);
await page.waitForSelector('body[data-ready=true]');
await page.click('#Button1'); await sleep(1500); await page.click('#Button2');
await page.$eval('#Edit4', (e) => { e.value = '8'; });
await page.click('#Button1'); await sleep(800); await page.click('#Button2');
await sleep(300);
await page.screenshot({ path: out, fullPage: true });
await browser.close(); await server.stop();
