// The browser the tests run in, with a fresh profile, and a static server for
// the page. VLNOSKA_BROWSER names the engine (chromium when unset):
//   chromium  Debian's chromium, headless, through puppeteer-core (CDP)
//   firefox   Debian's Firefox ESR, headless, through puppeteer-core (WebDriver BiDi)
//   webkit    WebKitGTK's MiniBrowser on Xvfb through WebKitWebDriver (webkit.mjs)
// Every test runs in every engine but where the engine's driver cannot do
// what it needs: `unable` says which and why.
import { createReadStream, mkdtempSync, readdirSync, readFileSync, rmSync, statSync } from 'node:fs';
import { createServer } from 'node:http';
import { tmpdir } from 'node:os';
import path from 'node:path';
import puppeteer from 'puppeteer-core';
import { launchWebKit } from './webkit.mjs';

export const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));
export const engine = process.env.VLNOSKA_BROWSER || 'chromium';
if (!['chromium', 'firefox', 'webkit'].includes(engine)) throw new Error(`VLNOSKA_BROWSER=${engine}: not chromium, firefox or webkit`);

// What an engine's driver cannot do here, and why.
const limits = {
  accessibilityTree: { firefox: 'puppeteer reads the accessibility tree over CDP only',
                       webkit: 'WebDriver gives no accessibility tree' },
  touch: { firefox: 'touch emulation (isMobile, hasTouch) is CDP\'s', webkit: 'WebKitWebDriver has no touch' },
  rightButton: { webkit: 'WebKitWebDriver delivers the right button\'s release as a pointer move' },
  contextMenuKey: { firefox: 'puppeteer over WebDriver BiDi knows no context-menu key',
                    webkit: 'WebDriver\'s keys have no context-menu key' },
  print: { webkit: 'WebKitWebDriver has no Print Page command' },
  clipboardPicture: { firefox: 'headless Firefox\'s clipboard.read() sees no picture types',
                      webkit: 'WebKitGTK refuses an automated page\'s clipboard reads (NotAllowedError)' },
  clipboard: { webkit: 'WebKitGTK refuses an automated page\'s clipboard reads (NotAllowedError)' },
  fractionalRatio: { webkit: 'GDK_SCALE, the ratio of a WebKitGTK browser, is a whole number' },
};
// Why this engine's driver cannot do `feature`, or null when it can.
export const unable = (feature) => limits[feature]?.[engine] ?? null;

// language: the browser's (navigator.language), e.g. 'cs-CZ'; none is
// chromium's and Firefox's own (en-US) and WebKit's "C" (no locale).
// The browser has `downloads`, the folder its downloads land in, and
// `engine`.
export async function launch({ language } = {}) {
  if (engine === 'webkit') return launchWebKit({ language });
  const profile = mkdtempSync(path.join(tmpdir(), `vlnoska-${engine}-`));
  const downloads = path.join(profile, 'downloads');
  let browser;
  if (engine === 'chromium') {
    browser = await puppeteer.launch({
      executablePath: '/usr/bin/chromium',
      headless: true,
      userDataDir: path.join(profile, 'profile'),
      args: ['--no-sandbox', '--disable-gpu', '--no-first-run', '--disable-background-networking',
             '--disable-component-update', '--disable-sync', ...(language ? [`--accept-lang=${language}`] : [])],
    });
    const session = await browser.target().createCDPSession();
    await session.send('Browser.setDownloadBehavior', { behavior: 'allow', downloadPath: downloads });
  } else {
    browser = await puppeteer.launch({
      product: 'firefox', protocol: 'webDriverBiDi',
      executablePath: '/usr/bin/firefox-esr',
      headless: true,
      userDataDir: path.join(profile, 'profile'),
      extraPrefsFirefox: {
        ...(language ? { 'intl.accept_languages': language, 'intl.locale.requested': language } : {}),
        // The clipboard readable without a paste prompt; downloads saved, unasked, into the folder.
        'dom.events.testing.asyncClipboard': true,
        'browser.download.dir': downloads, 'browser.download.folderList': 2, 'browser.download.useDownloadDir': true,
        'browser.download.always_ask_before_handling_new_types': false,
        'browser.download.start_downloads_in_tmp_dir': false,
        'browser.download.alwaysOpenPanel': false,
      },
    });
  }
  const close = browser.close.bind(browser);
  return Object.assign(browser, {
    engine, downloads,
    close: async () => { await close(); rmSync(profile, { recursive: true, force: true }); },
  });
}

// The browser's name and version, for the tests' first line.
export async function browserVersion(browser) {
  const version = await browser.version();
  return engine === 'webkit' ? version : version.replace(/^(Headless)?Chrome\//, 'Chromium ').replace(/^firefox\//, 'Firefox ');
}

// Console errors and uncaught exceptions of a page (in WebKit, which has no
// console log, errorsOf fetches them).
export function pageErrors(page) {
  const errors = [];
  if (engine === 'webkit') return errors;
  page.on('console', (m) => { if (m.type() === 'error') errors.push(m.text()); });
  page.on('pageerror', (e) => errors.push(e.message));
  return errors;
}
export async function errorsOf(page, errors) {
  return engine === 'webkit' ? [...errors, ...await page.errors()] : errors;
}

// The one file a download brings into the browser's download folder while
// `action` runs, taken out of it: { name, bytes }.
export async function downloaded(browser, action) {
  const list = () => { try { return readdirSync(browser.downloads); } catch { return []; } };
  const before = new Set(list());
  await action();
  const partial = /\.(crdownload|part|download)$/;
  for (let i = 0; i < 200; ++i) {
    const files = list().filter((f) => !before.has(f) && !partial.test(f) && !list().includes(`${f}.part`));
    if (files.length > 0) {
      const file = path.join(browser.downloads, files[0]);
      // Complete when its size holds still.
      let size = -1;
      while (statSync(file).size !== size) { size = statSync(file).size; await sleep(100); }
      const bytes = readFileSync(file);
      rmSync(file);
      return { name: files[0], bytes };
    }
    await sleep(50);
  }
  throw new Error('nothing was downloaded');
}

const types = { '.html': 'text/html; charset=utf-8', '.js': 'text/javascript; charset=utf-8', '.css': 'text/css; charset=utf-8',
                '.webmanifest': 'application/manifest+json', '.json': 'application/json', '.png': 'image/png',
                '.svg': 'image/svg+xml', '.wasm': 'application/wasm', '.txt': 'text/plain; charset=utf-8' };
// A frame of w x h CSS px around the page at src (same origin), for a
// browser whose window cannot be that narrow.
const framePage = (query) => {
  const w = Number(query.get('w')), h = Number(query.get('h')), src = query.get('src') || '/';
  if (!src.startsWith('/')) throw new Error('not a path');
  return `<!DOCTYPE html><html><head><meta charset="utf-8"><title>frame</title></head>
<body style="margin:0;overflow:hidden"><iframe id="frame" src="${src.replace(/[<>"&]/g, '')}"
style="display:block;border:0;width:${w}px;height:${h}px"></iframe></body></html>`;
};
// A static server on a free port of 127.0.0.1 serving dir (and /_frame.html).
export async function serve(dir) {
  const sockets = new Set();
  const server = createServer((request, response) => {
    const url = new URL(request.url, 'http://127.0.0.1');
    if (url.pathname === '/_frame.html') {
      response.writeHead(200, { 'content-type': types['.html'] });
      response.end(framePage(url.searchParams));
      return;
    }
    const file = path.join(path.resolve(dir), decodeURIComponent(url.pathname.endsWith('/') ? `${url.pathname}index.html` : url.pathname));
    let stat;
    try { stat = statSync(file); } catch { stat = null; }
    if (!file.startsWith(path.resolve(dir) + path.sep) || !stat?.isFile()) {
      response.writeHead(404, { 'content-type': types['.txt'] });
      response.end('not found');
      return;
    }
    response.writeHead(200, { 'content-type': types[path.extname(file)] ?? 'application/octet-stream',
                              'content-length': stat.size, 'last-modified': stat.mtime.toUTCString() });
    createReadStream(file).pipe(response);
  });
  server.on('connection', (s) => { sockets.add(s); s.on('close', () => sockets.delete(s)); });
  await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
  const url = `http://127.0.0.1:${server.address().port}/`;
  let stopped = false;
  return {
    url,
    stop: async () => {
      if (stopped) return;
      stopped = true;
      for (const s of sockets) s.destroy();
      await new Promise((resolve) => server.close(resolve));
    },
  };
}
