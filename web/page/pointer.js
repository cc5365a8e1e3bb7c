// The pointer on the chart and the spring: presses, drags, the wheel,
// fingers and their long press, handed to the chart core (the module), and
// the menus they open (menu.js).
const { mouseClickDistance, touchClickDistance, longPressMs } = constants.pointer;

// The pointer on the chart, in chart pixels, through the chart core's state
// machine as on the desktop: a left drag zooms to a box (down and right) or
// undoes the zoom (up or left), a right drag scrolls, the wheel zooms about
// the pointer, a double click ends the zoom. Touch: one finger scrolls as the
// right button does, two pinch.
const buttonOf = (b) => [Button.Left, Button.Middle, Button.Right][b] ?? Button.Other;
const band = document.createElement('div');
band.id = 'zoomBand';
chartControl.appendChild(band);
function chartPoint(e) {
  const r = traceCanvas.getBoundingClientRect();
  return { x: Math.floor((e.clientX - r.left) * chartSize.width / r.width),
           y: Math.floor((e.clientY - r.top) * chartSize.height / r.height) };
}
// Returns the module's answer: 1 when the chart used the event, plus 2 for a
// context click (a right press released nearer than the click distance).
function pointer(kind, p, button = Button.None, delta = 0) {
  if (!state.ready) return 0;
  const used = module._vlnoska_pointer(kind, p.x, p.y, button, delta);
  // The box of a left drag, dashed, as the desktop draws it.
  const box = new Int32Array(module.HEAPU8.buffer, module._vlnoska_zoom_box(), 4);
  const r = traceCanvas.getBoundingClientRect();
  const k = r.width / chartSize.width;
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
  setClickDistance(e); // the page's own, for this kind of pointer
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
      if (state.ready) module._vlnoska_pinch(Math.trunc((a.x + b.x) / 2), Math.trunc((a.y + b.y) / 2), distance / pinch.distance);
    pinch.distance = distance;
  }
});
function endPointer(e) {
  const p = chartPoint(e);
  if (e.pointerType === 'mouse') {
    // A right click without a drag opens the menu; a finger's opens it only
    // by a long press.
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

// A right click of the chart that the chart core took for a click (see the
// pointer handling above) opens the chart's menu at the pointer.
function chartContextClick(e) {
  showMenuFor(traceCanvas, e.clientX, e.clientY);
}
// The page's click distance for this pointer, in chart pixels at the
// chart's shown scale; the core compares the press's moves with it.
function setClickDistance(e) {
  const css = e.pointerType === 'touch' ? touchClickDistance : mouseClickDistance;
  const r = traceCanvas.getBoundingClientRect();
  if (state.ready && r.width > 0) module._vlnoska_set_click_distance(Math.max(1, Math.round(css * chartSize.width / r.width)));
}

// A finger held still for longPressMs opens the menu: the core's scroll of
// that finger ends where it began, and the finger's further moves are its own.
let longPress = null; // { id, x, y, timer }
function cancelLongPress() {
  if (longPress) clearTimeout(longPress.timer);
  longPress = null;
}
traceCanvas.addEventListener('pointerdown', (e) => {
  cancelLongPress();
  if (e.pointerType !== 'touch' || fingers.size !== 1) return;
  const press = { id: e.pointerId, x: e.clientX, y: e.clientY, at: chartPoint(e) };
  press.timer = setTimeout(() => {
    longPress = null;
    if (!fingers.has(press.id) || fingers.size !== 1) return;
    fingers.delete(press.id);
    pointer(Kind.Release, press.at, Button.Right);
    showMenuFor(traceCanvas, press.x, press.y, true);
  }, longPressMs);
  longPress = press;
});
traceCanvas.addEventListener('pointermove', (e) => {
  if (longPress && e.pointerId === longPress.id
      && Math.abs(e.clientX - longPress.x) + Math.abs(e.clientY - longPress.y) >= touchClickDistance)
    cancelLongPress();
  else if (longPress && e.pointerId !== longPress.id)
    cancelLongPress();
});
for (const type of ['pointerup', 'pointercancel'])
  traceCanvas.addEventListener(type, (e) => { if (longPress?.id === e.pointerId) cancelLongPress(); });

// The spring: the browser's context menu event (a right click, or a long
// press on a touch screen) opens its menu.
springCanvas.addEventListener('contextmenu', (e) => {
  e.preventDefault();
  showMenuFor(springCanvas, e.clientX, e.clientY);
});
