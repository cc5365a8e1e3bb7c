// The page's "Show code for the class" for the README:
//   node docs/tools/share-shot.mjs PAGE_DIR OUT.png WIDTH HEIGHT [LANGUAGE]
// The page opened from disk with a link to m = 0.5 kg, k = 8 N/m, x = 10 m
// (so that its link goes to the school's address the build was given) in a
// browser of LANGUAGE (cs-CZ unless given), the chart's menu opened by
// Shift+F10 and its last entry chosen: the screen of WIDTH x HEIGHT CSS px
// with the dialog open. OUT-menu.png beside it shows the menu.
import path from 'node:path';
import { launch } from '../../tests/web/e2e/browser.mjs';
const [dir, out, w, h, language = 'cs-CZ'] = process.argv.slice(2);
const browser = await launch({ language });
const page = await browser.newPage();
await page.setViewport({ width: Number(w), height: Number(h) });
await page.goto(`file://${path.resolve(dir)}/index.html#v=1&m=0.5&k=8&x=10&pomalu=0`);
await page.waitForSelector('body[data-ready=true]');
await page.focus('#Edit1');
await page.keyboard.down('Shift'); await page.keyboard.press('F10'); await page.keyboard.up('Shift');
await page.focus('#chartMenu [data-action=showSetupCode]');
await page.screenshot({ path: out.replace(/\.png$/, '-menu.png') });
await page.keyboard.press('Enter');
await page.waitForSelector('#shareDialog[open]');
await page.screenshot({ path: out });
await browser.close();
