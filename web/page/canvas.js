// The canvases and the text: the chart's two canvases and the spring's at
// device pixels, the pixels the program draws copied onto them, the chart's
// text drawn in the fonts of the interface's model, the equation panel, and
// the chart's and the spring's text alternatives.
const chartCanvas = $('chartCanvas'); // the decoration and the text
const traceCanvas = $('traceCanvas'); // the traces, over it
const springCanvas = $('springCanvas');
const chartContext = chartCanvas.getContext('2d');
const traceContext = traceCanvas.getContext('2d');
const springContext = springCanvas.getContext('2d');
// The chart's size in CSS pixels, as the page's layout gives it (layout.js).
const chartSize = { width: design.chartWidth, height: design.chartHeight, ratio: 1 };
// Whether a finger may pan the page upright from the chart (the module says:
// while the chart is not zoomed), so that an upright swipe on a phone
// scrolls the page to what lies below the chart.
const applyPan = (pans) => { traceCanvas.style.touchAction = pans ? 'pan-y' : 'none'; };

// The equation panel from the program's equations (equations.js), set anew
// when the device pixel ratio changes (layout.js).
const equationPanel = $(constants.equationPanel);
showEquations(equationPanel, constants.equations, window.devicePixelRatio || 1);

// The module's copy of a canvas (web/canvaspixels.h: `width` x `height`
// pixels in the canvas's own bytes R, G, B, A) as ImageData, without copying.
const imageOf = (pointer, width, height) =>
  new ImageData(new Uint8ClampedArray(module.HEAPU8.buffer, pointer, width * height * 4), width, height);
// The module's boxes: `count` of four int32 (left, top, right, bottom) from `pointer`.
function boxesOf(pointer, count) {
  const words = new Int32Array(module.HEAPU8.buffer, pointer, count * 4);
  return Array.from({ length: count }, (_, i) => ({ left: words[4 * i], top: words[4 * i + 1],
                                                    right: words[4 * i + 2], bottom: words[4 * i + 3] }));
}
// Puts the boxes of the image onto the canvas, pixel for pixel (the module
// has magnified them already); nothing is converted here.
function put(context, image, boxes) {
  for (const b of boxes)
    if (b.right > b.left && b.bottom > b.top)
      context.putImageData(image, 0, 0, b.left, b.top, b.right - b.left, b.bottom - b.top);
}
// A canvas of `width` x `height` device pixels: setting its size clears it
// (as the module's copy of it is made anew, transparent, at a new size).
function sizeCanvas(canvas, width, height) {
  if (canvas.width === width && canvas.height === height) return false;
  canvas.width = width;
  canvas.height = height;
  return true;
}
// A box of the printout's raster, from the module's copy (printout.js).
function blit(context, pointer, width, height, left, top, right, bottom) {
  put(context, imageOf(pointer, width, height), [{ left, top, right, bottom }]);
}

// The chart's two fonts by role, as the desktop's chart draws them.
const fonts = constants.fonts.map((font) => font.css);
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
// (Set only when it changes: setting it restyles the whole page, at every
// frame of a run that was.)
let springScale = '';
function setSpringScale(scale) {
  if (String(scale) === springScale) return;
  springScale = String(scale);
  document.documentElement.style.setProperty('--spring-scale', springScale);
}
function sizeSpring(width, height, scale) {
  sizeCanvas(springCanvas, width, height);
  setSpringScale(scale);
}

// The chart's text runs (TextRun) as shown on its lower canvas, each with
// its ink's box in device pixels: a run is drawn anew only where the
// decoration under it changed, or it did. Text is the browser's own
// drawing, so no copy of it is kept: under a run drawn anew, and where a
// run went, the decoration is put back first from the module's copy.
let shownTexts = [];     // { key, box } of each run shown, in drawing order
let pendingDecoration = null; // this draw's { image, boxes, texts }
// The device pixels the run's glyphs may reach: their ink as the browser
// measures it, and a pixel round it for anti-aliasing. A run starts its
// baseline at (x, y), CSS pixels on whole device pixels; a rotated one
// reads upwards from there ((u, v) of its own frame at (x + v, y - u)).
function textBox(run) {
  measureContext.font = fonts[run.role];
  const m = measureContext.measureText(run.text);
  const [left, right, top, bottom] = [-m.actualBoundingBoxLeft, m.actualBoundingBoxRight,
                                      -m.actualBoundingBoxAscent, m.actualBoundingBoxDescent];
  const box = run.rotated ? { left: run.x + top, right: run.x + bottom, top: run.y - right, bottom: run.y - left }
                          : { left: run.x + left, right: run.x + right, top: run.y + top, bottom: run.y + bottom };
  const r = chartSize.ratio, spare = Math.ceil(r) + 1;
  return { left: Math.floor(box.left * r) - spare, top: Math.floor(box.top * r) - spare,
           right: Math.ceil(box.right * r) + spare, bottom: Math.ceil(box.bottom * r) + spare };
}
const meets = (a, b) => a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
// A text run of the chart's layout (see TextRun): its baseline's start,
// CSS pixels on whole device pixels (the core places it so, and every
// engine then draws the same pixels); a rotated one reads upwards from there.
// Into context c (the main chart's, or the values view's energy chart).
function drawText(run, c = chartContext) {
  c.save();
  c.font = fonts[run.role];
  c.fillStyle = colourOf(run.colour);
  c.textBaseline = 'alphabetic';
  if (run.rotated) {
    c.translate(run.x, run.y);
    c.rotate(-Math.PI / 2);
    c.fillText(run.text, 0, 0);
  } else {
    c.fillText(run.text, run.x, run.y);
  }
  c.restore();
}
// The decoration's changed boxes and the text runs, onto the lower canvas.
function showDecoration({ image, boxes, texts }) {
  // A run shown before keeps its box (measuring each run at every frame of
  // a fast run cost more than drawing the few that change).
  const known = new Map(shownTexts.map((t) => [t.key, t.box]));
  const runs = texts.map((run) => {
    const key = JSON.stringify(run);
    return { run, key, box: known.get(key) ?? textBox(run) };
  });
  const now = new Set(runs.map((r) => r.key));
  const before = new Set(shownTexts.map((t) => t.key));
  // Where the decoration is put back: where it changed, where a run went
  // and where a new one comes; then under every run that meets any of it,
  // which is drawn anew whole.
  const regions = [...boxes, ...shownTexts.filter((t) => !now.has(t.key)).map((t) => t.box),
                   ...runs.filter((r) => !before.has(r.key)).map((r) => r.box)];
  const redrawn = new Set();
  for (let grew = true; grew;) {
    grew = false;
    for (const r of runs)
      if (!redrawn.has(r) && regions.some((g) => meets(g, r.box))) {
        redrawn.add(r);
        regions.push(r.box);
        grew = true;
      }
  }
  const within = (b) => ({ left: Math.max(0, b.left), top: Math.max(0, b.top),
                           right: Math.min(image.width, b.right), bottom: Math.min(image.height, b.bottom) });
  put(chartContext, image, regions.map(within));
  for (const r of runs) if (redrawn.has(r)) drawText(r.run);
  shownTexts = runs.map(({ key, box }) => ({ key, box }));
}

// The controls whose descriptions say what the chart holds and the spring
// shows, and the elements their descriptions are in (aria-describedby).
const chartControl = $(constants.described.runs.control);
const springControl = $(constants.described.spring.control);
const chartDescription = $(constants.described.runs.description);
const springDescription = $(constants.described.spring.description);

Object.assign(globalThis.vlnoskaPage, {
  measureText,
  fontMetric: (role, which) => fontMetrics[role][which],
  // The decoration anew (its changed boxes), then its text runs one by one
  // (TextRun, in CSS pixels), then chartTextsEnd shows them.
  chartDecoration(pixels, width, height, ratio, boxes, count) {
    if (sizeCanvas(chartCanvas, width, height) || ratio !== chartSize.ratio) shownTexts = [];
    chartContext.setTransform(ratio, 0, 0, ratio, 0, 0);
    chartSize.ratio = ratio;
    pendingDecoration = { image: imageOf(pixels, width, height), boxes: boxesOf(boxes, count), texts: [] };
  },
  chartText(text, role, colour, x, y, rotated) {
    pendingDecoration.texts.push({ text, role, colour, x, y, rotated });
  },
  chartTextsEnd() {
    showDecoration(pendingDecoration);
    pendingDecoration = null;
  },
  chartTraces(pixels, width, height, boxes, count) {
    sizeCanvas(traceCanvas, width, height);
    put(traceContext, imageOf(pixels, width, height), boxesOf(boxes, count));
  },
  spring(pixels, width, height, boxes, count, scale) {
    sizeSpring(width, height, scale);
    put(springContext, imageOf(pixels, width, height), boxesOf(boxes, count));
  },
  // For the tests and the bench: what the chart holds and shows (its axes'
  // ranges: the chart's x is the time, its y the displacement), at every
  // change. The text alternatives change only in announce.
  describe(runs, points, xMin, xMax, yMin, yMax) {
    Object.assign(chartControl.dataset, { runs, points, view: [xMin, xMax, yMin, yMax].join(' ') });
    applyPan(module._vlnoska_page_may_pan()); // a Start or a Clear may have ended a zoom
  },
  // When a run has ended, after Clear and after an error, as the desktop
  // describes them: the chart and the spring keep their names (the model's)
  // and say what they show in their descriptions; `message` is spoken once
  // (empty at start-up).
  announce(chart, spring, message) {
    chartDescription.textContent = chart;
    springDescription.textContent = spring;
    if (message) speak(message);
  },
});
