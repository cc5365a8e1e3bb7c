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
const chartSize = { width: design.chartWidth, height: design.chartHeight };
// Whether a finger may pan the page upright from the chart (the module says:
// while the chart is not zoomed), so that an upright swipe on a phone
// scrolls the page to what lies below the chart.
const applyPan = (pans) => { traceCanvas.style.touchAction = pans ? 'pan-y' : 'none'; };

// The equation panel from the program's equations (equations.js), set anew
// when the device pixel ratio changes (layout.js).
const equationPanel = $(constants.equationPanel);
showEquations(equationPanel, constants.equations, window.devicePixelRatio || 1);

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
function sizeSpring(width, height, scale) {
  if (springCanvas.width !== width || springCanvas.height !== height) {
    springCanvas.width = width;
    springCanvas.height = height;
  }
  document.documentElement.style.setProperty('--spring-scale', String(scale));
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
  chartDecoration(pixels, width, height, ratio) {
    for (const canvas of [chartCanvas, traceCanvas])
      if (canvas.width !== width || canvas.height !== height) {
        canvas.width = width;
        canvas.height = height;
      }
    blit(chartContext, pixels, width, height, 0, 0, width, height);
    chartContext.setTransform(ratio, 0, 0, ratio, 0, 0);
  },
  // A text run of the chart's layout (see TextRun): its baseline's start,
  // CSS pixels on whole device pixels (the core places it so, and every
  // engine then draws the same pixels); a rotated one reads upwards from there.
  chartText(text, role, colour, x, y, rotated) {
    const c = chartContext;
    c.save();
    c.font = fonts[role];
    c.fillStyle = colourOf(colour);
    c.textBaseline = 'alphabetic';
    if (rotated) {
      c.translate(x, y);
      c.rotate(-Math.PI / 2);
      c.fillText(text, 0, 0);
    } else {
      c.fillText(text, x, y);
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
