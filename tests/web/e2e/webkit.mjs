// WebKitGTK for the browser tests: Debian's MiniBrowser on an Xvfb of its
// own, driven through WebKitWebDriver (classic WebDriver over HTTP), behind
// the part of puppeteer's Browser and Page that the tests use, so that one
// test runs in every engine.
//
// What WebKit does differently here:
// - navigator.language follows the process's locale: a language is a
//   compiled locale (localedef, once per machine, into the cache), and none
//   (C.UTF-8, Debian's own) is "C".
// - The window is never narrower than its minimum (447 px): a narrower
//   viewport is a frame of that size on a page of the test server's
//   (/_frame.html), set before the page is loaded.
// - A device pixel ratio is GDK_SCALE, which a browser takes when it starts:
//   a page at another ratio is a browser of its own.
// - There is no console log: the page's errors are what a hook installed
//   after each load records, and the start-up error the page itself shows.
import { spawn, execFileSync } from 'node:child_process';
import { existsSync, mkdirSync, mkdtempSync, rmSync, writeFileSync, chmodSync } from 'node:fs';
import { homedir, tmpdir } from 'node:os';
import path from 'node:path';
import net from 'node:net';

const miniBrowser = '/usr/lib/x86_64-linux-gnu/webkit2gtk-4.1/MiniBrowser';
export const minimumWindowWidth = 447; // CSS px: the MiniBrowser's window is no narrower
const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

async function freePort() {
  return new Promise((resolve) => {
    const s = net.createServer().listen(0, '127.0.0.1', () => { const { port } = s.address(); s.close(() => resolve(port)); });
  });
}

// An X server on the first free display (Xvfb picks it and tells it on fd 3).
async function startXvfb() {
  const child = spawn('Xvfb', ['-displayfd', '3', '-screen', '0', '2560x1600x24', '-nolisten', 'tcp'],
                      { stdio: ['ignore', 'ignore', 'ignore', 'pipe'] });
  const display = await new Promise((resolve, reject) => {
    let text = '';
    child.stdio[3].on('data', (d) => { text += d; if (text.includes('\n')) resolve(`:${text.trim()}`); });
    child.on('exit', (code) => reject(new Error(`Xvfb ended with status ${code}`)));
  });
  return { display, stop: () => child.kill() };
}

// The environment that gives navigator.language `language` ("cs-CZ"), or
// "C" for none: the locale compiled once into the cache.
function localeEnvironment(language) {
  if (!language) return { LANG: 'C.UTF-8' }; // (LANG=C, or none, gives en-US)
  const name = `${language.replace('-', '_')}.UTF-8`;
  const dir = path.join(process.env.XDG_CACHE_HOME || path.join(homedir(), '.cache'), 'vlnoska', 'locales');
  if (!existsSync(path.join(dir, name, 'LC_CTYPE'))) {
    mkdirSync(dir, { recursive: true });
    try {
      execFileSync('localedef', ['-i', name.split('.')[0], '-f', 'UTF-8', path.join(dir, name)], { stdio: 'ignore' });
    } catch {
      // localedef ends with 1 on mere warnings: the files tell.
    }
    if (!existsSync(path.join(dir, name, 'LC_CTYPE'))) throw new Error(`webkit: localedef could not compile ${name}`);
  }
  return { LANG: name, LOCPATH: dir };
}

class WebDriverError extends Error {}

// WebKitWebDriver's HTTP end: one command, its value or a thrown error.
class Driver {
  constructor(url) { this.url = url; }
  async send(method, where, body) {
    const response = await fetch(this.url + where, {
      method, headers: { 'content-type': 'application/json; charset=utf-8' },
      body: body === undefined ? undefined : JSON.stringify(body),
    });
    const { value } = await response.json();
    if (!response.ok || value?.error)
      throw new WebDriverError(`WebDriver ${method} ${where.replace(/^\/session\/[^/]+/, '')}: ${value?.error}: ${value?.message}`);
    return value;
  }
}

// Puppeteer's key names as WebDriver's key values.
const keyValues = {
  Tab: '\uE004', Enter: '\uE007', Space: ' ', Escape: '\uE00C', Backspace: '\uE003', Delete: '\uE017',
  Shift: '\uE008', Control: '\uE009', Alt: '\uE00A', Meta: '\uE03D', Home: '\uE011', End: '\uE010',
  ArrowLeft: '\uE012', ArrowUp: '\uE013', ArrowRight: '\uE014', ArrowDown: '\uE015', F10: '\uE03A',
};
function keyValue(key) {
  if (keyValues[key]) return keyValues[key];
  if (/^Key[A-Z]$/.test(key)) return key.slice(3).toLowerCase();
  if (/^Digit[0-9]$/.test(key)) return key.slice(5);
  if (key.length === 1) return key;
  throw new Error(`webkit: WebDriver has no key ${key}`);
}
const buttonNumber = (button = 'left') => ({ left: 0, middle: 1, right: 2 }[button]);

// A script run in the page: the function's source applied to the arguments
// (JSON), its value (or its error) handed back.
const runScript = (source) => `const done = arguments[arguments.length - 1];
Promise.resolve().then(() => (${source}).apply(null, arguments[0]))
  .then((value) => done({ value: value === undefined ? null : value }),
        (error) => done({ error: String((error && error.stack) || error) }));`;
// Polls a condition in the page every 20 ms up to `timeout` ms.
const pollScript = (source) => `const done = arguments[arguments.length - 1];
const [args, timeout] = arguments[0];
const until = Date.now() + timeout;
const poll = () => { let value; try { value = (${source}).apply(null, args); } catch (e) { done({ error: String(e) }); return; }
  if (value) done({ value: true }); else if (Date.now() > until) done({ value: false }); else setTimeout(poll, 20); };
poll();`;
// Records the page's errors from now on, for errorsOf.
const errorHook = () => {
  if (globalThis.vlnoskaErrors) return;
  const errors = globalThis.vlnoskaErrors = [];
  const log = console.error.bind(console);
  console.error = (...a) => { errors.push(a.map(String).join(' ')); log(...a); };
  addEventListener('error', (e) => errors.push(e.message));
  addEventListener('unhandledrejection', (e) => errors.push(String(e.reason)));
};

class WebKitPage {
  constructor(browser, session, handle, ratio) {
    Object.assign(this, { browser, session, handle, ratio });
    this.viewport = null;   // { width, height } asked for
    this.frame = false;     // the page is in a frame of /_frame.html
    this.loaded = false;
    this.pointer = { x: 0, y: 0 };
    this.lastClick = 0; // ms
    this.keyboard = {
      down: (key) => this.actions([{ type: 'key', id: 'keyboard', actions: [{ type: 'keyDown', value: keyValue(key) }] }]),
      up: (key) => this.actions([{ type: 'key', id: 'keyboard', actions: [{ type: 'keyUp', value: keyValue(key) }] }]),
      press: (key) => this.actions([{ type: 'key', id: 'keyboard',
        actions: [{ type: 'keyDown', value: keyValue(key) }, { type: 'keyUp', value: keyValue(key) }] }]),
      type: (text) => this.actions([{ type: 'key', id: 'keyboard',
        actions: [...text].flatMap((c) => [{ type: 'keyDown', value: c }, { type: 'keyUp', value: c }]) }]),
    };
    const mouse = (actions) => this.actions([{ type: 'pointer', id: 'mouse', parameters: { pointerType: 'mouse' }, actions }]);
    const to = (x, y) => ({ type: 'pointerMove', x: Math.round(x), y: Math.round(y), duration: 0, origin: 'viewport' });
    this.mouse = {
      move: (x, y, { steps = 1 } = {}) => {
        const from = this.pointer;
        this.pointer = { x, y };
        return mouse(Array.from({ length: steps }, (_, i) =>
          to(from.x + (x - from.x) * (i + 1) / steps, from.y + (y - from.y) * (i + 1) / steps)));
      },
      down: ({ button } = {}) => mouse([{ type: 'pointerDown', button: buttonNumber(button) }]),
      up: ({ button } = {}) => mouse([{ type: 'pointerUp', button: buttonNumber(button) }]),
      // Clicks of separate calls are separate clicks, as a person's are:
      // the second waits out GTK's double-click time (400 ms) from the first,
      // which would make it the third and fourth of one gesture.
      click: async (x, y, { button, count = 1 } = {}) => {
        this.pointer = { x, y };
        const b = buttonNumber(button);
        const wait = this.lastClick + 450 - Date.now();
        if (wait > 0) await sleep(wait);
        await mouse([to(x, y), ...Array.from({ length: count },
          () => [{ type: 'pointerDown', button: b }, { type: 'pointerUp', button: b }]).flat()]);
        this.lastClick = Date.now();
      },
    };
  }

  // Every command goes to this page's window, and into its frame.
  async send(method, where, body, { top = false } = {}) {
    const b = this.browser, d = this.driver;
    if (b.current.get(this.session) !== this.handle || (this.frame && !top) !== b.inFrame.get(this.session)) {
      await d.send('POST', `/session/${this.session}/window`, { handle: this.handle });
      b.current.set(this.session, this.handle);
      b.inFrame.set(this.session, false);
      if (this.frame && !top) {
        const element = await d.send('POST', `/session/${this.session}/element`, { using: 'css selector', value: '#frame' });
        await d.send('POST', `/session/${this.session}/frame`, { id: element });
        b.inFrame.set(this.session, true);
      }
    }
    return d.send(method, `/session/${this.session}${where}`, body);
  }
  actions(actions) { return this.send('POST', '/actions', { actions }); }
  async run(source, args, options) {
    const result = await this.send('POST', '/execute/async', { script: runScript(source), args: [args] }, options);
    if (result.error) throw new Error(`in the page: ${result.error}`);
    return result.value;
  }

  evaluate(fn, ...args) { return this.run(fn.toString(), args); }
  $eval(selector, fn, ...args) {
    return this.run(`(s, ...a) => { const e = document.querySelector(s); if (!e) throw new Error('no element ' + s);
      return (${fn})(e, ...a); }`, [selector, ...args]);
  }
  $$eval(selector, fn, ...args) {
    return this.run(`(s, ...a) => (${fn})([...document.querySelectorAll(s)], ...a)`, [selector, ...args]);
  }
  async waitForFunction(fn, { timeout = 30000 } = {}, ...args) {
    const { value, error } = await this.send('POST', '/execute/async', { script: pollScript(fn.toString()), args: [[args, timeout]] });
    if (error) throw new Error(`in the page: ${error}`);
    if (!value) throw new Error(`waited ${timeout} ms for ${fn.toString().slice(0, 80)}`);
  }
  async waitForSelector(selector, { timeout = 30000 } = {}) {
    await this.waitForFunction((s) => document.querySelector(s) !== null, { timeout }, selector)
      .catch(() => { throw new Error(`waited ${timeout} ms for ${selector}`); });
  }
  async click(selector) {
    const element = await this.send('POST', '/element', { using: 'css selector', value: selector });
    await this.send('POST', `/element/${Object.values(element)[0]}/click`, {});
  }
  focus(selector) { return this.$eval(selector, (e) => e.focus()); }
  tap() { throw new Error('webkit: WebKitWebDriver has no touch'); }
  bringToFront() { return this.send('GET', '/title'); }

  // The window's size for a viewport of width x height CSS px; a narrower
  // one than the window can be is a frame.
  async setViewport({ width, height, deviceScaleFactor = 1, isMobile = false, hasTouch = false }) {
    if (isMobile || hasTouch) throw new Error('webkit: no phone emulation (isMobile, hasTouch)');
    if (deviceScaleFactor !== this.ratio) {
      if (this.loaded) throw new Error('webkit: the device pixel ratio is the browser\'s: set it before goto');
      await this.browser.reopen(this, deviceScaleFactor);
    }
    const frame = this.frame || width < minimumWindowWidth;
    if (frame && !this.frame && this.loaded) throw new Error(`webkit: a viewport of ${width} px is a frame: set it before goto`);
    this.frame = frame;
    this.viewport = { width, height };
    await this.sizeWindow(frame ? Math.max(width, minimumWindowWidth) : width, height);
    if (frame && this.loaded) {
      await this.run('(w, h) => Object.assign(document.getElementById("frame").style, { width: w + "px", height: h + "px" })',
                     [width, height], { top: true });
      await this.waitForFunction((w, h) => innerWidth === w && innerHeight === h, { timeout: 10000 }, width, height);
    }
  }
  async sizeWindow(width, height) {
    const inner = () => this.run('() => [innerWidth, innerHeight, outerWidth, outerHeight]', [], { top: true });
    for (let attempt = 0; attempt < 5; ++attempt) {
      const [w, h, outerW, outerH] = await inner();
      if (w === width && h === height) return;
      await this.send('POST', '/window/rect', { width: width + outerW - w, height: height + outerH - h }, { top: true });
      // The window manager's answer comes a moment later.
      for (let i = 0; i < 50; ++i) {
        const [w2, h2] = await inner();
        if (w2 !== w || h2 !== h) break;
        await sleep(20);
      }
    }
    const [w, h] = await inner();
    if (w < width || h < height) throw new Error(`webkit: the window's viewport is ${w} x ${h}, not ${width} x ${height}`);
  }
  async goto(url) {
    if (this.frame) {
      const { origin, pathname, search } = new URL(url);
      if (!origin.startsWith('http')) throw new Error('webkit: only a served page goes into a frame');
      const { width, height } = this.viewport;
      await this.send('POST', '/url', { url: `${origin}/_frame.html?w=${width}&h=${height}&src=${encodeURIComponent(pathname + search)}` },
                      { top: true });
    } else {
      await this.send('POST', '/url', { url }, { top: true });
    }
    this.loaded = true;
    await this.run(errorHook.toString(), []);
  }
  async reload() {
    await this.send('POST', '/refresh', {}, { top: true });
    await this.run(errorHook.toString(), []);
  }
  // The viewport as PNG (a frame's page lies at its top left).
  async screenshot({ encoding } = {}) {
    const png = await this.send('GET', '/screenshot', undefined, { top: true });
    return encoding === 'base64' ? png : Buffer.from(png, 'base64');
  }
  // What the page logged as errors, and the start-up error it shows.
  async errors() {
    return this.run('() => [...(globalThis.vlnoskaErrors || []), ...(document.body?.dataset.startError ? [document.body.dataset.startError] : [])]', []);
  }
  async close() { await this.browser.closePage(this); }
}

// WebKitWebDriver with its Xvfb; each page a window of the browser at its
// device pixel ratio: a driver and a browser per ratio (a driver holds one
// session).
export async function launchWebKit({ language } = {}) {
  const work = mkdtempSync(path.join(tmpdir(), 'vlnoska-webkit-'));
  const home = path.join(work, 'home');
  mkdirSync(home);
  const xvfb = await startXvfb();
  const environment = { ...process.env, DISPLAY: xvfb.display, HOME: home, XDG_DOWNLOAD_DIR: home, ...localeEnvironment(language) };
  for (const name of ['LC_ALL', 'LC_NUMERIC', 'LC_MESSAGES', 'LANGUAGE']) delete environment[name];
  if (!language) delete environment.LOCPATH;
  // A browser at a device pixel ratio: the MiniBrowser with GDK_SCALE.
  const binaryFor = (ratio) => {
    if (ratio === 1) return miniBrowser;
    if (!Number.isInteger(ratio)) throw new Error(`webkit: GDK_SCALE takes whole ratios only, not ${ratio}`);
    const script = path.join(work, `minibrowser-${ratio}`);
    writeFileSync(script, `#!/bin/sh\nGDK_SCALE=${ratio} exec ${miniBrowser} "$@"\n`);
    chmodSync(script, 0o755);
    return script;
  };
  const sessions = new Map(); // ratio -> { id, driver, process, first, firstFree }
  const pages = new Set();
  const browser = {
    engine: 'webkit', current: new Map(), inFrame: new Map(), downloads: home,
    async session(ratio) {
      if (!sessions.has(ratio)) {
        const port = await freePort();
        const child = spawn('WebKitWebDriver', [`--port=${port}`, '--host=127.0.0.1'], { stdio: 'ignore', env: environment });
        const driver = new Driver(`http://127.0.0.1:${port}`);
        for (let i = 0; ; ++i) {
          try { await driver.send('GET', '/status'); break; } catch (error) {
            if (i > 200) throw new Error(`WebKitWebDriver did not answer: ${error.message}`);
            await sleep(25);
          }
        }
        const { sessionId, capabilities } = await driver.send('POST', '/session', { capabilities: { alwaysMatch: {
          browserName: 'MiniBrowser', 'webkitgtk:browserOptions': { binary: binaryFor(ratio), args: ['--automation'] } } } });
        await driver.send('POST', `/session/${sessionId}/timeouts`, { script: 300000, pageLoad: 60000 });
        sessions.set(ratio, { id: sessionId, driver, process: child, firstFree: true,
                              first: await driver.send('GET', `/session/${sessionId}/window`) });
        browser.versionText = `WebKitGTK ${capabilities.browserVersion}`;
      }
      return sessions.get(ratio);
    },
    // A new window of the browser at that ratio (its first window first).
    async window(ratio) {
      const s = await browser.session(ratio);
      let handle = s.first;
      if (s.firstFree) s.firstFree = false;
      else {
        // From the first window, which is always open.
        await s.driver.send('POST', `/session/${s.id}/window`, { handle: s.first });
        browser.current.set(s.id, s.first);
        browser.inFrame.set(s.id, false);
        ({ handle } = await s.driver.send('POST', `/session/${s.id}/window/new`, { type: 'window' }));
      }
      return { session: s.id, driver: s.driver, handle };
    },
    async newPage() {
      const { session, driver, handle } = await browser.window(1);
      const page = new WebKitPage(browser, session, handle, 1);
      page.driver = driver;
      pages.add(page);
      return page;
    },
    async reopen(page, ratio) {
      await browser.closePage(page, { keep: true });
      Object.assign(page, await browser.window(ratio), { ratio });
    },
    // The session's first window stays (WebDriver would end the session
    // with its last), blank, for the next page.
    async closePage(page, { keep = false } = {}) {
      if (!keep) pages.delete(page);
      const s = [...sessions.values()].find((x) => x.id === page.session);
      if (page.handle === s.first) {
        await page.send('POST', '/url', { url: 'about:blank' }, { top: true }).catch(() => {});
        s.firstFree = true;
        return;
      }
      await page.send('DELETE', '/window', undefined, { top: true });
      browser.current.delete(page.session);
    },
    async version() {
      await browser.session(1);
      return browser.versionText;
    },
    async close() {
      for (const s of sessions.values()) {
        await s.driver.send('DELETE', `/session/${s.id}`).catch(() => {});
        s.process.kill();
      }
      xvfb.stop();
      await sleep(100);
      rmSync(work, { recursive: true, force: true });
    },
  };
  return browser;
}
