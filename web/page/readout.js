// The readout on the chart: the point of the nearest trace that a hovering
// mouse or pen, or a finger held still, points near, or that the arrow keys
// step through after the chart menu's "Read values with the arrow keys",
// marked by the module in
// the traces' pixels (ChartReadout, ReadoutMark: it decides the point, the
// mark and where its text goes); this script shows the text beside the mark
// and, for the keyboard, has a screen reader say it. A readout never zooms
// or scrolls; Escape or the focus leaving ends the keyboard's.
const readoutLabel = document.createElement('div');
readoutLabel.id = 'readoutLabel';
readoutLabel.hidden = true;
readoutLabel.style.font = fonts[Font.Label]; // the chart's labels' (canvas.js)
chartControl.appendChild(readoutLabel);
const readoutSteps = { ArrowLeft: 0, ArrowRight: 1, PageUp: 2, PageDown: 3, Home: 4, End: 5, ArrowUp: 6, ArrowDown: 7 };
let keyboardReadout = false;

function showReadout(spoken) {
  const r = JSON.parse(module.UTF8ToString(module._vlnoska_readout()));
  if (!r.text) {
    readoutLabel.hidden = true;
    return;
  }
  readoutLabel.textContent = r.text;
  if (r.box) {
    const k = traceCanvas.getBoundingClientRect().width / chartSize.width;
    Object.assign(readoutLabel.style, { left: `${r.box[0] * k}px`, top: `${r.box[1] * k}px` });
  }
  readoutLabel.hidden = false;
  if (spoken) speak(r.text);
}
// A hovering mouse or pen, and a finger held still, reach the readout with
// the chart's pointer events (pointer.js); the module says when it changed.
globalThis.vlnoskaPage.readoutChanged = () => showReadout(false);
traceCanvas.addEventListener('pointerleave', () => {
  if (!keyboardReadout && state.ready) module._vlnoska_readout_leave();
});
function endReadout() {
  if (!keyboardReadout) return;
  keyboardReadout = false;
  module._vlnoska_readout_end();
  showReadout(false);
}
commands.readValues = () => {
  if (module._vlnoska_readout_start() === 0) return;
  keyboardReadout = true;
  chartControl.focus({ preventScroll: true }); // it takes the keyboard, and is no tab stop
  showReadout(true);
};
// While the readout reads, its keys are its own: the chart's keys (pointer.js,
// registered after this) do not also scroll or end the zoom with them; +, -
// and 0 still zoom.
chartControl.addEventListener('keydown', (e) => {
  if (!keyboardReadout) return;
  if (e.key === 'Escape') {
    e.preventDefault();
    e.stopImmediatePropagation();
    endReadout();
    tabOrder[0].focus();
    return;
  }
  if (!(e.key in readoutSteps) || e.ctrlKey || e.altKey || e.metaKey) return;
  e.preventDefault();
  e.stopImmediatePropagation();
  module._vlnoska_readout_step(readoutSteps[e.key]);
  showReadout(true);
});
chartControl.addEventListener('blur', () => {
  // The chart's own menu takes the focus for a while; anything else ends it.
  setTimeout(() => { if (!chartControl.contains(document.activeElement) && !openMenu) endReadout(); }, 0);
});
