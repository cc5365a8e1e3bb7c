import { launch, serve } from './browser.mjs';
const server = await serve('../../../build-web/web');
const browser = await launch();
const page = await browser.newPage();
const [w, h] = (process.env.SIZE || '320x568').split('x').map(Number);
await page.setViewport({ width: w, height: h });
await page.goto(server.url);
await page.waitForSelector('body[data-ready=true]', { timeout: 10000 });
console.log(JSON.stringify(await page.evaluate(() => {
  const out = [];
  for (const e of document.querySelectorAll('body *')) { const b = e.getBoundingClientRect(); if (b.right > document.documentElement.clientWidth - 30 && b.width > 0) out.push([e.id || e.tagName, Math.round(b.left*10)/10, Math.round(b.right*10)/10, Math.round(b.width*10)/10]); }
  const cb = document.getElementById('CheckBox1'); const cs = getComputedStyle(cb);
  const lab = document.getElementById('CheckBox1Label');
  const l4 = document.getElementById('Label4'); const r = document.createRange(); r.selectNodeContents(l4);
  return { clientWidth: document.documentElement.clientWidth, scrollWidth: document.documentElement.scrollWidth, out, cb: [cs.width, cs.height, cs.margin, cs.minWidth, cb.getBoundingClientRect().width], label: [lab.getBoundingClientRect().width, getComputedStyle(lab).width, lab.scrollWidth], l4: [l4.getBoundingClientRect().width, [...r.getClientRects()].map(x => x.width)], btn: getComputedStyle(document.getElementById('Button1')).color, btnd: getComputedStyle(document.getElementById('Button2')).color };
})));
await browser.close(); await server.stop();
