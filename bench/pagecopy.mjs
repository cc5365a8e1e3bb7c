// The page's long copies and saves on an emulated phone (390 x 844 at 3,
// isMobile, hasTouch), in Debian's chromium, headless:
//   node bench/pagecopy.mjs PAGE_DIR [ROWS...]
// For each count of rows (a fast run stopped past it): Copy data (or, past a
// spreadsheet's clipboard, whether the page offers a file instead) and Save
// data as CSV (all rows, where a sheet's are offered), each timed from the shortcut to its end (the clipboard
// written, the download's blob made), the longest gap between two of the
// browser's animation frames meanwhile (the target: none over 100 ms), and
// the memory of the page's processes (resident, MiB) before the run and
// after the work (a browser keeps a WebAssembly page's grown memory, so this
// shows what the work itself grew it by).
import { readFileSync, readdirSync } from 'node:fs';
import path from 'node:path';
import { launch, serve } from '../tests/web/e2e/browser.mjs';

const pageDir = path.resolve(process.argv[2]);
const counts = process.argv.slice(3).map(Number);
if (counts.length === 0) counts.push(500000, 1080000, 5100000);

// The resident memory of `pid` and every process under it, MiB (Linux).
function residentMiB(pid) {
  const children = (p) => {
    try {
      return readdirSync(`/proc/${p}/task`).flatMap((t) =>
        readFileSync(`/proc/${p}/task/${t}/children`, 'utf8').trim().split(/\s+/).filter(Boolean).map(Number));
    } catch {
      return [];
    }
  };
  let kib = 0;
  const seen = new Set();
  const walk = (p) => {
    if (seen.has(p)) return;
    seen.add(p);
    try {
      kib += Number(/VmRSS:\s+(\d+)/.exec(readFileSync(`/proc/${p}/status`, 'utf8'))?.[1] ?? 0);
    } catch {
      return;
    }
    for (const c of children(p)) walk(c);
  };
  walk(pid);
  return kib / 1024;
}

const server = await serve(pageDir);
const browser = await launch();
try {
  await browser.defaultBrowserContext().overridePermissions(server.url,
    ['clipboard-read', 'clipboard-write', 'clipboard-sanitized-write']);
  const pid = browser.process().pid;
  for (const rows of counts) {
    const page = await browser.newPage();
    await page.setViewport({ width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true });
    // The downloads' blobs, seen as they are made, not saved.
    await page.evaluateOnNewDocument(() => {
      globalThis.blobMade = 0;
      const original = URL.createObjectURL;
      URL.createObjectURL = (blob) => {
        globalThis.blobMade = blob.size;
        return original(blob);
      };
    });
    await page.goto(server.url);
    await page.waitForSelector('body[data-ready=true]', { timeout: 10000 });
    const before = residentMiB(pid);
    await page.click('#Button1');
    await page.waitForFunction((n) => Number(document.getElementById('Chart1').dataset.points) >= n,
                                { timeout: 600000, polling: 100 }, rows);
    await page.click('#Button2');
    await page.waitForSelector('body[data-settled=true]');
    const made = Number(await page.$eval('#Chart1', (e) => e.dataset.points));
    const work = (keys) => page.evaluate(async (keys) => {
      await navigator.clipboard.writeText('');
      globalThis.blobMade = 0;
      let gap = 0, last = performance.now(), going = true;
      const look = (t) => { gap = Math.max(gap, t - last); last = t; if (going) requestAnimationFrame(look); };
      requestAnimationFrame(look);
      const t0 = performance.now();
      document.dispatchEvent(new KeyboardEvent('keydown', { key: keys.key, code: keys.code, ctrlKey: true,
                                                            shiftKey: keys.shift, bubbles: true }));
      let outcome = '';
      for (;;) {
        await new Promise((resolve) => setTimeout(resolve, 20));
        const offer = document.querySelector('dialog.progressBox[open]');
        // The copy's offer of a file ends it; the save's of every n-th step
        // is answered with all rows.
        if (offer && !offer.querySelector('progress')) {
          const buttons = offer.querySelectorAll('button');
          if (buttons.length === 3) { buttons[1].click(); continue; }
          outcome = 'a file offered'; buttons[buttons.length - 1].click(); break;
        }
        if (document.getElementById('errorBox').open) { outcome = `error: ${document.getElementById('errorBox').textContent.trim()}`; break; }
        if (keys.shift && (await navigator.clipboard.readText()) !== '') { outcome = 'copied'; break; }
        if (!keys.shift && globalThis.blobMade > 0) { outcome = `saved ${(globalThis.blobMade / 2 ** 20).toFixed(0)} MiB`; break; }
        if (performance.now() - t0 > 600000) { outcome = 'gave up'; break; }
      }
      const ms = performance.now() - t0;
      going = false;
      await navigator.clipboard.writeText('');
      return { outcome, ms, gap };
    }, keys);
    const copy = await work({ key: 'C', code: 'KeyC', shift: true });
    const save = await work({ key: 's', code: 'KeyS', shift: false });
    const after = residentMiB(pid);
    console.log(`${made} rows: copy ${copy.outcome} in ${copy.ms.toFixed(0)} ms, longest frame gap ${copy.gap.toFixed(0)} ms; `
                + `save ${save.outcome} in ${save.ms.toFixed(0)} ms, longest frame gap ${save.gap.toFixed(0)} ms; `
                + `memory ${before.toFixed(0)} MiB before the run, ${after.toFixed(0)} MiB after`);
    await page.close();
  }
} finally {
  await browser.close();
  await server.stop();
}
