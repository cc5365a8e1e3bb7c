// Glue between the page and the program in WebAssembly (vlnoska-wasm.js). The
// logic is in C++; this module queues clicks for the program's event pump,
// copies the pixels it draws onto the canvases, draws the chart's text, shows
// the error box, and turns pointer and touch gestures into zoom and scroll.
const $ = (id) => document.getElementById(id);
const Event = { None: 0, Start: 1, Stop: 2, Clear: 3, SlowToggled: 4 };
const fields = [$('Edit1'), $('Edit2'), $('Edit4')]; // InputField order
const buttons = [$('Button1'), $('Button3')];      // RunButton order
const chartCanvas = $('chartCanvas');
const springCanvas = $('springCanvas');
const chartContext = chartCanvas.getContext('2d');
const springContext = springCanvas.getContext('2d');

// The decimal separator of the browser's language, as the desktop takes the system's.
const language = navigator.language || 'en';
const separator = new Intl.NumberFormat(language).formatToParts(1.5).find((p) => p.type === 'decimal')?.value || '.';
const formatNumber = (v) => String(v).replace('.', separator);

const queue = [];
let module = null;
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

// Copies 32-bit pixels 0xFFRRGGBB (little-endian words) into a canvas.
function blit(context, pointer, width, height) {
  const words = new Uint32Array(module.HEAPU8.buffer, pointer, width * height);
  const image = context.createImageData(width, height);
  const out = new Uint32Array(image.data.buffer);
  for (let i = 0; i < words.length; ++i) {
    const p = words[i];
    out[i] = (p & 0xff00ff00) | ((p >>> 16) & 0xff) | ((p & 0xff) << 16);
  }
  context.putImageData(image, 0, 0);
}

// The chart's frame and text over the traces: title, tick labels, axis titles.
const plot = { left: 64, top: 32, right: 753 - 16, bottom: 690 - 48 };
function ticks(minimum, maximum, count) {
  const pointer = module._vlnoska_ticks(minimum, maximum, count);
  const values = new Float64Array(module.HEAPU8.buffer, pointer, 65);
  return Array.from(values.subarray(1, 1 + values[0]));
}
function drawChartText(view) {
  const c = chartContext;
  c.save();
  c.fillStyle = '#000';
  c.strokeStyle = '#000';
  c.lineWidth = 1;
  c.strokeRect(plot.left - 0.5, plot.top - 0.5, plot.right - plot.left + 1, plot.bottom - plot.top + 1);
  c.font = '11px "Liberation Sans", Arial, sans-serif';
  c.textAlign = 'center';
  c.textBaseline = 'alphabetic';
  c.fillText('Graf', (plot.left + plot.right) / 2, 18);
  const tScale = (plot.right - 1 - plot.left) / (view.tMax - view.tMin);
  c.textBaseline = 'top';
  for (const t of ticks(view.tMin, view.tMax, 10)) {
    const x = Math.trunc(plot.left + (t - view.tMin) * tScale) + 0.5;
    c.beginPath(); c.moveTo(x, plot.bottom); c.lineTo(x, plot.bottom + 4); c.stroke();
    c.fillText(formatNumber(t), x, plot.bottom + 6);
  }
  c.fillText('t [s]', (plot.left + plot.right) / 2, plot.bottom + 24);
  const xScale = (plot.bottom - 1 - plot.top) / (view.xMax - view.xMin);
  c.textAlign = 'right';
  c.textBaseline = 'middle';
  for (const v of ticks(view.xMin, view.xMax, 10)) {
    const y = Math.trunc(plot.bottom - 1 - (v - view.xMin) * xScale) + 0.5;
    c.beginPath(); c.moveTo(plot.left - 5, y); c.lineTo(plot.left, y); c.stroke();
    c.fillText(formatNumber(v), plot.left - 7, y);
  }
  c.translate(14, (plot.top + plot.bottom) / 2);
  c.rotate(-Math.PI / 2);
  c.textAlign = 'center';
  c.fillText('x [m]', 0, 0);
  c.restore();
}

function describe(runs, t, x) {
  const chart = runs === 0 ? 'Graf x(t): žádný běh'
    : `Graf x(t): běhů ${runs}, poslední bod t = ${formatNumber(t)} s, x = ${formatNumber(x)} m`;
  $('Chart1').setAttribute('aria-label', chart);
  $('springCanvas').setAttribute('aria-label', `Pružina s tělesem, výchylka x = ${formatNumber(x)} m`);
}

// What the program calls (see web/webshell.cpp).
globalThis.vlnoskaPage = {
  readText: (field) => fields[field].value,
  setEnabled: (button, enabled) => { buttons[button].disabled = !enabled; },
  slowChecked: () => $('CheckBox1').checked,
  nextEvent(startAllowed) {
    if (queue.length === 0 || (queue[0] === Event.Start && !startAllowed)) return Event.None;
    return queue.shift();
  },
  nextFrame(resolve) { nextFrame(resolve); },
  present(chart, cw, ch, spring, sw, sh, runs, points, t, x, tMin, tMax, xMin, xMax) {
    if (chart) {
      blit(chartContext, chart, cw, ch);
      drawChartText({ tMin, tMax, xMin, xMax });
    }
    if (spring) blit(springContext, spring, sw, sh);
    describe(runs, t, x);
    // For the tests and the bench: what the chart holds and shows.
    Object.assign($('Chart1').dataset, { runs, points, view: [tMin, tMax, xMin, xMax].join(' ') });
  },
  showError(text) {
    return new Promise((resolve) => {
      const box = $('errorBox');
      $('errorText').textContent = text;
      box.addEventListener('close', () => resolve(), { once: true });
      box.showModal();
      $('errorOk').focus();
    });
  },
};
$('errorOk').addEventListener('click', () => $('errorBox').close());

// Hands the queued clicks to the program; a Start runs until its run ends.
async function dispatch() {
  if (dispatching || !module) return;
  dispatching = true;
  try {
    while (queue.length > 0) {
      const stack = module.stackSave();
      try {
        await module.ccall('vlnoska_dispatch', null, [], [], { async: true });
      } catch (thrown) {
        if (typeof thrown !== 'number') throw thrown;
        // An error ended the handler: the error box, as the desktop's event loop shows it.
        module.stackRestore(stack);
        await globalThis.vlnoskaPage.showError(module.UTF8ToString(module._vlnoska_error_text(thrown)));
      }
    }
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

// Pointer gestures on the chart, in chart pixels: the left button drags a box
// to zoom (to the right and down) or undoes the zoom (to the left or up), the
// right button scrolls; one finger scrolls, two pinch.
const band = document.createElement('div');
band.id = 'zoomBand';
$('Chart1').appendChild(band);
const pointers = new Map();
let gesture = null;
function chartPoint(e) {
  const r = chartCanvas.getBoundingClientRect();
  return { x: Math.trunc((e.clientX - r.left) * chartCanvas.width / r.width),
           y: Math.trunc((e.clientY - r.top) * chartCanvas.height / r.height) };
}
chartCanvas.addEventListener('contextmenu', (e) => e.preventDefault());
chartCanvas.addEventListener('pointerdown', (e) => {
  try {
    chartCanvas.setPointerCapture(e.pointerId);
  } catch {
    // A pointer that is no longer down cannot be captured; the gesture still works.
  }
  pointers.set(e.pointerId, chartPoint(e));
  if (e.pointerType === 'mouse') {
    gesture = { kind: e.button === 2 ? 'scroll' : 'zoom', start: chartPoint(e), last: chartPoint(e) };
  } else if (pointers.size === 1) {
    gesture = { kind: 'scroll', last: chartPoint(e) };
  } else if (pointers.size === 2) {
    const [a, b] = [...pointers.values()];
    gesture = { kind: 'pinch', distance: Math.hypot(a.x - b.x, a.y - b.y) };
  }
  e.preventDefault();
});
chartCanvas.addEventListener('pointermove', (e) => {
  if (!gesture || !pointers.has(e.pointerId)) return;
  const p = chartPoint(e);
  pointers.set(e.pointerId, p);
  if (gesture.kind === 'zoom') {
    gesture.last = p;
    const r = chartCanvas.getBoundingClientRect();
    const k = r.width / chartCanvas.width;
    Object.assign(band.style, { display: 'block',
      left: `${Math.min(gesture.start.x, p.x) * k}px`, top: `${Math.min(gesture.start.y, p.y) * k}px`,
      width: `${Math.abs(p.x - gesture.start.x) * k}px`, height: `${Math.abs(p.y - gesture.start.y) * k}px` });
  } else if (gesture.kind === 'scroll') {
    module._vlnoska_scroll(p.x - gesture.last.x, p.y - gesture.last.y);
    gesture.last = p;
  } else if (gesture.kind === 'pinch' && pointers.size === 2) {
    const [a, b] = [...pointers.values()];
    const distance = Math.hypot(a.x - b.x, a.y - b.y);
    if (gesture.distance > 0 && distance > 0)
      module._vlnoska_zoom_about(Math.trunc((a.x + b.x) / 2), Math.trunc((a.y + b.y) / 2), distance / gesture.distance);
    gesture.distance = distance;
  }
});
function endGesture(e) {
  pointers.delete(e.pointerId);
  if (gesture && gesture.kind === 'zoom') {
    band.style.display = 'none';
    const p = chartPoint(e);
    if (p.x !== gesture.start.x || p.y !== gesture.start.y)
      module._vlnoska_zoom_box(gesture.start.x, gesture.start.y, p.x, p.y);
  }
  gesture = pointers.size === 1 ? { kind: 'scroll', last: [...pointers.values()][0] } : null;
}
chartCanvas.addEventListener('pointerup', endGesture);
chartCanvas.addEventListener('pointercancel', endGesture);

// The window's size: the design's when the viewport allows, scaled down to
// fit a smaller one, and stacked on a narrow one.
const DesignWidth = 1099, DesignHeight = 692, NarrowWidth = 700;
function fit() {
  const form = $('Form1');
  const narrow = window.innerWidth < NarrowWidth;
  document.body.classList.toggle('narrow', narrow);
  const scale = narrow ? 1 : Math.min(1, window.innerWidth / DesignWidth, window.innerHeight / DesignHeight);
  form.style.transform = scale < 1 ? `scale(${scale})` : '';
  form.style.width = narrow ? '' : `${DesignWidth}px`;
  form.style.height = narrow ? '' : `${DesignHeight}px`;
  document.body.style.minHeight = narrow ? '' : `${DesignHeight * scale}px`;
}
window.addEventListener('resize', fit);
fit();

// Works offline once visited (not from disk, where no service worker runs).
// The manifest too: from disk the browser refuses to read it.
if (location.protocol.startsWith('http')) {
  const manifest = document.createElement('link');
  Object.assign(manifest, { rel: 'manifest', href: 'manifest.webmanifest' });
  document.head.appendChild(manifest);
  if ('serviceWorker' in navigator) navigator.serviceWorker.register('sw.js');
}

module = await globalThis.createVlnoska();
module.ccall('vlnoska_create', null, ['string'], [separator]);
fields[0].focus();
document.body.dataset.ready = 'true';
globalThis.vlnoskaPage.ready = true;
