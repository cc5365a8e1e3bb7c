// The page against the interface's model, control by control, in the engine
// VLNOSKA_BROWSER names (browser.mjs):
//   node interface.mjs PAGE_DIR WEB_INTERFACE
// WEB_INTERFACE is the x86-64 build's web-interface, which prints the model
// (the main window's controls, the tab chain, the menus, the CSV dialog) as
// JSON. On a screen of the design's size the page shows the desktop's
// window: every control of the model is an element of its kind with the
// design's name as its id, in its parent, at its place and size, with its
// caption or default text, enabled as the model says and named for a
// screen reader as the model names it; Tab walks the model's chain; the menus
// have the model's entries, shortcuts, separators and greying; the dialogs
// its texts; and the page's own error boxes end their text as the program's.
import { execFileSync } from 'node:child_process';
import path from 'node:path';
import { launch, serve, unable, engine, browserVersion } from './browser.mjs';
import { test, expect, finish, Patience, runSteps } from './harness.mjs';

const [pageDir, webInterface] = process.argv.slice(2).map((p) => path.resolve(p));
const model = JSON.parse(execFileSync(webInterface, { encoding: 'utf8' }));
const form = model.controls.find((c) => c.kind === 'Window');
const server = await serve(pageDir);
const browser = await launch();
try {
  console.log(`# ${await browserVersion(browser)}`);
  const page = await browser.newPage();
  await page.setViewport({ width: form.width, height: form.height });
  await page.goto(server.url);
  await page.waitForSelector('body[data-ready=true]', { timeout: 10000 });
  // Equal as JSON, whatever the order of an object's keys.
  const canonical = (v) => (Array.isArray(v) ? v.map(canonical) : v && typeof v === 'object'
    ? Object.fromEntries(Object.keys(v).sort().map((k) => [k, canonical(v[k])])) : v);
  const same = (a, b) => JSON.stringify(canonical(a)) === JSON.stringify(canonical(b));

  await test('every control of the model, of its kind, in its parent, at its place, with its text', async () => {
    expect(await page.$eval('body', (b) => b.dataset.layout) === 'window', 'the design\'s size gets no window layout');
    const shown = await page.evaluate((controls) => {
      const names = new Set(controls.map((c) => c.name));
      // The element that is the control's box, and the one a screen reader reads.
      const boxOf = (c) => document.getElementById(c.kind === 'CheckBox' ? `${c.name}Label` : c.name);
      const kindOf = (e, c) => {
        const control = document.getElementById(c.name);
        if (!control) return 'missing';
        switch (control.tagName) {
        case 'MAIN': return 'Window';
        case 'FIELDSET': return 'GroupBox';
        case 'LABEL': return 'Label';
        case 'BUTTON': return 'Button';
        case 'TEXTAREA': return 'Memo';
        case 'INPUT': return control.type === 'checkbox' ? 'CheckBox' : control.type === 'text' ? 'Edit' : control.type;
        default:
          if (control.classList.contains('panel')) return 'Panel';
          if (control.getAttribute('role') === 'img' && control.querySelector('#traceCanvas')) return 'Chart';
          if (control.querySelector('canvas[role=img]')) return 'Image';
          if (control.getAttribute('role') === 'group') return 'EquationPanel';
          return control.tagName;
        }
      };
      const parentOf = (e) => {
        for (let p = e.parentElement; p; p = p.parentElement) if (names.has(p.id)) return p.id;
        return '';
      };
      const textOf = (c) => {
        const e = document.getElementById(c.name);
        switch (c.kind) {
        case 'Window': return document.title;
        case 'Edit': return e.value;
        case 'Memo': return e.value;
        case 'GroupBox': return e.querySelector('legend').textContent;
        case 'CheckBox': return boxOf(c).textContent.trim();
        case 'Label': case 'Button': return e.textContent;
        default: return e.querySelector('canvas') || c.kind === 'EquationPanel' ? '' : e.textContent.trim();
        }
      };
      return controls.map((c) => {
        const box = boxOf(c);
        const r = box.getBoundingClientRect();
        const parent = c.parent ? document.getElementById(c.parent).getBoundingClientRect() : { left: 0, top: 0 };
        const control = document.getElementById(c.name);
        return { name: c.name, kind: kindOf(box, c), parent: parentOf(box), text: textOf(c),
                 left: r.left - parent.left, top: r.top - parent.top, width: r.width, height: r.height,
                 disabled: control.disabled === true, focusable: control.tabIndex >= 0 && !control.disabled,
                 labelFor: c.kind === 'Label' ? control.htmlFor : '' };
      });
    }, model.controls);
    const wrong = [];
    for (const [i, c] of model.controls.entries()) {
      const s = shown[i];
      const say = (what, got, want) => wrong.push(`${c.name}: ${what} ${JSON.stringify(got)}, the model ${JSON.stringify(want)}`);
      if (s.kind !== c.kind) say('kind', s.kind, c.kind);
      if (s.parent !== c.parent) say('parent', s.parent, c.parent);
      if (s.text !== c.caption) say('text', s.text, c.caption);
      const place = c.kind === 'Window' ? [0, 0] : [c.left, c.top];
      if (s.left !== place[0] || s.top !== place[1]) say('place', [s.left, s.top], place);
      if (c.kind === 'Label') {
        // As wide as its text, which ends clear of the field it names.
        const field = model.controls.find((f) => f.name === c.labelFor);
        if (!(s.width > 0 && s.left + s.width < field.left)) say('width', s.width, `under ${field.left - s.left}`);
        if (s.height !== c.height) say('height', s.height, c.height);
        if (s.labelFor !== c.labelFor) say('label for', s.labelFor, c.labelFor);
      } else if (s.width !== c.width || s.height !== c.height) {
        say('size', [s.width, s.height], [c.width, c.height]);
      }
      if (s.disabled === c.enabled && ['Edit', 'Button', 'CheckBox', 'Memo'].includes(c.kind)) say('disabled', s.disabled, !c.enabled);
      if (!c.enabled && s.focusable) say('focusable', s.focusable, false);
    }
    expect(wrong.length === 0, wrong.join('\n  '));
  });

  // (From the last, Tab leaves the page for the browser, as on every page; the
  // desktop's window goes round to the first.)
  await test('Tab walks the model\'s chain', async () => {
    const chain = model.tabChain;
    expect(await page.evaluate(() => document.activeElement.id) === chain[0], 'the focus does not start at the chain\'s first');
    const walked = [];
    for (let i = 1; i < chain.length; ++i) {
      await page.keyboard.press('Tab');
      walked.push(await page.evaluate(() => document.activeElement.id));
    }
    expect(same(walked, chain.slice(1)), `Tab walks ${walked.join(' ')}`);
    await page.keyboard.down('Shift');
    await page.keyboard.press('Tab');
    await page.keyboard.up('Shift');
    expect(await page.evaluate(() => document.activeElement.id) === chain[chain.length - 2], 'Shift+Tab goes not back');
  });

  // What the page tells a screen reader, as its markup says it (every engine)
  // and as the browser's accessibility tree hears it (where the driver reads it).
  const readerSelector = (c) => (c.kind === 'Image' ? `#${c.name} canvas[role=img]` : `#${c.name}`);
  await test('the page names each control for a screen reader as the model does', async () => {
    const wrong = [];
    for (const c of model.controls) {
      if (['Panel', 'Label'].includes(c.kind)) continue; // no node of their own (a label names its field)
      const said = await page.$eval(readerSelector(c), (e) => ({
        label: e.getAttribute('aria-label'), labelledBy: e.labels?.[0]?.textContent.trim() ?? null,
        legend: e.tagName === 'FIELDSET' ? e.querySelector('legend').textContent : null,
        content: ['BUTTON'].includes(e.tagName) ? e.textContent : e.type === 'checkbox' ? e.parentElement.textContent.trim() : null,
        described: document.getElementById(e.getAttribute('aria-describedby'))?.textContent ?? null }));
      const name = said.label ?? said.labelledBy ?? said.legend ?? said.content;
      if (name !== c.accessibleName) wrong.push(`${c.name}: "${name}", the model "${c.accessibleName}"`);
      if ((c.description === 'runs' || c.description === 'spring') && !said.described)
        wrong.push(`${c.name}: no description`);
    }
    expect(wrong.length === 0, wrong.join('\n  '));
  });
  await test('a screen reader hears the model\'s names; the chart and the spring say what they show', async () => {
    const wrong = [];
    for (const c of model.controls) {
      if (['Panel', 'Label'].includes(c.kind)) continue;
      const node = await page.accessibility.snapshot({ root: await page.$(readerSelector(c)), interestingOnly: false });
      if (node?.name !== c.accessibleName) wrong.push(`${c.name}: "${node?.name}", the model "${c.accessibleName}"`);
      if (c.description === 'runs' || c.description === 'spring') {
        const held = await page.$eval(readerSelector(c), (e) => document.getElementById(e.getAttribute('aria-describedby'))?.textContent);
        if (!held || node?.description !== held) wrong.push(`${c.name}: described as "${node?.description}", holds "${held}"`);
      }
    }
    expect(wrong.length === 0, wrong.join('\n  '));
  }, unable('accessibilityTree'));

  await test('the menus: the model\'s entries, shortcuts, separators and greying, named after their controls', async () => {
    const wrong = [];
    for (const menu of model.menus) {
      const shown = await page.$eval(`#${menu.id}`, (m) => ({
        role: m.getAttribute('role'), name: m.getAttribute('aria-label'),
        items: [...m.children].map((e) => (e.getAttribute('role') === 'separator' ? '|' : {
          action: e.dataset.action, text: e.querySelector('[data-text]').textContent,
          // (Shown with a mouse, as here; a screen without one hides them.)
          keys: [...e.querySelectorAll('.keys')].find((k) => getComputedStyle(k).display !== 'none')?.textContent ?? null,
          aria: e.getAttribute('aria-keyshortcuts') })) }));
      const expected = menu.entries.flatMap((e) => [...(e.separatorBefore ? ['|'] : []),
        { action: e.id, text: e.text, keys: e.keys?.shown ?? null, aria: e.keys?.aria ?? null }]);
      if (shown.role !== 'menu' || shown.name !== menu.name) wrong.push(`${menu.id}: ${shown.role} "${shown.name}"`);
      if (!same(shown.items, expected)) wrong.push(`${menu.id}: ${JSON.stringify(shown.items)}\n  the model ${JSON.stringify(expected)}`);
    }
    // Before the first run: no data and no spring picture, so only what needs
    // neither is live. (Opened by a right click, or where the driver has no
    // right click by the keys the model gives the menu.)
    for (const menu of model.menus) {
      if (unable('rightButton') && menu.openKeys.length === 0) continue;
      if (unable('rightButton')) {
        const keys = menu.openKeys.find((k) => k.key !== 'ContextMenu');
        if (keys.shift) await page.keyboard.down('Shift');
        await page.keyboard.press(keys.key);
        if (keys.shift) await page.keyboard.up('Shift');
      } else {
        const box = await page.$eval(`#${menu.owner}`, (e) => { const r = e.getBoundingClientRect(); return { x: r.left, y: r.top, width: r.width, height: r.height }; });
        await page.mouse.click(box.x + box.width / 2, box.y + box.height / 3, { button: 'right' });
      }
      await page.waitForSelector(`#${menu.id}:not([hidden])`, { timeout: 5000 });
      const greyed = await page.$$eval(`#${menu.id} [role^=menuitem]`, (items) => items.map((i) => i.getAttribute('aria-disabled') === 'true'));
      const expected = menu.entries.map((e) => e.needs !== '');
      if (!same(greyed, expected)) wrong.push(`${menu.id} greyed ${greyed}, the model ${expected}`);
      await page.keyboard.press('Escape');
    }
    expect(wrong.length === 0, wrong.join('\n  '));
  });

  await test('the CSV dialog\'s texts are the model\'s', async () => {
    const d = model.csvDialog;
    const shown = await page.$eval(`#${d.id}`, (e) => ({ title: e.querySelector('.title').textContent,
      question: e.querySelector('legend').textContent, choices: [...e.querySelectorAll('input[type=radio]')].map((i) => ({
        id: i.id, value: i.value, text: i.parentElement.textContent.trim() })),
      buttons: [...e.querySelectorAll('button')].map((b) => ({ id: b.id, value: b.value, text: b.textContent })) }));
    const expected = { title: d.title, question: d.question, choices: d.choices, buttons: [d.accept, d.cancel] };
    expect(same(shown, expected), `${JSON.stringify(shown)}\n  the model ${JSON.stringify(expected)}`);
  });

  await test('the window\'s font and the controls\' common sizes are the model\'s', async () => {
    const font = await page.$eval('#Button1', (e) => { const s = getComputedStyle(e); return { size: s.fontSize, family: s.fontFamily }; });
    expect(font.size === `${model.windowFont.size}px` && font.family.startsWith(`"${model.windowFont.family}"`),
           JSON.stringify(font));
  });

  // The window's face behind the page, its panels and the group box's
  // caption, the equation panel's colours, and the flowing layouts' text sizes, as the model and the
  // page's layout give them; in a page of its own for each layout (WebKit
  // sets a narrow viewport before the page loads).
  const face = `rgb(${model.faceColour.join(', ')})`;
  const text = model.flowingText;
  const px = (n) => `${n}px`;
  for (const [width, height, layout] of [[form.width, form.height, 'window'], [844, 390, 'beside'], [390, 844, 'stacked']]) {
    await test(`the face colour, the equation panel's colours and the text sizes of the ${layout} layout are the model's and the page layout's`, async () => {
      const shown = await browser.newPage();
      try {
        await shown.setViewport({ width, height });
        await shown.goto(server.url);
        await shown.waitForSelector('body[data-ready=true]', { timeout: 10000 });
        const styles = await shown.evaluate(() => {
          const of = (selector) => {
            const s = getComputedStyle(document.querySelector(selector));
            return { size: s.fontSize, line: s.lineHeight, background: s.backgroundColor };
          };
          const panel = getComputedStyle(document.getElementById('tlumene'));
          const picture = getComputedStyle(document.querySelector('#tlumene .equation-picture'));
          return { equations: { paper: panel.backgroundColor, shadow: panel.borderTopColor, ink: picture.fill },
                   layout: document.body.dataset.layout, body: of('body'), panel: of('#Panel1'), legend: of('#GroupBox1 legend'),
                   label: of('#Label1'), edit: of('#Edit1'), button: of('#Button1'), check: of('#CheckBox1Label'),
                   output: of('#Output') };
        });
        expect(styles.layout === layout, `the ${layout} layout's viewport gives ${styles.layout}`);
        const wrong = [];
        const want = (what, key, value) => { if (styles[what][key] !== value) wrong.push(`${what} ${key} ${styles[what][key]}, not ${value}`); };
        want('body', 'background', face);
        for (const [key, rgb] of Object.entries(model.equationColours)) want('equations', key, `rgb(${rgb.join(', ')})`);
        if (layout === 'window') {
          want('panel', 'background', face);
          want('legend', 'background', face);
        } else {
          const label = layout === 'stacked' ? text.stackedLabel : text.caption;
          want('legend', 'size', px(text.caption));
          want('legend', 'line', px(text.captionLine));
          want('label', 'size', px(label));
          want('label', 'line', px(text.captionLine));
          for (const what of ['edit', 'button', 'output']) want(what, 'size', px(text.touch));
          want('check', 'size', px(layout === 'stacked' ? text.stackedLabel : text.touch));
        }
        expect(wrong.length === 0, wrong.join('\n  '));
      } finally {
        await shown.close();
      }
    });
  }

  await test('the page\'s own error boxes end their text as the program\'s do', async () => {
    // A refused clipboard: the command's words, the browser's reason and the
    // program's full-stop rule (a stop after "?", none after ")").
    const entry = model.menus[0].entries.find((e) => e.keys);
    for (const [reason, text] of [['Why?', `${entry.failure}: Why?.`], ['Odd (really)', `${entry.failure}: Odd (really)`],
                                  ['Denied. ', `${entry.failure}: Denied.`]]) {
      await page.evaluate((r) => { navigator.clipboard.writeText = () => Promise.reject(new Error(r)); }, reason);
      // One run of a few steps at a time: the runs of a fast run's clicks
      // may together pass a sheet's rows, which asks to save a file instead.
      await page.click('#Button3');
      await runSteps(page, 1);
      await page.focus(`#${model.tabChain[0]}`);
      for (const key of [entry.keys.ctrl && 'Control', entry.keys.shift && 'Shift', entry.keys.alt && 'Alt'].filter(Boolean))
        await page.keyboard.down(key);
      await page.keyboard.press(entry.keys.code);
      for (const key of ['Alt', 'Shift', 'Control']) await page.keyboard.up(key);
      await page.waitForSelector('#errorBox[open]', { timeout: Patience });
      const shown = await page.$eval('#errorText', (e) => e.textContent);
      expect(shown === text, `"${reason}" shows "${shown}", not "${text}"`);
      await page.click('#errorOk');
      await page.waitForSelector('#errorBox:not([open])');
    }
  });
} finally {
  await browser.close();
  await server.stop();
}
finish('interface tests');
