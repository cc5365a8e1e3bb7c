// The page's data and picture menu, as the desktop's: the chart's ("Copy
// data", "Save data as CSV…", "Copy picture", "Save picture as PNG…",
// "Print…") and the spring's (its picture). It opens where the cores say
// (the glue forwards the pointers: a right click, or a long press of a
// finger, of the chart or the spring), and on the context-menu key or
// Shift+F10 anywhere in the page; Ctrl+Shift+C, Ctrl+S and Ctrl+P reach the
// data and print entries without it. The rows, the printout's layout and its raster come from the
// module (the desktop's Qt-free code); this script only hands them to the
// clipboard, a download or the browser's print. It shares the glue's scope
// (the build puts both into one module script).
const DataKind = constants.dataKinds;
const paper = constants.print;

// The error box for what the browser refused, its text ending as the
// program's messages do.
function pageError(text) {
  const message = /[.!?]$/.test(text) ? text : `${text}.`;
  return globalThis.vlnoskaPage.showError(message);
}
const reasonOf = (error) => String(error?.message || error || 'unknown reason').replace(/[.\s]+$/, '');

// What a module entry made, or its error's text in the error box (null).
function fromModule(pointer) {
  if (pointer !== 0) return module.UTF8ToString(pointer);
  pageError(module.UTF8ToString(module._vlnoska_take_error()));
  return null;
}
function runData(kind) {
  const text = fromModule(module._vlnoska_run_data(kind));
  module._vlnoska_release();
  return text;
}
const hasRunData = () => ready && module._vlnoska_has_run_data() !== 0;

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
const hasSpringPicture = () => springCanvas.width > 0 && springCanvas.height > 0;
const pngOf = (canvas) => new Promise((resolve, reject) =>
  canvas.toBlob((blob) => (blob ? resolve(blob) : reject(new Error('the picture could not be encoded'))), 'image/png'));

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

async function copyText(text) {
  if (!navigator.clipboard?.writeText) throw new Error('this page may not use the clipboard');
  await navigator.clipboard.writeText(text);
}
async function copyPicture(canvas) {
  if (!navigator.clipboard?.write || typeof ClipboardItem === 'undefined')
    throw new Error('this page may not put pictures on the clipboard');
  await navigator.clipboard.write([new ClipboardItem({ 'image/png': pngOf(canvas) })]);
}

// Save data as CSV…: where the page language's spreadsheet CSV differs from
// the plain one, a dialog lets the user pick, as the desktop's save dialog
// offers both; the rows are taken when the user has chosen.
function saveData() {
  if (!hasRunData()) return;
  if (module._vlnoska_csv_choice() === 0) {
    saveCsv(DataKind.PlainCsv);
    return;
  }
  const dialog = $('csvDialog');
  $('csvLocale').checked = true;
  dialog.returnValue = '';
  dialog.addEventListener('close', () => {
    if (dialog.returnValue === 'save') saveCsv($('csvPlain').checked ? DataKind.PlainCsv : DataKind.LocaleCsv);
  }, { once: true });
  dialog.showModal();
  $('csvLocale').focus();
}
function saveCsv(kind) {
  const text = runData(kind);
  if (text !== null) download(new Blob([text], { type: 'text/csv' }), 'vlnoska.csv');
}

// The printout: the module lays out the pages (the desktop's layout) and
// rasterises the chart; here each page becomes a box of the paper's size
// with the raster on a canvas and every text, swatch and mark in SVG, so
// that the printout keeps the text as text. Shown only in print.
const svgNS = 'http://www.w3.org/2000/svg';
function svgElement(name, attributes, text) {
  const element = document.createElementNS(svgNS, name);
  for (const [key, value] of Object.entries(attributes)) element.setAttribute(key, String(value));
  if (text !== undefined) element.textContent = text;
  return element;
}
const inches = (pagePixels) => `${pagePixels / 100}in`;
// A text run of the module's layout (see TextRun), in page pixels.
function svgText(run) {
  const font = run.role === Font.Title ? { weight: 'bold', size: 14 } : { weight: 'normal', size: 12 };
  // At its baseline's start; a rotated run reads upwards from there.
  const at = run.rotated ? { x: 0, y: 0, transform: `translate(${run.x} ${run.y}) rotate(-90)` } : { x: run.x, y: run.y };
  return svgElement('text', { ...at, fill: colourOf(run.colour), 'font-size': font.size,
    'font-weight': font.weight, 'font-family': '"Liberation Sans", Arial, Helvetica, sans-serif' }, run.text);
}
function buildPrintout() {
  const json = fromModule(module._vlnoska_printout(paper.areaWidth, paper.areaHeight));
  if (json === null) {
    module._vlnoska_release();
    return false;
  }
  const layout = JSON.parse(json);
  const root = $('printout');
  root.replaceChildren();
  try {
    let raster = null;
    if (layout.raster.width > 0) {
      raster = document.createElement('canvas');
      raster.width = layout.raster.width;
      raster.height = layout.raster.height;
      blit(raster.getContext('2d'), module._vlnoska_printout_raster(), raster.width, raster.height, 0, 0,
           raster.width, raster.height);
    }
    layout.pages.forEach((page, index) => {
      const sheet = document.createElement('div');
      sheet.className = 'printPage';
      Object.assign(sheet.style, { width: inches(layout.pageWidth), height: inches(layout.pageHeight) });
      const svg = svgElement('svg', { viewBox: `0 0 ${layout.pageWidth} ${layout.pageHeight}`,
        width: inches(layout.pageWidth), height: inches(layout.pageHeight) });
      if (page.chart && raster) {
        const [left, top, right, bottom] = page.chart;
        Object.assign(raster.style, { left: inches(left), top: inches(top), width: inches(right - left),
                                      height: inches(bottom - top) });
        sheet.appendChild(raster);
        const chart = svgElement('g', { transform: `translate(${left} ${top})` });
        layout.chart.texts.forEach((run) => chart.appendChild(svgText(run)));
        // The run numbers at the traces' ends, clipped to the plot as on the desktop.
        const [pl, pt, pr, pb] = layout.chart.plot;
        const clip = svgElement('clipPath', { id: `plotClip${index}` });
        clip.appendChild(svgElement('rect', { x: pl, y: pt, width: pr - pl, height: pb - pt }));
        chart.appendChild(clip);
        const marks = svgElement('g', { 'clip-path': `url(#plotClip${index})` });
        layout.chart.marks.forEach((run) => marks.appendChild(svgText(run)));
        chart.appendChild(marks);
        svg.appendChild(chart);
      }
      for (const [left, top, right, bottom, colour] of page.fills)
        svg.appendChild(svgElement('rect', { x: left, y: top, width: right - left, height: bottom - top,
                                             fill: colourOf(colour) }));
      page.texts.forEach((run) => svg.appendChild(svgText(run)));
      sheet.appendChild(svg);
      root.appendChild(sheet);
    });
    root.dataset.pages = String(layout.pages.length);
  } finally {
    module._vlnoska_release();
  }
  return true;
}
// The paper's size and margins, from the module's numbers.
{
  const style = document.createElement('style');
  style.textContent = `@page { size: ${paper.paperWidthMm}mm ${paper.paperHeightMm}mm; margin: ${paper.marginMm}mm; }`;
  document.head.appendChild(style);
}
let printing = false; // the printout is built for a print under way
function printChart() {
  if (!ready || !buildPrintout()) return;
  printing = true;
  try {
    window.print();
  } finally {
    printing = false;
  }
}
// The browser's own Print (its menu) prints the worksheet too; after any
// print, done or cancelled, the printout's memory is given back.
window.addEventListener('beforeprint', () => { if (!printing && ready) buildPrintout(); });
window.addEventListener('afterprint', () => $('printout').replaceChildren());

// The entries by name; each reports what goes wrong in the error box.
const actions = {
  copyData: async () => {
    if (!hasRunData()) return;
    const text = runData(DataKind.Clipboard);
    if (text !== null) await copyText(text);
  },
  saveData,
  copyChartPicture: () => copyPicture(chartPicture()),
  saveChartPicture: async () => download(await pngOf(chartPicture()), 'vlnoska.png'),
  print: printChart,
  copySpringPicture: async () => { if (hasSpringPicture()) await copyPicture(springPicture()); },
  saveSpringPicture: async () => { if (hasSpringPicture()) download(await pngOf(springPicture()), 'vlnoska.png'); },
};
const failureText = {
  copyData: 'Cannot copy the data to the clipboard',
  copyChartPicture: 'Cannot copy the picture to the clipboard',
  copySpringPicture: 'Cannot copy the picture to the clipboard',
  saveChartPicture: 'Cannot save the picture',
  saveSpringPicture: 'Cannot save the picture',
  saveData: 'Cannot save the data',
  print: 'Cannot print',
};
async function run(action) {
  try {
    await actions[action]();
  } catch (error) {
    await pageError(`${failureText[action]}: ${reasonOf(error)}`);
  }
}

// The menus: a real menu for screen readers (role menu, its entries
// menuitem), the arrow keys, Home and End move among the entries (a greyed
// one too, so that a screen reader says it is there and unavailable; it does
// nothing), Enter or Space chooses one, Escape or Tab closes it, and the
// focus goes back where it was.
const menus = { chart: $('chartMenu'), spring: $('springMenu') };
let openMenu = null;   // the menu shown
let focusBefore = null; // where the focus was when it opened
const menuItems = (menu) => [...menu.querySelectorAll('[role=menuitem]')];
function refreshItems() {
  const data = hasRunData();
  for (const item of menus.chart.querySelectorAll('[data-needs=data]')) item.setAttribute('aria-disabled', String(!data));
  const picture = hasSpringPicture();
  for (const item of menus.spring.querySelectorAll('[role=menuitem]')) item.setAttribute('aria-disabled', String(!picture));
}
function showMenu(name, clientX, clientY) {
  closeMenu(false);
  const menu = menus[name];
  refreshItems();
  focusBefore = document.activeElement;
  menu.hidden = false;
  // At the pointer, kept inside the viewport.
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
  if (ready && !module._vlnoska_menu_choice_allowed(performance.now())) return;
  closeMenu();
  run(item.dataset.action);
}
for (const menu of Object.values(menus)) {
  menu.addEventListener('click', (e) => choose(e.target.closest('[role=menuitem]')));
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
    case 'Enter': case ' ': choose(document.activeElement.closest('[role=menuitem]')); break;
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

// The keyboard: the context-menu key or Shift+F10 anywhere opens the chart's
// menu beside the chart (which is not in the Tab order); the shortcuts work
// anywhere, the text fields included.
document.addEventListener('keydown', (e) => {
  const key = e.key.length === 1 ? e.key.toLowerCase() : e.key;
  const ctrl = e.ctrlKey && !e.altKey && !e.metaKey;
  let action = null;
  if (ctrl && e.shiftKey && (key === 'c' || e.code === 'KeyC')) action = 'copyData';
  else if (ctrl && !e.shiftKey && (key === 's' || e.code === 'KeyS')) action = 'saveData';
  else if (ctrl && !e.shiftKey && (key === 'p' || e.code === 'KeyP')) action = 'print';
  if (action) {
    e.preventDefault();
    if (!e.repeat && !$('errorBox').open && !$('csvDialog').open) run(action);
    return;
  }
  if (e.key === 'ContextMenu' || (e.key === 'F10' && e.shiftKey && !e.ctrlKey && !e.altKey)) {
    e.preventDefault();
    if ($('errorBox').open || $('csvDialog').open) return;
    // A little inside the chart's corner; the browser's own menu event
    // follows the key, and the module keeps it off (below).
    const r = traceCanvas.getBoundingClientRect();
    const inset = (ready ? module._vlnoska_key_menu(performance.now()) : 0) * (chartWidth > 0 ? r.width / chartWidth : 1);
    showMenu('chart', Math.max(0, r.left + inset), Math.max(0, r.top + inset));
  }
}, true);
document.addEventListener('contextmenu', (e) => {
  if ((ready && !module._vlnoska_browser_menu_allowed(performance.now())) || menus.chart.contains(e.target))
    e.preventDefault();
}, true);
