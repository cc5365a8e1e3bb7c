// The page's data and picture menus, as the desktop's, from the interface's
// model (constants.menus): the chart's and the spring's entries with their
// texts, shortcuts, separators and greying, each with what its failure says.
// A menu opens where the cores say (pointer.js forwards the pointers: a
// right click, or a long press of a finger, of its control), and on the keys
// the model gives it (the context-menu key and Shift+F10 anywhere in the
// page); the entries' shortcuts work without it. The rows, the printout's layout and
// its raster come from the module (the desktop's Qt-free code); this script
// only hands them to the clipboard, a download or the browser's print.
const hasRunData = () => state.ready && module._vlnoska_has_run_data() !== 0;

// The chart as shown, at device pixels: the traces' canvas over the
// decoration's (a trace pixel is opaque, the rest transparent).
function chartPicture() {
  const picture = document.createElement('canvas');
  picture.width = chartCanvas.width;
  picture.height = chartCanvas.height;
  const c = picture.getContext('2d');
  c.drawImage(chartCanvas, 0, 0);
  c.drawImage(traceCanvas, 0, 0);
  return picture;
}
const springPicture = () => springCanvas;
const hasSpringPicture = () => state.ready && module._vlnoska_has_spring_picture() !== 0;
const pngOf = (canvas) => new Promise((resolve, reject) =>
  canvas.toBlob((blob) => (blob ? resolve(blob) : reject(new Error(text('pictureNotEncoded')))), 'image/png'));

// A download of `blob` named `name`, as the browser saves downloads.
function download(blob, name) {
  const link = document.createElement('a');
  link.href = URL.createObjectURL(blob);
  link.download = name;
  link.style.display = 'none';
  document.body.appendChild(link);
  link.click();
  link.remove();
  setTimeout(() => URL.revokeObjectURL(link.href), 60000);
}

async function copyText(rows) {
  if (!navigator.clipboard?.writeText) throw new Error(text('noClipboard'));
  await navigator.clipboard.writeText(rows);
}
async function copyPicture(canvas) {
  if (!navigator.clipboard?.write || typeof ClipboardItem === 'undefined') throw new Error(text('noPictureClipboard'));
  await navigator.clipboard.write([new ClipboardItem({ 'image/png': pngOf(canvas) })]);
}

// Save data as CSV…: where the page language's spreadsheet CSV differs from
// the plain one, the model's dialog lets the user pick, as the desktop's
// save dialog offers both as its filters; the rows are taken when the user
// has chosen. The first choice is the locale's, the second the plain CSV.
const csv = constants.csvDialog;
function saveData() {
  if (!hasRunData()) return;
  if (module._vlnoska_csv_choice() === 0) {
    saveCsv(DataKind.PlainCsv);
    return;
  }
  const dialog = $(csv.id);
  const [locale, plain] = csv.choices.map((choice) => $(choice.id));
  locale.checked = true;
  dialog.returnValue = '';
  dialog.addEventListener('close', () => {
    if (dialog.returnValue === csv.accept.value) saveCsv(plain.checked ? DataKind.PlainCsv : DataKind.LocaleCsv);
  }, { once: true });
  dialog.showModal();
  locale.focus();
}
async function saveCsv(kind) {
  // A spreadsheet's CSV of more rows than a sheet has: every n-th step, all
  // rows, or nothing (the module's question and buttons).
  const asked = fromModule(module._vlnoska_sheet_offer(kind));
  if (asked === null) return;
  let every = 1;
  if (asked !== '') {
    const offer = JSON.parse(asked);
    const answer = await ask(offer.question, [offer.everyButton, offer.allButton, offer.cancel]);
    if (answer !== 0 && answer !== 1) return;
    every = answer === 0 ? offer.every : 1;
  }
  const parts = await dataInSlices(kind, 'savingData', every, true);
  if (parts !== null) download(new Blob(parts, { type: 'text/csv' }), constants.files.data);
}

// A long copy or save: the module writes the rows a slice at a time
// (constants.slices: each slice's work, ms, and the rows between two looks
// at the clock), and the page paints and takes clicks (Stop among them)
// between any two; the text goes to JavaScript slice by slice, so that the
// module's memory does not grow by it. While a run goes, a pause as long as
// the slice follows it, leaving the run half the time. After
// progressAfterMs a box shows the progress with Cancel. Returns the text's
// pieces, or null when cancelled; a Clear meanwhile is an error. For a file
// (`asBlob`) the pieces go into Blobs of BlobBytes as they come, so that the
// browser holds the file's bytes once, outside the script's heap, and no
// single step at the end copies them all.
const slices = constants.slices;
const BlobBytes = 8 << 20; // characters of text put into one Blob
let dataWork = null; // the progress box of the work going on
async function dataInSlices(kind, working, every = 1, asBlob = false) {
  if (dataWork !== null) return null; // one at a time
  const rows = module._vlnoska_data_begin(kind, every);
  if (rows < 0) {
    fromModule(0);
    return null;
  }
  const work = { cancelled: false, box: null };
  dataWork = work;
  const parts = [];
  let pending = [], pendingLength = 0;
  const flush = () => {
    if (pending.length > 0) parts.push(asBlob ? new Blob(pending) : pending.join(''));
    pending = [];
    pendingLength = 0;
  };
  const t0 = performance.now();
  try {
    while (module._vlnoska_data_done() === 0) {
      const sliceStart = performance.now();
      do {
        const piece = module._vlnoska_data_slice(slices.rowsPerLook);
        if (piece === 0) {
          if (module._vlnoska_data_active() === 0) throw new Error(text('clearedMeanwhile'));
          fromModule(0);
          return null;
        }
        pending.push(module.UTF8ToString(piece));
        pendingLength += pending[pending.length - 1].length;
        if (asBlob && pendingLength >= BlobBytes) flush();
      } while (module._vlnoska_data_done() === 0 && performance.now() - sliceStart < slices.sliceMs);
      if (module._vlnoska_data_done() !== 0) break;
      const now = performance.now();
      if (work.box === null && now - t0 >= slices.progressAfterMs) work.box = progressBox(working, work);
      if (work.box !== null) work.box.show(module._vlnoska_data_written() / Math.max(1, rows));
      const pause = $('Button2').disabled ? 0 : now - sliceStart; // Stop is live while a run goes
      await new Promise((resolve) => setTimeout(resolve, pause));
      if (work.cancelled) return null;
    }
    flush();
    return parts;
  } finally {
    module._vlnoska_data_end();
    work.box?.close();
    dataWork = null;
  }
}
// The progress box: what goes on, a bar and Cancel; not modal, so that Stop
// and the chart stay at hand.
function progressBox(working, work) {
  const box = document.createElement('dialog');
  box.className = 'progressBox';
  box.setAttribute('aria-label', text(working));
  const label = document.createElement('p');
  label.textContent = text(working);
  const bar = document.createElement('progress');
  bar.max = 1;
  const cancel = document.createElement('button');
  cancel.type = 'button';
  cancel.textContent = text('cancel');
  cancel.addEventListener('click', () => { work.cancelled = true; });
  box.append(label, bar, cancel);
  document.body.append(box);
  box.show();
  return { show: (done) => { bar.value = done; }, close: () => { box.close(); box.remove(); } };
}
// Asks `question` with the buttons' texts `choices`, the first the
// default; the place of the one chosen, or -1 for Escape.
function ask(question, choices) {
  return new Promise((resolve) => {
    const box = document.createElement('dialog');
    box.className = 'progressBox';
    const words = document.createElement('p');
    words.textContent = question;
    const buttons = document.createElement('div');
    const done = (answer) => { box.close(); box.remove(); resolve(answer); };
    for (const [i, choice] of choices.entries()) {
      const b = document.createElement('button');
      b.type = 'button';
      b.textContent = choice;
      b.addEventListener('click', () => done(i));
      buttons.append(b);
    }
    box.append(words, buttons);
    box.addEventListener('cancel', (e) => { e.preventDefault(); done(-1); });
    document.body.append(box);
    box.showModal();
    buttons.firstChild.focus();
  });
}

// The entries' commands by their names in the model; each reports what goes
// wrong in the error box.
const commands = {
  copyData: async () => {
    if (!hasRunData()) return;
    // More rows than a spreadsheet takes from the clipboard: a file instead.
    const tooMany = fromModule(module._vlnoska_too_many_to_copy(module._vlnoska_data_rows(DataKind.Clipboard, 1)));
    if (tooMany === null) return;
    if (tooMany !== '') {
      if (await ask(tooMany, [text('save'), text('cancel')]) === 0) saveData();
      return;
    }
    const parts = await dataInSlices(DataKind.Clipboard, 'copyingData');
    if (parts !== null) await copyText(parts.join(''));
  },
  saveData,
  copyChartPicture: () => copyPicture(chartPicture()),
  saveChartPicture: async () => download(await pngOf(chartPicture()), constants.files.picture),
  print: printChart,
  copySpringPicture: async () => { if (hasSpringPicture()) await copyPicture(springPicture()); },
  saveSpringPicture: async () => {
    if (hasSpringPicture()) download(await pngOf(springPicture()), constants.files.picture);
  },
};
const entries = Object.fromEntries(constants.menus.flatMap((menu) => menu.entries).map((e) => [e.id, e]));
async function run(action) {
  try {
    await commands[action]();
  } catch (error) {
    await pageError(text(entries[action].failureKey), error);
  }
}
// What an entry needs to be live (the model's names).
const needs = { '': () => true, data: hasRunData, springPicture: hasSpringPicture };

// The menus: a real menu for screen readers (role menu, its entries
// menuitem), the arrow keys, Home and End move among the entries (a greyed
// one too, so that a screen reader says it is there and unavailable; it does
// nothing), Enter or Space chooses one, Escape or Tab closes it, and the
// focus goes back where it was.
const menus = constants.menus.map((model) => ({ model, element: $(model.id), owner: $(model.owner) }));
let openMenu = null;   // the menu shown
let focusBefore = null; // where the focus was when it opened
const menuItems = (menu) => [...menu.querySelectorAll('[role^=menuitem]')];
function refreshItems(menu) {
  for (const item of menuItems(menu))
    item.setAttribute('aria-disabled', String(!needs[entries[item.dataset.action].needs]()));
}
// Opens the menu of the control that `element` is in, at the pointer, kept
// inside the viewport.
function showMenuFor(element, clientX, clientY) {
  closeMenu(false);
  const menu = menus.find((m) => m.owner.contains(element))?.element;
  if (!menu) return;
  refreshItems(menu);
  focusBefore = document.activeElement;
  menu.hidden = false;
  const width = menu.offsetWidth, height = menu.offsetHeight;
  const x = Math.max(0, Math.min(clientX, document.documentElement.clientWidth - width));
  const y = Math.max(0, Math.min(clientY, document.documentElement.clientHeight - height));
  Object.assign(menu.style, { left: `${x + window.scrollX}px`, top: `${y + window.scrollY}px` });
  openMenu = menu;
  menuItems(menu)[0]?.focus();
}
function closeMenu(restoreFocus = true) {
  if (!openMenu) return;
  openMenu.hidden = true;
  openMenu = null;
  if (restoreFocus && focusBefore && document.contains(focusBefore)) focusBefore.focus();
  focusBefore = null;
}
function choose(item) {
  if (!item || item.getAttribute('aria-disabled') === 'true') return;
  // Not the finger of the long press that opened the menu, lifting over it.
  if (state.ready && !module._vlnoska_menu_choice_allowed(performance.now())) return;
  closeMenu();
  run(item.dataset.action);
}
for (const { element: menu } of menus) {
  menu.addEventListener('click', (e) => choose(e.target.closest('[role^=menuitem]')));
  menu.addEventListener('contextmenu', (e) => e.preventDefault());
  menu.addEventListener('keydown', (e) => {
    const items = menuItems(menu);
    const at = items.indexOf(document.activeElement);
    const moveTo = (i) => items[(i + items.length) % items.length]?.focus();
    switch (e.key) {
    case 'ArrowDown': moveTo(at + 1); break;
    case 'ArrowUp': moveTo(at < 0 ? -1 : at - 1); break;
    case 'Home': moveTo(0); break;
    case 'End': moveTo(-1); break;
    case 'Enter': case ' ': choose(document.activeElement.closest('[role^=menuitem]')); break;
    case 'Escape': closeMenu(); break;
    case 'Tab': closeMenu(); break;
    default: return;
    }
    e.preventDefault();
    e.stopPropagation();
  });
}
// A press anywhere else closes it.
document.addEventListener('pointerdown', (e) => { if (openMenu && !openMenu.contains(e.target)) closeMenu(false); }, true);
window.addEventListener('blur', () => closeMenu(false));

// The keyboard: a menu's keys anywhere open it beside its control (which is
// not in the Tab order); the entries' shortcuts work anywhere, the text
// fields included. A key matches by its character or by its place.
const pressed = (e, keys) => {
  const key = e.key.length === 1 ? e.key.toLowerCase() : e.key;
  return e.ctrlKey === keys.ctrl && e.shiftKey === keys.shift && e.altKey === keys.alt && !e.metaKey
    && (key === keys.key || e.code === keys.code);
};
const shortcuts = Object.values(entries).filter((entry) => entry.keys);
document.addEventListener('keydown', (e) => {
  const shortcut = shortcuts.find((entry) => pressed(e, entry.keys));
  if (shortcut) {
    e.preventDefault();
    if (!e.repeat && !$('errorBox').open && !$(csv.id).open) run(shortcut.id);
    return;
  }
  const menu = menus.find((m) => m.model.openKeys.some((keys) => pressed(e, keys)));
  if (menu) {
    e.preventDefault();
    if ($('errorBox').open || $(csv.id).open) return;
    // A little inside the control's corner, by the module's inset in chart
    // pixels; the browser's own menu event follows the key, and the module
    // keeps it off (below).
    const r = menu.owner.getBoundingClientRect();
    const chart = traceCanvas.getBoundingClientRect();
    const inset = (state.ready ? module._vlnoska_key_menu(performance.now()) : 0)
      * (chartSize.width > 0 ? chart.width / chartSize.width : 1);
    showMenuFor(menu.owner, Math.max(0, r.left + inset), Math.max(0, r.top + inset));
  }
}, true);
document.addEventListener('contextmenu', (e) => {
  if ((state.ready && !module._vlnoska_browser_menu_allowed(performance.now()))
      || menus.some((m) => m.element.contains(e.target)))
    e.preventDefault();
}, true);
