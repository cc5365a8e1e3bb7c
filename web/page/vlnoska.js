// Glue between the page and the program in WebAssembly (vlnoska-wasm.js). The
// logic is in C++; this module queues clicks for the program's event pump,
// copies the pixels it draws onto the canvases, draws the chart's text, shows
// the error box, and turns pointer and touch gestures into zoom and scroll.
const $ = (id) => document.getElementById(id);
// The module, and the numbers it shares with this script (web/pageprotocol.h):
// the window design's sizes, the events, pointer kinds and buttons, the font
// roles and metrics, the order of the fields and buttons.
if (typeof globalThis.createVlnoska !== 'function') throw new Error('its program, vlnoska-wasm.js, did not load.');
const module = await globalThis.createVlnoska();
const constants = JSON.parse(module.UTF8ToString(module._vlnoska_page_constants()));
const { design, events: Event, pointerKinds: Kind, buttons: Button, fontRoles: Font, fontMetrics: Metric } = constants;
const fields = [];
fields[constants.inputFields.Mass] = $('Edit1');
fields[constants.inputFields.Stiffness] = $('Edit2');
fields[constants.inputFields.Displacement] = $('Edit4');
const buttons = [];
buttons[constants.runButtons.Start] = $('Button1');
buttons[constants.runButtons.Clear] = $('Button3');
// The design's places and sizes, for the style sheet: --chart-width, and per
// control --edit1-left, --edit1-top, --edit1-width, --edit1-height and so on.
const cssPixels = (name, value) => document.documentElement.style.setProperty(`--${name}`, `${value}px`);
for (const [name, value] of Object.entries(design))
  cssPixels(name.replace(/[A-Z]/g, (c) => `-${c.toLowerCase()}`), value);
// The flowing layouts' sizes: --column-width, --touch-target, --gap and the rest.
for (const [name, value] of Object.entries(constants.layout))
  cssPixels(name.replace(/[A-Z]/g, (c) => `-${c.toLowerCase()}`), value);
for (const [control, box] of Object.entries(constants.controls))
  for (const [side, value] of Object.entries(box)) cssPixels(`${control.toLowerCase()}-${side}`, value);
const chartCanvas = $('chartCanvas'); // the decoration and the text
const traceCanvas = $('traceCanvas'); // the traces, over it
const springCanvas = $('springCanvas');
const chartContext = chartCanvas.getContext('2d');
const traceContext = traceCanvas.getContext('2d');
const springContext = springCanvas.getContext('2d');
// The equation panel from the program's equations (equations.js), set anew
// when the device pixel ratio changes.
showEquations($('tlumene'), constants.equations, window.devicePixelRatio || 1);

// The chart's size in CSS pixels, as the page's layout gives it (see layOut),
// and its device pixels per CSS pixel as last drawn.
let chartWidth = design.chartWidth, chartHeight = design.chartHeight, textRatio = 1;

// The decimal separator of the browser's language, as the desktop takes the
// system's. A tag that Intl refuses ("C", as a WebKit browser started without
// a locale reports it, "", "x-unknown") or has no data for ("zz", which Intl
// would otherwise quietly swap for its own default) is English, with ".".
function numberLanguage(tag) {
  try {
    return Intl.NumberFormat.supportedLocalesOf([tag])[0] ?? 'en';
  } catch {
    return 'en'; // RangeError: not a language tag
  }
}
const language = numberLanguage(navigator.language);
const separator = new Intl.NumberFormat(language).formatToParts(1.5).find((p) => p.type === 'decimal')?.value || '.';

const queue = [];
let ready = false; // the window is built
let dispatching = false;

// The browser's turn in a fast run: a message to ourselves queues behind the
// clicks, and the browser paints before it whenever a frame is due, so the
// run loses no more than the paint itself (a timer would wait at least 4 ms,
// an animation frame up to a whole frame).
const turn = new MessageChannel();
const turnWaiters = [];
turn.port1.onmessage = () => turnWaiters.shift()?.();
function nextFrame(resolve) {
  turnWaiters.push(resolve);
  turn.port2.postMessage(0);
}

// Copies the box [left, right) x [top, bottom) of 32-bit pixels 0xAARRGGBB
// (little-endian words, `width` to a row) into a canvas, pixel for pixel (the
// module has magnified them already). Canvas pixels are bytes R, G, B, A.
function blit(context, pointer, width, height, left, top, right, bottom) {
  if (right <= left || bottom <= top) return;
  const words = new Uint32Array(module.HEAPU8.buffer, pointer, width * height);
  const w = right - left, h = bottom - top;
  const image = context.createImageData(w, h);
  const out = new Uint32Array(image.data.buffer);
  for (let y = 0; y < h; ++y) {
    const row = (top + y) * width + left;
    for (let x = 0; x < w; ++x) {
      const p = words[row + x];
      out[y * w + x] = (p & 0xff00ff00) | ((p >>> 16) & 0xff) | ((p & 0xff) << 16);
    }
  }
  context.putImageData(image, left, top);
}

// The chart's two fonts by role, as the desktop's chart draws them.
const fonts = [];
fonts[Font.Title] = 'bold 14px "Liberation Sans", Arial, Helvetica, sans-serif';
fonts[Font.Label] = '12px "Liberation Sans", Arial, Helvetica, sans-serif';
const measureContext = document.createElement('canvas').getContext('2d');
const fontMetrics = fonts.map((font) => {
  measureContext.font = font;
  const m = measureContext.measureText('Hg');
  const ascent = Math.ceil(m.fontBoundingBoxAscent ?? m.actualBoundingBoxAscent);
  const descent = Math.ceil(m.fontBoundingBoxDescent ?? m.actualBoundingBoxDescent);
  const metrics = [];
  metrics[Metric.Ascent] = ascent;
  metrics[Metric.Height] = ascent + descent;
  return metrics;
});
function measureText(role, text) {
  measureContext.font = fonts[role];
  return Math.round(measureContext.measureText(text).width);
}
const colourOf = (c) => `rgb(${c & 0xff}, ${(c >> 8) & 0xff}, ${(c >> 16) & 0xff})`;

// The spring's canvas at the module's device pixels; `scale` CSS pixels per
// device pixel shows each image pixel as a whole number of device pixels.
function sizeSpring(width, height, scale) {
  if (springCanvas.width !== width || springCanvas.height !== height) {
    springCanvas.width = width;
    springCanvas.height = height;
  }
  document.documentElement.style.setProperty('--spring-scale', String(scale));
}

// The keyboard focus as the desktop moves it: off a button that is disabled
// (Start when a run starts) to the next tab stop that works, Stop.
const tabOrder = ['Edit1', 'Edit2', 'Edit4', 'Button1', 'Button2', 'Button3', 'CheckBox1', 'Output'].map($);
function focusNextAfter(element) {
  const from = tabOrder.indexOf(element);
  for (let i = 1; i <= tabOrder.length; ++i) {
    const next = tabOrder[(from + i) % tabOrder.length];
    if (!next.disabled) {
      next.focus();
      return;
    }
  }
}
// What a screen reader hears once; the same text twice is still a change.
let spoken = '';
function speak(message) {
  spoken = message === spoken ? `${message}\u00a0` : message;
  $('status').textContent = spoken;
}

// What the program calls (see web/pagebindings.cpp).
globalThis.vlnoskaPage = {
  readText: (field) => fields[field].value,
  setEnabled(button, enabled) {
    const control = buttons[button];
    const focused = document.activeElement === control;
    control.disabled = !enabled;
    if (focused && !enabled) focusNextAfter(control);
  },
  slowChecked: () => $('CheckBox1').checked,
  nextEvent(startAllowed) {
    if (queue.length === 0 || (queue[0] === Event.Start && !startAllowed)) return Event.None;
    return queue.shift();
  },
  nextFrame(resolve) { nextFrame(resolve); },
  measureText,
  fontMetric: (role, which) => fontMetrics[role][which],
  chartDecoration(pixels, width, height, ratio) {
    for (const canvas of [chartCanvas, traceCanvas])
      if (canvas.width !== width || canvas.height !== height) {
        canvas.width = width;
        canvas.height = height;
      }
    blit(chartContext, pixels, width, height, 0, 0, width, height);
    chartContext.setTransform(ratio, 0, 0, ratio, 0, 0);
    textRatio = ratio;
  },
  // A text run of the chart's layout (see TextRun), in CSS pixels.
  chartText(text, role, colour, centred, x, y, width, height, rotated, originX, originY) {
    const c = chartContext;
    c.save();
    c.font = fonts[role];
    c.fillStyle = colourOf(colour);
    c.textBaseline = 'alphabetic';
    // Every text starts on a whole device pixel: each engine rounds a point
    // between two its own way (WebKit a pixel off the others).
    const snap = (v) => Math.round(v * textRatio) / textRatio;
    if (rotated) {
      c.translate(snap(originX), snap(originY));
      c.rotate(-Math.PI / 2);
    }
    if (centred) {
      const { [Metric.Ascent]: ascent, [Metric.Height]: lineHeight } = fontMetrics[role];
      c.fillText(text, snap(x + (width - measureText(role, text)) / 2), snap(y + (height - lineHeight) / 2 + ascent));
    } else {
      c.fillText(text, snap(x), snap(y));
    }
    c.restore();
  },
  chartTraces(pixels, width, height, left, top, right, bottom) {
    blit(traceContext, pixels, width, height, left, top, right, bottom);
  },
  spring(pixels, width, height, left, top, right, bottom, scale) {
    sizeSpring(width, height, scale);
    blit(springContext, pixels, width, height, left, top, right, bottom);
  },
  // For the tests and the bench: what the chart holds and shows, at every
  // change. The text alternatives change only in announce.
  describe(runs, points, tMin, tMax, xMin, xMax) {
    Object.assign($('Chart1').dataset, { runs, points, view: [tMin, tMax, xMin, xMax].join(' ') });
  },
  // When a run has ended, after Clear and after an error, as the desktop
  // describes them; `message` is spoken once (empty at start-up).
  announce(chart, spring, message) {
    $('Chart1').setAttribute('aria-label', `Graf x(t): ${chart}`);
    springCanvas.setAttribute('aria-label', `Pružina s tělesem: ${spring}`);
    if (message) speak(message);
  },
  showError(text) {
    return new Promise((resolve) => {
      const box = $('errorBox');
      const before = document.activeElement;
      $('errorText').textContent = text;
      box.addEventListener('close', () => {
        // The focus goes back where it was, or on to the button that works
        // (Stop, when the error halted the run with Start off).
        if (before && tabOrder.includes(before) && !before.disabled) before.focus();
        else focusNextAfter(before && tabOrder.includes(before) ? before : $('Button1'));
        resolve();
      }, { once: true });
      box.showModal();
      $('errorOk').focus();
    });
  },
  // The error of an entry that returns at once: its box opens after the
  // entry, and after any box open now.
  reportError(text) {
    reported = reported.then(() => globalThis.vlnoskaPage.showError(text));
  },
};
let reported = Promise.resolve();
$('errorOk').addEventListener('click', () => $('errorBox').close());

// Hands the queued clicks to the program; a Start runs until its run ends.
async function dispatch() {
  if (dispatching || !ready) return;
  dispatching = true;
  try {
    // A handler's error opens the error box from inside the module.
    while (queue.length > 0) await module.ccall('vlnoska_dispatch', null, [], [], { async: true });
  } finally {
    dispatching = false;
  }
}
function post(event) {
  queue.push(event);
  dispatch();
}
$('Button1').addEventListener('click', () => post(Event.Start));
$('Button2').addEventListener('click', () => post(Event.Stop));
$('Button3').addEventListener('click', () => post(Event.Clear));
$('CheckBox1').addEventListener('click', () => post(Event.SlowToggled));

// The pointer on the chart, in chart pixels, through the chart core's state
// machine as on the desktop: a left drag zooms to a box (down and right) or
// undoes the zoom (up or left), a right drag scrolls, the wheel zooms about
// the pointer, a double click ends the zoom. Touch: one finger scrolls as the
// right button does, two pinch.
const buttonOf = (b) => [Button.Left, Button.Middle, Button.Right][b] ?? Button.Other;
const band = document.createElement('div');
band.id = 'zoomBand';
$('Chart1').appendChild(band);
function chartPoint(e) {
  const r = traceCanvas.getBoundingClientRect();
  return { x: Math.floor((e.clientX - r.left) * chartWidth / r.width),
           y: Math.floor((e.clientY - r.top) * chartHeight / r.height) };
}
// Returns the module's answer: 1 when the chart used the event, plus 2 for a
// context click (a right press released nearer than the click distance).
function pointer(kind, p, button = Button.None, delta = 0) {
  if (!ready) return 0;
  const used = module._vlnoska_pointer(kind, p.x, p.y, button, delta);
  // The box of a left drag, dashed, as the desktop draws it.
  const box = new Int32Array(module.HEAPU8.buffer, module._vlnoska_zoom_box(), 4);
  const r = traceCanvas.getBoundingClientRect();
  const k = r.width / chartWidth;
  Object.assign(band.style, box[2] > box[0] ? { display: 'block', left: `${box[0] * k}px`, top: `${box[1] * k}px`,
    width: `${(box[2] - box[0]) * k}px`, height: `${(box[3] - box[1]) * k}px` } : { display: 'none' });
  return used;
}
const fingers = new Map(); // touch pointers: id -> chart point
let pinch = null;           // the two fingers' last distance and the point between them
function startPinch() {
  const [a, b] = [...fingers.values()];
  pinch = { distance: Math.hypot(a.x - b.x, a.y - b.y) };
}
traceCanvas.addEventListener('contextmenu', (e) => e.preventDefault());
traceCanvas.addEventListener('pointerdown', (e) => {
  try {
    traceCanvas.setPointerCapture(e.pointerId);
  } catch {
    // A pointer that is no longer down cannot be captured; the gesture still works.
  }
  const p = chartPoint(e);
  setClickDistance(e); // the page's own, for this kind of pointer (menu.js)
  if (e.pointerType === 'mouse') {
    pointer(Kind.Press, p, buttonOf(e.button));
  } else {
    fingers.set(e.pointerId, p);
    if (fingers.size === 1) {
      pointer(Kind.Press, p, Button.Right);
    } else if (fingers.size === 2) {
      // The first finger's scroll ends where it is; the two now pinch.
      pointer(Kind.Release, [...fingers.values()][0], Button.Right);
      startPinch();
    }
  }
  e.preventDefault();
});
traceCanvas.addEventListener('pointermove', (e) => {
  const p = chartPoint(e);
  if (e.pointerType === 'mouse') {
    pointer(Kind.Move, p);
    return;
  }
  if (!fingers.has(e.pointerId)) return;
  fingers.set(e.pointerId, p);
  if (fingers.size === 1) {
    pointer(Kind.Move, p);
  } else if (fingers.size === 2 && pinch) {
    const [a, b] = [...fingers.values()];
    const distance = Math.hypot(a.x - b.x, a.y - b.y);
    if (pinch.distance > 0 && distance > 0)
      if (ready) module._vlnoska_pinch(Math.trunc((a.x + b.x) / 2), Math.trunc((a.y + b.y) / 2), distance / pinch.distance);
    pinch.distance = distance;
  }
});
function endPointer(e) {
  const p = chartPoint(e);
  if (e.pointerType === 'mouse') {
    // A right click without a drag opens the menu (menu.js); a finger's
    // opens it only by a long press.
    if (pointer(Kind.Release, p, buttonOf(e.button)) & 2) chartContextClick(e);
    return;
  }
  if (!fingers.has(e.pointerId)) return;
  fingers.delete(e.pointerId);
  if (fingers.size === 0 && !pinch) {
    pointer(Kind.Release, p, Button.Right);
  } else if (fingers.size === 1 && pinch) {
    // From a pinch back to one finger: it scrolls from where it is.
    pinch = null;
    pointer(Kind.Press, [...fingers.values()][0], Button.Right);
  } else if (fingers.size === 0) {
    pinch = null;
  }
}
traceCanvas.addEventListener('pointerup', endPointer);
traceCanvas.addEventListener('pointercancel', endPointer);
traceCanvas.addEventListener('dblclick', (e) => pointer(Kind.DoubleClick, chartPoint(e), Button.Left));
traceCanvas.addEventListener('wheel', (e) => {
  // In notches of 120, away from the user > 0: a notch is 100 pixels, 3 lines or a page.
  const perUnit = [1.2, 40, 120][e.deltaMode] ?? 1.2;
  const delta = Math.round(-e.deltaY * perUnit);
  if (delta !== 0 && pointer(Kind.Wheel, chartPoint(e), Button.None, delta)) e.preventDefault();
}, { passive: false });

// The layout for the screen (web/pagelayout.h): the desktop window's resize
// rule where it fits a screen without touch (the left column at its design
// size, the chart taking the rest), else the controls beside the spring and
// the chart (touch and low screens) or above them (narrow screens). The chart
// is laid out by the module at the size it is shown, in CSS pixels, and drawn
// at device pixels; the spring at a whole number of device pixels per pixel.
// Nothing is ever scaled by CSS.
const Layouts = ['window', 'beside', 'stacked'];
const { gap: Gap, minStageHeight: MinStageHeight } = constants.layout; // CSS px
const root = document.documentElement;
const touchScreen = () => matchMedia('(any-pointer: coarse)').matches || navigator.maxTouchPoints > 0;
let shownLayout = '';
function layOut() {
  if (!ready) return;
  // The viewport's size without the page's content: a phone's browser widens
  // its layout viewport to content wider than the screen, so the content is
  // folded away while the size is read (and the page's scroll kept: a phone
  // resizes its viewport as its address bar or keyboard comes and goes).
  const scrolled = window.scrollY;
  document.body.classList.add('measuring');
  const width = root.clientWidth, height = root.clientHeight;
  const ratio = window.devicePixelRatio || 1;
  const layout = Layouts[module._vlnoska_layout(width, height, touchScreen() ? 1 : 0)] ?? 'stacked';
  for (const name of Layouts) document.body.classList.toggle(name, name === layout);
  document.body.classList.toggle('flow', layout !== 'window');
  shownLayout = layout;
  cssPixels('view-width', width);
  cssPixels('view-height', height);
  let factor;
  if (layout === 'window') {
    const box = new Int32Array(module.HEAPU8.buffer, module._vlnoska_window_chart(width, height), 4);
    chartWidth = box[2] - box[0];
    chartHeight = box[3] - box[1];
    cssPixels('client-width', width);
    cssPixels('client-height', height);
    const column = new Int32Array(module.HEAPU8.buffer, module._vlnoska_window_column(width, height), 4);
    cssPixels('column-height', column[3] - column[1]);
    factor = 0; // as the desktop's image control: the ratio's whole part, cut off below a low column
  } else {
    // The stage (the spring and the chart) fills the screen's height: all of
    // it beside the controls, the rest below them when stacked.
    cssPixels('stage-height', height - 2 * Gap);
    document.body.classList.remove('measuring');
    if (layout === 'stacked') {
      const top = $('Chart1').getBoundingClientRect().top + window.scrollY;
      cssPixels('stage-height', Math.max(MinStageHeight, Math.floor(height - top - Gap)));
    }
    const image = $('Image1').getBoundingClientRect();
    const stageHeight = Math.floor($('Chart1').getBoundingClientRect().height);
    factor = module._vlnoska_spring_factor(ratio, layout === 'stacked' ? Math.floor(image.width) : Math.floor(width / 6),
                                           stageHeight);
    root.style.setProperty('--spring-scale', String(factor / ratio));
    const chart = $('Chart1').getBoundingClientRect();
    chartWidth = Math.max(0, Math.floor(chart.width));
    chartHeight = Math.max(0, Math.floor(chart.height));
  }
  document.body.classList.remove('measuring');
  cssPixels('chart-width', chartWidth);
  cssPixels('chart-height', chartHeight);
  module._vlnoska_set_layout(chartWidth, chartHeight, factor);
  window.scrollTo(0, scrolled);
  for (const canvas of [springCanvas, chartCanvas, traceCanvas]) alignToDevicePixels(canvas, ratio);
  // For the tests: the layout, the chart's size and the spring's factor.
  Object.assign(document.body.dataset, { layout, chart: `${chartWidth}x${chartHeight}`,
                                         springFactor: factor || Math.max(1, Math.floor(ratio + 1e-6)) });
}
// Moves an element by less than a device pixel so that its top-left corner
// lies on a whole device pixel (the left column's design places are odd CSS
// pixels, which at 1.5 device pixels per CSS pixel fall between two): a
// canvas there would be resampled.
function alignToDevicePixels(element, ratio) {
  element.style.translate = '';
  const box = element.getBoundingClientRect();
  const shift = (edge) => (Math.round(edge * ratio) - edge * ratio) / ratio;
  const dx = shift(box.left + window.scrollX), dy = shift(box.top + window.scrollY);
  if (dx !== 0 || dy !== 0) element.style.translate = `${dx}px ${dy}px`;
}
window.addEventListener('resize', layOut);
matchMedia('(any-pointer: coarse)').addEventListener('change', layOut);

// Works offline once visited (not from disk, where no service worker runs).
// The manifest too: from disk the browser refuses to read it.
if (location.protocol.startsWith('http')) {
  const manifest = document.createElement('link');
  Object.assign(manifest, { rel: 'manifest', href: 'manifest.webmanifest' });
  document.head.appendChild(manifest);
  if ('serviceWorker' in navigator) navigator.serviceWorker.register('sw.js');
}

module.ccall('vlnoska_create', null, ['string'], [separator]);
ready = true;
layOut();
// The canvases at device pixels: anew whenever the ratio changes (a zoom of
// the page, a move to another screen). Browsers tell it by a media query's
// change or by a resize; either is enough.
let shownRatio = 0;
function followDeviceRatio() {
  const ratio = window.devicePixelRatio || 1;
  if (ratio === shownRatio) return;
  shownRatio = ratio;
  module._vlnoska_set_device_ratio(ratio);
  showEquations($('tlumene'), constants.equations, ratio);
  layOut(); // the spring's factor follows the ratio
  matchMedia(`(resolution: ${ratio}dppx)`).addEventListener('change', followDeviceRatio, { once: true });
}
window.addEventListener('resize', followDeviceRatio);
followDeviceRatio();
fields[0].focus();
document.body.dataset.ready = 'true';
globalThis.vlnoskaPage.ready = true;
