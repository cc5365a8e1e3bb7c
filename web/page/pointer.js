// The pointers on the chart and on the spring, forwarded to the module as
// the browser gives them (kind, id, timeStamp, button and buttons, a wheel's
// delta and mode; the point in the target's pixels). The cores decide every
// gesture (the chart's zoom and scroll, its pinch, a right click, a long
// press; web/webshell.h); this acts on their answer: the browser's default
// kept from the event, the target's menu opened (menu.js), a timer to the
// deadline the answer names, and whether a finger may pan the page upright
// from the chart (touch-action, canvas.js).
const { pointerPhases: Phase, pointerKinds, pointerTargets: Target, pointerAnswer: Answer } = constants;
const targets = [];
targets[Target.Chart] = { canvas: traceCanvas, pixels: () => [chartSize.width, chartSize.height], timer: 0 };
targets[Target.Spring] = { canvas: springCanvas, pixels: null, timer: 0 }; // its CSS pixels
// The target's pixels per CSS pixel, and its box on the screen.
function targetScale(target) {
  const { canvas, pixels } = targets[target];
  const r = canvas.getBoundingClientRect();
  const [w, h] = pixels ? pixels() : [r.width, r.height];
  return { r, sx: r.width > 0 ? w / r.width : 1, sy: r.height > 0 ? h / r.height : 1 };
}
// Acts on the module's answer [bits, menu x, menu y, deadline] for `target`.
function answer(target, pointer, e) {
  const [bits, x, y, deadline] = new Float64Array(module.HEAPU8.buffer, pointer, 4);
  if (bits & Answer.Used) e?.preventDefault();
  if (target === Target.Chart) applyPan(bits & Answer.PageMayPan);
  const t = targets[target];
  clearTimeout(t.timer);
  if (bits & Answer.Deadline) t.timer = setTimeout(() => tick(target), Math.max(0, deadline - performance.now()));
  if (bits & Answer.Menu) {
    const { r, sx, sy } = targetScale(target);
    showMenuFor(t.canvas, r.left + x / sx, r.top + y / sy);
  }
}
function tick(target) {
  if (state.ready) answer(target, module._vlnoska_pointer_tick(target, performance.now()), null);
}
function forward(target, phase, e) {
  if (!state.ready) return;
  const { r, sx, sy } = targetScale(target);
  const x = Math.floor((e.clientX - r.left) * sx), y = Math.floor((e.clientY - r.top) * sy);
  answer(target, module._vlnoska_pointer(target, phase, pointerKinds[e.pointerType] ?? pointerKinds.mouse,
                                         e.pointerId ?? 0, e.timeStamp, x, y, e.button ?? -1, e.buttons ?? 0,
                                         e.deltaY ?? 0, e.deltaMode ?? 0), e);
}
for (const [target, { canvas }] of targets.entries()) {
  canvas.addEventListener('pointerdown', (e) => {
    try {
      canvas.setPointerCapture(e.pointerId);
    } catch {
      // A pointer that is no longer down cannot be captured; the gesture still works.
    }
    // A press on the chart gives it the keyboard, as the desktop's does.
    if (target === Target.Chart) chartControl.focus({ preventScroll: true });
    forward(target, Phase.Down, e);
  });
  canvas.addEventListener('pointermove', (e) => forward(target, Phase.Move, e));
  canvas.addEventListener('pointerup', (e) => forward(target, Phase.Up, e));
  canvas.addEventListener('pointercancel', (e) => forward(target, Phase.Cancel, e));
  canvas.addEventListener('dblclick', (e) => forward(target, Phase.DoubleClick, e));
  canvas.addEventListener('wheel', (e) => forward(target, Phase.Wheel, e), { passive: false });
  // The browser's own menu never opens here: the cores say when ours does.
  canvas.addEventListener('contextmenu', (e) => e.preventDefault());
}
// The chart's keys while it has the keyboard (the model's, constants.chartKeys:
// + and = zoom in, - out, the arrows scroll, Home and 0 end the zoom); the
// chart core does what each does. With Ctrl, Alt or Meta a key is one of the
// shortcuts instead (menu.js).
chartControl.addEventListener('keydown', (e) => {
  if (!state.ready || e.ctrlKey || e.altKey || e.metaKey) return;
  const binding = constants.chartKeys.indexOf(e.key);
  if (binding < 0) return;
  e.preventDefault(); // the arrows and Home would scroll the page too
  answer(Target.Chart, module._vlnoska_chart_key(binding), null);
});
